// The language server's one door to the spelling engine: opening the dictionaries and the
// personal list, finding unknown words in text, near misses, and words the user accepts.
// Nothing else in the server calls the engine, so a new lexicon changes only this file.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "markup/markup.h"

namespace lsp {

struct Misspelling {
  std::size_t start = 0, length = 0;  // byte offsets in the text checked
  friend bool operator==(const Misspelling&, const Misspelling&) = default;
};

class Speller {
 public:
  Speller();
  ~Speller();
  Speller(Speller&&) noexcept;
  Speller& operator=(Speller&&) noexcept;

  // Dictionary paths or names (none: the master dictionary) and the personal list's path (empty:
  // none; a missing file starts empty). False with a message.
  bool Open(const std::vector<std::string>& dictionaries, const std::string& personalPath,
            std::string& failure);
  // The unknown word occurrences of the text, in order.
  std::vector<Misspelling> Check(std::string_view text) const;
  // Those inside the checked ranges only: ranges of a larger text in which text starts at
  // offset (the parts outside text are not read).
  std::vector<Misspelling> Check(std::string_view text, std::span<const markup::Range> checked,
                                 std::size_t offset) const;
  // The known words near the word, best first.
  std::vector<std::string> Suggest(std::string_view word) const;
  // Adds the word to the personal list and saves it (a temporary file, then a rename), making
  // its folder when needed. False with a message; the word is accepted for the session anyway.
  bool AddToPersonal(std::string_view word, std::string& failure);
  // Known for this session only.
  void Accept(std::string_view word);
  // What two words are compared by: equal keys, the same word for the dictionary.
  static std::string Key(std::string_view word);
  // Whether the word is one the engine would find whole (and so could be added).
  static bool IsWord(std::string_view word);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace lsp
