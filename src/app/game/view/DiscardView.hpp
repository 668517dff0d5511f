// The table grid: one row per suit in the rules' suit order, one 40-unit column per number, and a row
// above it for Jokers that stand for no card. Holds one CardSmallView per card; a card is on the grid only
// once it was shown. The grid's pivot is its centre; its size is fixed by a hidden 520 x 240 rectangle.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/view/CardSmallView.hpp"
#include "game/view/TextureLookup.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"

namespace talvane {

class DiscardView : public Sprite {
  public:
    static constexpr float SLOT_WIDTH = 40.0f;
    static constexpr float SLOT_HEIGHT = 60.0f;
    static constexpr float OVERLAP = 1.0f;
    static constexpr float GRID_WIDTH = 13 * SLOT_WIDTH * OVERLAP;
    static constexpr float GRID_HEIGHT = 4 * SLOT_HEIGHT;
    // Slots in the row above the grid, over its first columns, for the Jokers nobody took.
    static constexpr int JOKER_SLOTS = 2;
    // Spades, hearts, diamonds, clubs: used when the suit order given is not four distinct suits 0..3.
    static constexpr std::array<int, 4> DEFAULT_SUITS{0, 2, 3, 1};

    DiscardView() = default;

    // Takes the suit order once, makes the size rectangle and the 54 grid cards.
    void createView(const std::vector<int>& suitOrder, const TextureLookup& textures);

    // The grid card of a card string (first three characters); null when it names no card.
    std::shared_ptr<CardSmallView> getCard(const std::string& cardStr) const;
    // Face up, at the slot of `jokerBehaveCardStr` for a Joker given one (else its own slot), on top.
    void showCard(const std::string& cardStr, const std::string& jokerBehaveCardStr = "");
    void setGray(const std::string& cardStr, bool isGray);
    // Centre of the card's slot in grid coordinates (global with isGlobal). A Joker string naming a card
    // gives that card's slot; a bare Joker sits in the row above the grid. (0, 0) for no card.
    Point getCardPosition(const std::string& cardStr, bool isGlobal = false) const;
    // Every grid card reset and taken off the grid.
    void reset();
    // Marks the cards of the play that just landed with a soft plate under each and takes the mark off the
    // ones marked before, so a player sees what the last seat put down. `cardStrs` as in a play's reply.
    void markLastPlayed(const std::vector<std::string>& cardStrs);
    bool isMarked(const std::string& cardStr) const;
    // The mark: a warm yellow plate, this much larger than a slot on each side (grid units).
    static constexpr uint32_t MARK_COLOR = 0xFFD54A;
    static constexpr float MARK_ALPHA = 0.85f;
    static constexpr float MARK_MARGIN = 4.0f;

    const std::array<int, 4>& suits() const { return sSuits; }
    // Row of a suit in the grid; -1 for the Joker suit or an unknown one.
    int rowOfSuit(int suit) const;
    const std::vector<std::shared_ptr<CardSmallView>>& cards() const { return mCards; }

  private:
    std::array<int, 4> sSuits = DEFAULT_SUITS;
    std::vector<std::shared_ptr<CardSmallView>> mCards;  // S01..D13, J01, J02
    std::vector<std::shared_ptr<CardSmallView>> mMarked;
    std::vector<std::shared_ptr<Quad>> mMarkPlates;
    std::shared_ptr<Quad> mSizeRect;
    std::shared_ptr<Sprite> mSlots;  // faint slot marks under the cards
};

}  // namespace talvane
