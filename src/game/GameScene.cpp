// GameScene: the turn loop over the engine's command records, pacing, input types, selection, new game,
// game skip and settings.
#include "game/GameScene.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "common/ui/Popup.hpp"
#include "common/ui/StorageNotice.hpp"
#include "framework/SceneManager.hpp"
#include "game/view/CardView.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/GameLayer.hpp"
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
#include "game/view/animation/TunnelAnimation.hpp"
#include "game/view/button/DiscardButtonManager.hpp"
#include "game/view/button/DiscardJokerRecieveAskButtonManager.hpp"
#include "game/view/button/GameSkipButtonManager.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/tween/Tween.hpp"
#include "playingcards/Const/TalvaneCMD.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/json/recvData/RecvDataCanExecute.hpp"
#include "playingcards/json/recvData/RecvDataCanPass.hpp"
#include "playingcards/json/recvData/RecvDataCanSelect.hpp"
#include "playingcards/json/recvData/RecvDataDiscard.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerBehave.hpp"
#include "playingcards/json/recvData/RecvDataDiscardJokerReciveAsk.hpp"
#include "playingcards/json/recvData/RecvDataGameSkip.hpp"
#include "playingcards/json/recvData/RecvDataGetCardSuitOrders.hpp"
#include "playingcards/json/recvData/RecvDataGetNextPlayerRank.hpp"
#include "playingcards/json/recvData/RecvDataGetRule.hpp"
#include "playingcards/json/recvData/RecvDataGetScore.hpp"
#include "playingcards/json/recvData/RecvDataGetSelectableCards.hpp"
#include "playingcards/json/recvData/RecvDataGetSetting.hpp"
#include "playingcards/json/recvData/RecvDataLoad.hpp"
#include "playingcards/json/recvData/RecvDataNewGame.hpp"
#include "playingcards/json/recvData/RecvDataSortSelectedCardsBySuit.hpp"
#include "playingcards/json/recvData/RecvDataStart.hpp"

