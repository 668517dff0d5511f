// The bar across the top of the table: a half-dark strip behind the four text buttons (menu, new game,
// rules, help), the buttons' places along it, and the table area the background leaves below. Owned by
// the table scene, whose items it places.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/SceneItemRecord.hpp"

#include "platform/display/Quad.hpp"
#include "platform/display/Rectangle.hpp"

namespace talvane {

class DisplayObjectContainer;
class SceneBase;

class TopBar {
  public:
    // The strip's opacity, the buttons' margin from the window's edges and gap between neighbours (units).
    static constexpr float ALPHA = 0.5f;
    static constexpr float BUTTON_MARGIN = 6.0f;
    static constexpr float BUTTON_GAP = 10.0f;
    // The row of the buttons' centres (units).
    static constexpr float BUTTON_Y = 18.0f;
    // The scene items of the buttons, left to right.
    static constexpr std::array<const char*, 4> BUTTON_NAMES{"menuButtonMC", "newButtonMC",
                                                             "settingButton2MC", "helpButton2MC"};

    explicit TopBar(SceneBase& scene) : mScene(scene) {}

    // The four buttons' item records: the menu replaces the table by `menuScene`, the rules button pushes
    // `ruleScene` on its rules page, the help button opens `helpUrl`; the new-game button's action is
    // the scene's ("new").
    static std::vector<SceneItemRecord> items(const std::string& menuScene, const std::string& ruleScene,
                                              const std::string& helpUrl);

    // The table rectangle under the background: tall screens keep 40 units free under it for the own-app
    // line.
    Rectangle gameArea() const;
    // Makes the strip `width` units wide, tall enough for the buttons at their row, places the buttons and
    // puts the strip into the scene's sheet at `indexAbove`.
    void build(float width, int indexAbove);
    // The strip and the buttons fitted to a table `width` units wide.
    void layout(float width);
    std::vector<std::shared_ptr<DisplayObjectContainer>> buttons() const;
    const std::shared_ptr<Quad>& strip() const { return mStrip; }
    float height() const { return mStrip ? mStrip->rectHeight() : 0.0f; }

  private:
    void placeButtons(float width);

    SceneBase& mScene;
    std::shared_ptr<Quad> mStrip;
};

}  // namespace talvane
