// The correction records.
#include "correct/corrections.h"

namespace correct {

void ResetCorrections() {
  CorrectionList = {};
}

void ClearCorrectionMarks() {
  for (CorrectionEntry& entry : CorrectionList) entry.Changed = entry.AddedToDictionary = false;
}

}  // namespace correct
