// Script: reading the step lines.
#include "desktop/Script.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace talvane {

namespace {

// Turns script text into a list of checked steps. load() reads the whole file and hands it to
// parse(), which takes it line by line: the words are split, the first one picks the step, and its
// values are checked before the step is stored. Nothing is run here, so a mistake on the last line
// is found before the first step is played. Steps keep their line number for later failure
// messages.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// A finite decimal number written in full ("1", "0.5", "-3"); no trailing text.
bool number(const std::string& s, double& out) {
    // strtod reads nothing from an empty string and stops at its end, so without this test ""
    // would pass as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno only on failure, so an older value must be cleared; "1e999" then fails by
    // range, and "inf", which it reads without error, fails isfinite().
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

bool endsWithPng(const std::string& path) {
    if (path.size() <= 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool Script::isKeyChord(const std::string& chord) {
    std::string rest = lower(chord);
    if (rest == "back") return true;
    // Each modifier comes off at most once and in this order: "ctrl+shift+a" leaves "a", while
    // "shift+ctrl+a" leaves "ctrl+a" and is refused.
    for (const char* mod : {"ctrl+", "alt+", "shift+"}) {
        if (rest.starts_with(mod)) rest = rest.substr(std::string(mod).size());
    }
    if (rest.size() == 1) return std::isalnum(static_cast<unsigned char>(rest[0])) != 0;
    for (const char* named : {"enter", "escape", "space", "tab"}) {
        if (rest == named) return true;
    }
    if (rest.size() >= 2 && rest.size() <= 3 && rest[0] == 'f') {
        int n = 0;
        for (std::size_t i = 1; i < rest.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
            n = n * 10 + (rest[i] - '0');
        }
        return n >= 1 && n <= 12;
    }
    return false;
}

Script::Result Script::parse(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::vector<std::string> w = words(raw);
        if (w.empty() || w[0].starts_with("#")) continue;
        const auto bad = [&](const std::string& why) {
            return Result{std::nullopt, "script line " + std::to_string(lineNo) + ": " + why};
        };
        const auto points = [&](std::size_t count, Step& step) -> bool {
            if (w.size() != count + 1) return false;
            float* slots[] = {&step.x1, &step.y1, &step.x2, &step.y2};
            for (std::size_t i = 0; i < count; ++i) {
                double v = 0;
                if (!number(w[i + 1], v) || std::fabs(v) > MAX_COORDINATE) return false;
                *slots[i] = static_cast<float>(v);
            }
            return true;
        };
        Step step;
        step.line = lineNo;
        const std::string& verb = w[0];
        if (verb == "wait") {
            step.kind = Kind::Wait;
            if (w.size() != 2 || !number(w[1], step.seconds) || step.seconds < 0 || step.seconds > MAX_WAIT) {
                return bad("\"wait\" wants a number of seconds from 0 to " +
                           std::to_string(static_cast<int>(MAX_WAIT)));
            }
        } else if (verb == "tap") {
            step.kind = Kind::Tap;
            if (!points(2, step)) return bad("\"tap\" wants two numbers: X Y");
        } else if (verb == "drag") {
            step.kind = Kind::Drag;
            if (!points(4, step)) return bad("\"drag\" wants four numbers: X1 Y1 X2 Y2");
        } else if (verb == "key") {
            step.kind = Kind::Key;
            if (w.size() != 2 || !isKeyChord(w[1]))
                return bad("\"key\" wants one key: back, f1, f11, alt+enter, ctrl+q, ctrl+n, ...");
            step.key = lower(w[1]);
        } else if (verb == "shot") {
            step.kind = Kind::Shot;
            // The file name is the rest of the line, so it may hold blanks.
            const auto at = raw.find("shot") + 4;
            const auto first = raw.find_first_not_of(" \t", at);
            const auto last = raw.find_last_not_of(" \t");
            step.path = first == std::string::npos ? "" : raw.substr(first, last - first + 1);
            if (!endsWithPng(step.path)) return bad("\"shot\" wants a file name ending in .png");
        } else if (verb == "until") {
            step.kind = Kind::UntilGames;
            step.seconds = DEFAULT_UNTIL_TIMEOUT;
            double n = 0;
            const bool counted = w.size() >= 3 && w[1] == "games" && number(w[2], n) && n >= 1 &&
                                 n <= MAX_GAMES && n == std::floor(n);
            const bool timed =
                w.size() == 3 || (w.size() == 5 && w[3] == "within" && number(w[4], step.seconds) &&
                                  step.seconds > 0 && step.seconds <= MAX_WAIT);
            if (!counted || !timed) {
                return bad("\"until\" wants games N (1 to " + std::to_string(MAX_GAMES) +
                           "), then optionally within SECONDS (up to " +
                           std::to_string(static_cast<int>(MAX_WAIT)) + ")");
            }
            step.count = static_cast<int>(n);
        } else if (verb == "quit") {
            step.kind = Kind::Quit;
            if (w.size() != 1) return bad("\"quit\" takes nothing after it");
        } else {
            return bad("unknown step \"" + verb + "\" (steps: wait, tap, drag, key, shot, until, quit)");
        }
        script.mSteps.push_back(step);
    }
    return {std::move(script), ""};
}

Script::Result Script::load(const std::string& path) {
    std::error_code ec;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, ec)) file.open(path, std::ios::binary);
    if (!file.is_open()) return {std::nullopt, "cannot read the script \"" + path + "\""};
    std::ostringstream text;
    // An empty file sets a failure flag on `text` alone, so it parses as a script with no steps.
    text << file.rdbuf();
    if (file.bad()) return {std::nullopt, "cannot read the script \"" + path + "\""};
    return parse(text.str());
}

}  // namespace talvane
