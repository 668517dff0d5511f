// GameScene: the table's views, input types, settings, the new-game and pass questions, pause and the
// lifecycle hooks.
#include "game/GameScene.hpp"

#include <algorithm>
#include <cmath>

#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/ScopedMute.hpp"
#include "common/SoundManager.hpp"
#include "common/admediation/Config/TalvaneAdConfig.hpp"
#include "common/admediation/MyAdText.hpp"
#include "common/admediation/NativeAdManager.hpp"
#include "common/gettext/GetText.hpp"
#include "common/ui/Popup.hpp"
#include "common/ui/StorageNotice.hpp"
#include "framework/SceneManager.hpp"
#include "game/GameRestore.hpp"
#include "game/HelpScene.hpp"
#include "game/MenuScene.hpp"
#include "game/ScoreScene.hpp"
#include "game/SettingScene.hpp"
#include "game/ui/screens/ScoreScreen.hpp"
#include "game/view/CardView.hpp"
#include "game/view/CardViewManager.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/animation/AnimationManager.hpp"
#include "game/view/animation/TunnelAnimation.hpp"
#include "game/view/button/DiscardButtonManager.hpp"
#include "game/view/button/DiscardJokerRecieveAskButtonManager.hpp"
#include "game/view/button/GameSkipButtonManager.hpp"
#include "game/view/infoView/HintLine.hpp"
#include "game/view/infoView/TableCaption.hpp"
#include "game/view/infoView/TurnLogPanel.hpp"
#include "game/view/layout/PlayerViewLayout.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/display/PointerEvent.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"
#include "playingcards/Const/TalvaneCMD.hpp"
#include "playingcards/TalvaneGameEngine.hpp"
#include "playingcards/setting/Rule.hpp"
#include "playingcards/setting/Score.hpp"
#include "playingcards/setting/Setting.hpp"

