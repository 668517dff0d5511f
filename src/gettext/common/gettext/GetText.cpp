// The process-wide catalogue: installed once at start-up, then read by every `_` lookup.
#include "common/gettext/GetText.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/gettext/Parser.hpp"

namespace talvane {

namespace {

// Larger files are refused unread; the real catalogue is a few kilobytes.
constexpr std::uintmax_t MAX_CATALOGUE_BYTES = 16u << 20;

// A language code usable as a file name: letters, digits, '_' and '-' only, so that a platform answer
// such as "../x" never leaves the catalogue folder.
bool isPlainLanguageCode(const std::string& lang) {
    // An empty code would otherwise name the file ".mo".
    if (lang.empty() || lang.size() > 32) return false;
    for (char c : lang) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// False, with the reason in `why`, when the file is missing, too large or cannot be read.
bool readFile(const std::filesystem::path& path, std::string& out, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        why = "missing";
        return false;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "not a file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > MAX_CATALOGUE_BYTES) {
        why = ec ? "cannot be read" : "too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return false;
    }
    out.assign(static_cast<size_t>(size), '\0');
    in.read(out.data(), static_cast<std::streamsize>(size));
    out.resize(static_cast<size_t>(in.gcount()));
    return true;
}

}  // namespace

struct GetText::State {
    std::string language = "ja";
    // Null until a catalogue has parsed; hasCatalogue() tests just this pointer, not the English
    // one.
    std::shared_ptr<std::map<std::string, std::string>> translations;
    // The English catalogue behind the language's own; may be the same map as `translations`.
    std::shared_ptr<std::map<std::string, std::string>> english;
    std::map<std::string, std::string> info;
    std::string charset;
};

GetText::State& GetText::state() {
    // Built on first use, so a lookup made while other statics are being initialised still finds a
    // valid state. Later changes take no lock.
    static State s;
    return s;
}

std::string GetText::install(const std::string& moBytes) {
    State& s = state();
    Parser::Result parsed = Parser::parse(moBytes);
    if (!parsed.ok) return parsed.error;  // No catalogue of the language: lookups fall back.
    s.translations = std::make_shared<std::map<std::string, std::string>>(std::move(parsed.translation));
    s.info = std::move(parsed.info);
    s.charset = std::move(parsed.charset);
    return {};
}

std::string GetText::installEnglish(const std::string& moBytes) {
    Parser::Result parsed = Parser::parse(moBytes);
    if (!parsed.ok) return parsed.error;
    state().english = std::make_shared<std::map<std::string, std::string>>(std::move(parsed.translation));
    return {};
}

std::vector<std::string> GetText::init(const std::string& lang, const std::string& catalogueDir) {
    reset();
    state().language = lang;
    std::vector<std::string> problems;
    if (lang == "ja") return problems;
    const std::filesystem::path dir(catalogueDir);
    const std::filesystem::path englishPath = dir / "en.mo";
    std::string english, why;
    bool hasEnglish = readFile(englishPath, english, why);
    if (!hasEnglish) {
        problems.push_back(englishPath.string() + ": " + why + "; texts show in Japanese");
    } else if (std::string error = installEnglish(english); !error.empty()) {
        problems.push_back(englishPath.string() + ": damaged (" + error + "); texts show in Japanese");
        hasEnglish = false;
    }
    if (lang != "en" && isPlainLanguageCode(lang)) {
        const std::filesystem::path own = dir / (lang + ".mo");
        std::string bytes;
        if (readFile(own, bytes, why)) {
            if (std::string error = install(bytes); !error.empty())
                problems.push_back(own.string() + ": damaged (" + error + "); texts show in " +
                                   (hasEnglish ? "English" : "Japanese"));
            return problems;
        }
        if (why != "missing")
            problems.push_back(own.string() + ": " + why + "; texts show in " +
                               (hasEnglish ? "English" : "Japanese"));
    }
    if (hasEnglish) (void)install(english);
    return problems;
}

void GetText::initFromBytes(const std::string& lang, const std::string& moBytes,
                            const std::string& englishMoBytes) {
    reset();
    state().language = lang;
    if (lang == "ja") return;
    if (!englishMoBytes.empty()) (void)installEnglish(englishMoBytes);
    (void)install(moBytes);
}

std::string GetText::_(const std::string& id) {
    const State& s = state();
    if (s.language == "ja") return id;
    // The order sets the priority: the language's own text wins over English. Either pointer may
    // be null.
    for (const auto* catalogue : {s.translations.get(), s.english.get()}) {
        if (!catalogue) continue;
        auto it = catalogue->find(id);
        // An empty translation counts as untranslated, so the search moves on to the next
        // catalogue.
        if (it != catalogue->end() && !it->second.empty()) return it->second;
    }
    // Only the ASCII space counts as blank here; an id made of full-width spaces is returned
    // unchanged.
    if (id.find_first_not_of(' ') == std::string::npos) return std::string();
    return id;
}

const std::string& GetText::language() {
    return state().language;
}
bool GetText::hasCatalogue() {
    return state().translations != nullptr;
}
const std::map<std::string, std::string>& GetText::info() {
    return state().info;
}
const std::string& GetText::charset() {
    return state().charset;
}
void GetText::reset() {
    // Assigns into the same object, so references handed out earlier by language(), info() or
    // charset() stay valid but show the new contents.
    state() = State();
}

std::string _(const std::string& str) {
    return GetText::_(str);
}

}  // namespace talvane
