// The look of the control kit: skins (textures from the theme asset store, with their nine-slice grids),
// colours, fonts and metrics. A Theme is a cheap value: copies share the same skins, so every control keeps
// its own copy and no control outlives its theme's textures. The theme art is drawn at TEXTURE_SCALE pixels
// per logical unit; the store may load it at any scale factor, the theme re-measures each skin.
// A missing skin draws nothing (the controls still work and keep their sizes).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Scale9Grid.hpp"
#include "platform/display/Texture.hpp"

namespace talvane {

class AssetStore;

class Theme {
  public:
    // Pixels of theme art per logical unit.
    static constexpr float TEXTURE_SCALE = 2.0f;

    // Skin names in the theme atlas.
    static constexpr const char* HEADER = "header";
    static constexpr const char* LIST_BACKGROUND = "list-background";
    static constexpr const char* SECTION_HEADER = "section-header";
    static constexpr const char* ROW_SINGLE = "row-single";  // a section of one row: rounded all round
    static constexpr const char* ROW_TOP = "row-top";        // first of several: rounded at the top
    static constexpr const char* ROW_MIDDLE = "row-middle";
    static constexpr const char* ROW_BOTTOM = "row-bottom";
    static constexpr const char* ROW_SEPARATOR = "row-separator";
    static constexpr const char* PICKER_BUTTON = "picker-button";
    static constexpr const char* PICKER_BUTTON_DOWN = "picker-button-down";
    static constexpr const char* PICKER_LIST = "picker-list";
    static constexpr const char* PICKER_CHECK = "picker-check";
    static constexpr const char* PICKER_CHEVRON = "picker-chevron";
    static constexpr const char* TOGGLE_TRACK_ON = "toggle-track-on";
    static constexpr const char* TOGGLE_TRACK_OFF = "toggle-track-off";
    static constexpr const char* TOGGLE_THUMB = "toggle-thumb";
    static constexpr const char* SLIDER_TRACK_MIN = "slider-track-min";  // the filled part, left of the thumb
    static constexpr const char* SLIDER_TRACK_MAX = "slider-track-max";
    static constexpr const char* SLIDER_THUMB = "slider-thumb";
    static constexpr const char* BUTTON_UP = "button-up";
    static constexpr const char* BUTTON_DOWN = "button-down";
    static constexpr const char* CALLOUT = "callout";
    static constexpr const char* CALLOUT_ARROW_UP = "callout-arrow-up";      // on top of a bubble below
    static constexpr const char* CALLOUT_ARROW_DOWN = "callout-arrow-down";  // under a bubble above
    static constexpr const char* ALERT = "alert";
    static constexpr const char* ALERT_BUTTON_DOWN = "alert-button-down";
    static constexpr const char* BACK_ARROW = "back-arrow";
    static constexpr const char* FORWARD_ARROW = "forward-arrow";

    // Every skin name above, for checks of the atlas.
    static const std::vector<std::string>& skinNames();

    // Colours (0xRRGGBB).
    static constexpr uint32_t ACCENT = 0x2E9E5B;          // the game's green: switches, sliders, header items
    static constexpr uint32_t FOCUS = 0x1A73E8;           // the keyboard's focus ring on the light screens
    static constexpr uint32_t ACCENT_PRESSED = 0x1F7A43;  // header items and links while pressed
    static constexpr uint32_t TEXT = 0x1C1C1E;            // labels and titles
    static constexpr uint32_t SECONDARY_TEXT = 0x6D6D72;  // section headers, picker values
    static constexpr uint32_t BUTTON_TEXT = 0x2E9E5B;
    static constexpr uint32_t CALLOUT_TEXT = 0xFFFFFF;  // on the dark callout bubble
    static constexpr uint32_t BACKDROP = 0x000000;      // behind modal popups
    static constexpr float BACKDROP_ALPHA = 0.35f;

    // Fonts.
    static constexpr const char* FONT = "MiguMix1PR";
    static constexpr const char* FONT_BOLD = "MiguMix1PB";

    // Metrics, logical units.
    static constexpr float HEADER_HEIGHT = 44.0f;
    static constexpr float HEADER_TITLE_SIZE = 17.0f;
    static constexpr float HEADER_ITEM_SIZE = 15.0f;
    static constexpr float HEADER_PADDING = 8.0f;
    static constexpr float ROW_HEIGHT = 44.0f;
    static constexpr float ROW_LABEL_SIZE = 14.0f;
    static constexpr float ROW_PADDING = 12.0f;  // inside a row, left and right
    static constexpr float LIST_INSET = 10.0f;   // between the list's sides and its rows
    static constexpr float SECTION_HEADER_HEIGHT = 34.0f;
    static constexpr float SECTION_GAP = 18.0f;  // above a section without a header
    static constexpr float SECTION_HEADER_SIZE = 12.0f;
    static constexpr float CONTROL_TEXT_SIZE = 13.0f;  // buttons and pickers
    static constexpr float BUTTON_HEIGHT = 30.0f;
    static constexpr float BUTTON_PADDING = 12.0f;
    static constexpr float TOGGLE_WIDTH = 51.0f;
    static constexpr float TOGGLE_THUMB_SIZE = 31.0f;  // the thumb's skin, shadow included
    static constexpr float TOGGLE_HEIGHT = 31.0f;
    static constexpr float SLIDER_WIDTH = 120.0f;
    static constexpr float SLIDER_HEIGHT = 30.0f;
    static constexpr float SLIDER_TRACK_HEIGHT = 4.0f;
    static constexpr float SLIDER_THUMB_SIZE = 26.0f;
    static constexpr float PICKER_HEIGHT = 30.0f;
    static constexpr float PICKER_ITEM_HEIGHT = 44.0f;
    static constexpr float CALLOUT_PADDING = 10.0f;
    static constexpr float CALLOUT_MARGIN = 6.0f;  // kept free between a callout and the stage's edges
    static constexpr float CALLOUT_TEXT_SIZE = 12.0f;
    static constexpr float ALERT_WIDTH = 270.0f;
    static constexpr float ALERT_TITLE_SIZE = 16.0f;
    static constexpr float ALERT_MESSAGE_SIZE = 13.0f;
    static constexpr float ALERT_BUTTON_HEIGHT = 44.0f;

    // No skins at all (every control draws nothing but still works).
    Theme();
    // Skins from `store` (the theme asset store), read now; the store need not outlive the theme.
    explicit Theme(const AssetStore& store);

    // The skin's texture measured at TEXTURE_SCALE, or null when the store had none.
    std::shared_ptr<Texture> texture(const std::string& skin) const;
    // The skin's nine-slice borders (all zero for skins drawn at their own size).
    Scale9Grid grid(const std::string& skin) const;
    // Skin names the store lacked.
    std::vector<std::string> missingSkins() const;

  private:
    struct Skins {
        std::map<std::string, std::shared_ptr<Texture>> textures;
    };
    std::shared_ptr<const Skins> mSkins;
};

}  // namespace talvane