namespace talvane {

namespace {

using E = TalvaneGameEngine;

// The game-info snapshot of a play reply, if its record carries one.
std::optional<RecvDataSubGameInfo> gameInfoOf(const JsonCmd& reply) {
    // The record types are tried in turn and the first that fits supplies the snapshot. A start
    // reply matches none of them, which is why beginLoop looks for RecvDataStart separately.
    if (auto d = RecvDataDiscard::get(reply.recvData)) return d->gameInfo;
    if (auto d = RecvDataDiscardJokerBehave::get(reply.recvData)) return d->gameInfo;
    if (auto d = RecvDataDiscardJokerReciveAsk::get(reply.recvData)) return d->gameInfo;
    if (auto d = RecvDataGameSkip::get(reply.recvData)) return d->gameInfo;
    return std::nullopt;
}

// Replies after which the engine stands at the next turn (or the game's end): the game is saved then.
bool endsTurn(const std::string& cmd) {
    // RECV_SAVE must stay out of this list: send() saves after each command named here, and save()
    // itself goes through send(), so listing it would recurse without end.
    return cmd == TalvaneCMD::RECV_DISCARD || cmd == TalvaneCMD::RECV_DISCARD_JOKER_BEHAVE ||
           cmd == TalvaneCMD::RECV_DISCARD_JOKER_RECIVE_ASK || cmd == TalvaneCMD::RECV_GAME_SKIP;
}

bool isListed(const std::vector<std::shared_ptr<CardView>>& list, const std::shared_ptr<CardView>& card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

}  // namespace

// The function-local static is built on the first call and lives until the program ends, so the
// reference stays good from one scene to the next.
Clock& GameScene::defaultClock() {
    static Clock clock;
    return clock;
}

GameScene::GameScene()
    : mClock(sClock ? *sClock : defaultClock()),
      mObserver(sObserver),
      mDemo(sDemoMode),
      mMainTimeline(std::make_shared<TimeLineCustom>("GameSceneMain", TimelineOptions{.paused = true})),
      mUITimeline(std::make_shared<TimeLineCustom>("GameSceneUI", TimelineOptions{.paused = true})) {}

GameScene::~GameScene() {
    // Queued calls on these timelines point at this scene.
    mMainTimeline->kill();
    mMainTimeline->clear();
    mUITimeline->kill();
    mUITimeline->clear();
    // Both timers' callbacks capture this scene, so they are dropped before the members those
    // callbacks use.
    mGameSkipTimer.reset();
    mDemoTimer.reset();
    for (auto& [object, id] : mTouchListeners)
        object->removeEventListener(TouchEvent::TOUCH, id);
    for (auto* popup : {&mNewGamePopup, &mPausePopup}) {
        if (*popup && (*popup)->isShown()) (*popup)->hide();
    }
    // The button sets and the animations hold display objects of the layer; drop them first.
    mAnimationManager.reset();
    mDiscardButtonManager.reset();
    mDiscardJokerRecieveAskButtonManager.reset();
    mGameSkipButtonManager.reset();
}

// The names given here are the keys that the rest of the scene passes to sceneItem(), for example
// "bgMC" for the table size and "discardButtonMC" for the button template. Renaming one here
// without its lookups makes the lookup come back empty.
std::vector<SceneItemRecord> GameScene::newSceneMCParams() const {
    auto textButton = [](const std::string& name, const std::string& text, float x,
                         const std::string& action) {
        SceneItemRecord r;
        r.name = name;
        r.text = text;
        r.fontSize = 12.3f;
        r.fontColor = 0xFFFF00;
        r.action = action;
        r.x = x;
        r.y = 18.0f;
        r.pivotX = 0.5f;
        r.pivotY = 0.5f;
        r.isStopPropagation = true;
        return r;
    };
    std::vector<SceneItemRecord> items;
    SceneItemRecord bg;
    bg.name = "bgMC";
    bg.scaleX = 1.0f;
    bg.scaleY = 1.0f;
    items.push_back(bg);
    auto menu = textButton("menuButtonMC", _("メニュー"), 25.0f, SceneItemRecord::ACTION_REPLACE_SCENE);
    menu.nextScene = "MenuScene";
    items.push_back(menu);
    items.push_back(textButton("newButtonMC", _("新規"), 75.0f, "new"));
    auto rule = textButton("settingButton2MC", _("ルール"), 245.0f, SceneItemRecord::ACTION_PUSH_SCENE);
    rule.nextScene = "SettingScene";
    rule.sceneParam = "Rule";
    items.push_back(rule);
    auto help = textButton("helpButton2MC", _("ヘルプ"), 295.0f, SceneItemRecord::ACTION_HELP);
    std::string path = HELP_PATH;
    // HELP_PATH must contain "{0}". Without it find() returns npos and replace() throws
    // std::out_of_range.
    path.replace(path.find("{0}"), 3, HELP_PAGE);
    help.helpUrl = DEFAULT_HELP_URL + path;
    items.push_back(help);
    SceneItemRecord button;
    button.name = "discardButtonMC";
    button.scaleX = 0.7f;
    button.scaleY = 0.7f;
    button.pivotX = 0.5f;
    button.pivotY = 0.5f;
    button.x = 238.0f;
    button.y = 440.0f;
    items.push_back(button);
    return items;
}

// Builds the parts in the order in which they need each other: area, layer, engine, seats, then
// cards and buttons. No game starts here directly; loading waits for onCardViewsCreated(), which
// the card manager calls once its views exist.
bool GameScene::onSceneBuilt() {
    mEngineState = "none";
    mHumanInputType_ = HUMAN_INPUT_TYPE_DISABLE;
    mMainTimeline->pause();
    mUITimeline->pause();

    computeGameArea();

    mGameLayer = std::make_shared<GameLayer>();
    // The engine's time source captures the clock's address rather than the scene, so the clock
    // has to outlive the engine.
    Clock* clock = &mClock;
    mGameEngine = std::make_unique<TalvaneGameEngine>([clock]() { return clock->nowMs(); },
                                                      sEngineUniform ? sEngineUniform : E::defaultUniform());
    mPlayerViewManager = std::make_unique<PlayerViewManager>(*this);
    send(TalvaneCMD::RECV_INIT);

    // Index 1 puts the layer just above the lowest child. The min() covers an empty container,
    // where only index 0 is valid.
    sceneMC()->addChildAt(mGameLayer, std::min(1, sceneMC()->numChildren()));
    auto menu = sceneItem("menuButtonMC");
    // The strip is 1.2 times as high as the menu button. Without that button the height falls back
    // to 16, giving 19.2.
    float stripHeight = (menu ? menu->height() : 16.0f) * 1.2f;
    mTopStrip = std::make_shared<Quad>(mGameArea.width, stripHeight, 0x000000);
    mTopStrip->setAlpha(0.03f);
    sceneMC()->addChildAt(mTopStrip, sceneMC()->getChildIndex(mGameLayer.get()) + 1);

    mPausePopup =
        std::make_shared<Popup>(_("ポーズ中"), _("再開するには画面をタップしてください"), Popup::MODE_POPUP);
    mPausePopup->setTouchable(false);
    // Both answers hide the popup and resume the scene, which undoes the pause made by
    // confirmNewGame(). An answer that skipped the resume would leave the timelines standing
    // still.
    mNewGamePopup = std::make_shared<Popup>(
        _("新しいゲーム"), _("現在のゲームを終了しますが\nよろしいですか?"), Popup::MODE_OKCANCEL,
        std::nullopt, std::nullopt,
        [this](Popup& p) {
            p.hide();
            resumeScene();
            send(TalvaneCMD::RECV_NEW_GAME);
            onNextGame();
        },
        [this](Popup& p) {
            p.hide();
            resumeScene();
        });

    // The animation manager is created only in this callback, so code that can run earlier, such
    // as setTimeScale() and reset(), tests it for null.
    mCardViewManager = std::make_unique<CardViewManager>(*this, [this]() { onCardViewsCreated(); });

    mDiscardButtonTemplate = sceneItem("discardButtonMC");
    // The button leaves the stage and is kept only as the template, so it does not show up as a
    // button of its own.
    if (mDiscardButtonTemplate) mDiscardButtonTemplate->removeFromParent();
    mDiscardButtonManager = std::make_unique<DiscardButtonManager>(this);
    mDiscardJokerRecieveAskButtonManager = std::make_unique<DiscardJokerRecieveAskButtonManager>(this);
    mGameSkipButtonManager = std::make_unique<GameSkipButtonManager>(this);
    StorageNotice::addTo(*this, mGameArea.height * 0.14f);  // between the top seats and the grid
    return true;
}

void GameScene::onCardViewsCreated() {
    mAnimationManager = std::make_unique<AnimationManager>(this);
    // The new manager has not yet seen the speed that was set before it existed, so the stored
    // scale is applied again.
    setTimeScale(mTimeScale);
    // Listens on both the layer and the background, so a touch beside the cards also arrives and
    // can cancel the selection. The ids are kept because dispose() and the destructor need them to
    // take the listeners off again.
    auto listen = [this](DisplayObject* object) {
        auto id = object->addEventListener(TouchEvent::TOUCH, [this, object](Event& e) {
            onTableTouch(static_cast<TouchEvent&>(e), object);
        });
        mTouchListeners.emplace_back(object, id);
    };
    listen(mGameLayer.get());
    if (auto bg = sceneItem("bgMC")) {
        bg->setTouchable(true);
        listen(bg.get());
    }
    // Comes last, because loading deals cards and runs animations and so needs all the managers in
    // place.
    load();
}

void GameScene::computeGameArea() {
    // The play area follows the background item, or the logical screen size without one. A height
    // of 480 becomes 440, while 460 stays 460, as only heights above that limit are cut.
    auto bg = sceneItem("bgMC");
    float w = bg ? bg->width() : Common::LOGICAL_WIDTH;
    float h = bg ? bg->height() : Popup::appHeight();
    // Tall screens keep 40 units free under the table for the own-app line.
    if (h > 460.0f) h -= 40.0f;
    mGameArea = Rectangle{0.0f, 0.0f, w, h};
}

// ---- commands -------------------------------------------------------------------------------------------

JsonCmd GameScene::send(JsonCmd cmd) {
    // The engine writes its answer into the same record. mEngineState is updated before the
    // observer runs and before the return, so callers may test it straight after send() to see
    // where the command left the game.
    mGameEngine->recvCmd(cmd);
    if (cmd.engineState) mEngineState = *cmd.engineState;
    if (mObserver) mObserver(cmd);
    // A crash or a killed process then loses at most the play in progress.
    if (cmd.succeeded() && endsTurn(cmd.cmd)) save();
    return cmd;
}

bool GameScene::save() {
    return mGameEngine && send(TalvaneCMD::RECV_SAVE).succeeded();
}

JsonCmd GameScene::send(const std::string& cmd, nlohmann::json params) {
    return send(JsonCmd::create(cmd, params));
}

// A failed command also reads as 0, so a caller that can't accept 0 must replace it, as
// updateSetting() does for the speed.
int GameScene::getSetting(const std::string& key) {
    auto r = send(TalvaneCMD::GET_SETTING, nlohmann::json::array({key}));
    auto d = RecvDataGetSetting::get(r.recvData);
    return r.succeeded() && d ? d->value : 0;
}

int GameScene::getRule(const std::string& key) {
    auto r = send(TalvaneCMD::GET_RULE, nlohmann::json::array({key}));
    auto d = RecvDataGetRule::get(r.recvData);
    return r.succeeded() && d ? d->value : 0;
}

std::vector<int> GameScene::getCardSuitOrder() {
    auto r = send(TalvaneCMD::GET_CARD_SUITS_ORDERS);
    auto d = RecvDataGetCardSuitOrders::get(r.recvData);
    if (!r.succeeded() || !d) return {};
    return std::vector<int>(d->suits.begin(), d->suits.end());
}

std::optional<std::string> GameScene::getNextPlayerRank(int playerId, bool isNumber) {
    auto r = send(TalvaneCMD::GET_NEXT_PLAYER_RANK, nlohmann::json::array({playerId, isNumber}));
    auto d = RecvDataGetNextPlayerRank::get(r.recvData);
    if (!r.succeeded() || !d) return std::nullopt;
    return d->rank;
}

TimeLineCustom& GameScene::getAnimationTimeline() {
    if (mAnimationManager) return *mAnimationManager->animationTimeline();
    // Before the manager exists (the deal never runs that early) moves go on the main timeline.
    return *mMainTimeline;
}

std::shared_ptr<Texture> GameScene::getTexture(const std::string& name) {
    return Common::mainAssets ? Common::mainAssets->getTexture(name) : nullptr;
}

// The manager's current view is a plain pointer; looking it up again by id gives the caller shared
// ownership, which keeps the view alive while it is used.
std::shared_ptr<PlayerView> GameScene::currentPlayer() const {
    PlayerView* cur = mPlayerViewManager ? mPlayerViewManager->getCurrentPlayerView() : nullptr;
    return cur ? mPlayerViewManager->getPlayerById(cur->mId) : nullptr;
}

// ---- start-up, new game, reset --------------------------------------------------------------------------

bool GameScene::load() {
    // Restores a saved game in steps: hands first, then the grid, then the turn, tunnels and
    // ranks, and at last the loop at the state the engine reports. Returns false only when there
    // was no usable save and a new game was begun instead.
    reset();
    auto r = send(TalvaneCMD::RECV_LOAD);
    auto data = r.succeeded() ? RecvDataLoad::get(r.recvData) : nullptr;
    if (!data) {
        send(TalvaneCMD::RECV_NEW_GAME);
        onNextGame();
        return false;
    }
    showMyAdText();
    if (mEngineState == E::STATE_WAIT_INIT) send(TalvaneCMD::RECV_INIT);
    // A save that holds no game in progress can't be resumed, so a new one is started. The result
    // is still true, because the save itself was read.
    if (mEngineState == E::STATE_WAIT_NEW || mEngineState == E::STATE_END ||
        mEngineState == E::STATE_WAIT_INIT) {
        send(TalvaneCMD::RECV_NEW_GAME);
        onNextGame();
        return true;
    }

    // Every card in its hand at once, silently.
    mPlayerViewManager->createPlayers(data->players);
    SoundManager::setMute(true);
    mPlayerViewManager->deal(data->players);
    mAnimationManager->completeForce();
    SoundManager::setMute(false);
    // The opening sevens are still in the hands at this point, so there is no grid to rebuild;
    // sendDiscard7() goes on from here as it does after a normal deal.
    if (mEngineState == E::STATE_WAIT_DISCARD7) {
        sendDiscard7();
        return true;
    }

    // The grid: Jokers first, so a card played since on a Joker's slot lies above it.
    auto grid = mCardViewManager->getDiscardView();
    for (const auto& str : data->discardedJokerCards) {
        auto joker = mCardViewManager->getCardViewFromString(str, true);
        if (!joker || !grid) continue;
        joker->removeFromParent();
        grid->showCard(joker->mCardStr, joker->mJokerBehaveCardStr.value_or(""));
    }
    for (std::size_t suit = 0; suit < data->discardedCardsBitTbls.size() && suit < 4; ++suit) {
        // Each suit has one table in which bit n stands for card number n. A value of 0xC0 has
        // bits 6 and 7 set, so the 6 and the 7 of that suit are moved to the grid. Bit 0 is not
        // read.
        const auto bits = static_cast<std::uint32_t>(data->discardedCardsBitTbls[suit]);
        for (int num = 1; num <= 13; ++num) {
            if (!(bits & (1u << num))) continue;
            auto card = mCardViewManager->getCardView(num, static_cast<int>(suit));
            if (!card || !grid) continue;
            card->removeFromParent();
            grid->showCard(card->mCardStr);
        }
    }
    if (mEngineState == E::STATE_WAIT_START) {
        onStartReply(send(TalvaneCMD::RECV_START));
        return true;
    }

    mPlayerViewManager->setTurn(data->turnId);
    // The animations below read a play reply's snapshot. After a load there is no such reply, so
    // one is filled from the saved fields, and the timelines are then forced to their end to show
    // only the final state.
    RecvDataSubGameInfo info;
    info.nextPlayerRankIds = data->nextPlayerRankIds;
    info.tunnelLefts = data->tunnelLefts;
    info.tunnelRights = data->tunnelRights;
    info.totalScore = data->totalScore;
    info.isTotalScoreUpdating = data->isTotalScoreUpdating;
    info.currentFirstRenzokuNum = data->currentFirstRenzokuNum;
    SoundManager::setMute(true);
    if (auto tunnel = mAnimationManager->mTunnelAnimation->getUpdateTunnelTFTimeline(info)) {
        tunnel->completeForce(true);
    }
    if (auto ranks = mAnimationManager->mAgariGSkipAnimation->getShowRankTextsTimeline(info)) {
        ranks->completeForce(true);
    }
    SoundManager::setMute(false);

    if (Common::checkValidState(mEngineState, E::STATE_WAIT_DISCARD, E::STATE_WAIT_DISCARD_JOKER_BEHAVE,
                                E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK)) {
        auto human = mPlayerViewManager->getHumanPlayer();
        const auto& ranked = data->nextPlayerRankIds;
        // The flag that the human has finished is not read from the save as such; it follows from
        // the human's id being among the ranked seats. It must be set before doGameSkip(), which
        // returns at once without it.
        if (human && std::find(ranked.begin(), ranked.end(), human->mId) != ranked.end()) {
            mHumanPlayerComplete = true;
            doGameSkip();
            // A skip with "skipG" on has already taken the game on.
            if (mGameSkipTimer && mGameSkipTimer->running()) return true;
        }
        if (mEngineState == E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) {
            // beginLoop() takes the asked seat and the Joker from a RecvDataDiscardJokerBehave
            // record. A loaded game has no such reply, so one is made from the first open
            // question; with a null reply the loop would stop there.
            auto ask = std::make_shared<RecvDataDiscardJokerBehave>();
            if (!data->askJokerPlayerIds.empty()) ask->playerId = data->askJokerPlayerIds.front();
            if (!data->askJokerCards.empty()) ask->jokerCardStr = data->askJokerCards.front();
            JsonCmd wrapped;
            wrapped.cmd = TalvaneCMD::RECV_LOAD;
            wrapped.result = true;
            wrapped.engineState = mEngineState;
            wrapped.recvData = ask;
            beginLoop(&wrapped);
        } else {
            // A null reply is enough here, since setTurn() above has already marked the current
            // seat.
            beginLoop(nullptr);
        }
        return true;
    }

    // The game was complete: its result is up at once, silently.
    info.isGameComplete = true;
    // This record is only shaped like a play reply so that the completion animation can read it.
    // It is not sent to the engine, and so does not trigger a save either. The beginLoop() called
    // afterwards has no branch for a complete game and does nothing.
    auto complete = std::make_shared<RecvDataDiscard>();
    complete->gameInfo = info;
    JsonCmd wrapped;
    wrapped.cmd = TalvaneCMD::RECV_DISCARD;
    wrapped.result = true;
    wrapped.engineState = mEngineState;
    wrapped.recvData = complete;
    SoundManager::setMute(true);
    mAnimationManager->execute({mAnimationManager->mGameCompleteAnimation.get()}, wrapped,
                               [this](const JsonCmd& rep) { beginLoop(&rep); });
    mAnimationManager->completeForce();
    mUITimeline->completeForce();
    SoundManager::setMute(false);
    return true;
}

void GameScene::showMyAdText() {
    // The promotion line comes with the own-app rotation; until then the free strip stays empty.
    if (DeviceInfo::i().isAndroid() || mGameArea.height <= 450.0f) return;
}

void GameScene::onNextGame() {
    // The timer is reset rather than destroyed, because this method may be running inside that
    // timer's own callback.
    if (mDemoTimer) mDemoTimer->reset();
    reset();
    showMyAdText();
    onNewGameReply(send(TalvaneCMD::RECV_NEW_GAME));
}

void GameScene::onNewGameReply(const JsonCmd& reply) {
    auto data = RecvDataNewGame::get(reply.recvData);
    // Without a usable reply the table stays as reset() left it, and no deal is started.
    if (!reply.succeeded() || !data) return;
    mPlayerViewManager->createPlayers(data->players);
    mCardViewManager->layoutCards(data->jokerNum);
    // The sevens are sent from the deal's completion callback, so they leave the hands only after
    // the cards have arrived there.
    if (mEngineState == E::STATE_WAIT_DISCARD7) {
        mPlayerViewManager->deal(data->players, [this]() { sendDiscard7(); });
    }
}

void GameScene::sendDiscard7() {
    // This runs as a callback after the deal, by which time the game may have been ended or
    // replaced. The state test drops such a late call.
    if (mEngineState != E::STATE_WAIT_DISCARD7) return;
    auto r = send(TalvaneCMD::RECV_DISCARD7);
    if (!r.succeeded() || mEngineState == E::STATE_END) return;
    // RECV_START is held back until the sevens have been shown. The callback tests for STATE_END
    // again, because a reset can come while the animation runs.
    mAnimationManager->execute({mAnimationManager->mDiscard7Animation.get()}, r, [this](const JsonCmd&) {
        if (mEngineState == E::STATE_END) return;
        onStartReply(send(TalvaneCMD::RECV_START));
    });
}

void GameScene::onStartReply(const JsonCmd& reply) {
    if (mEngineState == E::STATE_END) return;
    // Without a start record there is nothing to animate, so the loop begins at once instead of
    // waiting for an animation.
    if (RecvDataStart::get(reply.recvData)) {
        mAnimationManager->execute({mAnimationManager->mStartAnimation.get()}, reply,
                                   [this](const JsonCmd& r) { beginLoop(&r); });
    } else {
        beginLoop(&reply);
    }
}

void GameScene::reset() {
    SoundManager::stopAll("", true);
    SoundManager::setMute(true);
    if (mGameSkipTimer) mGameSkipTimer->reset();
    // The end command goes out before the timelines are forced to their end. Finishing them can
    // run queued callbacks, and those return early once the engine reports STATE_END; in the other
    // order they could send a further play into the old game.
    send(TalvaneCMD::RECV_END);
    // Cleared before updateSetting(), which calls doGameSkip(): a flag left over from the last
    // game would offer the skip, or start it, in the middle of the reset.
    mHumanPlayerComplete = false;
    disableInput();
    clearSelectedCards(false);
    mSelectedCard = nullptr;
    if (mAnimationManager) mAnimationManager->completeForce();
    mMainTimeline->completeForce();
    mUITimeline->completeForce();
    updateSetting();
    if (mGameSkipButtonManager) {
        mGameSkipButtonManager->reset();
        if (mGameSkipButtonManager->popup()->isShown()) mGameSkipButtonManager->popup()->hide();
    }
    // The managers are reset only after the timelines were completed, so no running move still
    // works on views that are being put back.
    if (mAnimationManager) mAnimationManager->reset();
    mPlayerViewManager->reset();
    if (mCardViewManager) mCardViewManager->reset();
    SoundManager::stopAll("", true);
    SoundManager::setMute(false);
}

// The scale is stored even when no animation manager exists yet; onCardViewsCreated() applies it
// later.
void GameScene::setTimeScale(double scale) {
    mTimeScale = scale;
    if (mAnimationManager) mAnimationManager->timeScale(scale);
    mMainTimeline->setTimeScale(scale);
    mUITimeline->setTimeScale(scale);
}

void GameScene::updateSetting() {
    int speed = getSetting("gSpeed");
    // The speed is a percentage: 200 gives a scale of 2.0 and 50 gives 0.5. Zero or less, which
    // includes a failed read, counts as 100, since a scale of 0 would stop the timelines.
    if (speed <= 0) speed = 100;
    setTimeScale(speed / 100.0);
    SoundManager::setMasterVolume(getSetting("seVol") / 100.0);
    // Each option is stored before the call that reads it. Switching auto pass on during the
    // human's turn can therefore pass at once, and switching the skip on can start it at once if
    // the human has finished.
    mAutoPass = getSetting("auPass") != 0;
    doAutoPass();
    mGameSkip = getSetting("skipG") != 0;
    doGameSkip();
    // Any value other than the normal mode counts as quick, an unknown one included.
    mCardSelectdMode =
        getSetting("cSmode") == CARD_SELECT_MODE_NORMAL ? CARD_SELECT_MODE_NORMAL : CARD_SELECT_MODE_QUICK;
}

void GameScene::confirmNewGame() {
    pauseScene();
    mNewGamePopup->show(0.4f, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()));
}

bool GameScene::onChildClickCustom(Event& event) {
    auto newButton = sceneItem("newButtonMC");
    if (newButton && event.target() == newButton.get()) {
        confirmNewGame();
        return true;
    }
    return false;
}

void GameScene::pauseScene() {
    // This is a flag and not a count, so a single resumeScene() ends the pause however many times
    // the scene was paused.
    mPaused = true;
    if (mAnimationManager) mAnimationManager->pause();
    mMainTimeline->pauseT();
    mUITimeline->pauseT();
    SoundManager::pauseAll("", true);
}

void GameScene::resumeScene() {
    if (!mPaused) return;
    mPaused = false;
    if (mPausePopup && mPausePopup->isShown()) mPausePopup->hide();
    if (mAnimationManager) mAnimationManager->resume();
    mMainTimeline->resumeT();
    mUITimeline->resumeT();
    SoundManager::resumeAll();
}

bool GameScene::isTopModalPopup() const {
    if (numChildren() == 0) return false;
    // Only the topmost child is looked at; a modal popup lying under another child is not found.
    auto* popup = dynamic_cast<Popup*>(getChildAt(numChildren() - 1).get());
    return popup && popup->isModal() && popup->isShown();
}

// ---- lifecycle ------------------------------------------------------------------------------------------

void GameScene::onHide() {
    pauseScene();
    if (mPausePopup) {
        mPausePopup->show(0.4f, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()));
    }
    if (!DeviceInfo::i().isPC()) save();
}

