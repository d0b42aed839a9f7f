// The two entry points that ask for the document and for the dictionary.
#pragma once

namespace picker {

void SelectDocument();
void SelectDictionary();

}  // namespace picker
