// A short line of text on the table that tells the player something for a moment (why a tapped card
// cannot be played). One line, white with the standard outline, kept inside the table; it goes away by
// itself after SHOW_TIME seconds on the host's clock, or when shown again or hidden.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Point.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/TextField.hpp"
#include "platform/time/Timer.hpp"

namespace talvane {

class GameViewHost;

class HintLine {
  public:
    static constexpr double SHOW_TIME = 2.5;
    static constexpr float FONT_SIZE = 12.0f;
    static constexpr float EDGE_MARGIN = 4.0f;

    // The host outlives the line; the text goes into the host's game layer.
    explicit HintLine(GameViewHost& host);
    ~HintLine();
    HintLine(const HintLine&) = delete;
    HintLine& operator=(const HintLine&) = delete;

    // Shows `text` centred on `at` (game layer units), moved in from the table's edges.
    void show(const std::string& text, Point at);
    // Moves the shown line the least way off `boxes` (game layer units) when it covers one, neither lower
    // than it stands nor out of the table; where no such place is near, it stays.
    void keepClearOf(const std::vector<Rectangle>& boxes);
    void hide();
    bool isShown() const;
    const std::shared_ptr<TextField>& field() const { return mField; }

  private:
    GameViewHost& mHost;
    std::shared_ptr<TextField> mField;
    std::unique_ptr<Timer> mTimer;
};

}  // namespace talvane
