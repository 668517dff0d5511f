// TurnLoop: the game's command sequence, the turn branches, pacing, auto pass, game skip and demo restarts.
#include "game/TurnLoop.hpp"

#include <algorithm>
#include <map>

#include "common/Common.hpp"
#include "common/ScopedMute.hpp"
#include "game/HumanSelection.hpp"
#include "game/ReplyGameInfo.hpp"
#include "game/TableEngine.hpp"
#include "game/TableHost.hpp"
#include "game/view/CardString.hpp"
#include "game/view/CardView.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AgariAnimation.hpp"
#include "game/view/animation/AgariGSkipAnimation.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/Discard7Animation.hpp"
#include "game/view/animation/DiscardAnimation.hpp"
#include "game/view/animation/DiscardJokerBehaveAnimation.hpp"
#include "game/view/animation/DiscardJokerRecieveAskAnimation.hpp"
#include "game/view/animation/GameCompleteAnimation.hpp"
#include "game/view/animation/GameSkipAnimation.hpp"
#include "game/view/animation/KinshiAgariAnimation.hpp"
#include "game/view/animation/StartAnimation.hpp"
#include "game/view/button/DiscardJokerRecieveAskButtonManager.hpp"
#include "game/view/button/GameSkipButtonManager.hpp"
#include "game/view/infoView/PlayerInfoView.hpp"
#include "platform/tween/Tween.hpp"
#include "playingcards/Const/TalvaneCMD.hpp"
#include "playingcards/Player.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"
#include "playingcards/json/recvData/RecvDataNewGame.hpp"
#include "playingcards/json/recvData/RecvDataStart.hpp"
#include "playingcards/json/recvData/sub/RecvDataSubGameInfo.hpp"
#include "playingcards/setting/Rule.hpp"

