// CardSmallView: the grid card's textures and its darkened gray state.
#include "game/view/CardSmallView.hpp"

#include <cctype>

#include "Config.hpp"

namespace talvane {

namespace {
std::string lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void CardSmallView::createView(const std::string& cardStr, const TextureLookup& textures) {
    mCardStr = cardStr;
    // An empty lookup yields null textures instead of a call on an empty function.
    const auto get = [&](const std::string& n) { return textures ? textures(n) : nullptr; };
    const float w = static_cast<float>(Config::CARD_SMALL_WIDTH);
    const float h = static_cast<float>(Config::CARD_SMALL_HEIGHT);
    if (isJoker()) {
        buildImages(get("J01MC"), get(Config::CARD_FACE_DOWN_NAME + "MC"),
                    get("J01" + Config::CARD_GRAY_NAME + "MC"), w, h);
    } else {
        // "S01" becomes "s01s". The same texture serves as face and gray face, so swapping them
        // changes nothing to the eye and the filter in setGray does the darkening.
        auto face = get(lower(cardStr) + "s");
        buildImages(face, get(lower(Config::CARD_FACE_DOWN_NAME) + "s"), face, w, h);
    }
}

void CardSmallView::retexture(const TextureLookup& textures) {
    // Jokers keep their textures, as do views whose images have not been built.
    if (!textures || !mFace || !mGray || isJoker()) return;
    auto face = textures(lower(mCardStr) + "s");
    mFace->setTexture(face);
    mGray->setTexture(face);
}

void CardSmallView::setGray(bool val) {
    applyGray(val);
    if (val)
        setFilter(Filter::makeBrightness(GRAY_BRIGHTNESS));
    else
        clearFilters();
}

// The base reset turns gray off through applyGray, which knows nothing of the filter, so it has to
// be removed here.
void CardSmallView::reset() {
    CardView::reset();
    clearFilters();
}

}  // namespace talvane
