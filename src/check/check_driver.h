// One check of one document against one dictionary, then the edit menu.
#pragma once

namespace check {

void CheckDocument();

}  // namespace check
