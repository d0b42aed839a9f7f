// make-bench-inputs DICTIONARY OUTDIR [FILLER_LINES]: writes OUTDIR/document.txt (64000
// bytes), OUTDIR/document-10MB.txt and OUTDIR/document-100MB.txt, and OUTDIR/HUGE.DAT: the
// input set of bench/compare-peers.
#include <cstdio>
#include <fstream>
#include <string>

#include "bench_inputs.h"

// Reads the dictionary once and draws three documents of different sizes from the same words, then
// writes the padded dictionary, which is copied from the file itself and not from the words in
// memory. Usage errors, an empty word list and a failed huge dictionary end with status 2.
int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: make-bench-inputs DICTIONARY OUTDIR [FILLER_LINES]\n");
    return 2;
  }
  std::string dictionary = argv[1], dir = argv[2];
  // Each filler line is 10 bytes with its line end, so the default puts about 100 MB before the
  // first word.
  std::size_t filler = argc == 4 ? std::stoul(argv[3]) : 10'000'000;
  auto words = bench::ReadDictionaryWords(dictionary);
  if (words.empty()) {
    std::fprintf(stderr, "make-bench-inputs: cannot read %s\n", dictionary.c_str());
    return 2;
  }
  std::ofstream(dir + "/document.txt", std::ios::binary) << bench::MakeDocument(words);
  for (std::size_t bytes : bench::LargeDocumentBytes)
    std::ofstream(dir + "/document-" + std::to_string(bytes / 1'000'000) + "MB.txt",
                  std::ios::binary)
        << bench::MakeDocument(words, bytes);
  if (!bench::WriteHugeDictionary(dictionary, dir + "/HUGE.DAT", filler)) {
    std::fprintf(stderr, "make-bench-inputs: cannot write %s/HUGE.DAT\n", dir.c_str());
    return 2;
  }
  return 0;
}
