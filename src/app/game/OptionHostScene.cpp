// OptionHostScene: the delayed drawers, the backdrop and the back key of the option screens' scenes.
#include "game/OptionHostScene.hpp"

#include "common/MultipleScreenSizeHelper.hpp"
#include "common/ui/Popup.hpp"
#include "framework/SceneManager.hpp"
#include "game/ui/screens/OptionScreen.hpp"
#include "platform/controls/NavigatorDrawers.hpp"
#include "platform/controls/ScreenNavigator.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/tween/Timeline.hpp"

namespace talvane {

namespace {

// The grouped list's own ground, so the backdrop and the list meet without a seam.
constexpr uint32_t BACKDROP_COLOR = 0xF2F2F7;

// Prefers the measured app area, then the stage's height, and falls back to 480 when neither
// exists yet.
float appAreaHeight() {
    if (MultipleScreenSizeHelper::isSized())
        return static_cast<float>(MultipleScreenSizeHelper::appRect().height);
    if (Common::stage) return Common::stage->stageHeight();
    return 480.0f;
}

}  // namespace

OptionHostScene::OptionHostScene(ScreenTable screens, const std::string& firstScreen)
    : mScreens(std::move(screens)), mFirstScreen(NavigatorDrawers::firstScreenOf(mScreens, firstScreen)) {}

OptionHostScene::~OptionHostScene() {
    // The delayed call holds a bare this, so it must not outlive the scene, even one destroyed
    // without dispose.
    if (mDelay) mDelay->kill();
}

bool OptionHostScene::onSceneBuilt() {
    mBackdrop = std::make_shared<Quad>(Common::LOGICAL_WIDTH, appAreaHeight(), BACKDROP_COLOR);
    mBackdrop->setTouchable(false);
    addChild(mBackdrop);
    mDelay = std::make_shared<Timeline>(TimelineOptions{.paused = true});
    mDelay->appendCall([this] { addDrawers(); }, DRAWERS_DELAY);
    mDelay->play();
    return true;
}

void OptionHostScene::addDrawers() {
    if (mDrawers) return;
    mDrawers = std::make_shared<NavigatorDrawers>(OptionScreen::appTheme(), mScreens, mFirstScreen);
    addChild(mDrawers);
}

std::shared_ptr<OptionScreen> OptionHostScene::activeScreen() const {
    if (!mDrawers) return nullptr;
    const auto& navigator = mDrawers->navigator();
    return navigator ? std::dynamic_pointer_cast<OptionScreen>(navigator->activeScreen()) : nullptr;
}

void OptionHostScene::onKeyDown(KeyboardEvent& event) {
    if (isCurrentScene() && event.keyCode() != KeyboardEvent::BACK) {
        const auto& navigator = mDrawers ? mDrawers->navigator() : nullptr;
        const bool sliding =
            SceneManager::instance().isTransitioning() || (navigator && navigator->isTransitioning());
        if (sliding) return;
        // A popup of the app (the browser's note) over the screens takes the keys first.
        if (Popup::keyPopup()) {
            if (onFocusKey(event.keyCode())) event.preventDefault();
            return;
        }
        if (auto screen = activeScreen(); screen && screen->onKey(event.keyCode())) event.preventDefault();
        return;
    }
    if (isCurrentScene() && event.keyCode() == KeyboardEvent::BACK) {
        if (auto screen = activeScreen(); screen && screen->closePopups()) {
            event.preventDefault();
            return;
        }
    }
    SceneBase::onKeyDown(event);
}

void OptionHostScene::recalcLayout() {
    SceneBase::recalcLayout();
    // Only the height follows the layout; the width is a fixed logical one. Null before the build
    // and after dispose.
    if (mBackdrop) mBackdrop->setHeight(appAreaHeight());
}

void OptionHostScene::dispose() {
    // Killed before the drawers are reset: with mDrawers null again, the check in addDrawers would
    // let a late call build them anew.
    if (mDelay) mDelay->kill();
    mDrawers.reset();
    mBackdrop.reset();
    SceneBase::dispose();
}

}  // namespace talvane