namespace talvane {

namespace {

using E = TalvaneGameEngine;

// Runs one game as a chain of engine commands and animations: a command's reply goes to the
// animation manager with a list, and the callback given with that list takes the next step.
// beginLoop branches on the engine state, the turn replies pass through endLoop, and endLoop leads
// back to beginLoop. Waits and animations lie between a reply and its follow-up, so the steps read
// the scene's engine state again instead of relying on what it was when they were queued. Two
// timers stand beside the chain, one for the game skip and one for the demo's next game.
bool isTurnState(const std::string& state) {
    return Common::checkValidState(state, E::STATE_WAIT_DISCARD, E::STATE_WAIT_DISCARD_JOKER_BEHAVE,
                                   E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK);
}

}  // namespace

// The destructor calls this too, because both timers' callbacks capture this loop.
void TurnLoop::cancelTimers() {
    cancelGameSkip();
    cancelDemoNextGame();
}

void TurnLoop::cancelGameSkip() {
    // The timer is null until a first skip has been armed, and the object is kept after the reset.
    if (mGameSkipTimer) mGameSkipTimer->reset();
}

void TurnLoop::cancelDemoNextGame() {
    if (mDemoTimer) mDemoTimer->reset();
}

// ---- a game's start -------------------------------------------------------------------------------------

void TurnLoop::onNewGameReply(const JsonCmd& reply) {
    auto data = RecvDataNewGame::get(reply.recvData);
    if (!reply.succeeded() || !data) return;
    mLog.clear();
    mToldTunnels.fill(false);
    mLoggedPlaces.clear();
    mHost.getPlayerViewManager()->createPlayers(data->players);
    updateJokerMarks();
    mHost.onTurnLogged("");
    mHost.getCardViewManager()->layoutCards(data->jokerNum);
    if (mEngine.state() == E::STATE_WAIT_DISCARD7) {
        mHost.getPlayerViewManager()->deal(data->players, [this]() { sendDiscard7(); });
    }
}

void TurnLoop::sendDiscard7() {
    if (mEngine.state() != E::STATE_WAIT_DISCARD7) return;
    auto r = mEngine.send(TalvaneCMD::RECV_DISCARD7);
    if (!r.succeeded() || mEngine.state() == E::STATE_END) return;
    auto* m = mHost.getAnimationManager();
    m->execute({m->mDiscard7Animation.get()}, r, [this](const JsonCmd&) {
        if (mEngine.state() == E::STATE_END) return;
        onStartReply(mEngine.send(TalvaneCMD::RECV_START));
    });
}

void TurnLoop::onStartReply(const JsonCmd& reply) {
    if (mEngine.state() == E::STATE_END) return;
    if (auto start = RecvDataStart::get(reply.recvData)) {
        record(TurnLog::entry(TurnLog::Kind::Start, start->startPlayerId), false);
        auto* m = mHost.getAnimationManager();
        m->execute({m->mStartAnimation.get()}, reply, [this](const JsonCmd& r) { beginLoop(&r); });
    } else {
        beginLoop(&reply);
    }
}

// ---- the turn loop --------------------------------------------------------------------------------------

void TurnLoop::beginLoop(const JsonCmd* reply) {
    const std::string& state = mEngine.state();
    if (state == E::STATE_WAIT_DISCARD) {
        mAutoPassed = false;
        if (reply) {
            if (auto info = ReplyGameInfo::of(*reply)) {
                if (info->nextPlayerId != -1) mHost.getPlayerViewManager()->setTurn(info->nextPlayerId);
            } else if (auto start = RecvDataStart::get(reply->recvData)) {
                if (start->startPlayerId != -1) mHost.getPlayerViewManager()->setTurn(start->startPlayerId);
            }
        }
        auto cur = mHost.currentPlayer();
        if (!cur) return;
        if (cur->mType == Player::TYPE_HUMAN && mHost.isDemo()) {
            // The demo plays the human's seat like a computer seat; no buttons flash up for it.
            inputDiscard("auto");
        } else if (cur->mType == Player::TYPE_HUMAN) {
            // The hint's advice is thought out meanwhile, so H answers at once.
            mEngine.thinkAhead();
            mHost.enableInput();
            if (doAutoPass()) mHost.getUITimeline()->completeForce();
        } else {
            inputDiscard("auto");
        }
    } else if (state == E::STATE_WAIT_DISCARD_JOKER_BEHAVE) {
        onDiscardJokerBehaveReply(mEngine.send(TalvaneCMD::RECV_DISCARD_JOKER_BEHAVE));
    } else if (state == E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) {
        auto data = reply ? RecvDataDiscardJokerBehave::get(reply->recvData) : nullptr;
        if (data) askJokerRecieve(data->playerId, data->jokerCardStr);
    }
}

void TurnLoop::askJokerRecieve(int playerId, const std::string& jokerCardStr) {
    if (mEngine.state() != E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) return;
    auto player = mHost.getPlayerViewManager()->getPlayerById(playerId);
    const bool human = player && player->mType == Player::TYPE_HUMAN;
    const bool asking = mEngine.rule(Rule::JOKER_RECEIVE_TYPE) == Rule::JOKER_RECIEVE_TYPE_ASK;
    if (human && !mHost.isDemo() && asking) {
        mHost.getDiscardJokerRecieveAskButtonManager()->setPlayerIdAndJokerCardStr(playerId, jokerCardStr);
        mHost.enableInput();
    } else if (player && !human && asking) {
        answerJokerRecieveAsk(playerId, jokerCardStr, "auto");
    } else {
        inputDiscardJokerRecieveAsk(playerId, jokerCardStr, false);
    }
}

void TurnLoop::armDemoNextGame() {
    if (!mHost.isDemo()) return;
    mDemoTimer = std::make_unique<Timer>(mClock, DEMO_NEXT_GAME_DELAY, [this]() { mHost.onNextGame(); });
    mDemoTimer->start();
}

void TurnLoop::endLoop(const JsonCmd& reply) {
    const std::string& state = mEngine.state();
    if (!isTurnState(state) && state != E::STATE_GAME_COMPLETE) return;
    recordGameInfo(ReplyGameInfo::of(reply));
    if (state == E::STATE_GAME_COMPLETE) {
        // The game ended by play: the skip offer has nothing left to skip and must not stand behind the
        // result.
        mHost.getGameSkipButtonManager()->hide();
        // Armed again when the result shows; this keeps the demo going if it never does.
        armDemoNextGame();
    }
    auto* m = mHost.getAnimationManager();
    m->execute({m->mKinshiAgariAnimation.get(), m->mAgariAnimation.get(), m->mGameSkipAnimation.get(),
                m->mGameCompleteAnimation.get()},
               reply, [this](const JsonCmd& r) { beginLoop(&r); });
}

void TurnLoop::inputDiscard(const std::string& cardsText) {
    if (mEngine.state() != E::STATE_WAIT_DISCARD) return;
    std::string text = cardsText;
    if (text == "auto pass") {
        text = "pass";
        mAutoPassed = true;
    }
    auto cur = mHost.currentPlayer();
    if (!cur) return;
    if (text == "auto" && cur->mType != Player::TYPE_HUMAN && mEngine.thinkAhead()) {
        // A strong seat thinks on a worker; the table keeps drawing and asks again next frame.
        awaitThought();
        return;
    }
    auto params = nlohmann::json::array({cur->mId});
    if (!text.empty()) params.push_back(text);
    showDiscard(mEngine.send(TalvaneCMD::RECV_DISCARD, params), cur->mType == Player::TYPE_HUMAN);
}

void TurnLoop::awaitThought() {
    if (mEngine.isThinking()) {
        auto& main = *mHost.getMainTimeline();
        main.reInit();
        main.append(Tween::wait(THINKING_POLL));
        main.appendCall([this]() { awaitThought(); });
        main.startT();
        return;
    }
    auto cur = mHost.currentPlayer();
    if (!cur || mEngine.state() != E::STATE_WAIT_DISCARD) return;
    std::optional<JsonCmd> chosen = mEngine.thought();
    // A moment that passed meanwhile (the table was reset) is played by the engine's own chooser.
    showDiscard(chosen ? mEngine.send(std::move(*chosen))
                       : mEngine.send(TalvaneCMD::RECV_DISCARD, nlohmann::json::array({cur->mId, "auto"})),
                false);
}

void TurnLoop::showDiscard(const JsonCmd& r, bool byHuman) {
    if (!r.succeeded()) return;

    double t = CPU_PROC_TIME;
    auto data = RecvDataDiscard::get(r.recvData);
    if (data && !data->discardCards.empty() && data->discardCards.front() == "pass") t *= 0.2;
    if (mAutoPassed) t *= 0.5;
    auto& main = *mHost.getMainTimeline();
    main.reInit();
    main.append(Tween::wait(t));
    main.appendCall([this, r]() { onDiscardReply(r); });
    main.startT();

    if (byHuman) {
        mHost.disableInput();
        if (!mAutoPassed && !mHost.isDemo()) main.completeForce();
    }
}

void TurnLoop::onDiscardReply(const JsonCmd& reply) {
    if (mEngine.state() == E::STATE_END || !reply.succeeded()) return;
    recordPlay(reply);
    auto* m = mHost.getAnimationManager();
    m->execute({m->mDiscardAnimation.get()}, reply, [this](const JsonCmd& r) { endLoop(r); });
    // Input is disabled by now, so the cards are not animated back: they are leaving the hand anyway.
    mSelection.clear(false);
}

void TurnLoop::onDiscardJokerBehaveReply(const JsonCmd& reply) {
    if (mEngine.state() == E::STATE_END || !reply.succeeded()) return;
    if (auto data = RecvDataDiscardJokerBehave::get(reply.recvData)) {
        auto owner = mHost.currentPlayer();
        record(TurnLog::entry(TurnLog::Kind::JokerExchange, data->playerId, owner ? owner->mId : -1,
                              {data->jokerBehaveCardStr}),
               true);
    }
    auto* m = mHost.getAnimationManager();
    m->execute({m->mDiscardJokerBehaveAnimation.get()}, reply, [this](const JsonCmd& r) { endLoop(r); });
}

void TurnLoop::inputDiscardJokerRecieveAsk(int playerId, const std::string& jokerCardStr, bool isRecieve) {
    answerJokerRecieveAsk(playerId, jokerCardStr, isRecieve ? "true" : "false");
}

void TurnLoop::answerJokerRecieveAsk(int playerId, const std::string& jokerCardStr,
                                     const std::string& answer) {
    if (mEngine.state() != E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) return;
    auto player = mHost.getPlayerViewManager()->getPlayerById(playerId);
    if (player && player->mType == Player::TYPE_HUMAN) mHost.disableInput();
    onDiscardJokerRecieveAskReply(
        mEngine.send(TalvaneCMD::RECV_DISCARD_JOKER_RECIVE_ASK,
                     nlohmann::json::array({std::to_string(playerId), jokerCardStr, answer})));
}

void TurnLoop::onDiscardJokerRecieveAskReply(const JsonCmd& reply) {
    if (mEngine.state() == E::STATE_END || !reply.succeeded()) return;
    if (auto data = RecvDataDiscardJokerReciveAsk::get(reply.recvData)) {
        // Under the rule that nobody takes a Joker back, its flight home tells enough: logged only.
        const int rule = TableEngine::peek(TableEngine::Store::Rule, Rule::JOKER_RECEIVE_TYPE);
        record(TurnLog::entry(data->isRecieved ? TurnLog::Kind::JokerTaken : TurnLog::Kind::JokerOut,
                              data->playerId, -1, {}, rule),
               data->isRecieved || rule != Rule::JOKER_RECIEVE_TYPE_NO);
    }
    auto* m = mHost.getAnimationManager();
    m->execute({m->mDiscardJokerRecieveAskAnimation.get()}, reply, [this](const JsonCmd& r) { endLoop(r); });
}

// ---- auto pass, game skip -------------------------------------------------------------------------------

bool TurnLoop::doAutoPass() {
    if (!mHost.autoPass() || mEngine.state() != E::STATE_WAIT_DISCARD) return false;
    auto cur = mHost.currentPlayer();
    if (!cur || cur->mType != Player::TYPE_HUMAN || cur->getCards().empty()) return false;
    const auto& cards = cur->getCards();
    if (!std::all_of(cards.begin(), cards.end(), [](const auto& c) { return c->isGray(); })) return false;
    inputDiscard("auto pass");
    return true;
}

void TurnLoop::doGameSkip() {
    GameSkipButtonManager* skip = mHost.getGameSkipButtonManager();
    if (!mHumanPlayerComplete || !skip) return;
    if (mHost.gameSkip()) {
        doGameSkipExecute();
    } else {
        skip->show();
    }
}

void TurnLoop::doGameSkipExecute() {
    if (!mHumanPlayerComplete || !isTurnState(mEngine.state())) return;
    mHost.getGameSkipButtonManager()->showPopup();
    mGameSkipTimer = std::make_unique<Timer>(mClock, GAME_SKIP_DELAY, [this]() { doGameSkipSend(); });
    mGameSkipTimer->start();
}

void TurnLoop::doGameSkipSend() {
    if (!isTurnState(mEngine.state())) {
        mHost.getGameSkipButtonManager()->hide();
        return;
    }
    auto r = mEngine.send(TalvaneCMD::RECV_GAME_SKIP);
    mHost.getGameSkipButtonManager()->hide();
    if (!r.succeeded()) return;
    {
        ScopedMute mute;
        mHost.getMainTimeline()->completeForce();
        mHost.getAnimationManager()->completeForce();
        mHost.getUITimeline()->completeForce();
    }
    JsonCmd wrapped;
    wrapped.cmd = TalvaneCMD::RECV_GAME_SKIP;
    wrapped.result = true;
    wrapped.engineState = mEngine.state();
    wrapped.recvData = r.recvData;
    recordGameInfo(ReplyGameInfo::of(wrapped));
    if (mEngine.state() == E::STATE_GAME_COMPLETE) armDemoNextGame();
    auto* m = mHost.getAnimationManager();
    m->execute({m->mAgariGSkipAnimation.get(), m->mGameCompleteAnimation.get()}, wrapped,
               [this](const JsonCmd& rep) { beginLoop(&rep); });
}

// ---- the log ------------------------------------------------------------------------------------------

std::string TurnLoop::seatName(int playerId) const {
    auto* seats = mHost.getPlayerViewManager();
    auto player = seats ? seats->getPlayerById(playerId) : nullptr;
    return player ? player->mName : std::to_string(playerId);
}

std::string TurnLoop::lineOf(TurnLog::Kind kind, int playerId) const {
    const auto& all = mLog.entries();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->kind == kind && (playerId < 0 || it->seat == playerId))
            return TurnLog::text(*it, [this](int id) { return seatName(id); });
    }
    return "";
}

