// TurnLoop: the game's command sequence, the turn branches, pacing, auto pass, game skip and demo restarts.
#include "game/TurnLoop.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "common/ScopedMute.hpp"
#include "game/GameScene.hpp"
#include "game/ReplyGameInfo.hpp"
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
#include "platform/tween/Tween.hpp"
#include "playingcards/Const/TalvaneCMD.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataNewGame.hpp"
#include "playingcards/json/recvData/RecvDataStart.hpp"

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
    mScene.mPlayerViewManager->createPlayers(data->players);
    mScene.mCardViewManager->layoutCards(data->jokerNum);
    // In any other state the table is laid out without a deal, and no command follows from here.
    if (mScene.mEngineState == E::STATE_WAIT_DISCARD7) {
        mScene.mPlayerViewManager->deal(data->players, [this]() { sendDiscard7(); });
    }
}

void TurnLoop::sendDiscard7() {
    // Runs as the deal's callback, so the state is tested when the deal is over, not when it
    // began.
    if (mScene.mEngineState != E::STATE_WAIT_DISCARD7) return;
    auto r = mScene.send(TalvaneCMD::RECV_DISCARD7);
    // The state is read again after the send: a game that has ended by then gets neither the
    // animation nor the "start" command.
    if (!r.succeeded() || mScene.mEngineState == E::STATE_END) return;
    auto* m = mScene.mAnimationManager.get();
    m->execute({m->mDiscard7Animation.get()}, r, [this](const JsonCmd&) {
        if (mScene.mEngineState == E::STATE_END) return;
        onStartReply(mScene.send(TalvaneCMD::RECV_START));
    });
}

void TurnLoop::onStartReply(const JsonCmd& reply) {
    if (mScene.mEngineState == E::STATE_END) return;
    // A reply without a start record has nothing to announce, so the first turn begins directly
    // with that same reply.
    if (RecvDataStart::get(reply.recvData)) {
        auto* m = mScene.mAnimationManager.get();
        // beginLoop reads the reply only during the call, so the address of the callback's own
        // parameter is enough.
        m->execute({m->mStartAnimation.get()}, reply, [this](const JsonCmd& r) { beginLoop(&r); });
    } else {
        beginLoop(&reply);
    }
}

// ---- the turn loop --------------------------------------------------------------------------------------

void TurnLoop::beginLoop(const JsonCmd* reply) {
    const std::string& state = mScene.mEngineState;
    if (state == E::STATE_WAIT_DISCARD) {
        // Cleared here and set in inputDiscard, so the flag holds from an automatic pass until the
        // next turn begins.
        mAutoPassed = false;
        if (reply) {
            // Game info is tried first, and the start record only when there is none. An id of -1
            // names no seat and leaves the turn where it is.
            if (auto info = ReplyGameInfo::of(*reply)) {
                if (info->nextPlayerId != -1) mScene.mPlayerViewManager->setTurn(info->nextPlayerId);
            } else if (auto start = RecvDataStart::get(reply->recvData)) {
                if (start->startPlayerId != -1) mScene.mPlayerViewManager->setTurn(start->startPlayerId);
            }
        }
        // Read after setTurn, so this is the seat the reply has just named.
        auto cur = mScene.currentPlayer();
        if (!cur) return;
        if (cur->mType == GameScene::PLAYER_TYPE_HUMAN && mScene.mContext.demo) {
            // The demo plays the human's seat like a computer seat; no buttons flash up for it.
            inputDiscard("auto");
        } else if (cur->mType == GameScene::PLAYER_TYPE_HUMAN) {
            // Input goes on before the auto pass is tried, as inputDiscard turns it off again for
            // a human seat. The UI timeline is then forced to its end, so nothing begun by
            // enabling input runs on into the pass.
            mScene.enableInput();
            if (doAutoPass()) mScene.mUITimeline->completeForce();
        } else {
            inputDiscard("auto");
        }
    } else if (state == E::STATE_WAIT_DISCARD_JOKER_BEHAVE) {
        // Nobody chooses in this step, so the command goes out at once and its reply is handled in
        // the same call.
        onDiscardJokerBehaveReply(mScene.send(TalvaneCMD::RECV_DISCARD_JOKER_BEHAVE));
    } else if (state == E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) {
        // Only the Joker behave record names the seat and the card to ask about; with no such
        // record, nothing is asked here.
        auto data = reply ? RecvDataDiscardJokerBehave::get(reply->recvData) : nullptr;
        if (data) askJokerRecieve(data->playerId, data->jokerCardStr);
    }
}