namespace talvane {

GameScene::GameScene(GameSceneContext context)
    : mContext(std::move(context)),
      mClock(mContext.clockOrFallback()),
      mEngine(mContext),
      mMainTimeline(std::make_shared<TimeLineCustom>("GameSceneMain", TimelineOptions{.paused = true})),
      mUITimeline(std::make_shared<TimeLineCustom>("GameSceneUI", TimelineOptions{.paused = true})),
      mTopBar(*this),
      mSelection(mEngine, *this),
      mTurnLoop(mEngine, *this, mSelection, mClock),
      mKeyboard(*this, mSelection, mTurnLoop) {
    NativeAdManager::i().nativeAdResume(TalvaneAdConfig::NATIVE_AD_GAME_END());
}

GameScene::~GameScene() {
    if (auto st = mHoverStage.lock()) st->removeEventListener(Stage::POINTER_HOVER, mHoverListener);
    // Queued calls on these timelines point at this scene.
    mMainTimeline->kill();
    mMainTimeline->clear();
    mUITimeline->kill();
    mUITimeline->clear();
    mTurnLoop.cancelTimers();
    for (auto& [object, id] : mTouchListeners)
        object->removeEventListener(TouchEvent::TOUCH, id);
    for (auto* popup : {&mNewGamePopup, &mPausePopup, &mPassWarningPopup}) {
        if (*popup && (*popup)->isShown()) (*popup)->hide();
    }
    mHintLine.reset();
    mCaption.reset();
    mTurnLogPanel.reset();
    // The button sets and the animations hold display objects of the layer; drop them first.
    mAnimationManager.reset();
    mDiscardButtonManager.reset();
    mDiscardJokerRecieveAskButtonManager.reset();
    mGameSkipButtonManager.reset();
}

std::vector<SceneItemRecord> GameScene::newSceneMCParams() const {
    std::vector<SceneItemRecord> items;
    SceneItemRecord bg;
    bg.name = "bgMC";
    bg.scaleX = 1.0f;
    bg.scaleY = 1.0f;
    items.push_back(bg);
    std::string path = HELP_PATH;
    path.replace(path.find("{0}"), 3, HELP_PAGE);
    for (auto& item : TopBar::items(MenuScene::NAME, SettingScene::NAME, DEFAULT_HELP_URL + path))
        items.push_back(std::move(item));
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

bool GameScene::onSceneBuilt() {
    mHumanInputType = HumanInputType::Disabled;
    mMainTimeline->pause();
    mUITimeline->pause();

    mGameArea = mTopBar.gameArea();
    mGameLayer = std::make_shared<GameLayer>();
    mPlayerViewManager = std::make_unique<PlayerViewManager>(*this);
    mEngine.send(TalvaneCMD::RECV_INIT);

    sceneMC()->addChildAt(mGameLayer, std::min(1, sceneMC()->numChildren()));
    mTopBar.build(mGameArea.width, sceneMC()->getChildIndex(mGameLayer.get()) + 1);

    mPausePopup =
        std::make_shared<Popup>(_("ポーズ中"), _("再開するには画面をタップしてください"), Popup::MODE_POPUP);
    mPausePopup->setTouchable(false);
    mNewGamePopup = std::make_shared<Popup>(
        _("新しいゲーム"), _("現在のゲームを終了しますが\nよろしいですか?"), Popup::MODE_OKCANCEL,
        std::nullopt, std::nullopt,
        [this](Popup& p) {
            p.hide();
            resumeScene();
            mEngine.send(TalvaneCMD::RECV_NEW_GAME);
            onNextGame();
        },
        [this](Popup& p) {
            p.hide();
            resumeScene();
        });

    mPassWarningPopup = std::make_shared<Popup>(
        _("パスすると失格です"),
        _("パスの回数が上限を超えるので、\nこのゲームはここで終わりになります。\nそれでもパスしますか？"),
        Popup::MODE_OKCANCEL, _("パスする"), _("やめる"),
        [this](Popup& p) {
            p.hide();
            mTurnLoop.inputDiscard("pass");
        },
        [](Popup& p) { p.hide(); });
    mHintLine = std::make_unique<HintLine>(*this);

    mCardViewManager = std::make_unique<CardViewManager>(*this, [this]() { onCardViewsCreated(); });

    mDiscardButtonTemplate = sceneItem("discardButtonMC");
    if (mDiscardButtonTemplate) mDiscardButtonTemplate->removeFromParent();
    mDiscardButtonManager = std::make_unique<DiscardButtonManager>(this);
    mDiscardJokerRecieveAskButtonManager = std::make_unique<DiscardJokerRecieveAskButtonManager>(this);
    mGameSkipButtonManager = std::make_unique<GameSkipButtonManager>(this);
    mCaption = std::make_unique<TableCaption>(*this);
    mTurnLogPanel = std::make_unique<TurnLogPanel>(*this, mDiscardButtonManager.get(), mTurnLoop.log(),
                                                   [this](int id) { return mTurnLoop.seatName(id); });
    StorageNotice::addTo(*this, mGameArea.height * 0.14f);  // between the top seats and the grid
    return true;
}

void GameScene::onCardViewsCreated() {
    mAnimationManager = std::make_unique<AnimationManager>(this);
    setTimeScale(mTimeScale);
    auto listen = [this](DisplayObject* object) {
        auto id = object->addEventListener(TouchEvent::TOUCH, [this, object](Event& e) {
            onTableTouch(static_cast<TouchEvent&>(e), object);
        });
        mTouchListeners.emplace_back(object, id);
    };
    listen(mGameLayer.get());
    // The mouse over a card of the hand brightens it a little while the player may choose.
    if (Stage* st = stage()) {
        mHoverStage = std::static_pointer_cast<Stage>(st->shared_from_this());
        mHoverListener = st->addEventListener(Stage::POINTER_HOVER, [this](Event& e) {
            mSelection.onHover(static_cast<PointerEvent&>(e).point());
        });
    }
    if (auto bg = sceneItem("bgMC")) {
        bg->setTouchable(true);
        // A tap on the felt clears the selection; it is no button to hover.
        bg->setAccessible("region", _("場"));
        bg->setUseHandCursor(false);
        listen(bg.get());
    }
    load();
}

TimeLineCustom& GameScene::getAnimationTimeline() {
    if (mAnimationManager) return *mAnimationManager->animationTimeline();
    // Before the manager exists (the deal never runs that early) moves go on the main timeline.
    return *mMainTimeline;
}

std::shared_ptr<Texture> GameScene::getTexture(const std::string& name) {
    if (!Common::mainAssets) return nullptr;
    // The four-colour deck has its own faces for the suits it colours differently.
    if (TableEngine::peek(TableEngine::Store::Setting, Setting::FOUR_COLOR_DECK) != 0) {
        Common::loadFourColorDeck();
        if (auto four = Common::mainAssets->getTexture(name + FOUR_COLOR_SUFFIX)) return four;
    }
    return Common::mainAssets->getTexture(name);
}

float GameScene::getHandScale() const {
    // Read from the settings' store like the pass limit: no command for a look.
    return TableEngine::peek(TableEngine::Store::Setting, Setting::HAND_CARD_SIZE) != 0 ? LARGE_HAND_SCALE
                                                                                        : 1.0f;
}

std::optional<Rectangle> GameScene::getGridRoom() const {
    if (!mPlayerViewManager) return std::nullopt;
    return mPlayerViewManager->gridRoom();
}

void GameScene::onSeatsPlaced() {
    if (mCardViewManager) mCardViewManager->recalcLayout();
    if (mAnimationManager) mAnimationManager->mTunnelAnimation->recalcLayout();
}

std::shared_ptr<PlayerView> GameScene::currentPlayer() const {
    PlayerView* cur = mPlayerViewManager ? mPlayerViewManager->getCurrentPlayerView() : nullptr;
    return cur ? mPlayerViewManager->getPlayerById(cur->mId) : nullptr;
}

// ---- start-up, new game, reset --------------------------------------------------------------------------

bool GameScene::load() {
    return GameRestore(mEngine, *this, mTurnLoop).load();
}

void GameScene::showMyAdText() {
    // The background's stretched height carries float error: a game area of 450.00003 is one of 450.
    if (DeviceInfo::i().isAndroid() || mGameArea.height <= 450.0f + 1e-3f) return;
    // In the strip the game area leaves free at the bottom; below the buttons and popups of the scene.
    mMyAdText = std::make_unique<MyAdText>(std::nullopt, 14.0f, 0xFFFFFF,
                                           Point{8.0f, mGameArea.height + 15.0f}, sceneMC());
    mMyAdText->show();
}

void GameScene::onNextGame() {
    mTurnLoop.cancelDemoNextGame();
    reset();
    showMyAdText();
    mTurnLoop.onNewGameReply(mEngine.send(TalvaneCMD::RECV_NEW_GAME));
}

void GameScene::reset() {
    SoundManager::stopAll("", true);
    {
        ScopedMute mute;
        mTurnLoop.cancelGameSkip();
        mEngine.send(TalvaneCMD::RECV_END);
        mTurnLoop.setHumanPlayerComplete(false);
        disableInput();
        mSelection.clear(false);
        mSelection.forgetTouchedCard();
        if (mAnimationManager) mAnimationManager->completeForce();
        mMainTimeline->completeForce();
        mUITimeline->completeForce();
        updateSetting();
        if (mGameSkipButtonManager) {
            mGameSkipButtonManager->reset();
            if (mGameSkipButtonManager->popup()->isShown()) mGameSkipButtonManager->popup()->hide();
        }
        if (mPassWarningPopup && mPassWarningPopup->isShown()) mPassWarningPopup->hide();
        if (mHintLine) mHintLine->hide();
        if (mCaption) mCaption->hide();
        if (mTurnLogPanel) mTurnLogPanel->close();
        mKeyboard.reset();
        if (mAnimationManager) mAnimationManager->reset();
        mPlayerViewManager->reset();
        if (mCardViewManager) mCardViewManager->reset();
        SoundManager::stopAll("", true);
    }
}

void GameScene::setTimeScale(double scale) {
    mTimeScale = scale;
    if (mAnimationManager) mAnimationManager->timeScale(scale);
    mMainTimeline->setTimeScale(scale);
    mUITimeline->setTimeScale(scale);
}

void GameScene::updateSetting() {
    int speed = mEngine.setting(Setting::GAME_SPEED);
    if (speed <= 0) speed = 100;
    setTimeScale(speed / 100.0);
    SoundManager::setMasterVolume(mEngine.setting(Setting::SOUND_EFFECTS_VOLUME) / 100.0);
    mAutoPass = mEngine.setting(Setting::AUTO_PASS) != 0;
    mTurnLoop.doAutoPass();
    mGameSkip = mEngine.setting(Setting::GAME_SKIP) != 0;
    mTurnLoop.doGameSkip();
    mCardSelectMode = mEngine.setting(Setting::CARD_SELECT_MODE) == Setting::CARD_SELECT_MODE_NORMAL
                          ? Setting::CARD_SELECT_MODE_NORMAL
                          : Setting::CARD_SELECT_MODE_QUICK;
    // The deck's colours may have changed on the setting screen: the card views take them at once.
    const int fourColor =
        TableEngine::peek(TableEngine::Store::Setting, Setting::FOUR_COLOR_DECK) != 0 ? 1 : 0;
    if (mFourColor >= 0 && fourColor != mFourColor && mCardViewManager) mCardViewManager->retexture();
    mFourColor = fourColor;
    // The hand's size may have changed on the setting screen: the seats take it at once, and the play and
    // pass row follows the hand's new reach.
    if (mPlayerViewManager && mPlayerViewManager->fitHandScale() && mDiscardButtonManager)
        mDiscardButtonManager->recalcLayout();
}

void GameScene::confirmNewGame() {
    pauseScene();
    mNewGamePopup->show(0.4f, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()));
}

std::optional<int> GameScene::getPassLimit() {
    // Read from the rules' store, which the engine reads too, so showing it costs the game no command.
    const int limit = TableEngine::peek(TableEngine::Store::Rule, Rule::PASS_NUM);
    return limit < 0 ? PASS_UNLIMITED : limit;
}

int GameScene::passesLeft() {
    const auto limit = getPassLimit();
    auto human = mPlayerViewManager ? mPlayerViewManager->getHumanPlayer() : nullptr;
    if (!limit || *limit < 0 || !human) return -1;
    return std::max(0, *limit - human->mPassCounter);
}

void GameScene::requestPass() {
    if (mHumanInputType != HumanInputType::Discard) return;
    if (passesLeft() == 0) {
        mPassWarningPopup->show(0.4f, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()));
        return;
    }
    mTurnLoop.inputDiscard("pass");
}

