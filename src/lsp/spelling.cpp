// The speller on the lexicon's dictionary lookup, suggestions and personal lists, with the answer
// for every word text seen kept, so re-checking a line costs no dictionary reads.
#include "lsp/spelling.h"

#include <cerrno>
#include <functional>
#include <unordered_map>

#include "engine/lexicon/dictionary_lookup.h"
#include "engine/lexicon/dictionary_places.h"
#include "engine/lexicon/personal_list.h"
#include "engine/lexicon/suggest.h"
#include "engine/markup_ranges.h"
#include "engine/word_rule.h"
#include "platform/posix/user_folders.h"
#include "tools/tool_word_rule.h"

namespace lsp {
namespace {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

using KnownTexts = std::unordered_map<std::string, bool, TextHash, std::equal_to<>>;
// Answers kept for about this many word texts (and one check's more): a document's vocabulary,
// not a dictionary's.
constexpr std::size_t KnownTextLimit = 1 << 16;

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

// Through the one writer of personal lists, which merges what other programs saved meanwhile.
std::string SavePersonal(const std::string& path, const std::vector<std::string>& added,
                         lexicon::PersonalList& list) {
  std::string folder = FolderOf(path), failure;
  if (!folder.empty() && !platform::MakeFolders(folder, failure))
    return "cannot make " + folder + ": " + failure;
  platform::Outcome saved = lexicon::SaveAddedWords(path, added, list);
  return saved ? "cannot save " + path + ": " + saved->Reason() : std::string();
}

}  // namespace

struct Speller::State {
  lexicon::OpenedDictionaries opened;
  lexicon::PersonalList personal;
  std::vector<std::string> added;  // to the personal list in this session
  std::string personalPath;
  std::vector<std::string> accepted;  // dictionary texts, sorted
  mutable KnownTexts known;

  ~State() {
    for (const auto& file : opened) lexicon::CloseSortedDictionary(*file);
  }

  lexicon::Lexicon Lexicon() const {
    lexicon::Lexicon lexicon;
    for (const auto& file : opened) lexicon.dictionaries.push_back(file.get());
    lexicon.lists = {&personal.sortedTexts, &accepted};
    return lexicon;
  }

  // Looks the texts up in one sorted batch.
  void Learn(std::vector<std::string> fresh) const {
    if (fresh.empty()) return;
    platform::Result<std::vector<lexicon::Probe>> probes = lexicon::LookUp(Lexicon(), fresh);
    // A dictionary that cannot be read answers nothing now; the words are asked again later.
    if (!probes) return;
    for (std::size_t k = 0; k < fresh.size(); ++k) known[std::move(fresh[k])] = (*probes)[k].found;
  }

  // The unknown occurrences of the words in the checked ranges of text.
  std::vector<Misspelling> Unknown(std::string_view text,
                                   const engine::CheckedRanges& checked) const {
    char compared[engine::WordTextCapacity];
    const engine::WordRule& rule = tools::ToolWordRule();
    auto keyOf = [&](const engine::WordSpan& span) {
      std::string_view word = text.substr(span.start, span.length);
      return std::string_view(compared, engine::ComparedTextOf(rule, word, compared));
    };
    // The answers kept are forgotten all at once when they grew past the limit.
    if (known.size() > KnownTextLimit) KnownTexts().swap(known);
    std::vector<std::string> fresh;
    engine::ForEachWord(rule, text, checked, [&](engine::WordSpan span) {
      std::string_view key = keyOf(span);
      if (known.find(key) == known.end()) fresh.emplace_back(key);
    });
    Learn(std::move(fresh));
    std::vector<Misspelling> unknown;
    engine::ForEachWord(rule, text, checked, [&](engine::WordSpan span) {
      auto answer = known.find(keyOf(span));
      if (answer != known.end() && !answer->second) unknown.push_back({span.start, span.length});
    });
    return unknown;
  }
};

Speller::Speller() : state_(std::make_unique<State>()) {}
Speller::~Speller() = default;
Speller::Speller(Speller&&) noexcept = default;
Speller& Speller::operator=(Speller&&) noexcept = default;

bool Speller::Open(const std::vector<std::string>& dictionaries, const std::string& personalPath,
                   std::string& failure) {
  auto state = std::make_unique<State>();
  state->personal.rule = &tools::ToolWordRule();
  if (platform::Outcome failed = lexicon::OpenNamedDictionaries(dictionaries, state->opened)) {
    failure = failed->name + ": " + failed->Reason();
    return false;
  }
  if (!personalPath.empty()) {
    platform::Result<lexicon::PersonalList> loaded =
        lexicon::LoadPersonalList(personalPath, tools::ToolWordRule());
    if (loaded) {
      state->personal = std::move(*loaded);
    } else if (loaded.Error().error != ENOENT) {
      failure = personalPath + ": " + loaded.Error().Reason();
      return false;
    }
  }
  state->personalPath = personalPath;
  state_ = std::move(state);
  return true;
}

std::vector<Misspelling> Speller::Check(std::string_view text) const {
  return state_->Unknown(text, engine::WholeText);
}

std::vector<Misspelling> Speller::Check(std::string_view text,
                                        std::span<const markup::Range> checked,
                                        std::size_t offset) const {
  return state_->Unknown(text, engine::ToCheckedRanges(checked, offset, text.size()));
}

std::vector<std::string> Speller::Suggest(std::string_view word) const {
  platform::Result<std::vector<std::string>> found = lexicon::Suggest(state_->Lexicon(), word);
  return found ? std::move(*found) : std::vector<std::string>();
}

void Speller::Accept(std::string_view word) {
  std::string key = Key(word);
  if (key.empty()) return;
  lexicon::InsertSorted(state_->accepted, key);
  state_->known[key] = true;
}

bool Speller::AddToPersonal(std::string_view word, std::string& failure) {
  Accept(word);
  if (state_->personalPath.empty()) {
    failure = "no personal list is set";
    return false;
  }
  if (lexicon::AddPersonalWord(state_->personal, word)) state_->added.emplace_back(word);
  failure = SavePersonal(state_->personalPath, state_->added, state_->personal);
  return failure.empty();
}

std::string Speller::Key(std::string_view word) {
  return engine::ComparedText(tools::ToolWordRule(), word);
}

bool Speller::IsWord(std::string_view word) {
  return engine::IsWholeWord(tools::ToolWordRule(), word);
}

}  // namespace lsp
