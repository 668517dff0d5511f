// GameRestore: the "load" reply turned back into the table, state by state.
#include "game/GameRestore.hpp"

#include <algorithm>
#include <cstdint>

#include "common/Common.hpp"
#include "common/ScopedMute.hpp"
#include "game/TableEngine.hpp"
#include "game/TableHost.hpp"
#include "game/TurnLoop.hpp"
#include "game/view/CardView.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/DiscardView.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AgariGSkipAnimation.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/GameCompleteAnimation.hpp"
#include "game/view/animation/TunnelAnimation.hpp"
#include "playingcards/Const/TalvaneCMD.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/recvData/RecvDataLoad.hpp"

namespace talvane {

namespace {

using E = TalvaneGameEngine;

}  // namespace

bool GameRestore::load() {
    mHost.reset();
    auto r = mEngine.send(TalvaneCMD::RECV_LOAD);
    auto data = r.succeeded() ? RecvDataLoad::get(r.recvData) : nullptr;
    if (!data) {
        mEngine.send(TalvaneCMD::RECV_NEW_GAME);
        mHost.onNextGame();
        return false;
    }
    mHost.showMyAdText();
    const std::string& state = mEngine.state();
    if (state == E::STATE_WAIT_INIT) mEngine.send(TalvaneCMD::RECV_INIT);
    if (state == E::STATE_WAIT_NEW || state == E::STATE_END || state == E::STATE_WAIT_INIT) {
        mEngine.send(TalvaneCMD::RECV_NEW_GAME);
        mHost.onNextGame();
        return true;
    }

    dealHands(*data);
    if (state == E::STATE_WAIT_DISCARD7) {
        mTurns.sendDiscard7();
        return true;
    }
    refillGrid(*data);
    if (state == E::STATE_WAIT_START) {
        mTurns.onStartReply(mEngine.send(TalvaneCMD::RECV_START));
        return true;
    }
    resume(*data);
    return true;
}

void GameRestore::dealHands(const RecvDataLoad& data) {
    // Every card in its hand at once, silently.
    mHost.getPlayerViewManager()->createPlayers(data.players);
    ScopedMute mute;
    mHost.getPlayerViewManager()->deal(data.players);
    mHost.getAnimationManager()->completeForce();
}

void GameRestore::refillGrid(const RecvDataLoad& data) {
    CardViewManager& cards = *mHost.getCardViewManager();
    auto grid = cards.getDiscardView();
    if (!grid) return;
    // Jokers first, so a card played since on a Joker's slot lies above it.
    for (const auto& str : data.discardedJokerCards) {
        auto joker = cards.getCardViewFromString(str, true);
        if (!joker) continue;
        joker->removeFromParent();
        grid->showCard(joker->mCardStr, joker->mJokerBehaveCardStr.value_or(""));
    }
    for (std::size_t suit = 0; suit < data.discardedCardsBitTbls.size() && suit < 4; ++suit) {
        const auto bits = static_cast<std::uint32_t>(data.discardedCardsBitTbls[suit]);
        for (int num = 1; num <= 13; ++num) {
            if (!(bits & (1u << num))) continue;
            auto card = cards.getCardView(num, static_cast<int>(suit));
            if (!card) continue;
            card->removeFromParent();
            grid->showCard(card->mCardStr);
        }
    }
}

void GameRestore::resume(const RecvDataLoad& data) {
    AnimationManager& animations = *mHost.getAnimationManager();
    mHost.getPlayerViewManager()->setTurn(data.turnId);
    RecvDataSubGameInfo info;
    info.nextPlayerRankIds = data.nextPlayerRankIds;
    info.tunnelLefts = data.tunnelLefts;
    info.tunnelRights = data.tunnelRights;
    info.totalScore = data.totalScore;
    info.isTotalScoreUpdating = data.isTotalScoreUpdating;
    info.currentFirstRenzokuNum = data.currentFirstRenzokuNum;
    mTurns.restoreLog(info);
    {
        ScopedMute mute;
        if (auto tunnel = animations.mTunnelAnimation->getUpdateTunnelTFTimeline(info))
            tunnel->completeForce(true);
        if (auto ranks = animations.mAgariGSkipAnimation->getShowRankTextsTimeline(info))
            ranks->completeForce(true);
    }

    const std::string& state = mEngine.state();
    if (Common::checkValidState(state, E::STATE_WAIT_DISCARD, E::STATE_WAIT_DISCARD_JOKER_BEHAVE,
                                E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK)) {
        auto human = mHost.getPlayerViewManager()->getHumanPlayer();
        const auto& ranked = data.nextPlayerRankIds;
        if (human && std::find(ranked.begin(), ranked.end(), human->mId) != ranked.end()) {
            mTurns.setHumanPlayerComplete(true);
            mTurns.doGameSkip();
            // A skip with "skipG" on has already taken the game on.
            if (mTurns.isGameSkipPending()) return;
        }
        if (state == E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) {
            // The question that was open when the game was saved.
            mTurns.askJokerRecieve(data.askJokerPlayerIds.empty() ? 0 : data.askJokerPlayerIds.front(),
                                   data.askJokerCards.empty() ? "" : data.askJokerCards.front());
        } else {
            // The current seat stays as restored above.
            mTurns.beginLoop(nullptr);
        }
        return;
    }

    // The game was complete: its result is up at once, silently.
    info.isGameComplete = true;
    ScopedMute mute;
    animations.mGameCompleteAnimation->showResult(info);
    animations.animationTimeline()->completeForce();
    mHost.getUITimeline()->completeForce();
}

}  // namespace talvane
