// Temporary catalogue holder; the MO reader is added next to it.
#include "common/gettext/GetText.hpp"

namespace talvane {

// Keeps the chosen language and the catalogue data in one State shared by the whole process, which
// init and reset change and every lookup reads.
struct GetText::State {
    std::string language = "ja";
    std::shared_ptr<std::map<std::string, std::string>> translations;
    std::map<std::string, std::string> info;
    std::string charset;
};

GetText::State& GetText::state() {
    static State s;
    return s;
}

void GetText::init(const std::string& lang, const std::string&) { state().language = lang; }
void GetText::initFromBytes(const std::string& lang, const std::string&) { state().language = lang; }

// In "ja" the id is itself the text, so no lookup is made. In another language a miss gives an
// empty string, not the id.
std::string GetText::_(const std::string& id) {
    State& s = state();
    if (s.language == "ja") return id;
    if (s.translations) {
        auto it = s.translations->find(id);
        if (it != s.translations->end()) return it->second;
    }
    return std::string();
}

const std::string& GetText::language() { return state().language; }
bool GetText::hasCatalogue() { return state().translations != nullptr; }
const std::map<std::string, std::string>& GetText::info() { return state().info; }
const std::string& GetText::charset() { return state().charset; }
// Overwrites the State in place, so references handed out earlier stay valid but show the fresh
// values.
void GetText::reset() { state() = State(); }

std::string _(const std::string& str) { return GetText::_(str); }

}  // namespace talvane
