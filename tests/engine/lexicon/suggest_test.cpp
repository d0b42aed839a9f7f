// Suggestions: which near misses are found, in which order and in which letter case.
#include "engine/lexicon/suggest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/lexicon/sound_key.h"
#include "engine/word_table.h"

namespace {

// Takes the words by value, so that they can be sorted here and stay alive while the lexicon
// points to them. The result is copied out before both are gone.
std::vector<std::string> Suggested(std::vector<std::string> words, const std::string& word) {
  // The list must be in the string order, in which bytes count as unsigned, so that accented words
  // come after the ASCII ones. Cases can therefore name their words in any order.
  std::sort(words.begin(), words.end(), engine::TextLess);  // the string order: bytes unsigned
  lexicon::Lexicon lexicon;
  lexicon.lists = {&words};
  return *lexicon::Suggest(lexicon, word);
}

using Words = std::vector<std::string>;

TEST(SuggestTest, NearMissesInOrderOfCost) {
  struct Case {
    const char* what;
    Words dictionary;
    std::string word;
    Words expected;
  };
  // The expected lists are whole and in order, so a word too many fails as surely as a missing
  // one. For "helo", HELLO only doubles the L, and HELD is one replacement by a key far from O.
  // For "cxtalgoue", CATALOGUE takes two slips: X for A, and G and O swapped. For "trubble", TABLE
  // is three edits away and still comes, but last.
  const Case cases[] = {
      {"a doubled letter before other slips",
       {"HALO", "HELD", "HELLO", "HELP", "HERO"},
       "helo",
       {"hello", "help", "halo", "held", "hero"}},
      {"a swap before a neighbouring key", {"THE", "TEN", "TEA"}, "teh", {"the", "ten", "tea"}},
      {"a neighbouring key before any other letter", {"BAKE", "BARE"}, "bame", {"bake", "bare"}},
      {"the first letter kept", {"CAME", "BAKE"}, "bame", {"bake", "came"}},
      {"a stray letter", {"WORLD"}, "worlld", {"world"}},
      {"a missing letter", {"WORLD"}, "wold", {"world"}},
      {"an apostrophe", {"DON'T", "DOT"}, "dont", {"don't", "dot"}},
      {"a missing space", {"CAT", "THE"}, "thecat", {"the cat"}},
      {"a missing space after every one-edit word",
       {"CAT", "THE", "THECAR"},
       "thecat",
       {"thecar", "the cat"}},
      {"a one-letter half A", {"A", "CAT"}, "acat", {"cat", "a cat"}},
      {"no other one-letter half", {"B", "CAT"}, "bcat", {"cat"}},
      {"two slips when no word is one away", {"HELLO", "WORLD"}, "hwllp", {"hello"}},
      {"two slips never when one will do", {"HELLO", "HELLS"}, "hellp", {"hello", "hells"}},
      {"two slips past texts that no known word starts as",
       {"CAT", "CATALOGUE", "CATS", "CATTLE"},
       "cxtalgoue",
       {"catalogue"}},
      {"two neighbouring keys, every way found once",
       {"HELL", "HELLO", "JELLO", "KELLY"},
       "hekko",
       {"hello"}},
      {"two slips among many near texts",
       {"DOG", "DOGE", "DOGMA", "DOGS", "DOING", "DONE", "DOT"},
       "dgoam",
       {"dogma"}},
      {"nothing near", {"CAT"}, "zebra", {}},
      {"the word's case pattern", {"HELLO", "HELP"}, "Helo", {"Hello", "Help"}},
      {"upper case stays", {"HELLO", "HELP"}, "HELO", {"HELLO", "HELP"}},
      {"split in the case pattern", {"CAT", "THE"}, "Thecat", {"The cat"}},
      {"spelt as it sounds, past two edits",
       {"TABLE", "TREBLE", "TROUBLE", "TRUE"},
       "trubble",
       {"trouble", "treble", "table"}},
      {"a sound-alike spelling before a stray letter",
       {"CAGE", "CHANGE", "RANGE"},
       "cange",
       {"change", "cage", "range"}},
      {"an everyday word before a rare one", {"AGAIN", "AGNI"}, "agin", {"again", "agni"}},
      {"a weak one-edit word does not hide a better two-edit one",
       {"ALWAYS", "ALWYN"},
       "allwys",
       {"always", "alwyn"}},
      {"far sound-alikes found where no edit reaches",
       {"ALGORITHM", "ALGOL"},
       "algorthim",
       {"algorithm"}},
  };
  // The dictionary is built anew for each case, so no case can find another's words.
  for (const Case& c : cases) EXPECT_EQ(Suggested(c.dictionary, c.word), c.expected) << c.what;
}

TEST(SuggestTest, AccentsOfAUtf8Dictionary) {
  struct Case {
    const char* what;
    std::string word;
    Words expected;
  };
  // The words are in upper case, as in the other dictionaries here, and each accented letter takes
  // two bytes in UTF-8. "cafe" is one accent from CAFÉ and one added letter from CAFES, and the
  // accent is the cheaper.
  const Words dictionary = {"CAFÉ", "CAFES", "RÉSUMÉ", "ÉTÉ", "ÜBER"};
  const Case cases[] = {
      {"a missing accent first", "cafe", {"café", "cafes"}},
      {"a wrong accent", "cafè", {"café", "cafes"}},
      {"every accent missing", "resume", {"résumé"}},
      {"capitalized in Unicode", "Ete", {"Été"}},
      {"upper case in Unicode", "ETE", {"ÉTÉ"}},
      {"an accented first letter kept capitalized", "Uber", {"Über"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Suggested(dictionary, c.word), c.expected) << c.what;
  // Case is judged by code points: looked at byte by byte, É would be no upper-case letter, and
  // "Été" could not be told from a word in lower case.
  EXPECT_EQ(lexicon::CasePatternOf("ÉTÉ"), lexicon::CasePattern::Upper);
  EXPECT_EQ(lexicon::CasePatternOf("Été"), lexicon::CasePattern::Capitalized);
  EXPECT_EQ(lexicon::InCasePattern("ÉTÉ", lexicon::CasePattern::Capitalized), "Été");
}

// A small French-like dictionary: the near-miss search edits its code points, never bytes.
TEST(SuggestTest, EditsOfTheCodePointsOfAUtf8Dictionary) {
  struct Case {
    const char* what;
    std::string word;
    Words expected;
  };
  // Letters of two bytes stand at the start, in the middle and at the end, and the capital ẞ takes
  // three. An edit of single bytes would cut such letters apart.
  const Words dictionary = {"CAFÉ",  "ÉLÈVE",  "GARÇON", "GARÇONS",
                            "NAÏVE", "STRAẞE", "CŒUR",   "TRÈS"};
  // Some rows change the number of letters: "strasse" has two for the one ß, and "coeur" two for
  // œ. "Garcon" shows that the case pattern goes over the accents without dropping them.
  const Case cases[] = {
      {"a cedilla left out", "garcon", {"garçon", "garçons"}},
      {"every accent left out", "eleve", {"élève"}},
      {"an accent and a swap", "élèev", {"élève"}},
      {"an accented letter missing", "caf", {"café"}},
      {"an accented letter inserted where a key slipped", "cafr", {"café"}},
      {"a letter missing beside a cedilla", "garçn", {"garçon", "garçons"}},
      {"a diaeresis left out and a letter doubled", "naiive", {"naïve"}},
      {"ß spelt out", "strasse", {"straße"}},
      {"œ spelt out", "coeur", {"cœur"}},
      {"capitalized, the cedilla kept", "Garcon", {"Garçon", "Garçons"}},
      {"upper case in Unicode", "TRES", {"TRÈS"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Suggested(dictionary, c.word), c.expected) << c.what;
}

TEST(SuggestTest, OnlyWordsOfTheDictionaryInValidUtf8) {
  const Words dictionary = {"ÉCOLE", "ÉCOLES", "ÉCOPE", "ÉCULE", "ÉCALE", "ÇA", "ÇÀ", "ÜBER"};
  // The typed words are all in lower case, so the suggestions should be too, and the dictionary is
  // put in the same case to compare. A broken UTF-8 sequence, or a word made up on the way, would
  // equal none of these. An empty answer passes.
  Words lower;
  for (const std::string& word : dictionary)
    lower.push_back(lexicon::InCasePattern(word, lexicon::CasePattern::Lower));
  for (const char* word :
       {"ecole", "écolé", "ecloe", "ecles", "ca", "cà", "uber", "üebr", "éécole"})
    for (const std::string& suggestion : Suggested(dictionary, word))
      EXPECT_NE(std::find(lower.begin(), lower.end(), suggestion), lower.end())
          << word << " gave " << suggestion;
}

// A typed word one slip from two words, the one meant and another: the one meant comes first.
struct SlipCase {
  // The typed word is in lower case, the two dictionary words in upper case.
  const char* word;
  const char* meant;
  const char* other;
};

// Offers just the two words, so the order between them depends on nothing but their costs.
void ExpectMeantFirst(const std::vector<SlipCase>& cases) {
  for (const SlipCase& c : cases) {
    std::string meant = c.meant, other = c.other;
    Words got = Suggested({meant, other}, c.word);
    // Guards front() against an empty answer. A failure here leaves this function, so the cases
    // after it are not tried.
    ASSERT_FALSE(got.empty()) << c.word;
    // Suggestions follow the lower case of the typed word. This goes byte by byte, which is enough
    // while the cases are plain ASCII.
    std::transform(meant.begin(), meant.end(), meant.begin(), ::tolower);
    EXPECT_EQ(got.front(), meant) << c.word << ", not " << other;
  }
}

TEST(SuggestTest, ALetterLeftOutBeforeAnotherSlip) {
  // Both words are one edit away in each row. "movment" becomes MOVEMENT with an E put in and
  // MOMENT with the V taken out; "startd" becomes STARTED with an E, or STARTS with S for the D
  // beside it. The letter left out has to be the cheaper slip.
  ExpectMeantFirst({
      {"movment", "MOVEMENT", "MOMENT"},      // a stray letter
      {"afer", "AFTER", "AFAR"},              // a vowel for another
      {"reciving", "RECEIVING", "REVIVING"},  // a neighbouring key
      {"startd", "STARTED", "STARTS"},
      {"drivr", "DRIVER", "DRIVE"},
      {"calld", "CALLED", "CALLS"},
  });
}

TEST(SuggestTest, AStrayLetterBesideAKeyItTouchesBeforeOneNoKeyExplains) {
  // Both words come from taking one letter out, so the kind of edit cannot decide. "registery"
  // without its E is REGISTRY and without its Y is REGISTER; only the place of the stray letter on
  // the keyboard sets them apart.
  ExpectMeantFirst({
      {"registery", "REGISTRY", "REGISTER"},  // E beside R, Y beside neither R nor the end
      {"whilest", "WHILST", "WHILES"},        // E above S, T beside neither S nor the end
      {"excisted", "EXISTED", "EXCISED"},     // C beside X, T beside neither S nor E
  });
}

TEST(SuggestTest, AWordDifferingOnlyInItsAccentsBeforeAnEverydayWord) {
  // EYE is an everyday word one neighbouring key away; ÉTÉ is the word meant.
  EXPECT_EQ(Suggested({"ÉTÉ", "EYE"}, "ete"), (Words{"été", "eye"}));
  // TRÈS differs in one accent, TRIES by an added I; the accent must cost less.
  EXPECT_EQ(Suggested({"TRÈS", "TRIES"}, "tres"), (Words{"très", "tries"}));
}

TEST(SuggestTest, AtMostTenCheapestFirst) {
  // AAT to ZAT, 26 words, all but GAT itself one replaced letter from "gat", so the costs and the
  // limit alone decide what is shown.
  Words many;
  for (char c = 'A'; c <= 'Z'; ++c) many.push_back(std::string(1, c) + "AT");
  Words got = Suggested(many, "gat");
  // Stops the test if the count is wrong, since the next line reads the first five words.
  ASSERT_EQ(got.size(), lexicon::SuggestionLimit);
  EXPECT_EQ(Words(got.begin(), got.begin() + 5), (Words{"bat", "fat", "hat", "vat", "jat"}))
      << "the everyday words of the keys around G and of J, which sounds like G, first";
}

TEST(SuggestTest, CasePatterns) {
  struct Case {
    std::string word;
    lexicon::CasePattern pattern;
    std::string shown;
  };
  // A single capital such as "I" counts as Capitalized, not Upper, or its suggestions would come
  // in all capitals. A capital after a small first letter does not count, and an apostrophe in
  // front is passed over to find the first letter.
  const Case cases[] = {
      {"helo", lexicon::CasePattern::Lower, "hello"},
      {"Helo", lexicon::CasePattern::Capitalized, "Hello"},
      {"HELO", lexicon::CasePattern::Upper, "HELLO"},
      {"I", lexicon::CasePattern::Capitalized, "Hello"},
      {"hELO", lexicon::CasePattern::Lower, "hello"},
      {"'Tis", lexicon::CasePattern::Capitalized, "Hello"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lexicon::CasePatternOf(c.word), c.pattern) << c.word;
    EXPECT_EQ(lexicon::InCasePattern("HELLO", c.pattern), c.shown) << c.word;
  }
  // The way back passes over the apostrophe as well: the T stays a capital.
  EXPECT_EQ(lexicon::InCasePattern("'TIS", lexicon::CasePattern::Capitalized), "'Tis");
}

TEST(SuggestTest, SoundKeys) {
  struct Case {
    const char* typed;
    const char* intended;
  };
  // Each pair is spelt differently and must give one and the same key, the silent K of KNIFE and
  // the soft C of CITY included.
  const Case alike[] = {{"TRUBBLE", "TROUBLE"}, {"NASHUN", "NATION"}, {"FONE", "PHONE"},
                        {"NIFE", "KNIFE"},      {"SITY", "CITY"},     {"JEM", "GEM"}};
  for (const Case& c : alike)
    EXPECT_EQ(lexicon::SoundKey(c.typed), lexicon::SoundKey(c.intended)) << c.typed;
  EXPECT_NE(lexicon::SoundKey("CAT"), lexicon::SoundKey("BAT"));
  // The vowels drop out, which is why TRUBBLE, with its doubled B, can have the same key.
  EXPECT_EQ(lexicon::SoundKey("TROUBLE"), "TRBL");
}

TEST(SuggestTest, NearKeysMeetOneLetterApart) {
  // The key itself and the key with each of its letters dropped, sorted. Two keys one letter apart
  // thus have an entry in common: TRBL and TBL meet at TBL, TRBL and TRPL at TRL.
  std::vector<std::string> near = lexicon::NearKeys("TRBL");
  EXPECT_EQ(near, (Words{"RBL", "TBL", "TRB", "TRBL", "TRL"}));
}

// The words each key of an index gives, sorted, for every key asked.
std::vector<Words> WordsOfKeys(lexicon::SoundIndex& index, const Words& keys) {
  std::vector<Words> all;
  for (const std::string& key : keys) {
    Words given;
    // The view is copied into a string of the test's own, so nothing depends on how long the index
    // keeps the text.
    lexicon::WordsSounding(index, key, [&](std::string_view word) { given.emplace_back(word); });
    // Sorted because the comparison should not depend on the order in which the index hands the
    // words out.
    std::sort(given.begin(), given.end());
    all.push_back(given);
  }
  return all;
}

// The key index of a dictionary file gives each key's words as a search of every word would,
// at the first and the last key of the index and between, and none for a key it lacks: as it is
// made, as it is read back from the data folder, and as it is made where there is no data
// folder to keep it in.
TEST(SuggestTest, TheKeyIndexGivesTheWordsOfEachKey) {
  Words words{"A", "I", "PHONE", "FONE", "TROUBLE", "TRUBBLE", "NATION", "KNIGHT", "ZYZZYVA"};
  // Adds 13 x 5 x 12 = 780 words of three letters. Many of them sound alike, so keys get several
  // words each.
  for (char a : std::string_view("BCDFGKLMNPRST"))
    for (char b : std::string_view("AEIOU"))
      for (char c : std::string_view("BDGKLMNPRSTX")) words.push_back({a, b, c});
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  std::string name = (std::filesystem::temp_directory_path() /
                      ("key-index-" + std::to_string(::getpid()) + ".dat"))
                         .string();
  {
    // The block closes the file, so that its bytes are all written before its size is taken and an
    // index is made from it.
    std::ofstream file(name, std::ios::binary);
    for (const std::string& word : words) file << word << "\r\n";
  }
  // The empty key sorts before all others and ZZZZZ after the words' own, so the search is also
  // tried at and past both ends of the index.
  Words keys{"", "0000", "AAAAA", "ZZZZZ", "BKA", "TRBLS"};
  for (const std::string& word : words)
    for (const std::string& key : lexicon::NearKeys(lexicon::SoundKey(word))) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  // The slow way to the same answer: each word is tried for each key. The binary search relies on
  // NearKeys giving its keys sorted.
  std::vector<Words> expected;
  for (const std::string& key : keys) {
    Words ofKey;
    for (const std::string& word : words) {
      Words near = lexicon::NearKeys(lexicon::SoundKey(word));
      if (std::binary_search(near.begin(), near.end(), key)) ofKey.push_back(word);
    }
    expected.push_back(ofKey);
  }
  auto size = std::filesystem::file_size(name);
  // The two rounds make the same call. The first leaves an index in the data folder, which the
  // second can read back; both must give the same words.
  for (const char* how : {"made", "read back"}) {
    lexicon::SoundIndexHandle index = lexicon::OpenSoundIndex(name, size);
    ASSERT_TRUE(index) << how;
    EXPECT_EQ(WordsOfKeys(*index, keys), expected) << how;
    // XDG_DATA_HOME has to be set when this test runs, for a string cannot be made from a null
    // pointer.
    std::filesystem::path kept =
        std::string(std::getenv("XDG_DATA_HOME")) + "/wordwarden/sound-keys";
    EXPECT_FALSE(std::filesystem::is_empty(kept)) << how;
  }
  // Copied before the variables are unset, as the pointers from getenv may not outlive that.
  std::string home = std::getenv("HOME"), data = std::getenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  // Both variables are put back before the result is checked: a failed ASSERT leaves the test at
  // once, and later tests would be without a data folder.
  lexicon::SoundIndexHandle unkept = lexicon::OpenSoundIndex(name, size);
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  ASSERT_TRUE(unkept) << "no data folder";
  EXPECT_EQ(WordsOfKeys(*unkept, keys), expected) << "no data folder";
  // Replaced by a file of the same length (as an editor saves), the dictionary gets an index of
  // its own words, and the one made before is gone.
  std::string replacement = name + ".new";
  {
    std::ofstream file(replacement, std::ios::binary);
    // TREBLES has seven letters like TROUBLE, so the file's length stays the same and a change of
    // size cannot give the new file away.
    for (const std::string& word : words) file << (word == "TROUBLE" ? "TREBLES" : word) << "\r\n";
  }
  // The new file takes over the old name in one step, and the size measured earlier is passed
  // again. An index matched by name and length alone would still answer for the old words.
  std::filesystem::rename(replacement, name);
  lexicon::SoundIndexHandle remade = lexicon::OpenSoundIndex(name, size);
  ASSERT_TRUE(remade);
  Words treble;
  lexicon::WordsSounding(*remade, lexicon::SoundKey("TREBLES"),
                         [&](std::string_view word) { treble.emplace_back(word); });
  EXPECT_EQ(treble, Words{"TREBLES"});
  std::filesystem::path kept = std::string(std::getenv("XDG_DATA_HOME")) + "/wordwarden/sound-keys";
  // Counts what lies in the folder. The old index left behind would make it 2, and so would an
  // index kept there for another dictionary, so this test needs the folder to itself.
  auto files = std::distance(std::filesystem::directory_iterator(kept), {});
  EXPECT_EQ(files, 1) << "the index of the replaced dictionary is removed";
  std::filesystem::remove(name);
}

TEST(SuggestTest, ReplacementCosts) {
  // H is beside G on the keyboard, and Q is just above A; P is far from both. A slip to a key that
  // touches the right one must cost less, in the same row or in the next.
  EXPECT_LT(lexicon::ReplacementCost('G', 'H'), lexicon::ReplacementCost('G', 'P'));
  EXPECT_LT(lexicon::ReplacementCost('A', 'Q'), lexicon::ReplacementCost('A', 'P'));
  EXPECT_EQ(lexicon::ReplacementCost('S', 'Z'), lexicon::ReplacementCost('G', 'H')) << "row below";
  // E does not touch A, so here it is the shared kind of letter, vowel for vowel, that makes the
  // replacement cheaper.
  EXPECT_LT(lexicon::ReplacementCost('A', 'E'), lexicon::ReplacementCost('A', 'T')) << "vowels";
}

}  // namespace
