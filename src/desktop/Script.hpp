// A script of steps run alongside the game, one step a line:
//   wait SECONDS          let the game run on for that long
//   tap X Y               a touch that begins and ends at a point (logical units)
//   drag X1 Y1 X2 Y2      a touch that begins at one point, moves to the other and ends there
//   key KEY               a key pressed and released: back (Escape), or a desktop key such as f1, f11,
//                         alt+enter, ctrl+q, ctrl+n (ctrl+, alt+ and shift+ before a letter, a digit,
//                         f1..f12, enter, escape, space or tab)
//   shot FILE.png         a screenshot of the app area
//   until games N [within SECONDS]
//                         let the game run on until N games have finished since the program started
//                         (counted by the score records); after SECONDS (default 300) without that, the
//                         script fails and the program quits with status 1
//   quit                  leave the program
// Blank lines and lines starting with "#" are skipped. Parsing refuses the first bad line with its number.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace talvane {

class Script {
  public:
    enum class Kind { Wait, Tap, Drag, Key, Shot, UntilGames, Quit };
    struct Step {
        Kind kind = Kind::Quit;
        double seconds = 0.0;                  // Wait: its length; UntilGames: how long it may take
        int count = 0;                         // UntilGames: the number of finished games
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Tap uses x1, y1
        std::string path;                      // Shot
        std::string key;                       // Key: the chord in lower case ("back", "ctrl+q")
        int line = 0;                          // 1-based line in the text
    };
    struct Result;

    // Longest wait accepted, seconds (also the longest an "until" may take).
    static constexpr double MAX_WAIT = 3600.0;
    // How long an "until" without "within" may take, seconds.
    static constexpr double DEFAULT_UNTIL_TIMEOUT = 300.0;
    // Most games an "until games" step may wait for.
    static constexpr int MAX_GAMES = 1000;
    // Coordinates accepted, logical units on each axis (the app area is 320 wide).
    static constexpr float MAX_COORDINATE = 10000.0f;

    static Result parse(const std::string& text);
    // Reads and parses a file; a file that cannot be read is an error as well.
    static Result load(const std::string& path);
    // Whether `chord` names a key that a "key" step may press (see above); case does not matter.
    static bool isKeyChord(const std::string& chord);

    const std::vector<Step>& steps() const { return mSteps; }

  private:
    std::vector<Step> mSteps;
};

struct Script::Result {
    std::optional<Script> script;  // none: `error` names the line and what is wrong
    std::string error;
};

}  // namespace talvane
