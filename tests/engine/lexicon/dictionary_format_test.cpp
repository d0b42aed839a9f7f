// The dictionary's line rules as every reader applies them: lines cut from bytes held whole and
// from bytes in pieces of any size are the same lines, and the first line tells a dictionary
// from a word list.
#include "engine/lexicon/dictionary_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Cut {
  std::vector<std::string> compared;
  std::vector<std::size_t> lengths;
  std::vector<bool> strayLineFeeds;
};

// The lines of bytes fed in pieces of the given size.
Cut InPieces(const std::string& bytes, std::size_t piece) {
  Cut cut;
  lexicon::LineSplitter splitter;
  auto take = [&](const lexicon::SplitLine& line) {
    cut.compared.emplace_back(line.compared);
    cut.lengths.push_back(line.length);
    cut.strayLineFeeds.push_back(line.strayLineFeed);
    return true;
  };
  bool goOn = true;
  for (std::size_t at = 0; at < bytes.size() && goOn; at += piece)
    goOn = splitter.Feed(std::string_view(bytes).substr(at, piece), take);
  splitter.Finish(take);
  return cut;
}

TEST(DictionaryFormatTest, LinesAreTheSameInPiecesOfAnySizeAsHeldWhole) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::string longLine(100, 'X');
  const Case cases[] = {
      {"CR LF line ends", "CAT\r\nDOG\r\n", {"CAT", "DOG"}},
      {"CR alone, and one LF only belongs to the line end",
       "CAT\rDOG\r\n\rEEL",
       {"CAT", "DOG", "", "EEL"}},
      {"the first Ctrl-Z ends the text",
       "CAT\r\nDOG\x1a"
       "EEL\r\n",
       {"CAT", "DOG"}},
      {"a Ctrl-Z right after a CR", "CAT\r\x1a\nDOG\r\n", {"CAT"}},
      {"only the first 80 bytes are compared",
       longLine + "\r\nA\r\n",
       {longLine.substr(0, 80), "A"}},
      {"empty lines are lines", "\r\n\r\nA", {"", "", "A"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> whole;
    lexicon::ForEachLine(lexicon::TextPart(c.bytes),
                         [&](std::string_view line) { whole.emplace_back(line); });
    EXPECT_EQ(whole, c.lines) << c.what;
    for (std::size_t piece = 1; piece <= c.bytes.size(); ++piece)
      EXPECT_EQ(InPieces(c.bytes, piece).compared, c.lines) << c.what << ", pieces of " << piece;
  }
}

TEST(DictionaryFormatTest, APieceLineKnowsItsWholeLengthAndAStrayLineFeed) {
  const std::string bytes = std::string(90, 'A') + "\r\nAB\nC\r\nD";
  for (std::size_t piece : {1u, 2u, 7u, 64u}) {
    Cut cut = InPieces(bytes, piece);
    EXPECT_EQ(cut.lengths, (std::vector<std::size_t>{90, 3, 1})) << piece;
    EXPECT_EQ(cut.strayLineFeeds, (std::vector<bool>{false, true, false})) << piece;
  }
}

TEST(DictionaryFormatTest, TheFirstLineTellsADictionaryFromAWordList) {
  struct Case {
    std::string head;
    bool dictionary;
    std::string says;
  };
  const Case cases[] = {
      {"CAT\r\nDOG\r\n", true, ""},
      {"", true, ""},
      {"CAT\r\ndog\r\n", true, ""},  // only the first line is judged
      {"cat\r\n", false, "holds lower case"},
      {"CAT\nDOG\n", false, "LF alone"},
      {"CAT\x1a"
       "dog\n",
       true, ""},  // nothing after the Ctrl-Z counts
  };
  for (const Case& c : cases) {
    std::optional<std::string> reason = lexicon::NotADictionaryReason(c.head);
    EXPECT_EQ(!reason.has_value(), c.dictionary) << c.head;
    if (reason) {
      EXPECT_NE(reason->find(c.says), std::string::npos) << *reason;
    }
  }
}

}  // namespace
