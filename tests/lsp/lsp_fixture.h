// What the language server's tests share: a scratch folder with a small dictionary, and a
// speller opened on it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lsp/spelling.h"

namespace lsp_test {

namespace fs = std::filesystem;

// Sorted, upper case, CR LF, as wordwarden-dict writes dictionaries.
constexpr const char* DictionaryLines =
    "A\r\nBAT\r\nCAT\r\nCODE\r\nFAT\r\nHAT\r\nHELLO\r\nHELP\r\nIS\r\nMAT\r\nON\r\nPAT\r\nRAT\r\n"
    "SAT\r\nTHE\r\nVAT\r\nWORD\r\nWORLD\r\n";

inline std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& what) {
    static int made = 0;
    path = fs::temp_directory_path() /
           ("ww-lsp-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    fs::remove_all(path);
    fs::create_directories(path);
    std::ofstream(path / "DICT.DAT", std::ios::binary) << DictionaryLines;
  }
  ~ScratchFolder() { fs::remove_all(path); }
  std::string Dictionary() const { return (path / "DICT.DAT").string(); }

  fs::path path;
};

inline lsp::Speller OpenSpeller(const ScratchFolder& folder, const std::string& personal = {}) {
  lsp::Speller speller;
  std::string failure;
  if (!speller.Open({folder.Dictionary()}, personal, failure)) throw failure;
  return speller;
}

}  // namespace lsp_test
