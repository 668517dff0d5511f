// A layer over the whole stage for the kit's popups (alerts, open picker lists, callouts): a backdrop quad
// (dimmed or clear) that takes every touch not on the content, so nothing below is reached while it is up.
// It follows the stage's size. Overlays stack in the order they are opened; closing one removes it.
#pragma once

#include <functional>
#include <memory>

#include "platform/display/Sprite.hpp"

namespace talvane {

class Quad;
class Stage;

class Overlay : public Sprite {
  public:
    // `dimmed`: the backdrop darkens what is below; else it is invisible but still takes touches.
    explicit Overlay(bool dimmed);
    ~Overlay() override;

    // Puts the overlay on top of `stage` and keeps it sized to it.
    void open(Stage& stage);
    // Removes it from the stage (nothing when not open).
    void close();
    bool isOpen() const;

    // A touch that begins on the backdrop (not on the content) calls this; without it the touch is only
    // swallowed.
    void setOnBackdropTouch(std::function<void()> fn) { mOnBackdrop = std::move(fn); }
    // What the popup shows; placed by its owner in stage units.
    Sprite& content() { return *mContent; }
    const std::shared_ptr<Sprite>& contentPtr() const { return mContent; }

  protected:
    // After the overlay took the stage's size (on opening and on every resize).
    virtual void stageResized(float /*width*/, float /*height*/) {}

  private:
    void fitStage();

    std::shared_ptr<Quad> mBackdrop;
    std::shared_ptr<Sprite> mContent;
    std::function<void()> mOnBackdrop;
    Stage* mStage = nullptr;
    unsigned mResizeListener = 0;
};

}  // namespace talvane
