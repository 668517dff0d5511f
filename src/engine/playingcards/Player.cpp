// Seat behaviour: choosing cards, playing them, finishing and being put out.
#include "playingcards/Player.hpp"

#include <algorithm>
#include <array>

#include "common/gettext/GetText.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/Const/KinshiAgariType.hpp"
#include "playingcards/Const/PlayerNames.hpp"
#include "playingcards/setting/Setting.hpp"

namespace talvane {

// Keeps one seat's hand and turns a request into moves on the table. A play goes from
// getDiscardCards(), which takes cards from the hand or asks the seat's AI, to doDiscard(), where
// the shared CardManager moves them out of mCards. updateIsComplete() has to run after the hand
// changes; it sets the finished flag and, through doGameOver(), clears a hand that holds nothing
// but Jokers. Views are built from a sorted copy, so mCards keeps its own order.
const std::string& Player::RANK_NONE() {
    static const std::string s = _("なし");
    return s;
}
const std::string& Player::RANK_FIRST() {
    static const std::string s = _("１位");
    return s;
}
const std::string& Player::RANK_SECOND() {
    static const std::string s = _("２位");
    return s;
}
const std::string& Player::RANK_NORMAL() {
    static const std::string s = _("ふつう");
    return s;
}
const std::string& Player::RANK_LAST2() {
    static const std::string s = _("ドン２");
    return s;
}
const std::string& Player::RANK_LAST1() {
    static const std::string s = _("最下位");
    return s;
}

Player::Player(std::string name, CardManager* cardManager, int32_t playerType)
    : mCardManager(cardManager), mName(std::move(name)), mRank(RANK_NONE()) {
    mCards.reserve(CardManager::CARD_NUM + CardManager::JOKER_NUM);
    // Runs in the body, when mCardManager is already set, because the AI created here is handed
    // that pointer.
    setPlayerType(playerType);
}

void Player::setPlayerType(int32_t type) {
    mType = type;
    // The old AI is destroyed, so a reference taken earlier from getAI() must not be used after a
    // type change.
    mAI = std::make_unique<AI>(this, mCardManager);
}

void Player::reset() {
    mIsComplete = false;
    mKinshiAgaris.clear();
    mCards.clear();
    mPassCounter = 0;
    // A seat without an id (-1) keeps the name it was given. The rank is not cleared here, because
    // choosing the start player can depend on last game's rank.
    if (mId >= 0) mName = PlayerNames::i().getName(mId);
}

std::optional<CardList> Player::getDiscardCards(const std::string& text) {
    if (playsByChooser(text)) return mAI->getDiscardCards();
    return findDiscardCards(text);
}

std::optional<CardList> Player::findDiscardCards(const std::string& text) const {
    auto cards = CardManager::findCardsFromString(text, mCards);
    if (!cards) return std::nullopt;
    if (!isPassList(*cards)) CardManager::sortCards(*cards, true, false);
    return cards;
}

bool Player::doDiscard7(int32_t number, int32_t suit) {
    Card* c = CardManager::findCard(number, suit, mCards);
    if (!c) return false;
    // Wrapped in a list of one so a 7 takes the same path as an ordinary play.
    CardList one{c};
    return mCardManager->doDiscard(one, mCards);
}

bool Player::doDiscard(CardList& cards) {
    return mCardManager->doDiscard(cards, mCards);
}

void Player::updateIsComplete() {
    if (mCards.empty()) {
        mIsComplete = true;
        return;
    }
    for (const Card* c : mCards) {
        // One ordinary card is enough to keep the seat in the game.
        if (!c->isJoker()) return;
    }
    // The recorded reason later makes PlayerManager::updatePlayerComplete() rank the seat as put
    // out instead of as a normal finish.
    mKinshiAgaris.push_back(KinshiAgariType::JOKER());
    doGameOver();
    mIsComplete = true;
}

void Player::doGameOver() {
    CardList rest;
    for (Card* c : mCards) {
        if (c->isJoker()) {
            c->reset();
            mCardManager->getUsedJokerCards().push_back(c);
        } else {
            rest.push_back(c);
        }
    }
    // The hand loses its Jokers first, then doDiscard() empties it. rest has to be a separate
    // list, since the hand shrinks while the cards named in rest are moved.
    mCards = rest;
    if (!rest.empty()) mCardManager->doDiscard(rest, mCards);
}

PlayerPublicView Player::toJSON() const {
    PlayerPublicView v;
    fillPublicView(v);
    return v;
}

void Player::fillPublicView(PlayerPublicView& v) const {
    v.id = mId;
    v.type = mType;
    v.name = mName;
    v.rank = mRank;
    v.passCounter = mPassCounter;
    // Sorted in a copy on the stack: a hand holds at most the whole deck.
    std::array<Card*, CardManager::CARD_NUM + CardManager::JOKER_NUM> onStack;
    CardList onHeap;
    Card** sorted = onStack.data();
    const size_t n = mCards.size();
    // The heap copy is for a hand longer than the 54 places on the stack; up to that size nothing
    // is allocated for sorting.
    if (n > onStack.size()) {
        onHeap = mCards;
        sorted = onHeap.data();
    } else {
        std::copy_n(mCards.begin(), n, onStack.begin());
    }
    const bool byMark = Setting::i().get(Setting::SORT_CARD_TYPE) == Setting::SORT_CARD_TYPE_MARK;
    CardManager::sortCards(sorted, n, true, byMark);
    v.cards.resize(n);
    char text[Card::MAX_TEXT];
    for (size_t i = 0; i < n; ++i)
        v.cards[i].assign(text, sorted[i]->writeTo(text));
}

nlohmann::json Player::save() const {
    return nlohmann::json{{"mId", mId},
                          {"mType", mType},
                          {"mName", mName},
                          {"mRank", mRank},
                          {"mCards", Card::getCardStringArray(mCards)},
                          {"mKinshiAgaris", mKinshiAgaris},
                          {"mIsComplete", mIsComplete},
                          {"mPassCounter", mPassCounter}};
}

bool Player::load(const nlohmann::json& obj) {
    // at() throws on a missing key, and by then earlier fields may be overwritten, so the record
    // must be complete before this call.
    mId = obj.at("mId").get<int32_t>();
    setPlayerType(obj.at("mType").get<int32_t>());
    mName = obj.at("mName").get<std::string>();
    mRank = obj.at("mRank").get<std::string>();
    // If the card texts cannot be applied, the seat ends with an empty hand and not a partial one.
    if (!mCardManager->copyCardsFromStringArray(mCards, obj.at("mCards").get<std::vector<std::string>>()))
        mCards.clear();
    for (Card* c : mCards)
        c->reset();
    mKinshiAgaris = obj.at("mKinshiAgaris").get<std::vector<std::string>>();
    mIsComplete = obj.at("mIsComplete").get<bool>();
    mPassCounter = obj.at("mPassCounter").get<int32_t>();
    return true;
}

}  // namespace talvane