void GameScene::onShow() {
    // Resumes first and pauses again below if a question is still open, so that updateSetting()
    // works on a running scene.
    resumeScene();
    // The setting screen may have changed any of them.
    updateSetting();
    if (isTopModalPopup()) {
        // The question's answer resumes the scene (the Joker question's: the next touch on the table).
        pauseScene();
        return;
    }
    // If updateSetting() has just passed automatically, the input is already disabled and this
    // block is skipped. Otherwise the input is taken down and set up again around the rebuild,
    // because enableInput() works out the gray cards from the engine's new lists.
    if (mHumanInputType_ != HUMAN_INPUT_TYPE_DISABLE && mAnimationManager) {
        disableInput();
        mUITimeline->completeForce();
        mAnimationManager->completeForce();
        // The rules may have changed: the engine rebuilds the current seat's playable cards.
        send(TalvaneCMD::PRINT_RECREATE_TE);
        enableInput();
    }
}

void GameScene::onSceneChanging() {
    pauseScene();
    save();
}

void GameScene::dispose() {
    // The reset needs the managers and the items still in place, so it precedes the base class's
    // clean-up.
    reset();
    // The base drops the items the touch listeners sit on.
    for (auto& [object, id] : mTouchListeners)
        object->removeEventListener(TouchEvent::TOUCH, id);
    // Emptying the list keeps the destructor from removing the same listeners again from objects
    // that may be gone by then.
    mTouchListeners.clear();
    for (auto* popup : {&mNewGamePopup, &mPausePopup}) {
        if (*popup && (*popup)->isShown()) (*popup)->hide();
    }
    SceneBase::dispose();
}

