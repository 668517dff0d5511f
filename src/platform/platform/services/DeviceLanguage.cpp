// DeviceLanguage: picking the language code from locales and arguments.
#include "platform/services/DeviceLanguage.hpp"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace talvane {

// Reduces locale names to their leading letters in lower case, and picks the first that yields a
// code. The "en-US" form stops at the hyphen and gives "en".
std::string DeviceLanguage::languageOf(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // "C" and "POSIX" name no language.
    if (code == "c" || code == "posix") return "";
    return code;
}

std::string DeviceLanguage::resolve(const std::vector<std::string>& preferred,
                                    const std::optional<std::string>& override) {
    if (override) {
        // An override without a usable code, such as "C", is ignored and the preferred locales
        // decide.
        const std::string code = languageOf(*override);
        if (!code.empty()) return code;
    }
    for (const std::string& locale : preferred) {
        const std::string code = languageOf(locale);
        if (!code.empty()) return code;
    }
    return "en";
}

std::vector<std::string> DeviceLanguage::environmentLocales() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return {value};
    }
    return {};
}

std::optional<std::string> DeviceLanguage::overrideFromArguments(int argc, const char* const* argv) {
    constexpr std::string_view flag = "--lang";
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const std::string_view arg = argv[i];
        // The next argument is taken as it stands; a trailing "--lang" has no value and is passed
        // over.
        if (arg == flag && i + 1 < argc && argv[i + 1]) return std::string(argv[i + 1]);
        // "--lang=" alone gives an empty string, not nullopt; resolve then treats it like no
        // override.
        if (arg.starts_with("--lang=")) return std::string(arg.substr(flag.size() + 1));
    }
    return std::nullopt;
}

}  // namespace talvane