void GameScene::showHandLine(const std::string& text) {
    auto human = mPlayerViewManager ? mPlayerViewManager->getHumanPlayer() : nullptr;
    if (!human || !mHintLine) return;
    // Just above where the middle of the hand rises to.
    const float reach = (PlayerView::RAISE * PlayerView::CARD_H + PlayerView::CARD_H / 2) * human->scaleY();
    mHintLine->show(text, Point{mGameArea.width / 2, human->y() - reach - HINT_GAP});
    // The player's name and pass count stay readable.
    if (auto layer = getGameLayer())
        mHintLine->keepClearOf({human->getPlayerInfoView()->getBounds(layer.get())});
}

void GameScene::onTurnLogged(const std::string& caption) {
    if (mTurnLogPanel && mTurnLogPanel->isOpen()) mTurnLogPanel->refresh();
    if (caption.empty() || !mCaption || !mCardViewManager) return;
    auto grid = mCardViewManager->getDiscardView();
    auto layer = getGameLayer();
    if (!grid || !layer) return;
    const Rectangle box = grid->getBounds(layer.get());
    const float top = box.y + box.height + HINT_GAP / 2;
    // Between the seats' labels standing at that height (the human's at the left, the side seats'), so
    // every name and pass count stays readable.
    float left = 0.0f, right = mGameArea.width, bottom = 0.0f;
    for (const Rectangle& label : mPlayerViewManager->labelBoxes()) {
        if (label.y >= top + CAPTION_ROOM || label.y + label.height <= top) continue;
        if (label.x + label.width / 2 < mGameArea.width / 2)
            left = std::max(left, label.x + label.width + HINT_GAP / 2);
        else
            right = std::min(right, label.x - HINT_GAP / 2);
    }
    if (right - left < mGameArea.width / 3) {  // too narrow: the whole width, over the labels
        left = 0.0f;
        right = mGameArea.width;
    }
    if (auto human = mPlayerViewManager->getHumanPlayer()) {
        // Clear of the raised cards and of the hand line above them: a long caption rises over the grid.
        const float reach =
            (PlayerView::RAISE * PlayerView::CARD_H + PlayerView::CARD_H / 2) * human->scaleY();
        bottom = human->y() - reach - HINT_GAP - CAPTION_HAND_LINE;
    }
    mCaption->show(caption, top, left, right, bottom);
}

