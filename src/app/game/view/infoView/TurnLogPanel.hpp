// The turn log on the table: a small "ログ" button at the right end of the action button row, always
// there, and the panel it opens over a dimmed table, listing the game's moments newest first (TurnLog's
// lines, wrapped to the panel). The panel is read-only; a tap anywhere or the log key closes it, and the
// arrow and page keys scroll it. Sizes are logical units of the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/ui/ButtonCustom.hpp"
#include "game/view/infoView/TurnLog.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

class ButtonHost;
class ButtonManager;

class TurnLogPanel {
  public:
    static constexpr float BUTTON_WIDTH = 44.0f;
    static constexpr float BUTTON_HEIGHT = 26.0f;
    static constexpr float FONT_SIZE = 11.0f;
    static constexpr float TITLE_SIZE = 14.0f;
    static constexpr float MARGIN = 10.0f;
    static constexpr float LINE_GAP = 3.0f;
    static constexpr float SHADE_ALPHA = 0.6f;
    static constexpr uint32_t PANEL_COLOR = 0x1E3A28;
    static constexpr uint32_t TITLE_COLOR = 0xFFFF00;

    // The host (the scene) owns the panel and outlives it; the button goes onto the host's button layer at
    // once, at the right end of the row of `buttons` (the play buttons; null: not placed), which outlive
    // the panel too. `log` outlives the panel; `nameOf` names the seats.
    TurnLogPanel(ButtonHost& host, const ButtonManager* buttons, const TurnLog& log, TurnLog::NameOf nameOf);
    ~TurnLogPanel();
    TurnLogPanel(const TurnLogPanel&) = delete;
    TurnLogPanel& operator=(const TurnLogPanel&) = delete;

    // Opens on top of the scene, scrolled to the newest moment.
    void open();
    void close();
    void toggle() { isOpen() ? close() : open(); }
    bool isOpen() const { return mView->parent() != nullptr; }
    // The lines again from the log (while open; keeps the scroll).
    void refresh();
    // Moves the first line shown by `lines` (positive: older moments), kept in range.
    void scroll(int lines);
    // The button at the row's right end and the panel over the game area.
    void recalcLayout();

    const std::shared_ptr<ButtonCustom>& button() const { return mButton; }
    const std::shared_ptr<Sprite>& view() const { return mView; }
    // The texts of the entries shown now, newest first (each one accessible list item).
    std::vector<std::string> shownLines() const;

  private:
    void build();

    ButtonHost& mHost;
    const ButtonManager* mButtons;
    const TurnLog& mLog;
    TurnLog::NameOf mNameOf;
    std::shared_ptr<ButtonCustom> mButton;
    std::shared_ptr<Sprite> mView;
    std::shared_ptr<Quad> mShade, mPanel;
    std::shared_ptr<TextField> mTitle, mFooter;
    std::vector<std::shared_ptr<TextField>> mRows;
    int mFirst = 0;
};

}  // namespace talvane
