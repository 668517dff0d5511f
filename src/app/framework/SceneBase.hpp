// The base of every full-screen scene. A scene lists its fixed furniture as item records
// (newSceneMCParams); buildScene() turns them into display objects in sceneMC, lays them out for the screen
// height, and makes items with an action into buttons whose taps change scenes, open help pages or reach
// the scene's own onChildClickCustom. Scenes are made through SceneBase::create<T>() or by registered name
// (registerScene), both of which run the build right after construction.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/Common.hpp"
#include "common/ui/SpriteButtonCustom.hpp"
#include "framework/SceneItemRecord.hpp"
#include "platform/controls/KeyFocus.hpp"
#include "platform/display/Event.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/display/Sprite.hpp"

namespace talvane {

class Timeline;

class SceneBase : public SpriteButtonCustom {
  public:
    // Transition lengths, seconds at time scale 1.
    static constexpr double PUSH_DURATION = 0.3;
    static constexpr double POP_DURATION = 0.3;
    static constexpr double REPLACE_DURATION = 0.5;
    // The page of the "help" action when its record names none.
    static inline std::string DEFAULT_HELP_URL = "https://veskaro.com";

    SceneBase();
    ~SceneBase() override;

    // Makes a scene and builds it; null when the build or the scene's own setup fails.
    template <class T, class... Args>
    requires std::is_base_of_v<SceneBase, T>
    static std::shared_ptr<T> create(Args&&... args) {
        auto scene = std::make_shared<T>(std::forward<Args>(args)...);
        return scene->buildScene() ? scene : nullptr;
    }
    // Registers `T` for creation by `name` (Common::getInstance): with a non-empty parameter the scene is
    // made as T(param) when T has such a constructor, otherwise as T().
    template <class T>
    requires std::is_base_of_v<SceneBase, T>
    static void registerScene(const std::string& name) {
        Common::registerClass(name,
                              [](const std::optional<std::string>& param) -> std::shared_ptr<DisplayObject> {
                                  if constexpr (std::is_constructible_v<T, std::string>) {
                                      if (param && !param->empty()) return create<T>(*param);
                                  }
                                  if constexpr (std::is_default_constructible_v<T>) {
                                      return create<T>();
                                  } else {
                                      return nullptr;
                                  }
                              });
    }
    // Registers `T` for creation by `name` with `args` (copied now) given to every scene it makes, first:
    // T(args..., param) with a non-empty parameter when T has such a constructor, otherwise T(args...).
    template <class T, class First, class... Rest>
    requires std::is_base_of_v<SceneBase, T>
    static void registerScene(const std::string& name, First first, Rest... rest) {
        Common::registerClass(
            name,
            [first, rest...](const std::optional<std::string>& param) -> std::shared_ptr<DisplayObject> {
                if constexpr (std::is_constructible_v<T, First, Rest..., std::string>) {
                    if (param && !param->empty()) return create<T>(first, rest..., *param);
                }
                return create<T>(first, rest...);
            });
    }
    // The scene registered under `name`, built; null when none is registered or it fails to build.
    static std::shared_ptr<SceneBase> createByName(const std::string& name, const std::string& param = "");

    // The second phase of construction: builds the items, adds sceneMC as the first child, lays out,
    // subscribes to key-down, then runs onSceneBuilt(). Runs once; false when onSceneBuilt fails.
    bool buildScene();
    bool isBuilt() const { return mBuilt; }

    // The item records of this scene (base: none).
    virtual std::vector<SceneItemRecord> newSceneMCParams() const;

    const std::shared_ptr<Sprite>& sceneMC() const { return mSceneMC; }
    // Display object by item name (items whose texture was missing are absent).
    const std::map<std::string, std::shared_ptr<DisplayObject>>& sceneDic() const { return mSceneDic; }
    // Record by item name, for items that carry an action.
    const std::map<std::string, SceneItemRecord>& paramDic() const { return mParamDic; }
    // sceneDic lookup; null when absent.
    std::shared_ptr<DisplayObject> sceneItem(const std::string& name) const;