void GameScene::showHelp() {
    pushScene(HelpScene::NAME);
}

bool GameScene::onChildClickCustom(Event& event) {
    auto newButton = sceneItem("newButtonMC");
    if (newButton && event.target() == newButton.get()) {
        confirmNewGame();
        return true;
    }
    // How to play is a page of the game; the maker's page is a link on it.
    auto help = sceneItem("helpButton2MC");
    if (help && event.target() == help.get()) {
        showHelp();
        return true;
    }
    return false;
}

void GameScene::pauseScene() {
    mPaused = true;
    if (mAnimationManager) mAnimationManager->pause();
    mMainTimeline->pauseT();
    mUITimeline->pauseT();
    SoundManager::pauseAll("", true);
    NativeAdManager::i().nativeAdSuppress(TalvaneAdConfig::NATIVE_AD_GAME_END());
}

void GameScene::resumeScene() {
    if (!mPaused) return;
    mPaused = false;
    if (mPausePopup && mPausePopup->isShown()) mPausePopup->hide();
    if (mAnimationManager) mAnimationManager->resume();
    mMainTimeline->resumeT();
    mUITimeline->resumeT();
    SoundManager::resumeAll();
    if (!isTopModalPopup()) NativeAdManager::i().nativeAdResume(TalvaneAdConfig::NATIVE_AD_GAME_END());
}

