// The Edit action: step through the unknown words, take corrections and marks, save.
#pragma once

namespace correct {

void CorrectionLoop();

}  // namespace correct
