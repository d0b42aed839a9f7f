// Benchmarks of the check engine: a whole load, sort and scan of a 64000-byte document against
// the master dictionary, and the word-table sort alone in its worst order.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "engine/document.h"
#include "engine/lexicon/dictionary_scan.h"
#include "engine/lexicon/master_dictionary.h"
#include "engine/word_table.h"
#include "platform/pc/dos_files.h"

namespace {

namespace fs = std::filesystem;

struct Inputs {
  std::string document, dictionary;
  bool ready = false;
};

const Inputs& BenchInputs() {
  static Inputs inputs = [] {
    Inputs made;
    made.dictionary = lexicon::BuildTreeMasterDictionary();
    auto words = bench::ReadDictionaryWords(made.dictionary);
    if (words.empty()) return made;
    made.document =
        (fs::temp_directory_path() / ("ww-bench-" + std::to_string(::getpid()))).string();
    std::ofstream(made.document, std::ios::binary) << bench::MakeDocument(words);
    made.ready = true;
    return made;
  }();
  return inputs;
}

void LoadSortScan(benchmark::State& state) {
  const Inputs& inputs = BenchInputs();
  if (!inputs.ready) {
    state.SkipWithError("no master dictionary in the build tree");
    return;
  }
  engine::Check check;
  for (auto _ : state) {
    engine::OpenTextFile(check.DocumentFile, inputs.document);
    engine::OpenTextFile(check.DictionaryFile, inputs.dictionary);
    engine::LoadDocument(check);
    lexicon::ScanDictionary(check);
    platform::Close(check.DictionaryFile);
    platform::Close(check.DocumentFile);
  }
  state.counters["words"] = static_cast<double>(check.WordTable.size());
  state.counters["unknown"] = static_cast<double>(check.UnknownList.size());
}
BENCHMARK(LoadSortScan)->Unit(benchmark::kMicrosecond);

// A full table of distinct four-letter words, in sorted order, placed in the check's bytes.
constexpr std::size_t SortWordLength = 4;

std::vector<engine::WordEntry> SortedFullTable(engine::Check& check) {
  check.DocumentBuffer.assign(engine::DocumentCapacity, ' ');
  std::vector<engine::WordEntry> entries(engine::WordTableCapacity);
  std::uint8_t* text = check.DocumentBuffer.data();
  for (std::size_t k = 0; k < entries.size(); ++k) {
    std::size_t at = k * (SortWordLength + 1), n = k;
    for (std::size_t i = SortWordLength; i-- > 0; n /= 26) text[at + i] = 'A' + n % 26;
    text[at + SortWordLength] = ' ';
    entries[k] = {static_cast<engine::Position>(at), SortWordLength};
  }
  return entries;
}

// The worst order known for the sort as the exchanges do it: the entries spread over the
// chains of gap 125 in order, with the two halves of each chain's pairs swapped, found by a
// search among orders built from the gaps of a full table. It costs the exchanges about 2.3
// times the comparisons of a random order; the engine's own cost hardly depends on the order.
constexpr std::size_t WorstChains = 125;

std::vector<engine::WordEntry> WorstOrder(const std::vector<engine::WordEntry>& sorted) {
  std::vector<std::size_t> places(sorted.size());
  std::iota(places.begin(), places.end(), 0);
  std::stable_sort(places.begin(), places.end(), [](std::size_t a, std::size_t b) {
    if (a % WorstChains != b % WorstChains) return a % WorstChains < b % WorstChains;
    return (a / WorstChains) % 2 > (b / WorstChains) % 2;
  });
  std::vector<engine::WordEntry> order(sorted.size());
  for (std::size_t rank = 0; rank < places.size(); ++rank) order[places[rank]] = sorted[rank];
  return order;
}

std::vector<engine::WordEntry> Shuffled(std::vector<engine::WordEntry> order) {
  std::uint64_t state = 0x5eed;
  for (std::size_t k = order.size() - 1; k > 0; --k) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    std::swap(order[k], order[(state >> 33) % (k + 1)]);
  }
  return order;
}

void SortWith(benchmark::State& state, engine::Check& check,
              const std::vector<engine::WordEntry>& order) {
  for (auto _ : state) {
    check.WordTable.assign(order.begin(), order.end());
    engine::SortWordTable(check);
    benchmark::DoNotOptimize(check.WordTable.data());
  }
}

void SortWorstOrder(benchmark::State& state) {
  engine::Check check;
  SortWith(state, check, WorstOrder(SortedFullTable(check)));
}
BENCHMARK(SortWorstOrder)->Unit(benchmark::kMicrosecond);

void SortRandomOrder(benchmark::State& state) {
  engine::Check check;
  SortWith(state, check, Shuffled(SortedFullTable(check)));
}
BENCHMARK(SortRandomOrder)->Unit(benchmark::kMicrosecond);

void SortSortedOrder(benchmark::State& state) {
  engine::Check check;
  SortWith(state, check, SortedFullTable(check));
}
BENCHMARK(SortSortedOrder)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (BenchInputs().ready) fs::remove(BenchInputs().document);
  return 0;
}
