// Choosing a mode by option name and by file name, and the None mode's single range.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "markup/markup.h"

namespace markup {
namespace {

// Checks how a mode is picked and what the None mode keeps. Tables pair an option name or a file
// name with the expected mode, and the loops print the name that failed, so a new case is one more
// row. A file name reaches the choice in two ways: directly through ModeForFileName, and through
// ModeNamed when the option is "auto".
struct NamedCase {
  std::string_view name;
  std::optional<Mode> mode;
};

TEST(ModeNamed, KnowsEveryOptionNameInAnyCase) {
  const NamedCase cases[] = {
      {"none", Mode::None},         {"text", Mode::Text},   {"url", Mode::Text},
      {"markdown", Mode::Markdown}, {"MD", Mode::Markdown}, {"html", Mode::Html},
      {"sgml", Mode::Html},         {"XML", Mode::Html},    {"tex", Mode::Tex},
      {"LaTeX", Mode::Tex},         {"email", Mode::Email}, {"nroff", Mode::Nroff},
      {"man", Mode::Nroff},         {"wiki", std::nullopt}, {"", std::nullopt},
  };
  // An unknown name and an empty one both give no mode instead of a default; comparing optionals
  // lets those rows share the loop with the rest.
  for (const NamedCase& c : cases) EXPECT_EQ(ModeNamed(c.name), c.mode) << c.name;
}

TEST(ModeNamed, AutoChoosesByTheFileName) {
  EXPECT_EQ(ModeNamed("auto", "notes/README.md"), Mode::Markdown);
  EXPECT_EQ(ModeNamed("auto", "ls.1"), Mode::Nroff);
  EXPECT_EQ(ModeNamed("auto", ""), Mode::Text);
}

TEST(ModeNamed, EachModesCanonicalNameGivesItBack) {
  for (Mode mode :
       {Mode::None, Mode::Text, Mode::Markdown, Mode::Html, Mode::Tex, Mode::Email, Mode::Nroff})
    EXPECT_EQ(ModeNamed(ModeName(mode)), mode) << ModeName(mode);
}

struct FileCase {
  std::string_view fileName;
  Mode mode;
};

// The last dot of the last path part decides: ls.1.gz is no manual page, and the dot in
// dir.md/notes belongs to a directory. A leading dot starts no extension, so .md is Text. The 1 of
// ls.1 counts as a section, the 0 of v1.0 does not.
TEST(ModeForFileName, ChoosesByTheExtension) {
  const FileCase cases[] = {
      {"README.md", Mode::Markdown},
      {"a.markdown", Mode::Markdown},
      {"index.HTML", Mode::Html},
      {"page.htm", Mode::Html},
      {"x.xhtml", Mode::Html},
      {"feed.xml", Mode::Html},
      {"paper.tex", Mode::Tex},
      {"a.ltx", Mode::Tex},
      {"style.sty", Mode::Tex},
      {"letter.eml", Mode::Email},
      {"inbox.mbox", Mode::Email},
      {"ls.1", Mode::Nroff},
      {"perl.1p", Mode::Nroff},
      {"File::Temp.3pm", Mode::Nroff},
      {"wordwarden-dict.5", Mode::Nroff},
      {"page.man", Mode::Nroff},
      {"letter.txt", Mode::Text},
      {"Makefile", Mode::Text},
      {".md", Mode::Text},
      {"dir.md/notes", Mode::Text},
      {"v1.0", Mode::Text},
      {"ls.1.gz", Mode::Text},
  };
  for (const FileCase& c : cases) EXPECT_EQ(ModeForFileName(c.fileName), c.mode) << c.fileName;
}

TEST(CheckedRanges, NoneChecksEveryByte) {
  std::string_view text = "see https://x.org <b>&amp;</b>";
  EXPECT_EQ(CheckedRanges(Mode::None, text), (std::vector<Range>{{0, text.size()}}));
}

// None must treat length zero apart: its usual answer would be one range from 0 to 0, and here the
// list itself has to be empty.
TEST(CheckedRanges, EmptyTextHasNoRangeInAnyMode) {
  for (Mode mode :
       {Mode::None, Mode::Text, Mode::Markdown, Mode::Html, Mode::Tex, Mode::Email, Mode::Nroff})
    EXPECT_TRUE(CheckedRanges(mode, "").empty()) << ModeName(mode);
}

}  // namespace
}  // namespace markup
