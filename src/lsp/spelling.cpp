// The speller on the tools' dictionary lookup, suggestions and personal lists, with the answer
// for every word text seen kept, so re-checking a line costs no dictionary reads.
#include "lsp/spelling.h"

#include <cerrno>
#include <functional>
#include <unordered_map>

#include "engine/markup_ranges.h"
#include "engine/word_rule.h"
#include "platform/posix/input_stream.h"
#include "platform/posix/safe_save.h"
#include "platform/posix/user_folders.h"
#include "tools/dictionary_places.h"
#include "tools/personal_list.h"
#include "tools/suggest.h"
#include "tools/word_rules.h"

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

std::string SavePersonal(const std::string& path, const tools::PersonalList& list) {
  std::string folder = FolderOf(path), failure;
  if (!folder.empty() && !platform::MakeFolders(folder, failure))
    return "cannot make " + folder + ": " + failure;
  platform::SafeSave save;
  if (platform::BeginSafeSave(save, path)) {
    platform::SafeSaveWrite(save, tools::PersonalListBytes(list));
    if (platform::FinishSafeSave(save)) return {};
  }
  return "cannot save " + path + ": " + save.failure;
}

}  // namespace

struct Speller::State {
  tools::OpenedDictionaries opened;
  tools::PersonalList personal;
  std::string personalPath;
  std::vector<std::string> accepted;  // dictionary texts, sorted
  mutable KnownTexts known;

  ~State() {
    for (const auto& file : opened.files) tools::CloseSortedDictionary(*file);
  }

  tools::Lexicon Lexicon() const {
    tools::Lexicon lexicon;
    for (const auto& file : opened.files) lexicon.dictionaries.push_back(file.get());
    lexicon.lists = {&personal.sortedTexts, &accepted};
    return lexicon;
  }

  // Looks the texts up in one sorted batch.
  void Learn(std::vector<std::string> fresh) const {
    if (fresh.empty()) return;
    std::vector<tools::Probe> probes = tools::LookUp(Lexicon(), fresh);
    for (std::size_t k = 0; k < fresh.size(); ++k) known[std::move(fresh[k])] = probes[k].found;
  }

  // The unknown occurrences of the words in the checked ranges of text.
  std::vector<Misspelling> Unknown(std::string_view text,
                                   const engine::CheckedRanges& checked) const {
    char compared[engine::WordTextCapacity];
    auto keyOf = [&](const engine::WordSpan& span) {
      auto bytes = reinterpret_cast<const std::uint8_t*>(text.data() + span.start);
      return std::string_view(compared, engine::ComparedTextOf(bytes, span.length, compared));
    };
    // The answers kept are forgotten all at once when they grew past the limit.
    if (known.size() > KnownTextLimit) KnownTexts().swap(known);
    std::vector<std::string> fresh;
    engine::ForEachWord(engine::ByteWordRule, text, checked, [&](engine::WordSpan span) {
      std::string_view key = keyOf(span);
      if (known.find(key) == known.end()) fresh.emplace_back(key);
    });
    Learn(std::move(fresh));
    std::vector<Misspelling> unknown;
    engine::ForEachWord(engine::ByteWordRule, text, checked, [&](engine::WordSpan span) {
      if (!known.find(keyOf(span))->second) unknown.push_back({span.start, span.length});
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
  if (!tools::OpenNamedDictionaries(dictionaries, state->opened)) {
    failure = state->opened.failedName + ": " + state->opened.failure;
    return false;
  }
  int error = 0;
  if (!personalPath.empty() && !tools::LoadPersonalList(personalPath, state->personal, error) &&
      error != ENOENT) {
    failure = personalPath + ": " + platform::SystemReason(error);
    return false;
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
  return tools::Suggest(state_->Lexicon(), word);
}

void Speller::Accept(std::string_view word) {
  std::string key = Key(word);
  if (key.empty()) return;
  tools::InsertSorted(state_->accepted, key);
  state_->known[key] = true;
}

bool Speller::AddToPersonal(std::string_view word, std::string& failure) {
  Accept(word);
  if (state_->personalPath.empty()) {
    failure = "no personal list is set";
    return false;
  }
  tools::AddPersonalWord(state_->personal, word);
  failure = SavePersonal(state_->personalPath, state_->personal);
  return failure.empty();
}

std::string Speller::Key(std::string_view word) {
  return tools::DictionaryText(word);
}

bool Speller::IsWord(std::string_view word) {
  return engine::IsWholeWord(engine::ByteWordRule, word);
}

}  // namespace lsp
