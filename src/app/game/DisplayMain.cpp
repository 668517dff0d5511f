// DisplayMain: the loading screen, the two asset loads and the hand-over to the menu.
#include "game/DisplayMain.hpp"

#include "EmbeddedAssets.hpp"
#include "common/Common.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/SoundManager.hpp"
#include "framework/SceneBase.hpp"
#include "framework/SceneManager.hpp"
#include "game/GameScene.hpp"
#include "game/HelpScene.hpp"
#include "game/MenuScene.hpp"
#include "game/ScoreScene.hpp"
#include "game/SettingScene.hpp"
#include "game/TableEngine.hpp"
#include "platform/display/Stage.hpp"
#include "platform/time/Clock.hpp"
#include "playingcards/setting/Setting.hpp"

namespace talvane {

DisplayMain::DisplayMain(Clock& clock, Sources sources)
    : mClock(clock), mSources(std::move(sources)), mFirstScene(MenuScene::NAME) {}

DisplayMain::~DisplayMain() = default;

void DisplayMain::registerScenes(const GameSceneContext& tableContext) {
    SceneBase::registerScene<MenuScene>(MenuScene::NAME);
    SceneBase::registerScene<GameScene>(GameScene::NAME, tableContext);
    SceneBase::registerScene<SettingScene>(SettingScene::NAME);
    SceneBase::registerScene<ScoreScene>(ScoreScene::NAME);
    SceneBase::registerScene<HelpScene>(HelpScene::NAME);
}

void DisplayMain::start(std::function<void()> completeCallback) {
    if (mStarted) return;
    mStarted = true;
    mCompleteCallback = std::move(completeCallback);

    // Before the first sizing: the stage this loader is on, else the portrait 320 x 480.
    const bool known = MultipleScreenSizeHelper::isSized() || stage();
    const float w = known ? MultipleScreenSizeHelper::appWidth(stage()) : 320.0f;
    const float h = known ? MultipleScreenSizeHelper::appHeight(stage()) : 480.0f;
    mLoadingBackground = std::make_shared<Quad>(w, h, 0x000000);
    addChild(mLoadingBackground);
    mProgressBar = std::make_shared<ProgressBar>(BAR_WIDTH, BAR_HEIGHT);
    mProgressBar->setX(BAR_CENTRE_X * w - BAR_WIDTH / 2);
    mProgressBar->setY(BAR_CENTRE_Y * h - BAR_HEIGHT / 2);
    addChild(mProgressBar);

    mMainAssets = std::make_shared<AssetStore>(MAIN_SCALE, mSources.decoder);
    const int perFrame = mSources.decodeAhead ? DECODED_FILES_PER_FRAME : FILES_PER_FRAME;
    mMainAssets->setFilesPerStep(perFrame);
    mMainAssets->setDecodeAhead(mSources.decodeAhead);
    for (const EmbeddedAssets::Entry& e : EmbeddedAssets::entries()) {
        mMainAssets->enqueueWithName(mSources.assetDir + "/" + e.file, e.name);
    }
    // The four-colour decks only when the table will show them: now when the setting is on, else when the
    // table first asks for them.
    Common::fourColorDeckLoader = nullptr;
    if (TableEngine::peek(TableEngine::Store::Setting, Setting::FOUR_COLOR_DECK) != 0) {
        for (const EmbeddedAssets::Entry& e : EmbeddedAssets::fourColorEntries())
            mMainAssets->enqueueWithName(mSources.assetDir + "/" + e.file, e.name);
    } else {
        Common::fourColorDeckLoader = [store = std::weak_ptr<AssetStore>(mMainAssets),
                                       dir = mSources.assetDir] {
            const auto assets = store.lock();
            if (!assets) return true;
            if (assets->isLoading()) return false;
            for (const EmbeddedAssets::Entry& e : EmbeddedAssets::fourColorEntries())
                assets->enqueueWithName(dir + "/" + e.file, e.name);
            assets->loadAllNow();
            return true;
        };
    }
    Common::mainAssets = mMainAssets;
    mMainAssets->loadQueue([this](float ratio) {
        if (mProgressBar) mProgressBar->setRatio(ratio);
        if (ratio >= 1.0f) {
            mMainLoaded = true;
            tryComplete();
        }
    });

    SoundManager::play("silent.mp3", 0.0);

    mThemeAssets = std::make_shared<AssetStore>(THEME_SCALE, mSources.decoder);
    mThemeAssets->setFilesPerStep(perFrame);
    mThemeAssets->setDecodeAhead(mSources.decodeAhead);
    mThemeAssets->enqueue(mSources.assetDir + "/" + EmbeddedAssets::THEME_FOLDER);
    Common::themeAssets = mThemeAssets;
    mThemeAssets->loadQueue([this](float ratio) {
        if (ratio >= 1.0f) {
            mThemeLoaded = true;
            tryComplete();
        }
    });
}

// Does nothing before start(), when both stores are null, and skips a store that has finished.
void DisplayMain::update() {
    // Keep the stores alive while their callbacks run (they may finish the start-up).
    if (auto main = mMainAssets; main && main->isLoading()) main->advance();
    if (auto theme = mThemeAssets; theme && theme->isLoading()) theme->advance();
}

void DisplayMain::tryComplete() {
    if (mComplete || !mMainLoaded || !mThemeLoaded) return;
    // Set before anything else runs, so a call back into tryComplete() from the steps below
    // returns at once.
    mComplete = true;
    SceneManager& manager = SceneManager::instance();
    // The root must be set first, because replaceScene() refuses to work without one.
    manager.setRootSprite(std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()));
    // The stack is empty here, so no scene is disposed. The new scene is added as a child straight
    // away, above the loading screen, and becomes current when the manager's step runs.
    manager.replaceScene(SceneBase::createByName(mFirstScene));
    mRemoveTimer = std::make_unique<Timer>(mClock, LOADING_SCREEN_LINGER, [this] { removeLoadingScreen(); });
    mRemoveTimer->start();
    // Moving the callback into a local releases whatever it captured once the call is over. An
    // empty callback is skipped.
    if (auto callback = std::move(mCompleteCallback)) callback();
}

// Dropping the pointers as well as detaching the parts is what makes progressBar() and
// loadingBackground() return null afterwards.
void DisplayMain::removeLoadingScreen() {
    if (mProgressBar) mProgressBar->removeFromParent();
    if (mLoadingBackground) mLoadingBackground->removeFromParent();
    mProgressBar.reset();
    mLoadingBackground.reset();
}

}  // namespace talvane
