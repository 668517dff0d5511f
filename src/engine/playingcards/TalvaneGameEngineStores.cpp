// The engine's store commands: the rules, settings and score records ("getR", "setR", "resetR", "listR" and
// the same for "S" and "Sc"), and the saved game ("save", "load").
#include <nlohmann/json.hpp>

#include "common/gettext/GetText.hpp"
#include "playingcards/CardManager.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/PlayerManager.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/ParamReader.hpp"
#include "playingcards/json/recvData/RecvDataGetRule.hpp"
#include "playingcards/json/recvData/RecvDataGetScore.hpp"
#include "playingcards/json/recvData/RecvDataGetSetting.hpp"
#include "playingcards/json/recvData/RecvDataLoad.hpp"
#include "playingcards/proc/SavedGameCheck.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"
#include "playingcards/strong/StrongAI.hpp"
#include "storage/SharedObject.hpp"

namespace talvane {

namespace {

// Shared body of "getR", "getS", "getSc": the value as the store reads it, and its line.
template <typename Reply, typename Store>
bool getDicValue(JsonCmd& cmd, Store& store, const char* linePrefix) {
    if (cmd.params.size() != 1) return false;
    const std::string key = ParamReader::asText(cmd.params[0]);
    auto reply = std::make_shared<Reply>();
    reply->value = store.get(key);
    cmd.messages.push_back(linePrefix + store.print(key));
    cmd.recvData = reply;
    return true;
}

}  // namespace

bool TalvaneGameEngine::cmdSave(JsonCmd&) {
    nlohmann::json record{{"mState", mState},
                          {"mSeed", mSeed},
                          {"mGameCompleteNum", mGameCompleteNum},
                          {"mCardManager", mCardManager->save()},
                          {"mPlayerManager", mPlayerManager->save()},
                          {"Card", nlohmann::json::object()}};
    auto store = SharedObject::getLocal(SAVE_STORE);
    store->data()[SAVE_FIELD] = std::move(record);
    if (!store->flush()) {
        sendCmd("save:NG,store not written");
        return false;
    }
    return true;
}

bool TalvaneGameEngine::cmdLoad(JsonCmd& cmd) {
    auto store = SharedObject::getLocal(SAVE_STORE);
    const nlohmann::json& data = store->data();
    auto it = data.find(SAVE_FIELD);
    std::optional<std::string> problem;
    if (it == data.end())
        problem = "no saved game";
    else
        problem = SavedGameCheck::check(*it);
    if (problem) {
        // A saved game that is there but cannot be continued is copied aside before a new game's save can
        // replace it.
        if (it != data.end()) {
            store->keepAside("a saved game that cannot be continued: " + *problem);
            sendCmd("load:NG," + *problem + "; the saved game is kept aside, not continued");
        } else {
            sendCmd("load:NG," + *problem);
        }
        cmdInit(cmd);
        return false;
    }
    const nlohmann::json& rec = *it;
    mTurnPrompts.clear();
    mStrongAI->forgetGame();
    const std::string state = rec["mState"].get<std::string>();
    for (const char* known : {STATE_WAIT_INIT, STATE_WAIT_NEW, STATE_WAIT_DISCARD7, STATE_WAIT_START,
                              STATE_WAIT_DISCARD, STATE_WAIT_DISCARD_JOKER_BEHAVE,
                              STATE_WAIT_DISCARD_JOKER_RECIVE_ASK, STATE_GAME_COMPLETE, STATE_END}) {
        if (state == known) mState = known;
    }
    mSeed = rec["mSeed"].get<int32_t>();
    mGameCompleteNum = rec["mGameCompleteNum"].get<int32_t>();
    // Joker behave cards come only from the record.
    for (size_t i = 0; i < mCardManager->getAllCards().size(); ++i)
        mCardManager->cardAt(i)->reset();
    mPlayerManager->load(rec["mPlayerManager"]);
    mCardManager->load(rec["mCardManager"]);
    if (mState == STATE_WAIT_DISCARD) beginLoop();
    if (mPlayerManager->getPlayersNum() == 0) return false;

    auto reply = std::make_shared<RecvDataLoad>();
    reply->gameCompleteNum = mGameCompleteNum;
    reply->seed = mSeed;
    reply->jokerNum = mCardManager->getJokerNum();
    reply->players = mPlayerManager->getJsonPlayersInf(nullptr);
    const Player* cur = mPlayerManager->getCurrentPlayer();
    reply->turnId = cur ? cur->getId() : -1;
    const auto& bits = mCardManager->getDiscardedCardsBitTbls();
    reply->discardedCardsBitTbls.assign(bits.begin(), bits.end());
    const auto& tl = mCardManager->getTunnelLefts();
    const auto& tr = mCardManager->getTunnelRights();
    reply->tunnelLefts.assign(tl.begin(), tl.end());
    reply->tunnelRights.assign(tr.begin(), tr.end());
    for (const Card* c : mCardManager->getUsedJokerCards())
        reply->discardedJokerCards.push_back(c->print());
    for (const Card* c : mCardManager->getTempJokerCards())
        reply->discardedJokerCards.push_back(c->print());
    for (const Card* c : mPlayerManager->getAskJokerCards())
        reply->discardedJokerCards.push_back(c->print());
    reply->askJokerPlayerIds = mPlayerManager->getAskJokerPlayerIds();
    reply->askJokerCards = Card::getCardStringArray(mPlayerManager->getAskJokerCards());
    reply->nextPlayerRankIds = mPlayerManager->getNextPlayersRankIds();
    const Score& sc = Score::i();
    reply->totalScore = sc.get(Score::TOTAL_SCORE);
    reply->isTotalScoreUpdating = sc.get(Score::IS_TOTAL_SCORE_UPDATING) != 0;
    reply->currentFirstRenzokuNum = static_cast<int32_t>(sc.get(Score::CURRENT_FIRST_RENZOKU_NUM));
    cmd.recvData = reply;
    return true;
}

bool TalvaneGameEngine::cmdGetRule(JsonCmd& cmd) {
    return getDicValue<RecvDataGetRule>(cmd, Rule::i(), "Get Rule: ");
}

bool TalvaneGameEngine::setDicValue(JsonCmd& cmd, DicStore& store, const std::string& refusedLine,
                                    const std::string& doneLine) {
    if (cmd.params.size() != 2) {
        sendCmd(_("パラメータ異常"));
        return false;
    }
    const std::string key = ParamReader::asText(cmd.params[0]);
    switch (store.setParam(key, cmd.params[1])) {
        case DicStore::SetResult::NOT_WHOLE_NUMBER:
            sendCmd(_("設定失敗。値が整数ではありません:") + key);
            return false;
        case DicStore::SetResult::OUT_OF_RANGE:
            sendCmd(_("設定失敗。値が範囲外です:") + key);
            return false;
        case DicStore::SetResult::UNKNOWN_KEY:
        case DicStore::SetResult::UNCHANGED:
            sendCmd(refusedLine + key);
            return false;
        case DicStore::SetResult::STORED_NOT_SAVED:
            sendCmd(doneLine + store.print(key));
            sendCmd(_("ただし保存できませんでした:") + key);
            return true;
        case DicStore::SetResult::STORED:
            break;
    }
    sendCmd(doneLine + store.print(key));
    return true;
}

bool TalvaneGameEngine::cmdSetRule(JsonCmd& cmd) {
    if (!setDicValue(cmd, Rule::i(), _("設定失敗。ルールがありません:"), _("ルール設定成功！\n")))
        return false;
    if (mState == STATE_WAIT_DISCARD) mCardManager->makeDiscardableCardsLists();
    return true;
}

bool TalvaneGameEngine::cmdResetRule(JsonCmd&) {
    Rule::i().resetRule();
    // As for "setR": the tunnel rule may have changed under the current seat's lists.
    if (mState == STATE_WAIT_DISCARD) mCardManager->makeDiscardableCardsLists();
    return true;
}

bool TalvaneGameEngine::cmdListRule(JsonCmd&) {
    sendCmd(Rule::i().printList());
    return true;
}

bool TalvaneGameEngine::cmdGetSetting(JsonCmd& cmd) {
    return getDicValue<RecvDataGetSetting>(cmd, Setting::i(), "Get Setting: ");
}

bool TalvaneGameEngine::cmdSetSetting(JsonCmd& cmd) {
    return setDicValue(cmd, Setting::i(), _("設定失敗。Keyがありません:"), _("設定成功！\n"));
}

bool TalvaneGameEngine::cmdResetSetting(JsonCmd&) {
    return Setting::i().resetSetting();
}

bool TalvaneGameEngine::cmdListSetting(JsonCmd&) {
    sendCmd(Setting::i().printList());
    return true;
}

bool TalvaneGameEngine::cmdGetScore(JsonCmd& cmd) {
    return getDicValue<RecvDataGetScore>(cmd, Score::i(), "Get Score: ");
}

bool TalvaneGameEngine::cmdSetScore(JsonCmd& cmd) {
    return setDicValue(cmd, Score::i(), _("設定失敗。Keyがありません:"), _("設定成功！\n"));
}

bool TalvaneGameEngine::cmdResetScore(JsonCmd&) {
    return Score::i().resetScore();
}

bool TalvaneGameEngine::cmdListScore(JsonCmd&) {
    sendCmd(Score::i().printList());
    return true;
}

}  // namespace talvane
