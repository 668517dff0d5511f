// The menu: the title, the start, records, settings and help buttons, the privacy policy link and the
// three own-app icon slots, all as scene items handled by the scene framework; each built menu puts the
// next three promoted apps' icons on the slots. The keys move a focus along the buttons; the back key is
// left to the platform.
#pragma once

#include <memory>
#include <vector>

#include "common/admediation/MyAdIcon.hpp"
#include "framework/SceneBase.hpp"

namespace talvane {

class MenuScene : public SceneBase {
  public:
    // The name the scene is registered and reached by.
    static inline const std::string NAME = "MenuScene";
    static inline const std::string ICON_SLOT_NAMES[3] = {"appIconSlotMC", "appIconSlotMC2",
                                                          "appIconSlotMC3"};

    MenuScene() = default;

    std::vector<SceneItemRecord> newSceneMCParams() const override;
    // Neither consumes the back key nor pops: the platform's default handling applies. The other keys
    // move the focus along the text buttons and press one (the scene framework's keys).
    void onKeyDown(KeyboardEvent& event) override;
    // The items in their order, with つづきから right after スタート when it is shown.
    KeyFocus::Targets keyTargets() override;
    // "ヘルプ" pushes the in-game help; "つづきから" opens the table as "スタート" does.
    bool onChildClickCustom(Event& event) override;

    // "つづきから" under "スタート": shown when a game in progress is saved (it is put back on the table).
    static constexpr float CONTINUE_Y = 247.0f;  // in the 480-unit design height
    static constexpr float DESIGN_HEIGHT = 480.0f;
    static constexpr float CONTINUE_SIZE = 13.0f;
    static constexpr uint32_t CONTINUE_COLOR = 0xB8F5C8;
    const std::shared_ptr<DisplayObject>& continueButton() const { return mContinueButton; }
    // Whether the stores hold a game in progress (asked of a private engine that only loads).
    static bool hasSavedGame();

    // Where the own-app icons go, in the scene's item container (measured after the first layout).
    const std::vector<Rectangle>& iconSlotBounds() const { return mIconSlotBounds; }
    // The own-app icons made for the slots, in slot order.
    const std::vector<std::unique_ptr<MyAdIcon>>& myAdIcons() const { return mMyAdIcons; }

  protected:
    // Enter with no focus yet starts: スタート is the first target.
    int defaultKeyTarget() const override { return 0; }
    // The icon slots only fix the icons' size and place: their bounds are kept, the slots leave the scene
    // (they are never seen) and an own-app icon for the next promoted app takes each one's place.
    bool onSceneBuilt() override;

  private:
    std::vector<Rectangle> mIconSlotBounds;
    std::vector<std::unique_ptr<MyAdIcon>> mMyAdIcons;
    std::shared_ptr<DisplayObject> mContinueButton;
};

}  // namespace talvane
