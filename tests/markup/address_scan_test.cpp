// The address filter that searches for anchors many bytes at a time keeps exactly the ranges the
// plain byte-by-byte filter keeps: on tricky texts cut at every place, and on random ones.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "address_filter_reference.h"
#include "markup/address_anchors.h"
#include "markup/url_filter.h"

namespace markup {
namespace {

std::vector<Range> Fast(std::string_view text, Range kept, std::vector<Range> out = {}) {
  KeepWithoutAddresses(text, kept, out);
  return out;
}

std::vector<Range> Plain(std::string_view text, Range kept, std::vector<Range> out = {}) {
  reference::KeepWithoutAddressesByteByByte(text, kept, out);
  return out;
}

std::string Shown(const std::vector<Range>& ranges) {
  std::string shown;
  for (Range r : ranges) shown += "[" + std::to_string(r.start) + "," + std::to_string(r.end) + ")";
  return shown;
}

// Compares the two over `kept`, alone and after a range that ends where `kept` starts.
void ExpectSameRanges(std::string_view text, Range kept) {
  SCOPED_TRACE("kept [" + std::to_string(kept.start) + "," + std::to_string(kept.end) + ") of \"" +
               std::string(text) + "\"");
  EXPECT_EQ(Shown(Fast(text, kept)), Shown(Plain(text, kept)));
  if (kept.start > 0) {
    std::vector<Range> before = {{0, kept.start}};
    EXPECT_EQ(Shown(Fast(text, kept, before)), Shown(Plain(text, kept, before)));
  }
}

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Addresses at the edges of texts, lines and the blocks searched at once, look-alikes that are
// none, and bytes that are not ASCII.
const std::vector<std::string> TrickyTexts = {
    "see https://example.org/path?q=1 now",
    "https://x.org",
    "x:",
    ".",
    "www.example.org",
    "wWw.x y WWW.Example.COM, www. www.- wwww.x awww.b (www.x.org) \"www.x.org\",",
    "line\nhttps://x.org/\nnext\r\nftp://h/p\tand\fmore\vend",
    "write mailto:john@example.org MAILTO:x@y.zz news:comp.lang.c urn:isbn:1 tel:+1-2",
    "at https://x.org/a). (https://example.org/a_(b)) (see https://x.org/(a)b)) x://y",
    "http://[::1]:8080/ fe80::1 [2001:db8::1] ::: :// a:b:c 12:30 Note: C: c:/x C:\\x",
    "mail john.doe+tag@example.co.uk, a\\-b@c\\-d.org x@y @x.org x@y.c x@y.c0m a@b.cd.",
    "<jane@example.org> 'j@e.org' x..@y.org .a@b.org a@-b.org a@b-.org-",
    "a@b.org\\- a@\\-.org a@.org a@b.o\\-rg a@b\\-c.de x@\\-\\-.org y@b.\\-de z@b..de w@b.d\\",
    "/usr/bin ~/x ./a ../b \\\\server\\share / // and/or he/she ~/ ./ ../ \\\\ x/",
    "café https://x.org/é after é@x.org https://ü.de \xff\xfe://x www.ü www.\xc3",
    Repeated("a", 100) + "@example.org " + Repeated("b", 70) + "://x",
    Repeated("x", 15) + "/" + Repeated("y", 16) + ":" + Repeated("z", 30) + "www.q" +
        Repeated("w", 63) + ".w",
    Repeated("plain words and more plain words. ", 8) + "https://end.org",
    Repeated("w.", 40) + Repeated(" ", 40) + "www.x",
    // Colons before blanks and slashes after letters, which no address needs, at the edges of
    // the blocks searched at once and of the text, beside ones an address does need.
    Repeated("x", 62) + "a:\n" + Repeated("y", 60) + "b/c " + Repeated("z", 61) + "d/\t:/x a:",
    Repeated("q", 63) + "/usr a/b ~/x ./y C:/z C:\\w 9/2 (/p) x:y a/",
};

TEST(AddressScan, KeepsTheSameRangesOnEveryPartOfTrickyTexts) {
  for (const std::string& text : TrickyTexts)
    for (std::size_t start = 0; start <= text.size(); ++start)
      for (std::size_t end = start; end <= text.size(); ++end) ExpectSameRanges(text, {start, end});
}

// Pieces that make addresses, near-addresses and the prose around them.
const std::vector<std::string_view> Pieces = {
    "http", "https", "://",  "mailto:", "www.", "WWW.", "w",  "W",    ".",  ".org", "@",
    "/",    "\\",    ":",    "~/",      "../",  "C:",   "(",  ")",    "<",  ">",    "\"",
    "'",    ",",     "-",    "\\-",     "+",    "_",    "[",  "]",    "?",  "!",    "a",
    "word", "x",     "9",    " ",       " ",    "\n",   "\t", "\r\n", "\f", "é",    "\xff",
    "\xc3", "\x80",  "text", "example", "co",   "uk",   " ",  "  ",   "e",  "*",    "`",
};

std::string RandomText(std::mt19937& random, std::size_t pieces) {
  std::uniform_int_distribution<std::size_t> pick(0, Pieces.size() - 1);
  std::string text;
  for (std::size_t i = 0; i < pieces; ++i) text += Pieces[pick(random)];
  return text;
}

// Prose long enough for many blocks, with an address-like piece here and there.
std::string RandomProse(std::mt19937& random, std::size_t bytes) {
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<std::size_t> pick(0, Pieces.size() - 1);
  std::string text;
  while (text.size() < bytes)
    text += percent(random) < 3 ? Pieces[pick(random)] : std::string_view("some words ");
  return text;
}

Range RandomPart(std::mt19937& random, std::size_t size) {
  std::uniform_int_distribution<std::size_t> place(0, size);
  std::size_t a = place(random), b = place(random);
  return a < b ? Range{a, b} : Range{b, a};
}

// Each text whole and in random parts, until the first that differs.
template <typename MakeText>
void ExpectSameRangesOnTexts(std::mt19937& random, int texts, int partsPerText, MakeText makeText) {
  for (int i = 0; i < texts; ++i) {
    std::string text = makeText();
    ExpectSameRanges(text, {0, text.size()});
    for (int p = 0; p < partsPerText; ++p) ExpectSameRanges(text, RandomPart(random, text.size()));
    if (testing::Test::HasFailure()) return;
  }
}

TEST(AddressScan, KeepsTheSameRangesOnRandomTexts) {
  constexpr std::size_t MaxPieces = 120;
  std::mt19937 random(20251225);
  std::uniform_int_distribution<std::size_t> length(0, MaxPieces);
  ExpectSameRangesOnTexts(random, 4000, 8, [&] { return RandomText(random, length(random)); });
}

TEST(AddressScan, KeepsTheSameRangesOnLongProse) {
  constexpr std::size_t MaxBytes = 5000;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> length(0, MaxBytes);
  ExpectSameRangesOnTexts(random, 200, 4, [&] { return RandomProse(random, length(random)); });
}

std::vector<std::size_t> AnchorsIn(std::string_view text, Range part, AnchorSearch search) {
  std::vector<std::size_t> anchors;
  for (std::size_t at = NextAnchor(text, part.start, part.end, search); at < part.end;
       at = NextAnchor(text, at + 1, part.end, search))
    anchors.push_back(at);
  return anchors;
}

// Each way is held to the one that reads bytes, whichever the processor running the test has.
void ExpectSameAnchors(std::string_view text, Range part) {
  std::vector<std::size_t> byBytes = AnchorsIn(text, part, AnchorSearch::Bytes);
  for (AnchorSearch search : {AnchorSearch::Sse2, AnchorSearch::Avx2, AnchorSearch::Avx512})
    EXPECT_EQ(AnchorsIn(text, part, search), byBytes)
        << "search " << static_cast<int>(search) << " in [" << part.start << "," << part.end
        << ") of \"" << text << "\"";
}

// The anchors in batches, as many batches as it takes.
std::vector<std::size_t> AnchorsInBatches(std::string_view text, Range part, AnchorSearch search) {
  std::vector<std::size_t> anchors;
  AnchorBatch batch;
  for (std::size_t from = part.start; from < part.end;) {
    from = FindAnchors(text, from, part.end, batch, search);
    anchors.insert(anchors.end(), batch.at.begin(), batch.at.begin() + batch.count);
  }
  return anchors;
}

TEST(AddressScan, BatchesHoldTheAnchorsFoundOneAfterAnother) {
  std::vector<std::string> texts = TrickyTexts;
  texts.push_back(Repeated("a:b c/d ", AnchorBatchSize));  // more than a batch holds
  texts.push_back(Repeated(":", AnchorBatchSize + 1));
  for (const std::string& text : texts)
    for (std::size_t start = 0; start <= text.size(); start += 7)
      for (std::size_t end = start; end <= text.size(); end += 5) {
        std::vector<std::size_t> oneByOne = AnchorsIn(text, {start, end}, AnchorSearch::Bytes);
        for (AnchorSearch search :
             {AnchorSearch::Bytes, AnchorSearch::Sse2, AnchorSearch::Avx2, AnchorSearch::Avx512})
          ASSERT_EQ(AnchorsInBatches(text, {start, end}, search), oneByOne)
              << "search " << static_cast<int>(search) << " in [" << start << "," << end
              << ") of \"" << text << "\"";
      }
}

TEST(AddressScan, EveryWayOfSearchingFindsTheSameAnchors) {
  for (const std::string& text : TrickyTexts)
    for (std::size_t start = 0; start <= text.size(); ++start)
      for (std::size_t end = start; end <= text.size(); ++end)
        ExpectSameAnchors(text, {start, end});
  constexpr int Texts = 300;
  constexpr std::size_t MaxBytes = 3000;
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> length(0, MaxBytes);
  for (int i = 0; i < Texts && !HasFailure(); ++i) {
    std::string text =
        i % 2 ? RandomProse(random, length(random)) : RandomText(random, length(random) / 8);
    ExpectSameAnchors(text, {0, text.size()});
    ExpectSameAnchors(text, RandomPart(random, text.size()));
  }
}

}  // namespace
}  // namespace markup
