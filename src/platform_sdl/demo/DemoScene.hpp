// The platform demo's content: a felt-green gradient table, card images flying and turning along
// timelines, a glowing hand, Japanese text with outline and shadow, a button that darkens while pressed,
// and a line that reports the touch phases it receives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/AssetStore.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

class Timeline;

class DemoScene {
  public:
    // Builds everything on `stage`; card faces come from `cards` when it has them, else cards are drawn.
    DemoScene(Stage& stage, const AssetStore& cards);

    // The button's centre, in stage units (for scripted presses).
    Point buttonCentre() const;

  private:
    std::shared_ptr<DisplayObject> makeCard(const std::string& name, const std::string& label, uint32_t ink);
    void fly(std::size_t index);
    void layout();

    Stage& mStage;
    const AssetStore& mCards;
    std::shared_ptr<Quad> mFelt;
    std::shared_ptr<TextField> mTitle, mSubtitle, mPhase, mLabel;
    std::shared_ptr<Sprite> mHand, mButton;
    std::shared_ptr<Quad> mButtonFace;
    std::vector<std::shared_ptr<DisplayObject>> mFlying;
    std::vector<std::shared_ptr<Timeline>> mTimelines;
};

}  // namespace talvane
