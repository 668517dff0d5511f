// Deck, shuffle, deal, sort, moving cards to the table, tunnels, lookups by card string and the debug texts.
#include "playingcards/CardManager.hpp"

#include <algorithm>

#include "common/Rand.hpp"
#include "common/gettext/GetText.hpp"
#include "common/gettext/TextFormat.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/setting/Rule.hpp"

namespace talvane {

namespace {

// Splits on single spaces; "a  b" gives "a", "", "b".
std::vector<std::string_view> splitSpaces(std::string_view s) {
    // The pieces are views into s, so the text must outlive them. An empty text gives one empty
    // piece, not an empty list.
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t sp = s.find(' ', start);
        if (sp == std::string_view::npos) {
            out.push_back(s.substr(start));
            break;
        }
        out.push_back(s.substr(start, sp - start));
        start = sp + 1;
    }
    return out;
}

// Sets on the Joker what the string says it stands for: "J01(S09)" gives suit 0 and number 9. A
// string without that part returns false and leaves the Joker as it was.
bool behaveCardFromString(Card* joker, std::string_view str) {
    std::string behave = Card::getJokerBehaveCardStr(str);
    if (behave.empty()) return false;
    joker->setJokerBehaveSuit(Card::getSuitFromCardStr(behave));
    joker->setJokerBehaveNumber(Card::getNumberFromCardStr(behave));
    return true;
}

}  // namespace

// Fills the deck in the order Card::deckIndex() counts: i = 14 is number 14 % 13 + 1 = 2 of suit
// 1, and the Jokers sit at 52 and 53. The card lists hold pointers into mDeck, so the deck's
// elements must stay where they are.
CardManager::CardManager(TalvaneGameEngine* gameEngine) : mDiscardProc(this), mGameEngine(gameEngine) {
    mAllCards.reserve(mDeck.size());
    for (int32_t i = 0; i < CARD_NUM; ++i)
        mDeck[static_cast<size_t>(i)] = Card(i % 13 + 1, i / 13);
    mDeck[52] = Card(1, Card::CARD_SUIT_JOKER);
    mDeck[53] = Card(2, Card::CARD_SUIT_JOKER);
    for (Card& c : mDeck)
        mAllCards.push_back(&c);
    mStockCards.reserve(mDeck.size());
    reset();
}

PlayerManager* CardManager::getPlayerManager() const {
    return mGameEngine->getPlayerManager();
}

// Empties the table, the stock and the playable lists, and makes each Joker stand for nothing. The
// players' hands and mJokerNum are not touched here.
void CardManager::reset() {
    mUsedCards.clear();
    mStockCards.clear();
    mTempJokerCards.clear();
    mUsedJokerCards.clear();
    mDiscardedCardsBitTbls = {0, 0, 0, 0};
    mTunnelLefts = {0, 0, 0, 0};
    mTunnelRights = {0, 0, 0, 0};
    mDiscardableCardsLists.clear();
    for (Card& c : mDeck)
        c.reset();
}

void CardManager::initStockCards(int32_t jokerNum) {
    mJokerNum = std::clamp(jokerNum, 0, JOKER_NUM);
    // The Jokers come last in mAllCards, so a prefix is enough: with one Joker the stock is the
    // first 53 cards and Joker 2 stays out.
    mStockCards.assign(mAllCards.begin(), mAllCards.begin() + CARD_NUM + mJokerNum);
    shuffle(mStockCards);
}

// Swaps each place in turn with one drawn from the whole list, using exactly one Rand::rand() per
// card. The same seed gives the same deal only while the starting order, the number of draws and
// this loop stay as they are. An empty list draws nothing and never reaches the division.
void CardManager::shuffle(CardList& cards) {
    const int64_t n = static_cast<int64_t>(cards.size());
    for (int64_t i = 0; i < n; ++i) {
        int64_t r = Rand::rand();
        int64_t j = r % n;
        // The generator also returns negative numbers, and the remainder keeps the sign: -60 % 54
        // is -6, which becomes place 6.
        if (j < 0) j = -j;
        std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(j)]);
    }
}

