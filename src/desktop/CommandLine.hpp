// The desktop program's command-line flags: --lang CODE, --data-dir DIR, --size WxH, --script FILE, --demo,
// --help and --version, each value given as the next argument or after "=". Anything else is refused with a
// readable line, so the program can stop before it opens a window. The flags and the desktop keys are
// described once, in tables that both the --help text and the manual page (talvane.6) are written from.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace talvane {

class CommandLine {
  public:
    struct Options {
        std::optional<std::string> lang;        // language code ("ja", "en")
        std::optional<std::string> dataDir;     // folder of the stores
        std::optional<int> width, height;       // window size in pixels
        std::optional<std::string> scriptPath;  // script run alongside the game
        bool help = false;
        bool version = false;
        bool demo = false;  // the human's seat plays by itself
    };
    struct Result {
        std::optional<Options> options;  // none: `error` says why
        std::string error;
    };

    // Window sizes accepted by --size, pixels on each side.
    static constexpr int MIN_SIZE = 64;
    static constexpr int MAX_SIZE = 8192;

    // `args` without the program name.
    static Result parse(const std::vector<std::string>& args);
    static Result parse(int argc, const char* const* argv);

    // One flag or key of the help: its name, the value it takes (flags; may be empty) and what it does.
    struct Entry {
        std::string name, value, text;
    };
    static const std::vector<Entry>& flags();
    static const std::vector<Entry>& keys();

    // The program's version, as the build names it.
    static const char* version();
    // "talvane VERSION" and a line break.
    static std::string versionText(const std::string& program);
    // The usage text (several lines, ending in a line break): every flag and every key.
    static std::string usage(const std::string& program);
    // The manual page in man(7) markup, section 6.
    static std::string manPage();
};

}  // namespace talvane
