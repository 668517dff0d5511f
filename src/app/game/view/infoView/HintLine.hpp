// A short text on the table that tells the player something for a moment (why a tapped card cannot be
// played, the hint). White with the standard outline, wrapped to the table's width and kept inside it;
// it goes away by itself after SHOW_TIME seconds on the host's clock (EXTRA_LINE_TIME more for each line
// past the first), or when shown again or hidden. Its accessible name is the whole text.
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
    static constexpr double EXTRA_LINE_TIME = 1.5;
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
