// Skin lookup: every skin of the kit is a frame of the theme atlas, re-measured at the theme's art scale.
#include "platform/controls/Theme.hpp"

#include "platform/display/AssetStore.hpp"

namespace talvane {

namespace {

// Nine-slice borders of the stretched skins, logical units; the art generator draws the skins to match.
const std::map<std::string, Scale9Grid>& grids() {
    // Built on the first call and then shared, so its keys are not needed at program start. Values
    // are logical units, not pixels: a border of 10 covers 20 pixels of art at TEXTURE_SCALE 2. A
    // skin left out of this table gets an all-zero grid from grid().
    static const std::map<std::string, Scale9Grid> g{
        {Theme::HEADER, {2, 2, 2, 2}},           {Theme::ROW_SINGLE, {10, 10, 10, 10}},
        {Theme::ROW_TOP, {10, 10, 10, 0}},       {Theme::ROW_BOTTOM, {10, 0, 10, 10}},
        {Theme::PICKER_BUTTON, {8, 8, 8, 8}},    {Theme::PICKER_BUTTON_DOWN, {8, 8, 8, 8}},
        {Theme::PICKER_LIST, {14, 14, 14, 14}},  {Theme::SLIDER_TRACK_MIN, {2, 0, 2, 0}},
        {Theme::SLIDER_TRACK_MAX, {2, 0, 2, 0}}, {Theme::BUTTON_UP, {8, 8, 8, 8}},
        {Theme::BUTTON_DOWN, {8, 8, 8, 8}},      {Theme::CALLOUT, {10, 10, 10, 10}},
        {Theme::ALERT, {14, 14, 14, 14}},
    };
    return g;
}

}  // namespace

// The constructor and missingSkins() both walk this list, so a skin constant that is not added
// here is never loaded, and its absence is not reported either.
const std::vector<std::string>& Theme::skinNames() {
    static const std::vector<std::string> names{HEADER,
                                                LIST_BACKGROUND,
                                                SECTION_HEADER,
                                                ROW_SINGLE,
                                                ROW_TOP,
                                                ROW_MIDDLE,
                                                ROW_BOTTOM,
                                                ROW_SEPARATOR,
                                                PICKER_BUTTON,
                                                PICKER_BUTTON_DOWN,
                                                PICKER_LIST,
                                                PICKER_CHECK,
                                                PICKER_CHEVRON,
                                                TOGGLE_TRACK_ON,
                                                TOGGLE_TRACK_OFF,
                                                TOGGLE_THUMB,
                                                SLIDER_TRACK_MIN,
                                                SLIDER_TRACK_MAX,
                                                SLIDER_THUMB,
                                                BUTTON_UP,
                                                BUTTON_DOWN,
                                                CALLOUT,
                                                CALLOUT_ARROW_UP,
                                                CALLOUT_ARROW_DOWN,
                                                ALERT,
                                                ALERT_BUTTON_DOWN,
                                                BACK_ARROW,
                                                FORWARD_ARROW};
    return names;
}

// Points at an empty Skins rather than null, because texture() and missingSkins() dereference
// mSkins without a check.
Theme::Theme() : mSkins(std::make_shared<const Skins>()) {}

// Fills a modifiable Skins first and publishes it as const at the end, so copies of the theme can
// share one set that no longer changes.
Theme::Theme(const AssetStore& store) {
    auto skins = std::make_shared<Skins>();
    for (const std::string& name : skinNames()) {
        std::shared_ptr<Texture> t = store.getTexture(name);
        // A skin the store lacks gets no map entry at all; missingSkins() relies on that.
        if (!t) continue;
        // Only the source and its pixel region are taken over, not the scale the store gave the
        // texture. At 2 pixels per unit a region 102 pixels wide measures 51 units.
        skins->textures[name] = std::make_shared<Texture>(t->source(), t->pixelRegion(), TEXTURE_SCALE);
    }
    mSkins = std::move(skins);
}

std::shared_ptr<Texture> Theme::texture(const std::string& skin) const {
    auto it = mSkins->textures.find(skin);
    return it == mSkins->textures.end() ? nullptr : it->second;
}

// Reads the fixed table and not the loaded skins, so a theme without textures still returns the
// same borders.
Scale9Grid Theme::grid(const std::string& skin) const {
    auto it = grids().find(skin);
    return it == grids().end() ? Scale9Grid{} : it->second;
}

// Names come back in the order of skinNames(); a default-constructed theme returns the whole list.
std::vector<std::string> Theme::missingSkins() const {
    std::vector<std::string> missing;
    for (const std::string& name : skinNames())
        if (!mSkins->textures.count(name)) missing.push_back(name);
    return missing;
}

}  // namespace talvane
