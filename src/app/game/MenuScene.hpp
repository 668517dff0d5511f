// The menu: the title, the start, records, settings and help buttons, the privacy policy link and the
// three own-app icon slots, all as scene items handled by the scene framework. The back key is left to
// the platform.
#pragma once

#include <vector>

#include "framework/SceneBase.hpp"

namespace talvane {

class MenuScene : public SceneBase {
  public:
    static inline const std::string ICON_SLOT_NAMES[3] = {"appIconSlotMC", "appIconSlotMC2",
                                                          "appIconSlotMC3"};

    MenuScene() = default;

    std::vector<SceneItemRecord> newSceneMCParams() const override;
    // Neither consumes the back key nor pops: the platform's default handling applies.
    void onKeyDown(KeyboardEvent& event) override;

    // Where the own-app icons go, in the scene's item container (measured after the first layout).
    const std::vector<Rectangle>& iconSlotBounds() const { return mIconSlotBounds; }

  protected:
    // The icon slots only fix the icons' size and place: their bounds are kept and the slots leave the
    // scene, so they are never seen.
    bool onSceneBuilt() override;

  private:
    std::vector<Rectangle> mIconSlotBounds;
};

}  // namespace talvane
