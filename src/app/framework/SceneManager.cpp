// SceneManager: the scene stack, transitions with touch blocking, layout on resize and activation.
#include "framework/SceneManager.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "platform/display/Stage.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Timeline.hpp"

namespace talvane {

namespace {

// Runs each scene change in two phases. The request adds any incoming scene to the root sprite and
// blocks touches at once; the stack itself changes in a step appended to the timeline, which the
// shared juggler plays. Until that step runs, currentScene() still answers with the old scene. A
// count of pending transitions ties the requests together, and the resize subscription follows the
// root sprite from stage to stage.
std::unique_ptr<SceneManager>& holder() {
    static std::unique_ptr<SceneManager> h;
    return h;
}

// Memory goes back as soon as the last reference to a scene drops; nothing more to ask for.
void collectGarbage() {}

}  // namespace

SceneManager& SceneManager::instance() {
    auto& h = holder();
    if (!h) h.reset(new SceneManager());
    return *h;
}

// References obtained from instance() before this call are no longer valid afterwards.
void SceneManager::resetInstance() {
    holder().reset();
}

SceneManager::SceneManager() {
    mActivationListener = Common::addActivationListener([this](bool active) {
        if (active)
            onActivate();
        else
            onDeactivate();
    });
}

// A transition cut short here never reaches unblockTouches(), because its step finds mAlive
// expired. The root sprite may outlive the manager, so it gets its touches back now.
SceneManager::~SceneManager() {
    Common::removeActivationListener(mActivationListener);
    unsubscribeResize();
    if (mRootSprite) mRootSprite->setTouchable(true);
}

// The old subscription must go before the member changes, since unsubscribeResize() reaches the
// ADDED_TO_STAGE listener through mRootSprite. A null root is accepted and just leaves nothing
// subscribed.
void SceneManager::setRootSprite(std::shared_ptr<DisplayObjectContainer> root) {
    if (root == mRootSprite) return;
    unsubscribeResize();
    mRootSprite = std::move(root);
    subscribeResize();
}

void SceneManager::subscribeResize() {
    if (!mRootSprite) return;
    Stage* stage = mRootSprite->stage();
    if (!stage) {
        // Not on a stage yet: subscribe once it gets there.
        mAddedListener = mRootSprite->addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
            // The expired() test keeps a second RESIZE listener from being added when a stage is
            // already being followed.
            if (mRootSprite && mRootSprite->stage() && mResizeStage.expired()) {
                mRootSprite->removeEventListener(Event::ADDED_TO_STAGE, mAddedListener);
                mAddedListener = 0;
                subscribeResize();
            }
        });
        return;
    }
    // Held weakly, so the manager doesn't keep the stage alive. The stage must itself be owned by
    // a shared_ptr for shared_from_this() to work.
    mResizeStage = std::static_pointer_cast<Stage>(stage->shared_from_this());
    mResizeListener = stage->addEventListener(Event::RESIZE, [this](Event&) { onResize(); });
}

// Covers both situations, listening to a stage or still waiting for one. Clearing the ids makes a
// repeated call harmless.
void SceneManager::unsubscribeResize() {
    if (auto stage = mResizeStage.lock()) stage->removeEventListener(Event::RESIZE, mResizeListener);
    mResizeStage.reset();
    mResizeListener = 0;
    if (mRootSprite && mAddedListener)
        mRootSprite->removeEventListener(Event::ADDED_TO_STAGE, mAddedListener);
    mAddedListener = 0;
}

void SceneManager::onResize() {
    // Every scene on display: those on the stack and one still sliding or fading in.
    std::vector<std::shared_ptr<SceneBase>> scenes = mScenes;
    if (mRootSprite)
        for (const auto& child : mRootSprite->children())
            if (auto scene = std::dynamic_pointer_cast<SceneBase>(child))
                if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) scenes.push_back(scene);
    // The loop runs over a local copy of shared pointers, so a scene leaving the stack during
    // recalcLayout() neither breaks the iteration nor is destroyed halfway.
    for (const auto& scene : scenes)
        scene->recalcLayout();
}

std::shared_ptr<SceneBase> SceneManager::currentScene() const {
    return mScenes.empty() ? nullptr : mScenes.back();
}