void CardManager::dealToPlayerAll() {
    PlayerManager* pm = getPlayerManager();
    if (pm->getPlayersNum() == 0) return;
    // The seat order does not change while cards are dealt: it is followed from a table of each seat's next.
    const auto& seats = pm->getPlayers();
    std::array<size_t, PlayerManager::MAX_PLAYERS> nextOf{};
    // Gives the player's index in seats, or seats.size() when the player is not among them; the
    // dealing loop uses that value as its end mark.
    auto placeOf = [&](const Player* p) {
        size_t i = 0;
        while (i < seats.size() && seats[i].get() != p)
            ++i;
        return i;
    };
    // With more seats than the table has room for, the manager is asked for the next seat at each
    // card; the order of dealing is the same.
    if (seats.size() > nextOf.size()) {
        Player* seat = pm->getNextPlayer(pm->getNextPlayer(nullptr));
        while (!mStockCards.empty()) {
            seat = pm->getNextPlayer(seat);
            seat->getCards().push_back(mStockCards.back());
            mStockCards.pop_back();
        }
        return;
    }
    for (size_t i = 0; i < seats.size(); ++i)
        nextOf[i] = placeOf(pm->getNextPlayer(seats[i].get()));
    // This is the seat before the first one dealt to, because the loop steps on before it hands
    // out a card. Both ways of dealing must start from the same seat.
    size_t at = placeOf(pm->getNextPlayer(pm->getNextPlayer(nullptr)));
    while (!mStockCards.empty() && at < seats.size()) {
        at = nextOf[at];
        // A seat without a known successor ends the deal, and the remaining cards stay in the
        // stock.
        if (at >= seats.size()) break;
        // Cards leave from the back of the stock, so the last card of the shuffled list is dealt
        // first.
        seats[at]->getCards().push_back(mStockCards.back());
        mStockCards.pop_back();
    }
}

void CardManager::sortCards(CardList& cards, bool isAsc, bool isMark) {
    sortCards(cards.data(), cards.size(), isAsc, isMark);
}

// With isMark the suit is compared before the rank, otherwise the rank before the suit. isAsc
// turns only the ranks around; suits always run upwards. Both branches below must keep to the same
// order.
void CardManager::sortCards(Card** cards, size_t n, bool isAsc, bool isMark) {
    // Insertion sort on one integer key per card (rank and suit in the order of comparison): stable, and no
    // allocation for the hands it sorts (up to the whole deck).
    constexpr size_t MAX_KEYED = CARD_NUM + JOKER_NUM;
    if (n < 2) return;
    if (n > MAX_KEYED) {
        auto cmp = [isAsc, isMark](const Card* a, const Card* b) {
            const int32_t ra = a->getRank(true), rb = b->getRank(true);
            if (isMark) {
                if (a->getSuit() != b->getSuit()) return a->getSuit() < b->getSuit();
                return isAsc ? ra < rb : ra > rb;
            }
            if (ra != rb) return isAsc ? ra < rb : ra > rb;
            return a->getSuit() < b->getSuit();
        };
        std::stable_sort(cards, cards + n, cmp);
        return;
    }
    // The first field of the comparison in the high word, the second (shifted to be non-negative) in the low
    // one.
    auto key = [isAsc, isMark](const Card* c) {
        // getRank(true) ranks a Joker by the card it stands for, or 14 when it stands for none.
        // Negating the rank gives the descending order with the same comparison.
        const int64_t rank = isAsc ? c->getRank(true) : -int64_t{c->getRank(true)};
        const int64_t suit = c->getSuit();
        // The second field plus 2^31 stays within 0..2^32 - 1, so it can never outweigh the first.
        // By ascending rank, rank 3 of suit 3 gives 3 x 2^32 + 3 + 2^31, which is below rank 4 of
        // suit 0 at 4 x 2^32 + 2^31. Multiplying keeps the sign of a negative rank.
        return isMark ? suit * (int64_t{1} << 32) + (rank + (int64_t{1} << 31))
                      : rank * (int64_t{1} << 32) + (suit + (int64_t{1} << 31));
    };
    std::array<int64_t, MAX_KEYED> keys;
    for (size_t i = 0; i < n; ++i) {
        Card* x = cards[i];
        const int64_t kx = key(x);
        size_t j = i;
        // Strictly less, so cards with equal keys keep their order. Only keys[0..i-1] are read,
        // and those are already filled.
        while (j > 0 && kx < keys[j - 1]) {
            cards[j] = cards[j - 1];
            keys[j] = keys[j - 1];
            --j;
        }
        cards[j] = x;
        keys[j] = kx;
    }
}

