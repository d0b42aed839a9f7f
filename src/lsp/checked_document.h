// An open document with its unknown words kept line by line: an edit re-checks the lines it
// touched, and the lines whose checked ranges it changed (a Markdown fence opened, an HTML
// comment closed), nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "lsp/spelling.h"
#include "lsp/text_document.h"
#include "markup/markup.h"

namespace lsp {

struct Unknown {
  std::uint32_t start = 0, length = 0;  // bytes in the line
  std::uint32_t first = 0, last = 0;    // columns in the document's position encoding
};

struct CheckedLine {
  std::vector<Unknown> unknown;
};

class CheckedDocument {
 public:
  CheckedDocument(std::string text, Encoding encoding, std::string mode);

  void CheckAll(const Speller& speller);
  void SetText(const Speller& speller, std::string text);
  // Replaces the range's text; the range as the client gave it, in the document's encoding.
  void Edit(const Speller& speller, Position start, Position end, std::string_view with);
  // The mode decides what is checked, through its markup filter (FilterOf).
  void SetMode(const Speller& speller, std::string mode);
  // Leaves the word out of this document from now on.
  void Ignore(const std::string& key);
  // Drops the unknown occurrences of a word that became known.
  void Forget(const std::string& key);

  const TextDocument& Text() const { return text_; }
  const std::vector<CheckedLine>& Lines() const { return lines_; }
  std::string_view Word(std::size_t line, const Unknown& unknown) const {
    return std::string_view(text_.Text())
        .substr(text_.LineStart(line) + unknown.start, unknown.length);
  }
  Encoding PositionEncoding() const { return encoding_; }
  const std::string& Mode() const { return mode_; }

  int version = 0;
  std::string languageId;

 private:
  // Checks lines [first, end) in pieces; CheckLines one piece.
  void CheckSpan(const Speller& speller, std::size_t first, std::size_t end);
  void CheckLines(const Speller& speller, std::size_t first, std::size_t end);
  // The whole text's ranges again, after bytes [from, from + added) replaced removed bytes;
  // returns the bytes of the new text whose checked ranges differ from the old ones.
  markup::Range Refilter(std::size_t from, std::size_t removed, std::size_t added);
  void Distribute(const std::vector<Misspelling>& found, std::size_t from, std::size_t first,
                  std::size_t end);
  void DropWhere(const std::string& key);

  TextDocument text_;
  Encoding encoding_;
  std::string mode_;
  markup::Mode filter_ = markup::Mode::Text;
  // Whether the filter's ranges depend on more than a line (fences, tags, environments): they
  // are then kept for the whole text in ranges_; otherwise each checked piece is filtered alone.
  bool contextual_ = false;
  std::vector<markup::Range> ranges_;
  std::vector<CheckedLine> lines_;
  std::unordered_set<std::string> ignored_;  // Speller keys
};

}  // namespace lsp