void TurnLoop::record(TurnLog::Entry entry, bool caption) {
    const std::string line =
        caption ? TurnLog::text(entry, [this](int id) { return seatName(id); }) : std::string{};
    mLog.add(std::move(entry));
    updateJokerMarks();
    mHost.onTurnLogged(line);
}

void TurnLoop::updateJokerMarks() {
    auto* seats = mHost.getPlayerViewManager();
    if (!seats) return;
    // What every seat has seen: Jokers taken back from the table, less those played again since.
    std::map<int, int> held;
    for (const auto& e : mLog.entries()) {
        if (e.kind == TurnLog::Kind::JokerTaken) ++held[e.seat];
        if (e.kind == TurnLog::Kind::Finish || e.kind == TurnLog::Kind::Out) held[e.seat] = 0;
        if (e.kind == TurnLog::Kind::Play) {
            for (const auto& c : e.cards)
                if (!c.empty() && c.front() == 'J' && held[e.seat] > 0) --held[e.seat];
        }
    }
    for (const auto& seat : seats->getPlayers()) {
        auto it = held.find(seat->mId);
        if (auto info = seat->getPlayerInfoView()) info->setJokerCount(it == held.end() ? 0 : it->second);
    }
}

void TurnLoop::recordPlay(const JsonCmd& reply) {
    auto data = RecvDataDiscard::get(reply.recvData);
    if (!data || data->discardCards.empty()) return;
    if (data->discardCards.front() == "pass") {
        const auto limit = mHost.getPassLimit();
        record(TurnLog::entry(TurnLog::Kind::Pass, data->playerId, -1, {}, data->passCounter,
                              limit.value_or(-1)),
               false);
    } else {
        record(TurnLog::entry(TurnLog::Kind::Play, data->playerId, -1, data->discardCards), false);
    }
}