// Plays the cards out of the hand in two passes: first each one is looked up, then the hand, the
// table and the tunnels change. A false result therefore means nothing was changed. On success
// discardCards holds the hand's own objects instead of the ones passed in.
bool CardManager::doDiscard(CardList& discardCards, CardList& playerCards) {
    if (discardCards.empty() || isPassList(discardCards)) return false;
    // The hand's own object for each card played, found before anything changes.
    std::array<Card*, CardGroup::MAX_CARDS + CARD_NUM + JOKER_NUM> found;
    std::array<size_t, CardGroup::MAX_CARDS + CARD_NUM + JOKER_NUM> at;
    const size_t n = discardCards.size();
    if (n > found.size()) return false;
    for (size_t i = 0; i < n; ++i) {
        const int32_t number = discardCards[i]->getNumber(), suit = discardCards[i]->getSuit();
        size_t h = 0;
        while (h < playerCards.size() &&
               !(playerCards[h]->getNumber() == number && playerCards[h]->getSuit() == suit))
            ++h;
        // One card that is not in the hand refuses the whole play.
        if (h == playerCards.size()) return false;
        // The lookup stops at the first match, so a card listed twice finds the same object twice;
        // such a play is refused.
        for (size_t j = 0; j < i; ++j) {
            if (found[j] == playerCards[h]) return false;
        }
        found[i] = playerCards[h];
        at[i] = h;
    }
    for (size_t i = 0; i < n; ++i) {
        Card* own = found[i];
        // The list may hold a copy of the Joker that carries the card it stands for. That has to
        // be moved to the hand's own Joker before the copy is replaced in the list, or it would be
        // lost.
        if (own->isJoker() && own != discardCards[i]) {
            own->setJokerBehaveNumber(discardCards[i]->getJokerBehaveNumber());
            own->setJokerBehaveSuit(discardCards[i]->getJokerBehaveSuit());
        }
        discardCards[i] = own;
        // Suit cards are recorded as a bit per number, so the seven of spades sets bit 7 (128) in
        // table 0. Jokers have no table there and are only collected in mTempJokerCards.
        if (own->isJoker())
            mTempJokerCards.push_back(own);
        else
            mDiscardedCardsBitTbls[static_cast<size_t>(own->getSuit())] |= 1 << own->getNumber();
    }
    // Out of the hand, keeping the order of the rest.
    if (n == 1) {
        // The index found earlier holds only while nothing has been erased. With several cards
        // each erase shifts the later ones, so the other branch searches again by pointer.
        playerCards.erase(playerCards.begin() + static_cast<std::ptrdiff_t>(at[0]));
    } else {
        for (Card* c : discardCards) {
            auto it = std::find(playerCards.begin(), playerCards.end(), c);
            if (it != playerCards.end()) playerCards.erase(it);
        }
    }
    // Must come after the bits are set, because the tunnels are worked out from them.
    updateTunnels();
    return true;
}

// Moves each suit's tunnel on by one step. A side goes from 0 to 1 when all the cards of its mask
// are on the table, and from 1 to 2 at the next call, so it takes two successful discards to reach
// 2.
void CardManager::updateTunnels() {
    // Nothing to do (whatever the rule) unless a tunnel is half open or a side just filled up.
    bool change = false;
    for (size_t s = 0; s < 4 && !change; ++s) {
        const int32_t b = mDiscardedCardsBitTbls[s];
        if (mTunnelLefts[s] == 1 || mTunnelRights[s] == 1) change = true;
        if (mTunnelLefts[s] == 0 && mTunnelRights[s] == 0 &&
            ((b & TUNNEL_LEFT_MASK_BIT) == TUNNEL_LEFT_MASK_BIT ||
             (b & TUNNEL_RIGHT_MASK_BIT) == TUNNEL_RIGHT_MASK_BIT))
            change = true;
    }
    // The rule is looked up only when a state could change. With tunnels off, the states stay as
    // they are.
    if (!change || Rule::i().get(Rule::TUNNEL_TYPE) == Rule::TUNNEL_TYPE_OFF) return;
    for (size_t s = 0; s < 4; ++s) {
        const int32_t b = mDiscardedCardsBitTbls[s];
        // A suit opens on one side at most, since each side moves only while the other is 0. The
        // left is handled first: if both masks fill up together, the left becomes 1 and the right
        // stays at 0.
        if (mTunnelRights[s] == 0) {
            if (mTunnelLefts[s] == 0)
                mTunnelLefts[s] = (b & TUNNEL_LEFT_MASK_BIT) == TUNNEL_LEFT_MASK_BIT ? 1 : 0;
            else if (mTunnelLefts[s] == 1)
                mTunnelLefts[s] = 2;
        }
        // Reads the left state just updated above, so the order of these two blocks matters.
        if (mTunnelLefts[s] == 0) {
            if (mTunnelRights[s] == 0)
                mTunnelRights[s] = (b & TUNNEL_RIGHT_MASK_BIT) == TUNNEL_RIGHT_MASK_BIT ? 1 : 0;
            else if (mTunnelRights[s] == 1)
                mTunnelRights[s] = 2;
        }
    }
}