void GameScene::recalcLayout() {
    SceneBase::recalcLayout();
    if (!mGameLayer) return;  // still building
    computeGameArea();
    if (mTopStrip) mTopStrip->setWidth(mGameArea.width);
    if (mPlayerViewManager) mPlayerViewManager->recalcLayout();
    if (mCardViewManager && mCardViewManager->isCreated()) mCardViewManager->recalcLayout();
    for (ButtonManager* buttons : {static_cast<ButtonManager*>(mDiscardButtonManager.get()),
                                   static_cast<ButtonManager*>(mDiscardJokerRecieveAskButtonManager.get()),
                                   static_cast<ButtonManager*>(mGameSkipButtonManager.get())}) {
        if (buttons) buttons->recalcLayout();
    }
}

void GameScene::onKeyDown(KeyboardEvent& event) {
    if (!isCurrentScene() || event.keyCode() != KeyboardEvent::BACK) return;
    // The default action is stopped before the transition test, so a Back key pressed during a
    // transition is swallowed and does not fall through to the platform.
    event.preventDefault();
    // A second Back key while the menu slides in would replace the menu too.
    if (SceneManager::instance().isTransitioning()) return;
    SoundManager::play("kachi03.mp3", 0.8, "System");
    replaceScene("MenuScene");
}

