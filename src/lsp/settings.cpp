// Reading the settings from JSON.
#include "lsp/settings.h"

#include "engine/lexicon/personal_list.h"

namespace lsp {
namespace {

using nlohmann::json;

constexpr const char* SettingsKey = "wordwarden";

// Items gather in a local list, so one that is not a string returns false with the target
// untouched. An empty array is valid and empties the list.
bool ReadStrings(const json& value, std::vector<std::string>& into) {
  if (!value.is_array()) return false;
  std::vector<std::string> strings;
  for (const json& item : value) {
    if (!item.is_string()) return false;
    strings.push_back(item.get<std::string>());
  }
  into = std::move(strings);
  return true;
}

bool ReadSeverity(const json& value, Severity& into) {
  static const std::map<std::string, Severity> names = {
      {"error", Severity::Error},
      {"warning", Severity::Warning},
      {"information", Severity::Information},
      {"info", Severity::Information},
      {"hint", Severity::Hint},
  };
  // Only JSON integers from 1 to 4 pass, matching the enum's values, so 2 becomes Warning. A
  // fraction such as 2.0 is not an integer and is refused by the string test below.
  if (value.is_number_integer()) {
    int level = value.get<int>();
    if (level < 1 || level > 4) return false;
    into = static_cast<Severity>(level);
    return true;
  }
  if (!value.is_string()) return false;
  // The lookup is exact, so "hint" is found and "Hint" is refused.
  auto found = names.find(value.get<std::string>());
  if (found == names.end()) return false;
  into = found->second;
  return true;
}

bool ReadModes(const json& value, std::map<std::string, std::string>& into) {
  if (!value.is_object()) return false;
  std::map<std::string, std::string> modes;
  for (const auto& [language, mode] : value.items()) {
    if (!mode.is_string()) return false;
    modes[language] = mode.get<std::string>();
  }
  // The new map replaces the old one whole: a language absent from the value loses its earlier
  // mode.
  into = std::move(modes);
  return true;
}

}  // namespace

std::string DefaultPersonalPath() {
  return lexicon::DefaultPersonalListPath();
}

bool ReadSettings(const json& value, Settings& settings, std::string& failure) {
  if (value.is_null()) return true;
  if (!value.is_object()) {
    failure = "the settings are not an object";
    return false;
  }
  // When the key is present, only what lies under it is read and fields beside it are ignored.
  const json& fields = value.contains(SettingsKey) ? value[SettingsKey] : value;
  if (fields.is_null()) return true;
  if (!fields.is_object()) {
    failure = "the settings are not an object";
    return false;
  }
  // Fields are read into a copy that is moved back only if none failed, so a valid "words" is not
  // applied when "severity" is wrong.
  Settings read = settings;
  auto field = [&](const char* name, auto&& take) {
    // The first failure stops the later fields. The caller must pass failure in empty, since
    // leftover text would skip every field and return false.
    if (!failure.empty() || !fields.contains(name) || fields[name].is_null()) return;
    if (!take(fields[name])) failure = std::string("the setting ") + name + " is not valid";
  };
  field("dictionaries", [&](const json& v) { return ReadStrings(v, read.dictionaries); });
  field("personal", [&](const json& v) {
    if (!v.is_string()) return false;
    read.personal = v.get<std::string>();
    return true;
  });
  field("severity", [&](const json& v) { return ReadSeverity(v, read.severity); });
  field("words", [&](const json& v) { return ReadStrings(v, read.words); });
  field("modes", [&](const json& v) { return ReadModes(v, read.modes); });
  if (!failure.empty()) return false;
  settings = std::move(read);
  return true;
}

// With modes {"python": "none"}, "python" gives "none" and "c" gives "c".
std::string ModeOf(const Settings& settings, const std::string& languageId) {
  auto found = settings.modes.find(languageId);
  return found == settings.modes.end() ? languageId : found->second;
}

markup::Mode FilterOf(const std::string& mode) {
  return markup::ModeNamed(mode).value_or(markup::Mode::Text);
}

}  // namespace lsp
