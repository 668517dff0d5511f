// The play / pass / cancel set of the human's turn: which buttons show follows the selection and the
// engine's answers (nothing selected: pass when allowed; a selection: cancel, plus play when playable).
// A small hint button at the row's left end shows for the whole turn; it stays outside the margin around
// the pass and cancel buttons in which a touch on the table is not taken as a cancel.
#pragma once

#include "game/view/button/ButtonManager.hpp"

namespace talvane {

class DiscardButtonManager : public ButtonManager {
  public:
    static constexpr float HINT_WIDTH = 30.0f;
    static constexpr float HINT_HEIGHT = 26.0f;
    static constexpr float EDGE_GAP = 2.0f;
    static constexpr float HINT_FONT_SIZE = 10.0f;

    explicit DiscardButtonManager(ButtonHost* host);
    ~DiscardButtonManager() override;
    void show() override;
    void hide() override;
    void reset() override;
    void recalcLayout() override;
    const std::shared_ptr<ButtonCustom>& hintButton() const { return mHintButton; }

  protected:
    void onExecuteClick() override;
    void onPassClick() override;
    void onCancelClick() override;

  private:
    std::shared_ptr<ButtonCustom> mHintButton;
    Point mHintButtonPt{};
    // "パ  ス", or the passes left once at most one is.
    void updatePassLabel();
};

}  // namespace talvane
