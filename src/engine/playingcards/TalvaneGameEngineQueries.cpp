// The engine's query commands ("cE", "cS", "gUr", "cP", "gSc", "gNPR", "gpi", "sDs", "gcso", "hint") and its
// table texts ("print", "te", "rte"). Queries read the table and change nothing but the reply.
#include "common/gettext/GetText.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/ParamReader.hpp"
#include "playingcards/json/recvData/RecvDataCanExecute.hpp"
#include "playingcards/json/recvData/RecvDataCanPass.hpp"
#include "playingcards/json/recvData/RecvDataCanSelect.hpp"
#include "playingcards/json/recvData/RecvDataGetCardSuitOrders.hpp"
#include "playingcards/json/recvData/RecvDataGetNextPlayerRank.hpp"
#include "playingcards/json/recvData/RecvDataGetPlayersInfo.hpp"
#include "playingcards/json/recvData/RecvDataGetSelectableCards.hpp"
#include "playingcards/json/recvData/RecvDataHint.hpp"
#include "playingcards/json/recvData/RecvDataSortSelectedCardsBySuit.hpp"
#include "playingcards/json/recvData/RecvDataUnplayableReason.hpp"
#include "playingcards/proc/UnplayableReason.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/strong/StrongAI.hpp"

namespace talvane {

std::string TalvaneGameEngine::selectionText(const JsonCmd& cmd) {
    std::string text;
    if (cmd.params.size() == 2) text = ParamReader::asText(cmd.params[1]);
    if (!cmd.params.empty()) {
        if (!text.empty()) text += ' ';
        text += ParamReader::asText(cmd.params[0]);
    }
    return text;
}

bool TalvaneGameEngine::cmdCanExecute(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD, false)) return false;
    if (cmd.params.size() != 1) return false;
    const std::string text = ParamReader::asText(cmd.params[0]);
    Player* cur = mPlayerManager->getCurrentPlayer();
    if (text.empty() || !cur) return false;
    auto cards = CardManager::findCardsFromString(text, cur->getCards());
    if (!cards) return false;
    auto reply = std::make_shared<RecvDataCanExecute>();
    if (isPassList(*cards)) {
        reply->canExecute = true;
    } else {
        CardManager::sortCards(*cards, true, false);
        reply->canExecute = mCardManager->matchCardsFromDiscardableCardsLists(*cards, false).has_value();
    }
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdCanSelect(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD, false)) return false;
    if (cmd.params.empty()) return false;
    Player* cur = mPlayerManager->getCurrentPlayer();
    if (!cur) return false;
    auto cards = CardManager::findCardsFromString(selectionText(cmd), cur->getCards());
    if (!cards) return false;
    auto reply = std::make_shared<RecvDataCanSelect>();
    reply->canSelect = mCardManager->matchCardsFromDiscardableCardsLists(*cards, true).has_value();
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdGetUnplayableReason(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD)) return false;
    if (cmd.params.size() != 1) {
        sendCmd("gUr:NG,one card expected, got " + std::to_string(cmd.params.size()));
        return false;
    }
    const std::string text = ParamReader::asText(cmd.params[0]);
    Player* cur = mPlayerManager->getCurrentPlayer();
    Card* card = cur ? CardManager::findCardFromString(text, cur->getCards()) : nullptr;
    if (!card) {
        const bool isCard = CardManager::findCardFromString(text, mCardManager->getAllCards()) != nullptr;
        sendCmd((isCard ? "gUr:NG,not in the hand: " : "gUr:NG,not a card: ") + text);
        return false;
    }
    const UnplayableReason why = UnplayableReason::of(*mCardManager, *card, Rule::i().get(Rule::TUNNEL_TYPE));
    auto reply = std::make_shared<RecvDataUnplayableReason>();
    reply->cardStr = card->print();
    reply->reason = why.text();
    reply->kind = UnplayableReason::kindName(why.kind());
    reply->cards = why.cards();
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdCanPass(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD, false)) return false;
    auto reply = std::make_shared<RecvDataCanPass>();
    reply->canPass = true;
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdGetSelectableCards(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD)) return false;
    if (cmd.params.empty()) return false;
    Player* cur = mPlayerManager->getCurrentPlayer();
    if (!cur) return false;
    auto cards = CardManager::findCardsFromString(selectionText(cmd), cur->getCards());
    if (!cards) return false;
    auto group = mCardManager->matchCardsFromSelectableCardsLists(*cards, true);
    if (!group) return false;
    auto reply = std::make_shared<RecvDataGetSelectableCards>();
    reply->cards = Card::getCardStringArray(*group);
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdGetNextPlayerRank(JsonCmd& cmd) {
    if (cmd.params.size() != 2) return false;
    const int32_t id = ParamReader::asInteger(cmd.params[0]);
    if (id < 0) return false;
    auto reply = std::make_shared<RecvDataGetNextPlayerRank>();
    reply->rank = mPlayerManager->getNextPlayerRank(mPlayerManager->getPlayerById(id),
                                                    ParamReader::asBool(cmd.params[1]));
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdGetPlayersInfo(JsonCmd& cmd) {
    auto reply = std::make_shared<RecvDataGetPlayersInfo>();
    reply->players = mPlayerManager->getJsonPlayersInf(cmd.params);
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdSortSelectedCards(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD)) return false;
    if (cmd.params.size() != 1) return false;
    const std::string text = ParamReader::asText(cmd.params[0]);
    Player* cur = mPlayerManager->getCurrentPlayer();
    if (text.empty() || !cur) return false;
    auto cards = CardManager::findCardsFromString(text, cur->getCards());
    if (!cards) return false;
    if (!isPassList(*cards)) CardManager::sortCards(*cards, true, false);
    auto reply = std::make_shared<RecvDataSortSelectedCardsBySuit>();
    reply->cards = Card::getCardStringArray(*cards);
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdGetCardSuitOrders(JsonCmd& cmd) {
    auto reply = std::make_shared<RecvDataGetCardSuitOrders>();
    std::string letters;
    for (int32_t s : Rule::i().getCardSuitOrders()) {
        reply->suits.push_back(s);
        letters += Card::SUIT_CHARS[static_cast<size_t>(s)];
    }
    sendCmd("Get Card Suit Order: " + letters);
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdHint(JsonCmd& cmd) {
    if (!checkValidCmd(STATE_WAIT_DISCARD, false)) return false;
    Player* cur = mPlayerManager->getCurrentPlayer();
    if (!cur || !cur->isHuman() || cur->isComplete()) {
        sendCmd("hint:NG,not the human's turn");
        return false;
    }
    auto group = mStrongAI->choosePlay(*cur, false);
    if (!group) {
        sendCmd("hint:NG,no play found");
        return false;
    }
    auto reply = std::make_shared<RecvDataHint>();
    reply->playerId = cur->getId();
    reply->isPass = isPassList(*group);
    reply->cards = Card::getCardStringArray(*group);
    for (const Card* c : *group)
        reply->handCards.push_back(c->isPassCard() ? c->print()
                                                   : Card::getCardString(c->getNumber(), c->getSuit()));
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdPrint(JsonCmd&) {
    sendCmd(_("場札の情報\n") + mCardManager->print());
    return true;
}

std::string TalvaneGameEngine::teText() const {
    const Player* cur = mPlayerManager->getCurrentPlayer();
    if (!cur) return mCardManager->printTe();
    return cur->getName() + ": " + _("持っているカード\n") + CardManager::printCards(cur->getCards()) + "\n" +
           mCardManager->printTe();
}

bool TalvaneGameEngine::cmdPrintTe(JsonCmd&) {
    if (!checkValidCmd(STATE_WAIT_DISCARD)) return false;
    sendCmd(teText());
    return true;
}

bool TalvaneGameEngine::cmdPrintRecreateTe(JsonCmd&) {
    if (!checkValidCmd(STATE_WAIT_DISCARD)) return false;
    mCardManager->makeDiscardableCardsLists();
    sendCmd(teText());
    return true;
}

}  // namespace talvane
