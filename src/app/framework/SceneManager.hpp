// The stack of scenes: the last one is current. Push slides a scene up over the current one, pop slides the
// top one down, replace fades a new scene in and destroys the old one. From a request until its transition
// ends, the scene layer (rootSprite) takes no touches. The application's activation and deactivation become
// onShow/onHide of the current scene. One shared instance, made at first use.
#pragma once

#include <memory>
#include <vector>

#include "framework/SceneBase.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/EventDispatcher.hpp"

namespace talvane {

class Stage;
class Timeline;

class SceneManager {
  public:
    static SceneManager& instance();
    // Drops the shared instance with its stack (tests); the next instance() starts empty.
    static void resetInstance();

    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The container that holds all scenes. Setting it moves the resize subscription to its stage (now, or
    // when it is added to one).
    const std::shared_ptr<DisplayObjectContainer>& rootSprite() const { return mRootSprite; }
    void setRootSprite(std::shared_ptr<DisplayObjectContainer> root);
    // The top of the stack; null when it is empty.
    std::shared_ptr<SceneBase> currentScene() const;
    const std::vector<std::shared_ptr<SceneBase>>& scenes() const { return mScenes; }
    // True from a request until its transition ends.
    bool isTransitioning() const { return mPendingTransitions > 0; }

    // `timeline` is the caller's transition (null: none, the change lands on the next frame); the manager
    // appends its completion step and plays it on the shared juggler. Ignored (false) while rootSprite is
    // not set or the scene is null.
    bool pushScene(std::shared_ptr<SceneBase> scene, std::shared_ptr<Timeline> timeline = nullptr);
    bool popScene(std::shared_ptr<Timeline> timeline = nullptr);
    bool replaceScene(std::shared_ptr<SceneBase> scene, std::shared_ptr<Timeline> timeline = nullptr);

    // Forward to the current scene and set the visible flag; nothing while the stack is empty. Also used
    // while a full-screen platform view covers the app.
    void onShow();
    void onHide();
    bool isCurrentSceneVisible() const { return mCurrentSceneVisible; }
    // The application went to the background / came back (wired to Common's activation events).
    void onDeactivate();
    void onActivate();

  private:
    SceneManager();
    void blockTouches();
    void unblockTouches();
    void play(std::shared_ptr<Timeline> timeline);
    void subscribeResize();
    void unsubscribeResize();
    void onResize();

    std::shared_ptr<DisplayObjectContainer> mRootSprite;
    std::vector<std::shared_ptr<SceneBase>> mScenes;
    bool mCurrentSceneVisible = true;
    int mPendingTransitions = 0;
    std::weak_ptr<Stage> mResizeStage;
    EventDispatcher::ListenerId mResizeListener = 0;
    EventDispatcher::ListenerId mAddedListener = 0;
    int mActivationListener = 0;
    // Completion steps hold this weakly, so a step that outlives the manager (tests) does nothing.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

}  // namespace talvane