Card* CardManager::findCard(int32_t number, int32_t suit, const CardList& cards) {
    for (Card* c : cards) {
        if (c->getNumber() == number && c->getSuit() == suit) return c;
    }
    return nullptr;
}

Card* CardManager::findCardFromString(std::string_view str, const CardList& cards) {
    // Accepts "S09" or "J01(S09)" and nothing else, so "pass" is not found here. The long form
    // finds the Joker itself; what it stands for is not applied to the card.
    if (str.size() != 3 && str.size() != 8) return nullptr;
    const int32_t suit = Card::getSuitFromCardStr(str);
    if (suit < 0) return nullptr;
    return findCard(Card::getNumberFromCardStr(str), suit, cards);
}

std::optional<CardList> CardManager::findCardsFromStringArray(const std::vector<std::string>& cardsArray,
                                                              const CardList& cards, bool isContain) {
    if (cardsArray.empty()) return std::nullopt;
    // Only the first string is checked for the pass; anything after it is ignored.
    if (cardsArray.front() == "pass") return Card::getPathCards();
    CardList out;
    out.reserve(cardsArray.size());
    for (const std::string& s : cardsArray) {
        Card* c = findCardFromString(s, cards);
        if (!c) {
            // With isContain, strings that match no card are skipped; without it, a single one
            // makes the whole result none.
            if (isContain) continue;
            return std::nullopt;
        }
        out.push_back(c);
    }
    // Reached when every string was skipped: the caller gets none rather than an empty list.
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<CardList> CardManager::findCardsFromStringArray(const std::vector<std::string>& cardsArray,
                                                              bool isContain) const {
    return findCardsFromStringArray(cardsArray, mAllCards, isContain);
}

std::optional<CardList> CardManager::findCardsFromString(std::string_view str, const CardList& cards) {
    if (str.empty()) return std::nullopt;
    if (str == "pass") return Card::getPathCards();
    std::vector<std::string> parts;
    // A doubled, leading or trailing space leaves an empty piece, which names no card and so makes
    // the whole text fail.
    for (std::string_view p : splitSpaces(str))
        parts.emplace_back(p);
    return findCardsFromStringArray(parts, cards, false);
}

std::optional<CardList> CardManager::findCardsFromString(std::string_view str) const {
    return findCardsFromString(str, mAllCards);
}

// Looks the strings up in the full deck, not in a hand. It stops at the first unknown string and
// returns false with the cards before it still in the list, so a caller that wants all or nothing
// clears the list itself.
bool CardManager::copyCardsFromStringArray(CardList& cards, const std::vector<std::string>& array,
                                           bool append) {
    if (!append) cards.clear();
    for (const std::string& s : array) {
        Card* c = findCardFromString(s, mAllCards);
        if (!c) return false;
        cards.push_back(c);
    }
    return true;
}

// Fills the playable lists for the current player's hand. Pointers from findGroup() point into
// these lists and do not outlast a rebuild.
void CardManager::makeDiscardableCardsLists() {
    Player* current = getPlayerManager()->getCurrentPlayer();
    if (!current) {
        mDiscardableCardsLists.clear();
        return;
    }
    mDiscardProc.makeDiscardableCardsLists(current->getCards(), mDiscardableCardsLists);
}

// True when each card of cards1 has its own partner in cards2. With isContain cards1 may be a part
// of the group; without it the sizes must be equal as well.
bool CardManager::isContainCards(const CardList& cards1, const CardGroup& cards2, bool isContain) {
    if (cards1.size() > cards2.size()) return false;
    if (!isContain && cards1.size() != cards2.size()) return false;
    // Each selected card must match a different card of the group: a selection is a set of cards.
    std::array<bool, CardGroup::MAX_CARDS> used{};
    for (const Card* a : cards1) {
        bool matched = false;
        for (size_t j = 0; j < cards2.size(); ++j) {
            // Compares suit and number only, so a Joker matches whatever it stands for in the
            // group.
            if (!used[j] && Card::equal(a, cards2[j])) {
                used[j] = true;
                matched = true;
                break;
            }
        }
        if (!matched) return false;
    }
    return true;
}

std::optional<CardList> CardManager::matchCardsFromDiscardableCardsLists(const CardList& cards,
                                                                         bool isContain) const {
    if (cards.empty()) return std::nullopt;
    // A pass is handed back as given, without a look at the lists.
    if (cards.front()->isPassCard()) return cards;
    if (const CardGroup* g = findGroup(cards, isContain)) return g->toList();
    return std::nullopt;
}

const CardGroup* CardManager::findGroup(const CardList& cards, bool isContain) const {
    if (cards.empty() || cards.front()->isPassCard()) return nullptr;
    // Slots run from 0 Jokers up to the number in this game, and the first match wins, so a match
    // in a lower slot is preferred over one in a higher slot.
    const size_t last = static_cast<size_t>(std::clamp(mJokerNum, 0, JOKER_NUM));
    for (size_t k = 0; k <= last; ++k) {
        for (const CardGroup& g : mDiscardableCardsLists.slot(k)) {
            if (isContainCards(cards, g, isContain)) return &g;
        }
    }
    return nullptr;
}

std::optional<CardList> CardManager::matchCardsFromSelectableCardsLists(const CardList& cards,
                                                                        bool isContain) const {
    auto found = matchCardsFromDiscardableCardsLists(cards, isContain);
    // When the selection starts with a Joker, the selected cards themselves are returned;
    // otherwise the result is the matching group, which with isContain can hold more cards than
    // were selected.
    if (found && !cards.empty() && cards.front()->isJoker()) return cards;
    return found;
}

std::string CardManager::printCards(const CardList& cards) {
    if (cards.empty()) return _("なし");
    std::string out;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i) out += ' ';
        out += cards[i]->print();
    }
    return out;
}

