// The human's card selection on the table: which cards are raised, which show their gray face, and what a
// touch on the hand does, in the quick and the normal selection mode. Every question (may this card join,
// which cards make a playable set, may the selection be played, may the player pass) goes to the table's
// engine client; the selection holds no rules of its own. Owned by its GameScene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Point.hpp"

namespace talvane {

class CardView;
class TableEngine;
class TableHost;

class HumanSelection {
  public:
    // The brightening of a hand card under the mouse.
    static constexpr float HOVER_BRIGHTNESS = 0.12f;

    HumanSelection(TableEngine& engine, TableHost& host) : mEngine(engine), mHost(host) {}
    HumanSelection(const HumanSelection&) = delete;
    HumanSelection& operator=(const HumanSelection&) = delete;

    // False while input is disabled. Without a text the current selection is asked about; an empty text
    // asks about the card alone. A failed query reads as false.
    bool canSelect(const CardView& card);
    bool canSelect(const CardView& card, const std::string& selectedCardsStr);
    // False while input is disabled or nothing is selected.
    bool canExecute();
    bool canPass();
    // Every selected card lowered, the hand re-grayed, the current button set shown again.
    void onButtonCancel();

    // The selected card strings in selection order, joined by single spaces ("" before the first change).
    std::string getSelectedCardsStr() const { return mSelectedCardsStr.value_or(""); }
    int getSelectedCardsNum() const { return static_cast<int>(mSelectedCards.size()); }
    const std::vector<std::shared_ptr<CardView>>& getSelectedCards() const { return mSelectedCards; }
    // Gray faces of the human's hand from the engine's answers (none while input is disabled).
    void updateGrayCards();

    // The play the strong computer level would make for the human now, raised as a selection (a pass is
    // said in the line above the hand: with a card that could be played, why holding it helps, naming
    // it). When a pass would put the human out, the hint raises a playable set instead and says so; with
    // one pass left, the line warns that the next one puts the player out. Only on the human's own turn;
    // changes nothing in the game.
    void showHint();
    // The hint's line when the engine advises a pass while `card` (as a player names it) could be played,
    // with `passesLeft` passes left before the next one puts the player out (-1: no limit). At 0 the line
    // tells to play the card instead.
    static std::string passHintText(const std::string& card, int passesLeft);
    // Says in one line near the hand why `card` cannot be played; nothing when it can.
    void showUnplayableReason(const CardView& card);

    // A touch on the table began / ended at a stage point; only the "discard" input takes them.
    void onTouchDown(Point global);
    void onTouchUp(Point global);
    // The same rules for a touch that began / ended on `card` of the hand.
    void touchCardDown(const std::shared_ptr<CardView>& card);
    void touchCardUp(const std::shared_ptr<CardView>& card);
    // A tap on `card` (down and up on it): raises it, or lowers it when it is raised (the keyboard's Space).
    void touchCard(const std::shared_ptr<CardView>& card);
    // Drops the selection (animated: each card is lowered).
    void clear(bool isAnimation);
    // The selection becomes exactly `cards` (raised in that order; a Joker keeps the card it stands for),
    // the hand re-grayed and the buttons shown for it. Nothing happens outside the "discard" input.
    void selectExactly(const std::vector<std::shared_ptr<CardView>>& cards);
    // The mouse moved to a stage point: a card of the hand under it is brightened a little while the
    // player may choose (the one before loses it).
    void onHover(Point global);
    void clearHover();
    // Forgets the card the current touch began on.
    void forgetTouchedCard() { mSelectedCard = nullptr; }

  private:
    void addSelectedCard(const std::shared_ptr<CardView>& card, bool isAnimation = true);
    void removeSelectedCard(const std::shared_ptr<CardView>& card, bool isAnimation = true);
    void updateSelectedCardsStr();
    // Adds the cards of the playable set that holds `cardStr` (none: the selection alone) and the selection.
    void addSelectableCards(const std::optional<std::string>& cardStr);
    // A card that does not fit the selection but is playable alone: the selection is rebuilt around it.
    void rebuildAround(const std::shared_ptr<CardView>& card, bool quick);

    TableEngine& mEngine;
    TableHost& mHost;
    std::vector<std::shared_ptr<CardView>> mSelectedCards;
    std::optional<std::string> mSelectedCardsStr;
    // The selected card on which the current touch began.
    std::shared_ptr<CardView> mSelectedCard;
    std::weak_ptr<CardView> mHoveredCard;
};

}  // namespace talvane
