// Main: the start-up order from the native stage to the menu.
#include "Main.hpp"

#include <cmath>

#include "Config.hpp"
#include "ane/AdANE.hpp"
#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/SoundManager.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/PlatformServices.hpp"

namespace talvane {

Main::Main(Clock& clock, DisplayMain::Sources sources, GameSceneContext tableContext)
    : mClock(clock), mSources(std::move(sources)), mTableContext(std::move(tableContext)) {
    if (!mTableContext.clock) mTableContext.clock = &mClock;
    mAssetsReady = true;
    mAdANE = std::make_unique<AdANE>(mClock);
    Common::adANE = mAdANE.get();
    Common::shareSettings().appShortLink = Config::APP_BITLY_URL;
    Common::shareSettings().recommendMessage = Config::APP_RECOMMEND_MSG();
}

Main::~Main() {
    if (mDisplayMain) mDisplayMain->removeFromParent();
    if (Common::adANE == mAdANE.get()) Common::adANE = nullptr;
}

void Main::addedToStage(std::shared_ptr<Stage> stage) {
    mStage = std::move(stage);
    Common::stage = mStage;
    MultipleScreenSizeHelper::Environment env;
    env.stageRect = [this] {
        return ScreenRect{0, 0, static_cast<double>(mPixelWidth), static_cast<double>(mPixelHeight)};
    };
    env.setStageColor = [this](std::uint32_t color) {
        if (mStage) mStage->setColor(color);
    };
    env.screenDpi = [] { return PlatformServices::current().systemInfo->screenDpi(); };
    env.adANE = mAdANE.get();
    // Banner ads run on phones and tablets only; elsewhere the app area reaches the bottom of the window.
    env.hasAdBand = DeviceInfo::i().isSmartPhone();
    MultipleScreenSizeHelper::setEnvironment(std::move(env));
}

Window::Layout Main::applyScreenSize(int pixelWidth, int pixelHeight) {
    mPixelWidth = pixelWidth;
    mPixelHeight = pixelHeight;
    if (!MultipleScreenSizeHelper::initScreenSize(mRoot, MultipleScreenSizeHelper::AD_BOTTOM)) {
        return Window::fitWidth(pixelWidth, pixelHeight);
    }
    const ScreenRect app = MultipleScreenSizeHelper::appScreenRect();
    // Beside an app area narrower than the window lies more of the table, not black.
    if (mStage) mStage->setMarginColor(MARGIN_COLOR);
    Window::Layout layout;
    layout.viewport = {static_cast<int>(std::lround(mRoot.x)), static_cast<int>(std::lround(mRoot.y)),
                       static_cast<int>(std::lround(app.width)), static_cast<int>(std::lround(app.height))};
    layout.stageWidth = static_cast<float>(MultipleScreenSizeHelper::LOGICAL_WIDTH);
    layout.stageHeight =
        std::round(layout.stageWidth * static_cast<float>(MultipleScreenSizeHelper::aspect()));
    mScreenReady = true;
    tryAuthenticate();
    return layout;
}

void Main::update() {
    if (mDisplayMain) {
        mDisplayMain->update();
    } else if (mStage) {
        // The frame that makes the root shows the empty loading screen at once; loading starts on the next.
        createRoot();
    }
}

void Main::createRoot() {
    DisplayMain::registerScenes(mTableContext);
    mDisplayMain = std::make_shared<DisplayMain>(mClock, mSources);
    // Someone watching the demo need not know where to tap: it opens the table by itself.
    if (mTableContext.demo) mDisplayMain->setFirstScene("GameScene");
    mStage->addChild(mDisplayMain);
    mDisplayMain->start([this] { onCompleteDisplayStart(); });
    mDisplayReady = true;
    tryAuthenticate();
}

void Main::tryAuthenticate() {
    if (mAssetsReady && mScreenReady && mDisplayReady) Common::gameCenterAuthenticateLocalPlayer();
}

void Main::onActivation(bool active) {
    if (active) SoundManager::play("silent.mp3", 0.0);
    Common::notifyActivation(active);
}

void Main::onCompleteDisplayStart() {
    mMenuShown = true;
    // The ad mediation and the own-app list join here once the build has them.
    mAdANE->rateExecute(Config::APP_STORE_ID, RATE_DAYS, RATE_TIMES, RATE_REMIND_DAYS, false);
    mAdANE->iVersionLoad();
}

}  // namespace talvane
