// A caption over the table that tells what just happened in one or two short lines (a Joker exchanged, a
// tunnel opened): white outlined text on a dark band across the table, wrapped to the table's width, gone
// after SHOW_TIME seconds on the host's clock. A caption that comes while another shows joins it below;
// older ones make room, whole, when the lines would pass MAX_LINES. Its accessible name is the text shown,
// with the role "status".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/time/Timer.hpp"

namespace talvane {

class GameViewHost;

class TableCaption {
  public:
    static constexpr double SHOW_TIME = 4.0;
    static constexpr float FONT_SIZE = 12.0f;
    static constexpr float MARGIN = 6.0f;
    static constexpr float BAND_ALPHA = 0.7f;
    static constexpr std::size_t MAX_LINES = 4;
    static inline const std::string ROLE = "status";

    // The host outlives the caption; it goes into the host's game layer.
    explicit TableCaption(GameViewHost& host);
    ~TableCaption();
    TableCaption(const TableCaption&) = delete;
    TableCaption& operator=(const TableCaption&) = delete;

    // Shows `text` (joined below a caption still shown) with the band's top at `top`, wrapped to and
    // centred in the span `left`..`right` (game layer units; `right` <= `left` means the table's width);
    // a band that would reach below `bottom` (when above `top`) rises until it does not.
    void show(const std::string& text, float top, float left = 0.0f, float right = 0.0f, float bottom = 0.0f);
    void hide();
    bool isShown() const;
    // Puts a caption on display back on top of the game layer (after something was raised above it).
    void raise();
    // The text shown, lines joined by '\n' ("" when hidden).
    std::string text() const;
    const std::shared_ptr<Sprite>& view() const { return mView; }

    // `text` broken into lines no wider than `maxWidth` at `fontSize` in the bold font: after a blank or
    // a Japanese comma or colon where one is near, else between characters.
    static std::vector<std::string> wrap(const std::string& text, float maxWidth, float fontSize);

  private:
    void layout();

    GameViewHost& mHost;
    std::shared_ptr<Sprite> mView;
    std::shared_ptr<Quad> mBand;
    std::shared_ptr<TextField> mField;
    std::vector<std::string> mMessages;
    std::unique_ptr<Timer> mTimer;
    float mTop = 0.0f, mLeft = 0.0f, mRight = 0.0f, mBottom = 0.0f;
};

}  // namespace talvane
