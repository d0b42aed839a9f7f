// What wordwarden-list prints for one unknown occurrence, and where it stands: lines end at LF,
// at CR LF or at a CR alone; lines and columns count from 1, columns in bytes or in UTF-8
// characters (the pipe mode's offsets count them the same way), and in the gnu form a tab moves
// to the next of the tab stops every 8 columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/text_cells.h"
#include "tools/list_options.h"

namespace tools {

constexpr std::string_view StandardInputShownAs = "<stdin>";

struct TextPlace {
  std::uint64_t line = 1, column = 1;
};

// Counts UTF-8 characters as the screen shows them: a well-formed sequence is one, and so is
// each byte that belongs to none. Bytes may come in any number of pieces.
class CharacterCounter {
 public:
  void Take(std::uint8_t byte);
  void Take(std::string_view bytes);
  // The characters taken in; an unfinished sequence counts a character a byte, as the byte
  // after it (asked about here) is no part of it.
  std::uint64_t Count() const { return count_ + (begun_ > 0 ? begun_ - 1 : 0); }

 private:
  std::uint64_t count_ = 0;  // a sequence is counted at its first byte
  char sequence_[platform::MaxCharacterBytes] = {};
  std::size_t begun_ = 0;  // bytes of the sequence begun so far
};

// Follows a text forward, in as many pieces as it comes in. Tab stops every 8 columns are the
// GNU Coding Standards' columns, which Vim's %v and Emacs' compilation mode read as screen
// columns.
class PlaceCounter {
 public:
  explicit PlaceCounter(bool countCharacters, bool tabStops = false)
      : countCharacters_(countCharacters), tabStops_(tabStops) {}
  // Takes in the bytes [from, to), which follow the bytes taken in before.
  void Advance(const std::uint8_t* from, const std::uint8_t* to);
  // The place of the next byte not yet taken in.
  TextPlace Place() const { return {line_, Column() + 1}; }

 private:
  std::uint64_t Column() const {
    return countCharacters_ ? tabBase_ + characters_.Count() : column_;
  }

  bool countCharacters_, tabStops_;
  bool afterCr_ = false;
  std::uint64_t line_ = 1, column_ = 0;  // column_ in bytes
  std::uint64_t tabBase_ = 0;            // the column of the last tab stop reached
  CharacterCounter characters_;          // since then, when columns count characters
};

// How a document is named in the gnu form.
std::string_view ShownName(std::string_view name);

// Appends the line for one occurrence to out, with its suggestions (": S1, S2") when any.
void AppendOccurrence(std::string& out, OutputForm form, std::string_view shownName,
                      TextPlace place, std::string_view word, std::string_view suggestions = {});

}  // namespace tools