// ---- the turn loop --------------------------------------------------------------------------------------

void GameScene::beginLoop(const JsonCmd* reply) {
    // Starts one step of the game, chosen by the engine's state. Each step sends a command, plays
    // its animation and reaches endLoop(), which comes back here. A state without a branch, such
    // as a complete game, ends the cycle.
    if (mEngineState == E::STATE_WAIT_DISCARD) {
        mAutoPassed = false;
        if (reply) {
            // An id of -1 names no next seat, and the marked seat then stays as it is. The turn
            // must be set before currentPlayer() is read below.
            if (auto info = gameInfoOf(*reply)) {
                if (info->nextPlayerId != -1) mPlayerViewManager->setTurn(info->nextPlayerId);
            } else if (auto start = RecvDataStart::get(reply->recvData)) {
                if (start->startPlayerId != -1) mPlayerViewManager->setTurn(start->startPlayerId);
            }
        }
        auto cur = currentPlayer();
        if (!cur) return;
        if (cur->mType == PLAYER_TYPE_HUMAN && mDemo) {
            // The demo plays the human's seat like a computer seat; no buttons flash up for it.
            inputDiscard("auto");
        } else if (cur->mType == PLAYER_TYPE_HUMAN) {
            enableInput();
            // Must follow enableInput(): doAutoPass() judges by the gray marks, and those are
            // brought up to date there. After an automatic pass the button movement just begun is
            // finished at once.
            if (doAutoPass()) mUITimeline->completeForce();
        } else {
            inputDiscard("auto");
        }
    } else if (mEngineState == E::STATE_WAIT_DISCARD_JOKER_BEHAVE) {
        // The forced play leaves no choice to anyone, so it is sent without waiting for input,
        // whoever holds the card.
        onDiscardJokerBehaveReply(send(TalvaneCMD::RECV_DISCARD_JOKER_BEHAVE));
    } else if (mEngineState == E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) {
        auto data = reply ? RecvDataDiscardJokerBehave::get(reply->recvData) : nullptr;
        if (!data) return;
        auto player = mPlayerViewManager->getPlayerById(data->playerId);
        bool human = player && player->mType == PLAYER_TYPE_HUMAN;
        // The buttons appear only for the human's seat, outside the demo and under "JkReType" 2.
        // In the other cases the answer sent is "false".
        if (human && !mDemo && getRule("JkReType") == 2) {
            // The seat and the Joker are handed over before enableInput() shows the buttons, which
            // stand for this question.
            mDiscardJokerRecieveAskButtonManager->setPlayerIdAndJokerCardStr(data->playerId,
                                                                             data->jokerCardStr);
            enableInput();
        } else {
            inputDiscardJokerRecieveAsk(data->playerId, data->jokerCardStr, false);
        }
    }
}