bool GameScene::isTopModalPopup() const {
    if (numChildren() == 0) return false;
    auto* popup = dynamic_cast<Popup*>(getChildAt(numChildren() - 1).get());
    return popup && popup->isModal() && popup->isShown();
}

// ---- lifecycle ------------------------------------------------------------------------------------------

void GameScene::onHide() {
    pauseScene();
    if (mPausePopup) {
        mPausePopup->show(0.4f, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()));
    }
    if (!DeviceInfo::i().isPC()) mEngine.save();
}

void GameScene::onShow() {
    resumeScene();
    // The setting screen may have changed any of them.
    updateSetting();
    if (isTopModalPopup()) {
        // The question's answer resumes the scene (the Joker question's: the next touch on the table).
        pauseScene();
        return;
    }
    if (mHumanInputType != HumanInputType::Disabled && mAnimationManager) {
        disableInput();
        mUITimeline->completeForce();
        mAnimationManager->completeForce();
        // The rules may have changed: the engine rebuilds the current seat's playable cards.
        mEngine.send(TalvaneCMD::PRINT_RECREATE_TE);
        enableInput();
    }
}

void GameScene::onSceneChanging() {
    pauseScene();
    mEngine.save();
}

void GameScene::dispose() {
    // A finished game is not put back when the table opens again: its result was shown; a fresh game is.
    if (mEngine.inState(TalvaneGameEngine::STATE_GAME_COMPLETE)) {
        mEngine.send(TalvaneCMD::RECV_NEW_GAME);
        mEngine.save();
    }
    reset();
    if (auto st = mHoverStage.lock()) st->removeEventListener(Stage::POINTER_HOVER, mHoverListener);
    mHoverStage.reset();
    // The base drops the items the touch listeners sit on.
    for (auto& [object, id] : mTouchListeners)
        object->removeEventListener(TouchEvent::TOUCH, id);
    mTouchListeners.clear();
    for (auto* popup : {&mNewGamePopup, &mPausePopup, &mPassWarningPopup}) {
        if (*popup && (*popup)->isShown()) (*popup)->hide();
    }
    SceneBase::dispose();
}