void TurnLoop::askJokerRecieve(int playerId, const std::string& jokerCardStr) {
    if (mScene.mEngineState != E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) return;
    auto player = mScene.mPlayerViewManager->getPlayerById(playerId);
    const bool human = player && player->mType == GameScene::PLAYER_TYPE_HUMAN;
    const bool asking = mScene.getRule("JkReType") == 2;
    // With JkReType 2, a human seat gets the buttons and a computer seat sends "auto". A human
    // seat in demo mode, an unknown seat id or any other JkReType value ends in the last branch,
    // which sends "false".
    if (human && !mScene.mContext.demo && asking) {
        mScene.mDiscardJokerRecieveAskButtonManager->setPlayerIdAndJokerCardStr(playerId, jokerCardStr);
        mScene.enableInput();
    } else if (player && !human && asking) {
        answerJokerRecieveAsk(playerId, jokerCardStr, "auto");
    } else {
        inputDiscardJokerRecieveAsk(playerId, jokerCardStr, false);
    }
}

void TurnLoop::armDemoNextGame() {
    if (!mScene.mContext.demo) return;
    // Arming again replaces the held timer, so the arming in endLoop and the later one when the
    // result shows leave one timer here, with its delay counted from the later call.
    mDemoTimer = std::make_unique<Timer>(mScene.mClock, GameScene::DEMO_NEXT_GAME_DELAY,
                                         [this]() { mScene.onNextGame(); });
    mDemoTimer->start();
}

void TurnLoop::endLoop(const JsonCmd& reply) {
    const std::string& state = mScene.mEngineState;
    if (!isTurnState(state) && state != E::STATE_GAME_COMPLETE) return;
    if (state == E::STATE_GAME_COMPLETE) {
        // The game ended by play: the skip offer has nothing left to skip and must not stand behind the
        // result.
        if (mScene.mGameSkipButtonManager) mScene.mGameSkipButtonManager->hide();
        // Armed again when the result shows; this keeps the demo going if it never does.
        armDemoNextGame();
    }
    auto* m = mScene.mAnimationManager.get();
    // All four animations share one list and one reply. After a completed game the callback still
    // reaches beginLoop, which has no branch for that state, and the loop comes to rest.
    m->execute({m->mKinshiAgariAnimation.get(), m->mAgariAnimation.get(), m->mGameSkipAnimation.get(),
                m->mGameCompleteAnimation.get()},
               reply, [this](const JsonCmd& r) { beginLoop(&r); });
}

void TurnLoop::inputDiscard(const std::string& cardsText) {
    if (mScene.mEngineState != E::STATE_WAIT_DISCARD) return;
    std::string text = cardsText;
    // "auto pass" is known to this class only: the engine receives "pass", and the flag remembers
    // who made it.
    if (text == "auto pass") {
        text = "pass";
        mAutoPassed = true;
    }
    auto cur = mScene.currentPlayer();
    if (!cur) return;
    // The seat id comes first and the play second; an empty text sends the id alone.
    auto params = nlohmann::json::array({cur->mId});
    if (!text.empty()) params.push_back(text);
    auto r = mScene.send(TalvaneCMD::RECV_DISCARD, params);
    // A refused play returns before input is disabled or the selection cleared, so a human can
    // choose again.
    if (!r.succeeded()) return;

    double t = GameScene::CPU_PROC_TIME;
    auto data = RecvDataDiscard::get(r.recvData);
    // The factors multiply: a pass waits 0.2 of CPU_PROC_TIME, and a pass made by auto pass 0.2 *
    // 0.5 = 0.1 of it.
    if (data && !data->discardCards.empty() && data->discardCards.front() == "pass") t *= 0.2;
    if (mAutoPassed) t *= 0.5;
    auto& main = *mScene.mMainTimeline;
    main.reInit();
    main.append(Tween::wait(t));
    // The reply is captured by value, since the call may run after this method has returned.
    main.appendCall([this, r]() { onDiscardReply(r); });
    main.startT();

    if (cur->mType == GameScene::PLAYER_TYPE_HUMAN) {
        // Input goes off before the wait is forced to its end, because onDiscardReply counts on it
        // being off. Automatic passes and demo plays keep their wait, so they can be followed on
        // the table.
        mScene.disableInput();
        if (!mAutoPassed && !mScene.mContext.demo) main.completeForce();
    }
}

void TurnLoop::onDiscardReply(const JsonCmd& reply) {
    // The game may have ended during the wait before this call.
    if (mScene.mEngineState == E::STATE_END || !reply.succeeded()) return;
    auto* m = mScene.mAnimationManager.get();
    m->execute({m->mDiscardAnimation.get()}, reply, [this](const JsonCmd& r) { endLoop(r); });
    // Input is disabled by now, so the cards are not animated back: they are leaving the hand anyway.
    mScene.mSelection.clear(false);
}

