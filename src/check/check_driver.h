// One check of one document against one dictionary, then the edit menu.
#pragma once

#include <string_view>

namespace check {

constexpr std::string_view PreparingText = "Preparing the document";
constexpr std::string_view ScanningText = "Scanning the document";
constexpr int ProgressRow = 10;
constexpr std::string_view TooManyUnknownText = "There were too many unknown words";
constexpr std::string_view UseFirstText = "I will use the first 100, then you must rescan";
constexpr std::string_view AcknowledgeText = "Press a key to acknowledge this . . .";
constexpr int TooManyUnknownRow = 10, UseFirstRow = 12, AcknowledgeRow = 15;
constexpr std::string_view TooManyWordsText =
    "F A T A L   E R R O R ... The document has too many words";

// Works on shell::Shell.DocumentPath and DictionaryPath; returns at once when either is empty.
void CheckDocument();

}  // namespace check
