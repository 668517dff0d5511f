// AdConfig: the id lists by banner name.
#include "common/admediation/Config/AdConfig.hpp"

#include <algorithm>
#include <cctype>

namespace talvane {

namespace {
// Folds a key for both putIds and getIds, so "Amazon" and "AMAZON" meet in the one entry "amazon".
// The lambda takes unsigned char because std::tolower is undefined for negative values.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

std::optional<std::vector<std::string>> AdConfig::getIds(const std::string& adName) const {
    // Uses find rather than operator[], so asking for an unknown name adds no empty entry.
    auto it = mIds.find(lower(adName));
    if (it == mIds.end()) return std::nullopt;
    return it->second;
}

void AdConfig::putIds(const std::string& adName, std::vector<std::string> ids) {
    mIds[lower(adName)] = std::move(ids);
}

void AdConfig::putLineIds(std::string appId, std::string bannerId) {
    mLineAppId = std::move(appId);
    mLineBannerId = std::move(bannerId);
}

}  // namespace talvane
