// CommandLine: flag parsing and checking.
#include "desktop/CommandLine.hpp"

#include <algorithm>
#include <charconv>

#ifndef TALVANE_VERSION
// Parses the desktop program's arguments and writes its help texts. parse() returns either the
// checked Options or one error text, stopping at the first fault. The lists in flags() and keys()
// feed both usage(), through table(), and manPage(), through roff(), so a changed entry shows in
// both. parse() does not read those lists: a new flag needs a branch there as well as an entry.
#define TALVANE_VERSION "0"
#endif

namespace talvane {

namespace {

// Takes 1 to 16 ASCII letters, digits, '_' or '-'. Slashes and dots are refused, so the code
// cannot hold a path.
bool isLanguageCode(const std::string& s) {
    if (s.empty() || s.size() > 16) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The whole string must be used up: "432px" stops before the end and fails, and a number too large
// for an int sets ec. The limits are checked in parseSize.
bool parseSide(const std::string& s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "432x768" (or with "X"); false when either side is not a whole number in range.
bool parseSize(const std::string& s, int& w, int& h) {
    // Splits at the first x only, so "432x768x2" leaves "768x2" for the height and is refused.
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
    // Holds only the flags that take a value; --help, --version and --demo may be repeated.
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        // Splits "--size=432x768" at the first '=', so a value may hold further ones.
        // "--data-dir=" gives an empty value, which differs from none: the next argument is not
        // taken for it.
        if (const auto eq = flag.find('='); flag.starts_with("--") && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        if (flag == "--help" || flag == "-h") {
            if (value) return fail("--help takes no value");
            o.help = true;
            continue;
        }
        if (flag == "--version") {
            if (value) return fail("--version takes no value");
            o.version = true;
            continue;
        }
        if (flag == "--demo") {
            if (value) return fail("--demo takes no value");
            o.demo = true;
            continue;
        }
        // Lets only the four flags with a value pass, which is why the last else below can take
        // --script for granted. A new flag with a value must be named here too.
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
            // Taken whatever it looks like: "--data-dir --demo" makes "--demo" the folder.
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
    // Skips the program name and stops at a null entry, so a null argv or a count too high is
    // harmless.
    for (int i = 1; i < argc && argv && argv[i]; ++i)
        args.emplace_back(argv[i]);
    return parse(args);
}

const std::vector<CommandLine::Entry>& CommandLine::flags() {
    static const std::vector<Entry> list = {
        {"--lang", "CODE",
         "language of the game (ja, en, or any language with a catalogue); default: the desktop's"},
        {"--data-dir", "DIR", "folder of the rules, settings, scores, saved game and window place"},
        {"--size", "WxH", "window size in pixels (default: the last size, else 432x768)"},
        {"--script", "FILE",
         "steps run alongside the game, one a line: wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 | key KEY | "
         "shot FILE.png | until games N [within SECONDS] | quit (until: let N games finish; the script fails "
         "when they have not after SECONDS, 300 by default)"},
        {"--demo", "", "your seat plays by itself; a new game starts two seconds after each one ends"},
        {"--help", "", "the options and the keys, in short"},
        {"--version", "", "the program's name and version"},
    };
    return list;
}

const std::vector<CommandLine::Entry>& CommandLine::keys() {
    static const std::vector<Entry> list = {
        {"F11, Alt+Enter", "", "fullscreen on or off"},
        {"Ctrl+N", "", "a new game (asks first, on the table)"},
        {"Left, Right, Space", "", "on the table: choose a card, raise or lower it"},
        {"Enter, P", "", "play the raised cards, pass"},
        {"H", "", "a hint: raises the cards a strong player would play"},
        {"L", "", "on the table: the log of the turns, newest first"},
        {"Tab, arrows, Enter", "", "elsewhere: move among the buttons, rows and controls, press"},
        {"F1", "", "the help"},
        {"Escape", "", "back: closes a popup or leaves the screen"},
        {"Ctrl+Q", "", "quit, keeping the game in progress for the next start"},
    };
    return list;
}

const char* CommandLine::version() {
    return TALVANE_VERSION;
}

std::string CommandLine::versionText(const std::string& program) {
    return program + " " + version() + "\n";
}

namespace {

// Lines of "  NAME VALUE   TEXT", the texts starting in one column and wrapped at word ends to fit
// LINE_WIDTH.
constexpr std::size_t LINE_WIDTH = 79;

// Measures first, then prints: the first pass finds the widest name with its value, the second
// pads each entry to the common column and fills in the text word by word.
std::string table(const std::vector<CommandLine::Entry>& entries) {
    std::size_t width = 0;
    for (const auto& e : entries)
        width = std::max(width, e.name.size() + (e.value.empty() ? 0 : e.value.size() + 1));
    // Two blanks of indent and at least three before the text. For the flags the widest is
    // "--data-dir DIR" with 14, so the texts start after 19 characters. The padding below
    // therefore never goes negative.
    const std::size_t column = width + 5;
    std::string out;
    for (const auto& e : entries) {
        std::string line = "  " + e.name + (e.value.empty() ? "" : " " + e.value);
        line += std::string(column - line.size(), ' ');
        std::size_t start = 0;
        bool first = true;
        while (start < e.text.size()) {
            const std::size_t end = e.text.find(' ', start);
            const std::string word =
                e.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // The 1 is the blank before the word. The first word stays beside its name even when
            // it is too long, and a later word that is too long gets a line to itself.
            if (!first && line.size() + 1 + word.size() > LINE_WIDTH) {
                out += line + "\n";
                line = std::string(column, ' ') + word;
            } else {
                line += (first ? "" : " ") + word;
            }
            first = false;
            // Needed before the step below: npos + 1 wraps to 0 and the text would start over
            // without end.
            if (end == std::string::npos) break;
            start = end + 1;
        }
        out += line + "\n";
    }
    return out;
}

// Text for man(7): backslashes doubled, minus signs marked as such, no line starting with a control
// character.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            // \e prints a backslash; a bare one would begin a roff escape.
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // \& has no width but keeps a leading dot or apostrophe from being read as a request. Only the
    // start of the string is checked, so the text must be a single line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string CommandLine::usage(const std::string& program) {
    std::string out = "usage: " + program +
                      " [OPTION]...\nThe card game of sevens: build every suit out from its 7.\n\nOptions:\n";
    out += table(flags());
    out += "\nKeys:\n";
    out += table(keys());
    return out;
}

// The fixed passages are already roff source and carry their own escapes; only the version and the
// list entries go through roff(). Passing the whole page through it would double the backslashes
// of the markup.
std::string CommandLine::manPage() {
    std::string out;
    out += ".TH TALVANE 6 \"\" \"talvane " + roff(version()) + "\" \"Games\"\n";
    out += ".SH NAME\ntalvane \\- the card game of sevens\n";
    out += ".SH SYNOPSIS\n.B talvane\n[\\fIOPTION\\fR]...\n";
    out +=
        ".SH DESCRIPTION\n"
        "You play against three computer seats. The four 7s are laid first; then each suit is built outward "
        "from its 7, one card at a time. Whoever empties the hand first finishes first. Jokers stand in for "
        "missing cards, a complete half of a suit opens a tunnel to its far end, and a seat that passes too "
        "often is out. The rules, the settings and the score records are kept between games, and a game in "
        "progress is put back on the table at the next start.\n";
    out += ".SH OPTIONS\n";
    // Each flag becomes a tagged paragraph: .TP takes the next line, the bold name with its value
    // in italics, as the tag and the text after it as the body.
    for (const auto& e : flags()) {
        out += ".TP\n.B " + roff(e.name) + (e.value.empty() ? "" : " \\fI" + roff(e.value) + "\\fR") + "\n";
        out += roff(e.text) + "\n";
    }
    // The keys are printed without their value, which is empty throughout the list; usage() would
    // show one.
    out += ".SH KEYS\n";
    for (const auto& e : keys())
        out += ".TP\n.B " + roff(e.name) + "\n" + roff(e.text) + "\n";
    out +=
        ".SH FILES\n.TP\n.I ~/.local/share/veskaro/talvane/talvane.db\n"
        "the stores: rules, settings, score records, the saved game and the window's place and size "
        "(below \\fB$XDG_DATA_HOME\\fR when it is set)\n";
    out +=
        ".SH ENVIRONMENT\n.TP\n.B TALVANE_TRACE_STARTUP\n"
        "when set, the time from the start of the process to the menu's first frame is written to the "
        "standard error\n";
    out +=
        ".SH EXIT STATUS\n0 when the window was closed or the script ended; 1 when the game cannot start "
        "(no display, no usable data folder) or a script step failed; 2 for a refused flag or script.\n";
    return out;
}

}  // namespace talvane
