// Playing the table with the keyboard: Left/Right move a focus ring along the human's hand, Space raises
// or lowers the focused card as a touch would, Enter plays the raised cards (the play button's action) or
// presses the focused button, P passes (the pass button's action, with its question), H raises the cards a
// strong player would play (a hint), Tab moves among the buttons shown. While a modal question is up the keys
// move among its buttons instead, so the focus is never hidden under it. Escape stays the back key. Owned by
// its GameScene.
#pragma once

#include <memory>
#include <vector>

#include "game/view/FocusRing.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

namespace talvane {

class CardView;
class HumanSelection;
class TableHost;
class TurnLoop;

class KeyboardPlay {
  public:
    KeyboardPlay(TableHost& host, HumanSelection& selection, TurnLoop& turns);

    // One key press; true when it did something (the key is then consumed).
    bool onKey(int keyCode);
    // Input came on or went off: the ring leaves cards that left the hand, and comes back on the hand at
    // the next turn once the keyboard has been used.
    void refresh();
    // Ring off, focus back to the hand's start (a new game).
    void reset();

    // What the ring is on; null when it is off.
    DisplayObjectContainer* focused() const { return mRing->target(); }
    // The focused card's index in the hand, -1 when the focus is not on the hand.
    int focusedCardIndex() const { return mOnHand ? mCardIndex : -1; }
    const std::shared_ptr<FocusRing>& ring() const { return mRing; }

  private:
    // The buttons that Tab visits, in order: a modal question's, else the action buttons shown, then the
    // four top buttons.
    std::vector<std::shared_ptr<DisplayObjectContainer>> buttons() const;
    std::vector<std::shared_ptr<DisplayObjectContainer>> questionButtons() const;
    std::shared_ptr<CardView> cardAt(int index) const;
    bool focusCard(int index);
    void focusButton(const std::shared_ptr<DisplayObjectContainer>& button);
    static void press(DisplayObjectContainer& button);
    void restoreHandOrder();
    bool moveAmong(const std::vector<std::shared_ptr<DisplayObjectContainer>>& list, int step);

    TableHost& mHost;
    HumanSelection& mSelection;
    TurnLoop& mTurns;
    std::shared_ptr<FocusRing> mRing;
    int mCardIndex = 0;
    bool mOnHand = true;
    bool mUsed = false;
};

}  // namespace talvane