void GameScene::onResultShown() {
    armDemoNextGame();
}

void GameScene::armDemoNextGame() {
    if (!mDemo) return;
    // Assigning a new timer destroys the one before it, so arming twice still leaves a single
    // pending start, with the delay counted from the later call.
    mDemoTimer = std::make_unique<Timer>(mClock, DEMO_NEXT_GAME_DELAY, [this]() { onNextGame(); });
    mDemoTimer->start();
}

void GameScene::endLoop(const JsonCmd& reply) {
    // Goes on only from a state in which a play or an answer is due or the game is complete. After
    // a reset in mid-animation the state is a different one and the old game's cycle stops here.
    if (!Common::checkValidState(mEngineState, E::STATE_WAIT_DISCARD, E::STATE_WAIT_DISCARD_JOKER_BEHAVE,
                                 E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK, E::STATE_GAME_COMPLETE)) {
        return;
    }
    if (mEngineState == E::STATE_GAME_COMPLETE) {
        // The game ended by play: the skip offer has nothing left to skip and must not stand behind the
        // result.
        if (mGameSkipButtonManager) mGameSkipButtonManager->hide();
        // Armed again when the result shows; this keeps the demo going if it never does.
        armDemoNextGame();
    }
    // The follow-up animations are handed over together with the same reply, and the next step
    // begins only in their callback.
    auto* m = mAnimationManager.get();
    m->execute({m->mKinshiAgariAnimation.get(), m->mAgariAnimation.get(), m->mGameSkipAnimation.get(),
                m->mGameCompleteAnimation.get()},
               reply, [this](const JsonCmd& r) { beginLoop(&r); });
}

void GameScene::inputDiscard(const std::string& cardsText) {
    // Drops a second input for a turn that was already played, such as a late touch.
    if (mEngineState != E::STATE_WAIT_DISCARD) return;
    std::string text = cardsText;
    // "auto pass" is a word of this scene only: the engine gets "pass", and the flag shortens the
    // wait below. Other texts, "auto" included, go to the engine unchanged.
    if (text == "auto pass") {
        text = "pass";
        mAutoPassed = true;
    }
    auto cur = currentPlayer();
    if (!cur) return;
    auto params = nlohmann::json::array({cur->mId});
    if (!text.empty()) params.push_back(text);
    auto r = send(TalvaneCMD::RECV_DISCARD, params);
    if (!r.succeeded()) return;

    // A pass waits a fifth of the usual time and an automatic one half of that again: with a base
    // of 1.0 an automatic pass takes 1.0 x 0.2 x 0.5 = 0.1.
    double t = mCPUProcTime;
    auto data = RecvDataDiscard::get(r.recvData);
    if (data && !data->discardCards.empty() && data->discardCards.front() == "pass") t *= 0.2;
    if (mAutoPassed) t *= 0.5;
    // The engine has already made the play; only its display is delayed. The call captures a copy
    // of the reply, because it runs after this method has returned.
    mMainTimeline->reInit();
    mMainTimeline->append(Tween::wait(t));
    mMainTimeline->appendCall([this, r]() { onDiscardReply(r); });
    mMainTimeline->startT();

    if (cur->mType == PLAYER_TYPE_HUMAN) {
        disableInput();
        // The human's own play is shown without the wait, which is meant for plays nobody has just
        // tapped. Automatic passes and demo plays keep it so that they can be followed.
        if (!mAutoPassed && !mDemo) mMainTimeline->completeForce();
    }
}

void GameScene::onDiscardReply(const JsonCmd& reply) {
    // The call may arrive from a timeline after the game was ended, and is ignored then. The same
    // test guards the two Joker replies.
    if (mEngineState == E::STATE_END || !reply.succeeded()) return;
    mAnimationManager->execute({mAnimationManager->mDiscardAnimation.get()}, reply,
                               [this](const JsonCmd& r) { endLoop(r); });
    clearSelectedCards(false);
}

void GameScene::onDiscardJokerBehaveReply(const JsonCmd& reply) {
    if (mEngineState == E::STATE_END || !reply.succeeded()) return;
    mAnimationManager->execute({mAnimationManager->mDiscardJokerBehaveAnimation.get()}, reply,
                               [this](const JsonCmd& r) { endLoop(r); });
}

void GameScene::inputDiscardJokerRecieveAsk(int playerId, const std::string& jokerCardStr, bool isRecieve) {
    // Without this test a second tap on an answer would be sent to an engine that is no longer
    // asking.
    if (mEngineState != E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) return;
    auto player = mPlayerViewManager->getPlayerById(playerId);
    if (player && player->mType == PLAYER_TYPE_HUMAN) disableInput();
    onDiscardJokerRecieveAskReply(
        send(TalvaneCMD::RECV_DISCARD_JOKER_RECIVE_ASK,
             nlohmann::json::array({std::to_string(playerId), jokerCardStr, isRecieve ? "true" : "false"})));
}

void GameScene::onDiscardJokerRecieveAskReply(const JsonCmd& reply) {
    if (mEngineState == E::STATE_END || !reply.succeeded()) return;
    mAnimationManager->execute({mAnimationManager->mDiscardJokerRecieveAskAnimation.get()}, reply,
                               [this](const JsonCmd& r) { endLoop(r); });
}

// ---- input types, auto pass, game skip ------------------------------------------------------------------

void GameScene::enableInput() {
    // The input type and the button set both follow from the engine's state, so callers need not
    // say which input they want. A state that needs no human input ends up disabled, with no
    // buttons.
    ButtonManager* next = nullptr;
    if (mEngineState == E::STATE_WAIT_DISCARD) {
        mHumanInputType_ = HUMAN_INPUT_TYPE_DISCARD;
        next = mDiscardButtonManager.get();
    } else if (mEngineState == E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK) {
        mHumanInputType_ = HUMAN_INPUT_TYPE_DISCARD_JOKER_RECIEVE_ASK;
        next = mDiscardJokerRecieveAskButtonManager.get();
    } else {
        mHumanInputType_ = HUMAN_INPUT_TYPE_DISABLE;
    }
    // The previous set is hidden only when a different one takes over, so showing the same set
    // again does not hide it first.
    if (mCurrentButtonManager && mCurrentButtonManager != next) mCurrentButtonManager->hide();
    mCurrentButtonManager = next;
    if (mCurrentButtonManager) mCurrentButtonManager->show();
    // Comes after the type is set, because canSelect() refuses every card while the input is
    // disabled.
    updateGlayCards();
}

