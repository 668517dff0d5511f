// Main: the start-up order from the native stage to the menu.
#include "Main.hpp"

#include <cmath>

#include "Config.hpp"
#include "ane/AdANE.hpp"
#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/SoundManager.hpp"
#include "common/admediation/AdMediation.hpp"
#include "common/admediation/Config/MyAdConfig.hpp"
#include "common/admediation/Config/TalvaneAdConfig.hpp"
#include "common/admediation/NativeAdManager.hpp"
#include "common/ui/Popup.hpp"
#include "game/GameScene.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/PlatformServices.hpp"

namespace talvane {

namespace {

// The popups' native ads go through the native-ad manager, in this platform's placements.
Popup::NativeAds nativeAdsOfPopups() {
    // The two unit names are read once, here. The hooks capture nothing and fetch the manager at
    // each call, so they don't depend on the lifetime of a Main.
    Popup::NativeAds ads;
    ads.popupModalUnit = TalvaneAdConfig::NATIVE_AD_POPUP_MODAL();
    ads.gameEndUnit = TalvaneAdConfig::NATIVE_AD_GAME_END();
    ads.load = [](const std::string& unit) { NativeAdManager::i().nativeAdLoad(unit); };
    ads.show = [](const std::string& unit, double x, double y, double width, double height, double alpha,
                  const std::string& color) {
        NativeAdManager::i().nativeAdShow(unit, x, y, width, height, alpha, color);
    };
    ads.hide = [](const std::string& unit) { NativeAdManager::i().nativeAdHide(unit); };
    return ads;
}

}  // namespace

Main::Main(Clock& clock, DisplayMain::Sources sources, GameSceneContext tableContext)
    : mClock(clock), mSources(std::move(sources)), mTableContext(std::move(tableContext)) {
    // A clock already named by the context is kept. This must come before createRoot, which passes
    // the context on to the scenes.
    if (!mTableContext.clock) mTableContext.clock = &mClock;
    mAssetsReady = true;
    // Reads the member and not the parameter `sources`, which was moved from in the initialiser
    // list.
    Common::myAdConfig = std::make_shared<MyAdConfig>(mSources.assetDir, mSources.decoder);
    mAdMediation = std::make_shared<AdMediation>(std::make_shared<TalvaneAdConfig>(), mClock);
    Common::adMediation = mAdMediation;
    // A plain pointer to the bridge inside the mediation, without ownership; the destructor clears
    // it before the mediation goes.
    Common::adANE = &mAdMediation->getAdANE();
    Popup::setNativeAds(nativeAdsOfPopups());
    Common::shareSettings().appShortLink = Config::APP_BITLY_URL;
    // The text is translated here and stored, so the catalogue has to be installed before Main is
    // constructed.
    Common::shareSettings().recommendMessage = Config::APP_RECOMMEND_MSG();
}

// Shared pointers are cleared only while they still refer to this object's mediation, so a Main
// constructed later keeps its own registrations. The member holds the mediation until the body has
// finished, which keeps both comparisons valid.
Main::~Main() {
    if (mDisplayMain) mDisplayMain->removeFromParent();
    if (Common::adANE == &mAdMediation->getAdANE()) Common::adANE = nullptr;
    if (Common::adMediation == mAdMediation) {
        Common::adMediation.reset();
        Popup::setNativeAds({});
    }
}

AdANE& Main::adANE() {
    return mAdMediation->getAdANE();
}

void Main::addedToStage(std::shared_ptr<Stage> stage) {
    mStage = std::move(stage);
    Common::stage = mStage;
    MultipleScreenSizeHelper::Environment env;
    // Reads the pixel size at each call, so a resize needs no new environment. Until the first
    // applyScreenSize it reports a 0 x 0 rectangle.
    env.stageRect = [this] {
        return ScreenRect{0, 0, static_cast<double>(mPixelWidth), static_cast<double>(mPixelHeight)};
    };
    env.setStageColor = [this](std::uint32_t color) {
        if (mStage) mStage->setColor(color);
    };
    env.screenDpi = [] { return PlatformServices::current().systemInfo->screenDpi(); };
    env.adANE = &mAdMediation->getAdANE();
    // Banner ads run on phones and tablets only; elsewhere the app area reaches the bottom of the window.
    env.hasAdBand = DeviceInfo::i().isSmartPhone();
    MultipleScreenSizeHelper::setEnvironment(std::move(env));
}

StageLayout Main::applyScreenSize(int pixelWidth, int pixelHeight) {
    // Stored before initScreenSize because the stageRect hook reports these two members.
    mPixelWidth = pixelWidth;
    mPixelHeight = pixelHeight;
    if (!MultipleScreenSizeHelper::initScreenSize(mRoot, MultipleScreenSizeHelper::AD_BOTTOM)) {
        // This path leaves the screen-ready flag as it was: if the first output has no room,
        // authentication waits for a later call that succeeds.
        return StageLayout::fitWidth(pixelWidth, pixelHeight);
    }
    const ScreenRect app = MultipleScreenSizeHelper::appScreenRect();
    // Beside an app area narrower than the window lies more of the table, not black.
    if (mStage) mStage->setMarginColor(MARGIN_COLOR);
    StageLayout layout;
    // The viewport is in whole pixels, each value rounded by itself with halves going away from
    // zero: a corner at 10.5 becomes 11.
    layout.viewport = {static_cast<int>(std::lround(mRoot.x)), static_cast<int>(std::lround(mRoot.y)),
                       static_cast<int>(std::lround(app.width)), static_cast<int>(std::lround(app.height))};
    // The width stays fixed and the height follows the aspect: 320 wide with an aspect of 1.5
    // gives 480, and with 1.7778 gives 568.896, rounded to 569.
    layout.stageWidth = static_cast<float>(MultipleScreenSizeHelper::LOGICAL_WIDTH);
    layout.stageHeight =
        std::round(layout.stageWidth * static_cast<float>(MultipleScreenSizeHelper::aspect()));
    mScreenReady = true;
    tryAuthenticate();
    return layout;
}

// Does nothing until addedToStage has supplied a stage.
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
    if (mTableContext.demo) mDisplayMain->setFirstScene(GameScene::NAME);
    mStage->addChild(mDisplayMain);
    mDisplayMain->start([this] { onCompleteDisplayStart(); });
    mDisplayReady = true;
    tryAuthenticate();
}

// Called from both applyScreenSize and createRoot, since either may finish last; whichever sets
// the final flag makes the call. No flag is ever cleared, so each later successful resize makes it
// again.
void Main::tryAuthenticate() {
    if (mAssetsReady && mScreenReady && mDisplayReady) Common::gameCenterAuthenticateLocalPlayer();
}

void Main::onActivation(bool active) {
    // Played at volume 0 and only on return to the foreground, ahead of the notification; going to
    // the background just notifies.
    if (active) SoundManager::play("silent.mp3", 0.0);
    Common::notifyActivation(active);
}

void Main::onCompleteDisplayStart() {
    mMenuShown = true;
    // The mediation starts first, then the bridge it owns gets the rating and update requests.
    mAdMediation->start();
    AdANE& ane = mAdMediation->getAdANE();
    ane.rateExecute(Config::APP_STORE_ID, RATE_DAYS, RATE_TIMES, RATE_REMIND_DAYS, false);
    ane.iVersionLoad();
}

}  // namespace talvane
