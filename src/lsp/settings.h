// What the client configures: the dictionaries, the personal list, the diagnostics' severity,
// words accepted everywhere and the check's mode for each language. They come in the
// initializationOptions and in workspace/didChangeConfiguration, under a "wordwarden" key or
// at the top level.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "markup/markup.h"

namespace lsp {

// LSP's DiagnosticSeverity.
enum class Severity { Error = 1, Warning = 2, Information = 3, Hint = 4 };

struct Settings {
  std::vector<std::string> dictionaries;  // paths or names; none: the master dictionary
  std::string personal;                   // the personal list's path
  Severity severity = Severity::Information;
  std::vector<std::string> words;            // accepted in every document
  std::map<std::string, std::string> modes;  // languageId -> mode
  friend bool operator==(const Settings&, const Settings&) = default;
};

// $XDG_DATA_HOME/wordwarden/personal.txt, else ~/.local/share/wordwarden/personal.txt.
std::string DefaultPersonalPath();

// Takes the fields the value sets, leaving the others as they are; false with the reason when a
// field has the wrong type or an unknown severity (settings then stays unchanged).
bool ReadSettings(const nlohmann::json& value, Settings& settings, std::string& failure);

// The mode a document of the language is checked in: the configured one, else the language's.
std::string ModeOf(const Settings& settings, const std::string& languageId);

// The markup filter of a mode: a mode's option name ("markdown", "html", "latex", "mail",
// "none"...) or a language id that names one ("plaintext"); any other is plain text.
markup::Mode FilterOf(const std::string& mode);

}  // namespace lsp
