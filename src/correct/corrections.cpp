// The correction records of one check's editing.
#include "correct/corrections.h"

namespace correct {

void BeginEditing(EditSession& session) {
  session.corrections.assign(session.check.UnknownList.size(), CorrectionEntry{});
  session.currentWord = 1;
}

}  // namespace correct
