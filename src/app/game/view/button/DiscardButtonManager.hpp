// The play / pass / cancel set of the human's turn: which buttons show follows the selection and the
// engine's answers (nothing selected: pass when allowed; a selection: cancel, plus play when playable).
#pragma once

#include "game/view/button/ButtonManager.hpp"

namespace talvane {

class DiscardButtonManager : public ButtonManager {
  public:
    explicit DiscardButtonManager(GameScene* scene);
    void show() override;

  protected:
    void onExecuteClick() override;
    void onPassClick() override;
    void onCancelClick() override;

  private:
    // "パ  ス", or the passes left once at most one is.
    void updatePassLabel();
};

}  // namespace talvane
