// Reading TextLines as strings, comparing and printing them.
#include "playingcards/json/TextLines.hpp"

namespace talvane {

const std::vector<std::string>& TextLines::lines() const {
    if (mLines.size() != mEnds.size()) {
        mLines.reserve(mEnds.size());
        for (size_t i = mLines.size(); i < mEnds.size(); ++i) mLines.emplace_back(view(i));
    }
    return mLines;
}

bool operator==(const TextLines& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i) {
        if (a.view(i) != b[i]) return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const TextLines& t) {
    out << '{';
    for (size_t i = 0; i < t.size(); ++i) out << (i ? ", \"" : "\"") << t.view(i) << '"';
    return out << '}';
}

}  // namespace talvane