void GameScene::disableInput() {
    // Set before updateGlayCards(), which clears the gray from the whole hand when the input is
    // disabled.
    mHumanInputType_ = HUMAN_INPUT_TYPE_DISABLE;
    if (mCurrentButtonManager) mCurrentButtonManager->hide();
    mCurrentButtonManager = nullptr;
    updateGlayCards();
}

bool GameScene::doAutoPass() {
    if (!mAutoPass || mEngineState != E::STATE_WAIT_DISCARD) return false;
    auto cur = currentPlayer();
    // The empty hand has to be excluded here: all_of() is true for an empty range, and a seat
    // without cards would then pass.
    if (!cur || cur->mType != PLAYER_TYPE_HUMAN || cur->getCards().empty()) return false;
    const auto& cards = cur->getCards();
    if (!std::all_of(cards.begin(), cards.end(), [](const auto& c) { return c->isGray(); })) return false;
    inputDiscard("auto pass");
    return true;
}

void GameScene::doGameSkip() {
    // Offers the skip only once the human has finished. The "skipG" setting decides between
    // starting it after a delay and just showing the button.
    if (!mHumanPlayerComplete || !mGameSkipButtonManager) return;
    if (mGameSkip) {
        doGameSkipExecute();
    } else {
        mGameSkipButtonManager->show();
    }
}

void GameScene::doGameSkipExecute() {
    if (!mHumanPlayerComplete ||
        !Common::checkValidState(mEngineState, E::STATE_WAIT_DISCARD, E::STATE_WAIT_DISCARD_JOKER_BEHAVE,
                                 E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK)) {
        return;
    }
    mGameSkipButtonManager->showPopup();
    // The skip is delayed so that the popup can be seen. The timer is held in a member because
    // load() and reset() need to reach it.
    mGameSkipTimer = std::make_unique<Timer>(mClock, GAME_SKIP_DELAY, [this]() { doGameSkipSend(); });
    mGameSkipTimer->start();
}

void GameScene::doGameSkipSend() {
    // The state is tested again because it may have changed during the delay, for example when the
    // game was completed by normal play. The button is then just taken away.
    bool valid =
        Common::checkValidState(mEngineState, E::STATE_WAIT_DISCARD, E::STATE_WAIT_DISCARD_JOKER_BEHAVE,
                                E::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK);
    if (!valid) {
        mGameSkipButtonManager->hide();
        return;
    }
    auto r = send(TalvaneCMD::RECV_GAME_SKIP);
    mGameSkipButtonManager->hide();
    if (!r.succeeded()) return;
    // Moves still under way belong to plays before the skip. They are brought to their end
    // silently, so that the skip's own animations start from a settled table.
    SoundManager::setMute(true);
    mMainTimeline->completeForce();
    mAnimationManager->completeForce();
    mUITimeline->completeForce();
    SoundManager::setMute(false);
    JsonCmd wrapped;
    wrapped.cmd = TalvaneCMD::RECV_GAME_SKIP;
    wrapped.result = true;
    wrapped.engineState = mEngineState;
    wrapped.recvData = r.recvData;
    if (mEngineState == E::STATE_GAME_COMPLETE) armDemoNextGame();
    auto* m = mAnimationManager.get();
    m->execute({m->mAgariGSkipAnimation.get(), m->mGameCompleteAnimation.get()}, wrapped,
               [this](const JsonCmd& rep) { beginLoop(&rep); });
}

void GameScene::reportTotalScore() {
    auto r = send(TalvaneCMD::GET_SCORE, nlohmann::json::array({"tScore"}));
    auto d = RecvDataGetScore::get(r.recvData);
    if (!r.succeeded() || !d) return;
    Common::gameCenterReportScore(Common::LEADERBOARD_ID, static_cast<std::int64_t>(d->value));
}

// ---- selection ------------------------------------------------------------------------------------------

bool GameScene::canSelect(const CardView& card) {
    return canSelect(card, getSelectedCardsStr());
}

bool GameScene::canSelect(const CardView& card, const std::string& selectedCardsStr) {
    // While the input is disabled no card can be chosen, and the engine is not asked at all.
    if (mHumanInputType_ == HUMAN_INPUT_TYPE_DISABLE) return false;
    if (!card.mCardStr.empty() && selectedCardsStr.find(card.mCardStr) != std::string::npos) return true;
    auto params = nlohmann::json::array({card.mCardStr});
    // The second parameter is left out for an empty selection, so the engine judges the card on
    // its own.
    if (!selectedCardsStr.empty()) params.push_back(selectedCardsStr);
    auto r = send(TalvaneCMD::CAN_SELECT, params);
    auto d = RecvDataCanSelect::get(r.recvData);
    return r.succeeded() && d && d->canSelect;
}

bool GameScene::canExecute() {
    // An empty selection is no play, so the engine is asked only when at least one card is raised.
    if (mHumanInputType_ == HUMAN_INPUT_TYPE_DISABLE || mSelectedCards.empty()) return false;
    auto r = send(TalvaneCMD::CAN_EXECUTE, nlohmann::json::array({getSelectedCardsStr()}));
    auto d = RecvDataCanExecute::get(r.recvData);
    return r.succeeded() && d && d->canExecute;
}

bool GameScene::canPass() {
    if (mHumanInputType_ == HUMAN_INPUT_TYPE_DISABLE) return false;
    auto r = send(TalvaneCMD::CAN_PASS);
    auto d = RecvDataCanPass::get(r.recvData);
    return r.succeeded() && d && d->canPass;
}

void GameScene::updateSelectedCardsStr() {
    // Writes the selection in the form the engine's commands take, separated by blanks: H07 with a
    // Joker standing for H08 becomes "H07 J01(H08)". It must be rebuilt after each change to
    // mSelectedCards, as the queries send this text and not the list.
    std::string text;
    for (const auto& c : mSelectedCards) {
        if (!text.empty()) text += ' ';
        text += c->mCardStr;
        // A Joker raised as part of a playable set names the card it stands for ("J01(H06)").
        if (c->isJoker() && c->mJokerBehaveCardStr && !c->mJokerBehaveCardStr->empty()) {
            text += "(" + *c->mJokerBehaveCardStr + ")";
        }
    }
    mSelectedCardsStr = text;
}

void GameScene::addSelectedCard(const std::shared_ptr<CardView>& card, bool isAnimation) {
    // A card is listed at most once, so callers can add a whole set that includes cards already
    // raised.
    if (!card || isListed(mSelectedCards, card)) return;
    mSelectedCards.push_back(card);
    if (isAnimation) mPlayerViewManager->selectCardAnimation(card);
    updateSelectedCardsStr();
}