std::string CardManager::printBitTbls() const {
    // The 0 in the heading stands for the ten. Columns start at number 1 because bit 0 is not used
    // for a card.
    std::string out = "  1 2 3 4 5 6 7 8 9 0 J Q K";
    for (int32_t suit : Rule::i().getCardSuitOrders()) {
        const int32_t b = mDiscardedCardsBitTbls[static_cast<size_t>(suit)];
        out += "\n";
        out += Card::SUIT_UNI_CHARS[suit];
        for (int32_t n = 1; n <= 13; ++n)
            out += (b & (1 << n)) ? " 1" : " 0";
        std::string bin;
        // Collects the lowest bit first and reverses at the end: ace and three give bits 1 and 3,
        // value 10, printed as "1010". The unsigned copy makes sure the shift reaches zero.
        for (uint32_t v = static_cast<uint32_t>(b); v; v >>= 1)
            bin.push_back((v & 1u) ? '1' : '0');
        if (bin.empty()) bin.push_back('0');
        std::reverse(bin.begin(), bin.end());
        out.append(" (").append(bin).append(")");
    }
    return out;
}

std::string CardManager::print() const {
    // Appends rather than chains of "text" + string: GCC 12 at -O3 reports a false -Wrestrict inside
    // std::string for those.
    std::string out = _("ストックカード : ");
    out.append(_("\n")).append(printCards(mStockCards)).append("\n");
    out.append(_("捨て札 : ")).append("\n").append(printBitTbls()).append("\n");
    PlayerManager* pm = getPlayerManager();
    const Player* current = pm->getCurrentPlayer();
    const int32_t nPass = Rule::i().get(Rule::PASS_NUM);
    for (const auto& p : pm->getPlayers()) {
        std::string id = std::to_string(p->getId());
        if (id.size() < 2) id = "0" + id;
        out += TextFormat::format(
            _("i:{0} {1} {2} パス:{3}/{4} あがり:{5}"),
            {id, p->getName(), p->getRank().empty() ? "" : _(p->getRank()),
             std::to_string(p->getPassCounter()), std::to_string(nPass), p->isComplete() ? "true" : "false"});
        if (p.get() == current) out += " #";
        // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on "\n" + std::string.
        out += '\n';
        out += printCards(p->getCards());
        out += '\n';
    }
    return out;
}

