// DiscardView: slot positions by the suit order, showing and graying grid cards.
#include "game/view/DiscardView.hpp"

#include <algorithm>

#include "common/Common.hpp"

#include "game/view/CardString.hpp"

namespace talvane {

void DiscardView::createView(const std::vector<int>& suitOrder, const TextureLookup& textures) {
    // An order that is not the four suits once each would lose a row: keep the default then.
    std::array<int, 4> order{};
    bool valid = suitOrder.size() == 4;
    for (std::size_t r = 0; valid && r < 4; ++r) {
        order[r] = suitOrder[r];
        valid = order[r] >= 0 && order[r] < 4 &&
                std::count(suitOrder.begin(), suitOrder.end(), suitOrder[r]) == 1;
    }
    sSuits = valid ? order : DEFAULT_SUITS;

    removeChildren();
    mSizeRect = std::make_shared<Quad>(GRID_WIDTH, GRID_HEIGHT, 0x000000);
    addChild(mSizeRect);
    setPivotX(GRID_WIDTH / 2);
    setPivotY(GRID_HEIGHT / 2);

    // Faint marks of the 52 slots, so the empty rows read as a table layout.
    mSlots = std::make_shared<Sprite>();
    mSlots->setTouchable(false);
    mSlots->setCacheAsLayer(true);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 13; ++c) {
            auto mark = std::make_shared<Quad>(SLOT_WIDTH - 4, SLOT_HEIGHT - 4, 0xFFFFFF);
            mark->setCornerRadius(4);
            mark->setAlpha(c == 6 ? 0.16f : 0.08f);
            mark->setX(c * SLOT_WIDTH + 2);
            mark->setY(r * SLOT_HEIGHT + 2);
            mSlots->addChild(mark);
        }
    }
    addChild(mSlots);

    mCards.clear();
    for (int suit = 0; suit <= 4; ++suit) {
        for (int num = 1; num <= 13; ++num) {
            if (suit == 4 && num > 2) break;
            auto card = std::make_shared<CardSmallView>();
            card->createView(CardString::make(suit, num), textures);
            mCards.push_back(card);
        }
    }
    mSizeRect->setVisible(false);
}

std::shared_ptr<CardSmallView> DiscardView::getCard(const std::string& cardStr) const {
    const auto parsed = CardString::parse(cardStr);
    if (!parsed) return nullptr;
    const int idx = CardString::indexOf(parsed->suit, parsed->num);
    return idx >= 0 && idx < static_cast<int>(mCards.size()) ? mCards[idx] : nullptr;
}

void DiscardView::showCard(const std::string& cardStr, const std::string& jokerBehaveCardStr) {
    auto card = getCard(cardStr);
    if (!card) return;
    card->setFaceUp(true);
    // Only a Joker can take another card's slot, and only when the string given names a card.
    const bool asBehave = card->isJoker() && CardString::parse(jokerBehaveCardStr).has_value();
    const Point p = getCardPosition(asBehave ? jokerBehaveCardStr : card->mCardStr);
    card->setX(p.x);
    card->setY(p.y);
    addChild(card);
}

void DiscardView::setGray(const std::string& cardStr, bool isGray) {
    if (auto card = getCard(cardStr)) card->setGray(isGray);
}

int DiscardView::rowOfSuit(int suit) const {
    const auto it = std::find(sSuits.begin(), sSuits.end(), suit);
    return it == sSuits.end() ? -1 : static_cast<int>(it - sSuits.begin());
}

Point DiscardView::getCardPosition(const std::string& cardStr, bool isGlobal) const {
    const std::string behave = CardString::behaveCardOf(cardStr);
    const auto parsed = CardString::parse(behave.empty() ? cardStr : behave);
    if (!parsed) return Point{};
    // A suit without a row gives -1, which puts the centre at y = -60 + 30 = -30, above the grid.
    // The two Jokers land there at x = 20 and x = 60. A seven in the top row is at (260, 30).
    const int row = rowOfSuit(parsed->suit);
    const Point local{(parsed->num - 1) * SLOT_WIDTH + SLOT_WIDTH / 2, row * SLOT_HEIGHT + SLOT_HEIGHT / 2};
    return isGlobal ? localToGlobal(local) : local;
}

void DiscardView::markLastPlayed(const std::vector<std::string>& cardStrs) {
    // All plates come off first, so the child indexes read below are not shifted by a plate from
    // the last play.
    for (const auto& plate : mMarkPlates)
        plate->removeFromParent();
    mMarked.clear();
    std::size_t used = 0;
    for (const std::string& str : cardStrs) {
        auto card = getCard(str.substr(0, 3));
        // A card that is not on the grid has no place to mark and uses up no plate.
        if (!card || card->parent() != this) continue;
        // Plates are made only when a play needs more than any before it; unused ones stay in the
        // list off the display.
        if (used == mMarkPlates.size()) {
            auto plate = std::make_shared<Quad>(SLOT_WIDTH + 2 * MARK_MARGIN, SLOT_HEIGHT + 2 * MARK_MARGIN,
                                                MARK_COLOR);
            plate->setAlpha(MARK_ALPHA);
            plate->setCornerRadius(MARK_MARGIN * 1.5f);
            plate->setTouchable(false);
            Common::setPivot(plate, 0.5f, 0.5f);
            mMarkPlates.push_back(plate);
        }
        const auto& plate = mMarkPlates[used++];
        // A soft plate just larger than the card, right under it.
        plate->setX(card->x());
        plate->setY(card->y());
        // Inserting at the card's own index pushes the card up by one, so the plate ends directly
        // beneath it.
        addChildAt(plate, getChildIndex(card.get()));
        mMarked.push_back(card);
    }
}

bool DiscardView::isMarked(const std::string& cardStr) const {
    auto card = getCard(cardStr.substr(0, 3));
    return card && std::find(mMarked.begin(), mMarked.end(), card) != mMarked.end();
}

void DiscardView::reset() {
    mMarked.clear();
    for (const auto& plate : mMarkPlates)
        plate->removeFromParent();
    // Only cards and plates leave; the slot marks and the size rectangle stay for the next round.
    for (const auto& card : mCards) {
        card->reset();
        card->removeFromParent();
    }
}

}  // namespace talvane
