// Random dictionaries of every shape the format allows or a user may bring: sorted words of a
// few letters, long lines, stray bytes, empty lines, every line end, now and then a Ctrl-Z.
#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

inline std::string RandomDictionary(std::mt19937& random, std::size_t bytes) {
  static const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\r", "\n", "\r\n\n", "\r\r\n"};
  std::vector<std::string> words;
  std::size_t total = 0;
  while (total < bytes) {
    std::size_t length = random() % 12 == 0 ? 70 + random() % 30 : 1 + random() % 12;
    std::string word;
    for (std::size_t i = 0; i < length; ++i) word += static_cast<char>('A' + random() % 4);
    if (random() % 50 == 0) word[random() % word.size()] = static_cast<char>(random() % 256);
    total += word.size() + 2;
    words.push_back(word);
    if (random() % 40 == 0) words.push_back("");
  }
  std::sort(words.begin(), words.end());
  std::string dictionary;
  for (const std::string& word : words) {
    dictionary += word;
    dictionary += ends[random() % 7];
    if (dictionary.size() >= bytes) break;
  }
  if (random() % 4 == 0) dictionary[random() % dictionary.size()] = '\x1A';
  return dictionary;
}

}  // namespace testing_support