std::string CardManager::printTe() const {
    std::string out = _("捨てれるカード\n");
    out += "Te: " + std::to_string(DiscardableCardsLists::SLOT_NUM) + "\n";
    for (size_t k = 0; k < DiscardableCardsLists::SLOT_NUM; ++k) {
        const auto& slot = mDiscardableCardsLists.slot(k);
        out += TextFormat::format("joker[{0}]: {1}\n", {std::to_string(k), std::to_string(slot.size())});
        if (slot.empty()) {
            out += _("なし");
        } else {
            for (size_t g = 0; g < slot.size(); ++g) {
                if (g) out += ", ";
                out += printCards(slot[g].toList());
            }
        }
        out += "\n";
    }
    out += "\n";
    return out;
}

// Cards are stored as card strings, so a Joker on the table keeps what it stands for, as in
// "J01(S09)". The hands and the playable lists are not part of this record.
nlohmann::json CardManager::save() const {
    return nlohmann::json{{"mStockCards", Card::getCardStringArray(mStockCards)},
                          {"mUsedCards", Card::getCardStringArray(mUsedCards)},
                          {"mTempJokerCards", Card::getCardStringArray(mTempJokerCards)},
                          {"mUsedJokerCards", Card::getCardStringArray(mUsedJokerCards)},
                          {"mJokerNum", mJokerNum},
                          {"mDiscardedCardsBitTbls", mDiscardedCardsBitTbls},
                          {"mTunnelLefts", mTunnelLefts},
                          {"mTunnelRights", mTunnelRights}};
}

bool CardManager::load(const nlohmann::json& obj) {
    // A missing key or a value of the wrong type throws a JSON exception out of load(), after the
    // members read before it have been replaced.
    auto strings = [&](const char* key) { return obj.at(key).get<std::vector<std::string>>(); };
    // Each list is restored whole or left empty: an unknown card string clears that list and
    // loading goes on.
    if (!copyCardsFromStringArray(mStockCards, strings("mStockCards"))) mStockCards.clear();
    if (!copyCardsFromStringArray(mUsedCards, strings("mUsedCards"))) mUsedCards.clear();
    if (!copyCardsFromStringArray(mUsedJokerCards, strings("mUsedJokerCards"))) mUsedJokerCards.clear();
    // Must run before the Jokers in mTempJokerCards get their behave cards below, because these
    // are the same deck objects and a later reset would wipe them.
    for (Card* j : mUsedJokerCards)
        j->reset();
    mJokerNum = std::clamp(obj.at("mJokerNum").get<int32_t>(), 0, JOKER_NUM);
    const auto temp = strings("mTempJokerCards");
    if (!copyCardsFromStringArray(mTempJokerCards, temp)) mTempJokerCards.clear();
    // The lookup drops the part in brackets, so it is read again from the strings. The indexes
    // line up because the list holds one card per string or is empty.
    for (size_t i = 0; i < mTempJokerCards.size(); ++i)
        behaveCardFromString(mTempJokerCards[i], temp[i]);
    mDiscardedCardsBitTbls = obj.at("mDiscardedCardsBitTbls").get<std::array<int32_t, 4>>();
    mTunnelLefts = obj.at("mTunnelLefts").get<std::array<int32_t, 4>>();
    mTunnelRights = obj.at("mTunnelRights").get<std::array<int32_t, 4>>();
    // The old lists belong to the state before loading; makeDiscardableCardsLists() has to run
    // again before groups can be looked up.
    mDiscardableCardsLists.clear();
    return true;
}

}  // namespace talvane
