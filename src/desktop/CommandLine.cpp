// CommandLine: flag parsing and checking.
#include "desktop/CommandLine.hpp"

#include <charconv>

namespace talvane {

namespace {

bool isLanguageCode(const std::string& s) {
    if (s.empty() || s.size() > 16) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool parseSide(const std::string& s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "432x768" (or with "X"); false when either side is not a whole number in range.
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    if (!parseSide(s.substr(0, x), w) || !parseSide(s.substr(x + 1), h)) return false;
    return w >= CommandLine::MIN_SIZE && w <= CommandLine::MAX_SIZE && h >= CommandLine::MIN_SIZE &&
           h <= CommandLine::MAX_SIZE;
}

CommandLine::Result fail(std::string error) {
    return {std::nullopt, std::move(error)};
}

}  // namespace

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Options o;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        if (const auto eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        if (flag == "--help" || flag == "-h") {
            if (value) return fail("--help takes no value");
            o.help = true;
            continue;
        }
        if (flag == "--demo") {
            if (value) return fail("--demo takes no value");
            o.demo = true;
            continue;
        }
        if (flag != "--lang" && flag != "--data-dir" && flag != "--size" && flag != "--script") {
            if (!flag.starts_with("-")) return fail("unexpected argument \"" + args[i] + "\"");
            return fail("unknown flag \"" + flag + "\"");
        }
        for (const std::string& s : seen) {
            if (s == flag) return fail(flag + " is given twice");
        }
        seen.push_back(flag);
        if (!value) {
            if (i + 1 >= args.size()) return fail(flag + " needs a value");
            value = args[++i];
        }
        if (flag == "--lang") {
            if (!isLanguageCode(*value))
                return fail("--lang wants a language code such as ja or en, not \"" + *value + "\"");
            o.lang = *value;
        } else if (flag == "--data-dir") {
            if (value->empty()) return fail("--data-dir wants a folder");
            o.dataDir = *value;
        } else if (flag == "--size") {
            int w = 0, h = 0;
            if (!parseSize(*value, w, h)) {
                return fail("--size wants WIDTHxHEIGHT in pixels, each " + std::to_string(MIN_SIZE) + " to " +
                            std::to_string(MAX_SIZE) + ", not \"" + *value + "\"");
            }
            o.width = w;
            o.height = h;
        } else {
            if (value->empty()) return fail("--script wants a file");
            o.scriptPath = *value;
        }
    }
    return {o, ""};
}

CommandLine::Result CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc && argv && argv[i]; ++i)
        args.emplace_back(argv[i]);
    return parse(args);
}

std::string CommandLine::usage(const std::string& program) {
    return "usage: " + program +
           " [--lang CODE] [--data-dir DIR] [--size WxH] [--script FILE] [--demo]\n"
           "  --lang CODE      language of the game (ja, en); default: the desktop's language\n"
           "  --data-dir DIR   folder of the rules, settings, scores and saved game\n"
           "  --size WxH       window size in pixels (default 432x768)\n"
           "  --script FILE    steps run alongside the game, one a line:\n"
           "                   wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 | key back | shot FILE.png | quit\n"
           "  --demo           your seat plays by itself; a new game starts two seconds after each one "
           "ends\n";
}

}  // namespace talvane