void GameScene::removeSelectedCard(const std::shared_ptr<CardView>& card, bool isAnimation) {
    auto it = std::find(mSelectedCards.begin(), mSelectedCards.end(), card);
    if (it == mSelectedCards.end()) return;
    mSelectedCards.erase(it);
    if (isAnimation) mPlayerViewManager->unSelectCardsAnimation(card);
    updateSelectedCardsStr();
}

void GameScene::clearSelectedCards(bool isAnimation) {
    while (!mSelectedCards.empty())
        removeSelectedCard(mSelectedCards.front(), isAnimation);
}

void GameScene::addSelectableCards(const std::optional<std::string>& cardStr) {
    // Without a card the engine gets an empty first parameter and completes the present selection;
    // with one it completes the selection around that card.
    auto params = nlohmann::json::array({cardStr.value_or("")});
    std::string text = getSelectedCardsStr();
    if (!text.empty()) params.push_back(text);
    auto r = send(TalvaneCMD::GET_SELECTABLE_CARDS, params);
    auto d = RecvDataGetSelectableCards::get(r.recvData);
    if (!r.succeeded() || !d) return;
    if (auto views = mCardViewManager->getCardViewsFromStringArray(d->cards, true)) {
        for (const auto& v : *views)
            addSelectedCard(v);
    }
}

void GameScene::showCurrentButtons() {
    if (mCurrentButtonManager) mCurrentButtonManager->show();
}

void GameScene::updateGlayCards() {
    // This can be called while the scene is still being set up or has no human seat, and then does
    // nothing.
    auto human = mPlayerViewManager ? mPlayerViewManager->getHumanPlayer() : nullptr;
    if (!human) return;
    for (const auto& card : human->getCards()) {
        // Raised cards are left ungrayed without asking the engine. For the others each call costs
        // one query per card, judged against the current selection.
        if (mHumanInputType_ == HUMAN_INPUT_TYPE_DISABLE || isListed(mSelectedCards, card)) {
            card->setGlay(false);
        } else {
            card->setGlay(!canSelect(*card));
        }
    }
}

void GameScene::onButtonCancel() {
    clearSelectedCards(true);
    // The marks depend on the selection, so they are worked out only after it has been emptied.
    updateGlayCards();
    showCurrentButtons();
}

void GameScene::onTableTouch(TouchEvent& event, DisplayObject* object) {
    const Touch* touch = event.getTouch(object);
    // A touch on an item that is switched off is ignored. Of the phases only the beginning and the
    // end matter; movement in between has no effect.
    if (!touch || !touch->target || !touch->target->touchable()) return;
    if (touch->phase == TouchPhase::Began) {
        onTouchDown(touch->global());
    } else if (touch->phase == TouchPhase::Ended) {
        onTouchUp(touch->global());
    }
}

void GameScene::onTouchDown(Point global) {
    // A touch on the table resumes a paused scene even when no card can be chosen, hence its place
    // before the input test.
    resumeScene();
    if (mHumanInputType_ != HUMAN_INPUT_TYPE_DISCARD) return;
    mSelectedCard = nullptr;
    auto card = mPlayerViewManager->getMouseDownCard(global);
    bool quick = mCardSelectdMode == CARD_SELECT_MODE_QUICK;
    if (!card) {
        // A touch inside the button area must keep the selection, because the button pressed there
        // is about to use it. Elsewhere beside the cards it cancels.
        if (!(mCurrentButtonManager && mCurrentButtonManager->isButtonArea(globalToLocal(global)))) {
            onButtonCancel();
        }
        return;
    }
    if (isListed(mSelectedCards, card)) {
        // Touching a raised card only marks it here; it is lowered in onTouchUp(), when the finger
        // leaves the screen.
        mSelectedCard = card;
        return;
    }
    // Three cases follow: the card fits the present selection and joins it; it is playable only
    // without that selection and starts a new one; or it fits neither way and everything is
    // cancelled.
    if (canSelect(*card)) {
        if (quick) {
            addSelectableCards(card->mCardStr);
        } else {
            addSelectedCard(card);
        }
    } else if (canSelect(*card, "")) {
        if (quick && !mSelectedCards.empty()) {
            // The order of the raised cards matters for the loop below, which tests them one by
            // one against a growing text, so the engine sorts them first. They are already raised,
            // so they are listed again without animation.
            auto r = send(TalvaneCMD::SORT_SELECTED_CARDS_BY_DISCARD_SUIT,
                          nlohmann::json::array({getSelectedCardsStr()}));
            auto d = RecvDataSortSelectedCardsBySuit::get(r.recvData);
            if (r.succeeded() && d) {
                if (auto views = mCardViewManager->getCardViewsFromStringArray(d->cards, true)) {
                    clearSelectedCards(false);
                    for (const auto& v : *views)
                        addSelectedCard(v, false);
                }
            }
        }
        // Keeps as much of the old selection as goes with the new card. With H06 touched and H07
        // and S09 raised, H07 is tested against "H06"; if accepted, S09 is tested against "H06
        // H07". Jokers are always put aside, as the card they stood for may no longer suit.
        std::string text = card->mCardStr;
        std::vector<std::shared_ptr<CardView>> aside;
        for (const auto& c : mSelectedCards) {
            if (!c->isJoker() && canSelect(*c, text)) {
                text += " " + c->mCardStr;
            } else {
                // The rejected cards are collected first and removed afterwards, since erasing
                // from mSelectedCards inside the loop over it would invalidate the iteration.
                aside.push_back(c);
            }
        }
        for (const auto& c : aside)
            removeSelectedCard(c);
        addSelectedCard(card);
        // Only now is the new base complete, so the engine can fill it up to a playable set in
        // quick mode.
        if (quick) addSelectableCards(std::nullopt);
    } else {
        onButtonCancel();
        return;
    }
    showCurrentButtons();
    updateGlayCards();
}

void GameScene::onTouchUp(Point global) {
    // Acts only if the touch began on a raised card. A card raised by this same touch leaves
    // mSelectedCard empty, and so is not lowered again on release.
    if (mHumanInputType_ == HUMAN_INPUT_TYPE_DISABLE || !mSelectedCard) return;
    mSelectedCard = nullptr;
    // The card is looked up afresh at the point of release, so sliding off the raised cards before
    // letting go leaves the selection as it was.
    auto card = mPlayerViewManager->getMouseDownCard(global);
    if (!card || !isListed(mSelectedCards, card)) return;
    removeSelectedCard(card);
    updateGlayCards();
    showCurrentButtons();
}

}  // namespace talvane