    bool canPopScene() const { return mCanPopScene; }
    void setCanPopScene(bool v) { mCanPopScene = v; }
    bool isCurrentScene() const;

    // Scene changes with the standard transitions; a name that no scene has cancels silently.
    // False when nothing happened.
    bool replaceScene(const std::string& nextSceneName, const std::string& nextSceneParam = "");
    bool pushScene(const std::string& nextSceneName, const std::string& nextSceneParam = "");
    bool popScene();

    // Called once when the manager destroys a replaced scene: drops listeners, items and children so that
    // nothing the scene made keeps it alive. Overrides call the base last.
    virtual void dispose();

    // Hooks, empty in the base.
    virtual void onShow() {}
    virtual void onHide() {}
    virtual void onSceneChanging() {}
    // True: the tap is handled and the standard action is skipped. `event` is the item's "triggered".
    virtual bool onChildClickCustom(Event& event);

    // Runs what a tap on the item runs (its "triggered" event), when a tap at the item's centre would reach
    // it now: the scene is on the stage, the item is visible and touchable, and nothing (a popup) covers
    // it. False, and nothing happens, otherwise. Keyboard shortcuts go through here.
    bool activateItem(const std::string& itemName);
    // Opens the help as the scene's ヘルプ item does (the first item whose action is the help); false when
    // the scene shows none that a tap would reach.
    virtual bool openHelp();

    // The keyboard's targets on this scene, in focus order; base: the items that act, in the order of
    // their records (each pressed as a tap on it would be, when a tap would reach it), then
    // extraKeyTargets().
    virtual KeyFocus::Targets keyTargets();
    // One key for the scene's focus: while a popup with buttons is on display the keys move among its
    // buttons only and Enter presses its enter button (Popup::keyPopup); otherwise Tab and the arrows move
    // along keyTargets() and Enter or Space press the focused one. True when the key did something; the
    // back key is never taken here.
    bool onFocusKey(int keyCode);
    const KeyFocus& keyFocus() const { return mKeyFocus; }

    // Re-fits the items to the app area's height; overrides call the base first.
    virtual void recalcLayout();
    // Shows a page: the in-app browser on iOS, the system browser elsewhere.
    virtual void openWebView(const std::string& url, const std::string& title);
    // Base: the back key pops a pushed scene with a click; the key is consumed whenever this scene is the
    // current one. Other keys go to onFocusKey while no transition runs.
    virtual void onKeyDown(KeyboardEvent& event);

    // The language suffix of image items: "_" + the device's language code.
    static std::string languageSuffix();
    // The texture name of an image item: first letter upper-cased, everything after the last "MC" cut.
    static std::string textureNameOf(const std::string& itemName);

  protected:
    // The concrete scene's own setup that needs the built items (runs inside buildScene). False fails the
    // build.
    virtual bool onSceneBuilt() { return true; }
    // The handler of items' "triggered" events.
    void onChildClick(Event& event);
    // The target of keyTargets() that Enter presses while none has the focus; base -1: the first Enter
    // only shows the focus.
    virtual int defaultKeyTarget() const { return -1; }
    // Targets keyTargets() adds after the items (the menu's つづきから, the help's buttons); base none.
    virtual KeyFocus::Targets extraKeyTargets() { return {}; }
    KeyFocus& mutableKeyFocus() { return mKeyFocus; }

  private:
    std::shared_ptr<DisplayObject> buildItem(const SceneItemRecord& record);
    std::shared_ptr<Texture> lookUpTexture(const std::string& itemName) const;

    std::shared_ptr<Sprite> mSceneMC;
    std::map<std::string, std::shared_ptr<DisplayObject>> mSceneDic;
    std::map<std::string, SceneItemRecord> mParamDic;
    std::vector<std::string> mActionOrder;  // names of the items that act, in record order
    KeyFocus mKeyFocus;
    bool mCanPopScene = false;
    bool mBuilt = false;
    std::vector<int> mWebViewListeners;  // ids on the ad bridge, removed with the scene
};

}  // namespace talvane