// Requests may overlap, hence a count and not a flag: with two pending, the first to finish lowers
// it from 2 to 1 and touches stay blocked until the second ends. Callers must have checked
// mRootSprite.
void SceneManager::blockTouches() {
    ++mPendingTransitions;
    mRootSprite->setTouchable(false);
}

void SceneManager::unblockTouches() {
    if (mPendingTransitions > 0) --mPendingTransitions;
    if (mPendingTransitions == 0 && mRootSprite) mRootSprite->setTouchable(true);
}

void SceneManager::play(std::shared_ptr<Timeline> timeline) {
    Juggler::shared().add(std::move(timeline));
}

// The scene below gets onHide() at the request, not at the end of the slide. The new scene joins
// the stack, and may be popped, only once the timeline completes.
bool SceneManager::pushScene(std::shared_ptr<SceneBase> scene, std::shared_ptr<Timeline> timeline) {
    if (!mRootSprite || !scene) return false;
    if (!timeline) timeline = std::make_shared<Timeline>();
    mRootSprite->addChild(scene);
    if (auto current = currentScene()) current->onHide();
    blockTouches();
    std::weak_ptr<int> alive = mAlive;
    // The step owns `scene` through its capture, and it tests `alive` before touching `this`,
    // which may be gone by then.
    timeline->appendCall([this, alive, scene]() {
        if (alive.expired()) return;
        mScenes.push_back(scene);
        scene->setCanPopScene(true);
        unblockTouches();
    });
    play(std::move(timeline));
    return true;
}

// The scene to remove is looked up when the step runs, not at the request. With an empty stack the
// request still returns true, and the step merely unblocks touches.
bool SceneManager::popScene(std::shared_ptr<Timeline> timeline) {
    if (!mRootSprite) return false;
    if (!timeline) timeline = std::make_shared<Timeline>();
    blockTouches();
    std::weak_ptr<int> alive = mAlive;
    timeline->appendCall([this, alive]() {
        if (alive.expired()) return;
        if (!mScenes.empty()) {
            std::shared_ptr<SceneBase> top = mScenes.back();
            mScenes.pop_back();
            top->removeFromParent();  // kept, not destroyed: its owner may push it again
        }
        collectGarbage();
        // Comes after the pop, so currentScene() is now the uncovered scene; this pairs with the
        // onHide() it got when it was covered.
        if (auto current = currentScene()) current->onShow();
        unblockTouches();
    });
    play(std::move(timeline));
    return true;
}

// Only the top entry is exchanged: [A, B] replaced with C becomes [A, C]. On an empty stack
// nothing is removed and the scene simply becomes the first entry.
bool SceneManager::replaceScene(std::shared_ptr<SceneBase> scene, std::shared_ptr<Timeline> timeline) {
    if (!mRootSprite || !scene) return false;
    if (!timeline) timeline = std::make_shared<Timeline>();
    mRootSprite->addChild(scene);
    if (auto current = currentScene()) current->onSceneChanging();
    blockTouches();
    std::weak_ptr<int> alive = mAlive;
    timeline->appendCall([this, alive, scene]() {
        if (alive.expired()) return;
        if (!mScenes.empty()) {
            // This reference keeps the scene alive after pop_back() until it has been detached and
            // disposed.
            std::shared_ptr<SceneBase> top = mScenes.back();
            mScenes.pop_back();
            top->removeFromParent();
            top->dispose();
        }
        collectGarbage();
        mScenes.push_back(scene);
        unblockTouches();
    });
    play(std::move(timeline));
    return true;
}

void SceneManager::onShow() {
    auto current = currentScene();
    if (!current) return;
    mCurrentSceneVisible = true;
    current->onShow();
}

void SceneManager::onHide() {
    auto current = currentScene();
    if (!current) return;
    mCurrentSceneVisible = false;
    current->onHide();
}

// onHide() clears the visible flag, so the earlier value is put back for onActivate() to read. A
// scene that was visible is shown again on return; one already hidden, for example behind a
// full-screen platform view, stays hidden.
void SceneManager::onDeactivate() {
    const bool wasVisible = mCurrentSceneVisible;
    onHide();
    mCurrentSceneVisible = wasVisible;
}

void SceneManager::onActivate() {
    if (mCurrentSceneVisible) onShow();
}

}  // namespace talvane
