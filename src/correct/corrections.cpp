// The correction records of one check's editing.
#include "correct/corrections.h"

namespace correct {

// Call this before CorrectionLoop, which indexes the records by currentWord without a check.
void BeginEditing(EditSession& session) {
  session.corrections.assign(session.check.UnknownList.size(), CorrectionEntry{});
  session.currentWord = 1;
  session.offered.clear();
  session.suggestions.Forget();
}

std::string_view UnknownWordText(const engine::Check& check, std::size_t word) {
  std::string_view text = engine::LoadedText(check);
  std::size_t start = check.UnknownList[word - 1];
  // substr would throw for a start past the end; OfferedFor asks the lexicon nothing for an empty
  // word.
  if (start >= text.size()) return {};
  return text.substr(start, engine::WordEnd(check.Rule, text, start) - start);
}

}  // namespace correct