void TurnLoop::onDiscardJokerBehaveReply(const JsonCmd& reply) {
    // No wait on the main timeline precedes this step; beginLoop hands the reply over straight
    // from the send.
    if (mScene.mEngineState == E::STATE_END || !reply.succeeded()) return;
    auto* m = mScene.mAnimationManager.get();
    m->execute({m->mDiscardJokerBehaveAnimation.get()}, reply, [this](const JsonCmd& r) { endLoop(r); });
}

void TurnLoop::inputDiscardJokerRecieveAsk(int playerId, const std::string& jokerCardStr, bool isRecieve) {
    answerJokerRecieveAsk(playerId, jokerCardStr, isRecieve ? "true" : "false");
}

void TurnLoop::answerJokerRecieveAsk(int playerId, const std::string& jokerCardStr,
                                     const std::string& answer) {
    if (mScene.mEngineState != E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) return;
    auto player = mScene.mPlayerViewManager->getPlayerById(playerId);
    // Closes the input that askJokerRecieve opened, before the answer is sent, so the question
    // cannot be answered twice.
    if (player && player->mType == GameScene::PLAYER_TYPE_HUMAN) mScene.disableInput();
    onDiscardJokerRecieveAskReply(
        mScene.send(TalvaneCMD::RECV_DISCARD_JOKER_RECIVE_ASK,
                    nlohmann::json::array({std::to_string(playerId), jokerCardStr, answer})));
}

void TurnLoop::onDiscardJokerRecieveAskReply(const JsonCmd& reply) {
    if (mScene.mEngineState == E::STATE_END || !reply.succeeded()) return;
    auto* m = mScene.mAnimationManager.get();
    m->execute({m->mDiscardJokerRecieveAskAnimation.get()}, reply, [this](const JsonCmd& r) { endLoop(r); });
}

// ---- auto pass, game skip -------------------------------------------------------------------------------

bool TurnLoop::doAutoPass() {
    if (!mScene.mAutoPass || mScene.mEngineState != E::STATE_WAIT_DISCARD) return false;
    auto cur = mScene.currentPlayer();
    // The test for an empty hand is needed because all_of is true for no cards, which would pass
    // for a seat that has none.
    if (!cur || cur->mType != GameScene::PLAYER_TYPE_HUMAN || cur->getCards().empty()) return false;
    const auto& cards = cur->getCards();
    // A single card that is not gray leaves the turn to the human.
    if (!std::all_of(cards.begin(), cards.end(), [](const auto& c) { return c->isGray(); })) return false;
    inputDiscard("auto pass");
    return true;
}

void TurnLoop::doGameSkip() {
    if (!mScene.mHumanPlayerComplete || !mScene.mGameSkipButtonManager) return;
    if (mScene.mGameSkip) {
        doGameSkipExecute();
    } else {
        mScene.mGameSkipButtonManager->show();
    }
}

void TurnLoop::doGameSkipExecute() {
    // A skip can only be asked for during a turn, and the same test is made again when the delay
    // is over.
    if (!mScene.mHumanPlayerComplete || !isTurnState(mScene.mEngineState)) return;
    mScene.mGameSkipButtonManager->showPopup();
    mGameSkipTimer =
        std::make_unique<Timer>(mScene.mClock, GameScene::GAME_SKIP_DELAY, [this]() { doGameSkipSend(); });
    mGameSkipTimer->start();
}

void TurnLoop::doGameSkipSend() {
    // Play went on during the delay and may have left the turn states; then only the popup is
    // taken down.
    if (!isTurnState(mScene.mEngineState)) {
        mScene.mGameSkipButtonManager->hide();
        return;
    }
    auto r = mScene.send(TalvaneCMD::RECV_GAME_SKIP);
    mScene.mGameSkipButtonManager->hide();
    if (!r.succeeded()) return;
    {
        // The block limits the mute to the leftovers of the interrupted turn, so the skip's own
        // animations below are heard. The main timeline goes first because its pending call may
        // hand the animation manager a new list, which the next line then finishes.
        ScopedMute mute;
        mScene.mMainTimeline->completeForce();
        mScene.mAnimationManager->completeForce();
        mScene.mUITimeline->completeForce();
    }
    // The animations get a reply of their own, made of the skip's data and the engine state as it
    // stands after the leftovers have run.
    JsonCmd wrapped;
    wrapped.cmd = TalvaneCMD::RECV_GAME_SKIP;
    wrapped.result = true;
    wrapped.engineState = mScene.mEngineState;
    wrapped.recvData = r.recvData;
    // The skip's list goes to beginLoop without passing endLoop, so the demo's next game is armed
    // here.
    if (mScene.mEngineState == E::STATE_GAME_COMPLETE) armDemoNextGame();
    auto* m = mScene.mAnimationManager.get();
    m->execute({m->mAgariGSkipAnimation.get(), m->mGameCompleteAnimation.get()}, wrapped,
               [this](const JsonCmd& rep) { beginLoop(&rep); });
}

}  // namespace talvane
