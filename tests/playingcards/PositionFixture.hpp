// Engine fixture that lays out a chosen position: cards on the table and the current seat's hand,
// with every other card dealt to the other seats.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"

namespace talvane::test {

class PositionTest : public EngineTest {
  protected:
    CardManager* cm() { return mEngine->getCardManager(); }
    PlayerManager* pm() { return mEngine->getPlayerManager(); }
    Player* seat(int32_t id) { return pm()->getPlayerById(id); }

    Card* card(const std::string& s) { return CardManager::findCardFromString(s, cm()->getAllCards()); }

    // Starts a game from seed 1 with the human to play, then replaces the position: table cards, its hand, the rest
    // shared out to the other seats. Rebuilds the current seat's lists.
    void arrange(const std::vector<std::string>& table, const std::vector<std::string>& hand, int32_t tType = 0) {
        Rule::i().set(Rule::JOKER_NUM, 2);
        Rule::i().set(Rule::TUNNEL_TYPE, tType);
        Rule::i().set(Rule::START, Rule::START_MINE);
        startGame(1);
        for (const auto& p : pm()->getPlayers()) p->getCards().clear();
        cm()->getDiscardedCardsBitTbls() = {0, 0, 0, 0};
        cm()->getTempJokerCards().clear();
        cm()->getUsedJokerCards().clear();
        for (const auto& s : table) {
            Card* c = card(s);
            cm()->getDiscardedCardsBitTbls()[static_cast<size_t>(c->getSuit())] |= 1 << c->getNumber();
        }
        Player* cur = pm()->getCurrentPlayer();
        for (const auto& s : hand) cur->getCards().push_back(card(s));
        CardManager::sortCards(cur->getCards());
        size_t other = 0;
        for (int32_t i = 0; i < 52 + cm()->getJokerNum(); ++i) {
            Card* c = cm()->cardAt(static_cast<size_t>(i));
            if (!c->isJoker() && (cm()->getDiscardedCardsBitTbls()[static_cast<size_t>(c->getSuit())] &
                                  (1 << c->getNumber())))
                continue;
            if (CardManager::findCard(c->getNumber(), c->getSuit(), cur->getCards())) continue;
            if (c->isJoker()) {
                cm()->getUsedJokerCards().push_back(c);
                continue;
            }
            Player* p = nullptr;
            do {
                p = pm()->getPlayers()[other++ % pm()->getPlayers().size()].get();
            } while (p == cur);
            p->getCards().push_back(c);
        }
        // Tunnels as the table implies them, made earlier.
        cm()->getTunnelLefts() = {0, 0, 0, 0};
        cm()->getTunnelRights() = {0, 0, 0, 0};
        for (size_t su = 0; su < 4; ++su) {
            const int32_t b = cm()->getDiscardedCardsBitTbls()[su];
            if (tType == 0) continue;
            if ((b & CardManager::TUNNEL_LEFT_MASK_BIT) == CardManager::TUNNEL_LEFT_MASK_BIT)
                cm()->getTunnelLefts()[su] = 2;
            else if ((b & CardManager::TUNNEL_RIGHT_MASK_BIT) == CardManager::TUNNEL_RIGHT_MASK_BIT)
                cm()->getTunnelRights()[su] = 2;
        }
        cm()->makeDiscardableCardsLists();
    }

    // Slot k's groups, each as its card strings joined by spaces; empty for a slot that is nothing.
    std::vector<std::string> slot(size_t k) {
        std::vector<std::string> out;
        for (const auto& g : cm()->getDiscardableCardsLists().slot(k)) out.push_back(CardManager::printCards(g.toList()));
        return out;
    }
};

}  // namespace talvane::test
