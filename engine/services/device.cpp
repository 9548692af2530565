/*
 * Names the player's language from a locale or a language name, and passes vibrations to a
 * handler. language() takes the override if one is set, otherwise the environment's locale, and
 * gives it to language_name(), which tries it as a full name before splitting it into language,
 * script and region. Chinese is decided by script or region, other languages by a table of codes.
 * Without a vibration handler, vibrate() only writes a debug log line.
 */
#include "engine/services/device.h"
#include "engine/core/run.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr std::string_view kChineseSimplified = "ChineseSimplified";
constexpr std::string_view kChineseTraditional = "ChineseTraditional";
constexpr std::string_view kUnknown = "Unknown";

// ISO 639 language codes (with their retired forms) and the names the game knows; Chinese
// is told apart by script and region below.
constexpr auto kLanguages = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},    {"hi", "Hindi"},
});

std::string lower(std::string_view text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "zh_TW.UTF-8@x" -> {"zh", "tw"}, "zh-Hant-HK" -> {"zh", "hant", "hk"}.
std::vector<std::string> locale_parts(std::string_view locale) {
  // The encoding and modifier go first, so "C.UTF-8" becomes just {"c"}, which matches no code and
  // ends as Unknown.
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> parts;
  while (!locale.empty()) {
    std::size_t end = locale.find_first_of("_-");
    parts.push_back(lower(locale.substr(0, end)));
    // The last part has no separator after it, so the rest is emptied to end the loop; end + 1
    // would wrap to 0 and repeat the part forever.
    locale = end == std::string_view::npos ? std::string_view{} : locale.substr(end + 1);
  }
  return parts;
}

// Chinese is Traditional when its script or region says so, Simplified otherwise.
std::string_view chinese_variant(const std::vector<std::string>& parts) {
  // Part 0 is the language code. The first deciding part wins, so "zh-Hans-HK" is Simplified
  // although "hk" alone would mean Traditional; "zh_CN" matches nothing and falls through to
  // Simplified.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return kChineseTraditional;
    if (part == "hans") return kChineseSimplified;
  }
  return kChineseSimplified;
}

// The canonical spelling of a language name given in any letter case.
std::optional<std::string_view> known_name(std::string_view name) {
  // Both sides are lowered for the comparison, but the constant's own spelling is returned:
  // "chinesetraditional" gives "ChineseTraditional". The views point at string literals, so they
  // outlive the call.
  std::string wanted = lower(name);
  for (std::string_view chinese : {kChineseSimplified, kChineseTraditional}) {
    if (lower(chinese) == wanted) return chinese;
  }
  for (auto [code, known] : kLanguages) {
    if (lower(known) == wanted) return known;
  }
  return std::nullopt;
}

// The first set locale variable, in the order that the C library honours them.
std::string environment_locale() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to an empty text counts as unset, and the next one is tried.
    if (!value || !*value) continue;
    std::string_view locale(value);
    // "zh_TW:en" gives "zh_TW"; the later choices are ignored.
    return std::string(locale.substr(0, locale.find(':')));  // LANGUAGE lists several
  }
  return {};
}

const char* vibration_name(Vibration kind) {
  switch (kind) {
    case Vibration::Light:
      return "light";
    case Vibration::Medium:
      return "medium";
    case Vibration::Heavy:
      return "heavy";
    case Vibration::Standard:
      return "standard";
  }
  // Reached only by a value outside the kinds handled above.
  return "?";
}

}  // namespace

Device& Device::instance() { return Run::current().get<Device>(); }

std::string Device::language_name(std::string_view locale) {
  // Names are tried first, so an override may be "japanese" as well as "ja_JP".
  if (auto name = known_name(locale)) return std::string(*name);
  std::vector<std::string> parts = locale_parts(locale);
  if (parts.empty()) return std::string(kUnknown);
  // This must come before the table, which has no "zh" row and would lead to Unknown.
  if (parts[0] == "zh") return std::string(chinese_variant(parts));
  for (auto [code, name] : kLanguages) {
    // Only the language code counts here, so "pt_BR" and "pt_PT" both give Portuguese.
    if (code == parts[0]) return std::string(name);
  }
  return std::string(kUnknown);
}

std::string Device::language() const {
  // The environment is read again on each call without an override; if no variable is set, the
  // empty locale gives Unknown.
  return language_name(language_override_ ? *language_override_ : environment_locale());
}

// An empty locale still counts as an override: language() then answers Unknown and does not go
// back to the environment.
void Device::set_language_override(std::string locale) { language_override_ = std::move(locale); }

void Device::vibrate(Vibration kind) const {
  if (vibration_handler_) {
    vibration_handler_(kind);
  } else {
    log::debug("vibrate: ", vibration_name(kind));
  }
}

// Replaces the previous handler; an empty one brings back the logging in vibrate().
void Device::set_vibration_handler(VibrationHandler handler) {
  vibration_handler_ = std::move(handler);
}

}  // namespace eng