void TurnLoop::recordGameInfo(const std::optional<RecvDataSubGameInfo>& info) {
    if (!info) return;
    // A seat's place: the acting seat first, then (at the game's end) the seats placed with it.
    auto place = [this, &info](int id) {
        if (id < 0 || mLoggedPlaces.count(id)) return;
        auto rank = mEngine.nextPlayerRank(id, true);
        if (!rank) return;
        mLoggedPlaces.insert(id);
        if (id == info->playerId && !info->playerKinshiAgaris.empty()) {
            record(TurnLog::entry(TurnLog::Kind::Out, id, -1, info->playerKinshiAgaris, 0, -1, *rank), false);
        } else {
            record(TurnLog::entry(TurnLog::Kind::Finish, id, -1, {}, 0, -1, *rank), false);
        }
    };
    if (info->playerIsComplete) place(info->playerId);
    if (info->isGameComplete && info->nextPlayerRankIds) {
        for (int id : *info->nextPlayerRankIds)
            place(id);
    }
    const int tunnelRule = TableEngine::peek(TableEngine::Store::Rule, Rule::TUNNEL_TYPE);
    for (int side = 0; side < 2; ++side) {
        const auto& values = side == 0 ? info->tunnelLefts : info->tunnelRights;
        for (std::size_t suit = 0; suit < values.size() && suit < 4; ++suit) {
            auto& told = mToldTunnels[static_cast<std::size_t>(side) * 4 + suit];
            if (values[suit] <= 0 || told) continue;
            told = true;
            // A left tunnel (ace to 7 out) goes on from the king; a right one from the ace.
            record(TurnLog::entry(TurnLog::Kind::Tunnel, -1, -1,
                                  {CardString::make(static_cast<int>(suit), side == 0 ? 13 : 1)}, tunnelRule),
                   true);
        }
    }
}

void TurnLoop::restoreLog(const RecvDataSubGameInfo& atLoad) {
    mLog.restore();
    mToldTunnels.fill(false);
    mLoggedPlaces.clear();
    for (const auto& e : mLog.entries())
        if (e.kind == TurnLog::Kind::Finish || e.kind == TurnLog::Kind::Out) mLoggedPlaces.insert(e.seat);
    // What the table shows already is not told again, whether or not the log kept it.
    if (atLoad.nextPlayerRankIds) {
        for (int id : *atLoad.nextPlayerRankIds)
            if (id >= 0) mLoggedPlaces.insert(id);
    }
    for (int side = 0; side < 2; ++side) {
        const auto& values = side == 0 ? atLoad.tunnelLefts : atLoad.tunnelRights;
        for (std::size_t suit = 0; suit < values.size() && suit < 4; ++suit)
            if (values[suit] > 0) mToldTunnels[static_cast<std::size_t>(side) * 4 + suit] = true;
    }
    updateJokerMarks();
    mHost.onTurnLogged("");
}

}  // namespace talvane
