// The device language as a lower-case language code ("ja", "en"): a `--lang` argument wins, then the first
// preferred locale, then English (for example when no locale is set, as under LANG=C.UTF-8).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace talvane {

class DeviceLanguage {
  public:
    // `preferred`: locale names in order of preference ("ja_JP", "en-US", "ja").
    static std::string resolve(const std::vector<std::string>& preferred,
                               const std::optional<std::string>& override = std::nullopt);
    // The value of "--lang CODE" or "--lang=CODE" among the arguments, if any.
    static std::optional<std::string> overrideFromArguments(int argc, const char* const* argv);
    // The language part of a locale name, lower case; empty when it has none.
    static std::string languageOf(const std::string& locale);
    // The locale of messages named by this process's environment, as the C library picks it: the first
    // non-empty of LC_ALL, LC_MESSAGES and LANG (so LC_ALL=C means English whatever LANG says); none
    // when all three are unset or empty. For systems whose backend reports no preferred locales.
    static std::vector<std::string> environmentLocales();
};

}  // namespace talvane