void GameScene::recalcLayout() {
    SceneBase::recalcLayout();
    if (!mGameLayer) return;  // still building
    mGameArea = mTopBar.gameArea();
    mTopBar.layout(mGameArea.width);
    if (mTurnLogPanel) mTurnLogPanel->recalcLayout();
    if (mPlayerViewManager) mPlayerViewManager->recalcLayout();
    if (mCardViewManager && mCardViewManager->isCreated()) mCardViewManager->recalcLayout();
    if (mAnimationManager) mAnimationManager->mTunnelAnimation->recalcLayout();
    for (ButtonManager* buttons : {static_cast<ButtonManager*>(mDiscardButtonManager.get()),
                                   static_cast<ButtonManager*>(mDiscardJokerRecieveAskButtonManager.get()),
                                   static_cast<ButtonManager*>(mGameSkipButtonManager.get())}) {
        if (buttons) buttons->recalcLayout();
    }
}

void GameScene::onKeyDown(KeyboardEvent& event) {
    if (!isCurrentScene()) return;
    if (mTurnLogPanel && !SceneManager::instance().isTransitioning()) {
        const int key = event.keyCode();
        const bool open = mTurnLogPanel->isOpen();
        if (key == KEY_LOG || key == 'L' || (open && key == KeyboardEvent::BACK)) {
            event.preventDefault();
            mTurnLogPanel->toggle();
            return;
        }
        if (open) {
            // The log is over the table: the keys scroll it and reach nothing behind it.
            event.preventDefault();
            const int step = key == KeyboardEvent::DOWN        ? 1
                             : key == KeyboardEvent::UP        ? -1
                             : key == KeyboardEvent::PAGE_DOWN ? 5
                             : key == KeyboardEvent::PAGE_UP   ? -5
                                                               : 0;
            if (step != 0) mTurnLogPanel->scroll(step);
            return;
        }
    }
    if (event.keyCode() != KeyboardEvent::BACK) {
        if (!SceneManager::instance().isTransitioning() && mKeyboard.onKey(event.keyCode())) {
            event.preventDefault();
        }
        return;
    }
    event.preventDefault();
    // A second Back key while the menu slides in would replace the menu too.
    if (SceneManager::instance().isTransitioning()) return;
    SoundManager::playClick();
    replaceScene(MenuScene::NAME);
}

// ---- input types and touches ----------------------------------------------------------------------------

void GameScene::enableInput() {
    ButtonManager* next = nullptr;
    if (mEngine.inState(TalvaneGameEngine::STATE_WAIT_DISCARD)) {
        mHumanInputType = HumanInputType::Discard;
        next = mDiscardButtonManager.get();
    } else if (mEngine.inState(TalvaneGameEngine::STATE_WAIT_DISCARD_JOKER_RECIVE_ASK)) {
        mHumanInputType = HumanInputType::JokerReceiveAsk;
        next = mDiscardJokerRecieveAskButtonManager.get();
    } else {
        mHumanInputType = HumanInputType::Disabled;
    }
    if (mCurrentButtonManager && mCurrentButtonManager != next) mCurrentButtonManager->hide();
    mCurrentButtonManager = next;
    if (mCurrentButtonManager) mCurrentButtonManager->show();
    mSelection.updateGrayCards();
    mKeyboard.refresh();
}

void GameScene::disableInput() {
    mHumanInputType = HumanInputType::Disabled;
    mSelection.clearHover();
    if (mCurrentButtonManager) mCurrentButtonManager->hide();
    mCurrentButtonManager = nullptr;
    mSelection.updateGrayCards();
    mKeyboard.refresh();
}

void GameScene::showCurrentButtons() {
    if (mCurrentButtonManager) mCurrentButtonManager->show();
}

void GameScene::reportTotalScore() {
    if (auto total = mEngine.read(TableEngine::Store::Score, Score::TOTAL_SCORE))
        Common::gameCenterReportScore(Common::LEADERBOARD_ID, static_cast<std::int64_t>(*total));
}

void GameScene::showScores() {
    pushScene(ScoreScene::NAME, ScoreScreen::NAME);
}

void GameScene::onTableTouch(TouchEvent& event, DisplayObject* object) {
    const Touch* touch = event.getTouch(object);
    if (!touch || !touch->target || !touch->target->touchable()) return;
    if (touch->phase == TouchPhase::Began) {
        resumeScene();
        mSelection.onTouchDown(touch->global());
    } else if (touch->phase == TouchPhase::Ended) {
        mSelection.onTouchUp(touch->global());
    }
}

}  // namespace talvane
