// A container that behaves as a button: a press grows it by scaleWhenDown about its pivot, dragging the
// touch more than 50 stage units beyond its stage bounds lets it go, and a release while down completes a
// tap. Text items of scenes use it, and every scene is one. Events are dispatched on the button itself:
// "mouseDown", "mouseOut", "click" and the bubbling "triggered".
#pragma once

#include "platform/display/Sprite.hpp"

namespace talvane {

class TouchEvent;

class SpriteButtonCustom : public Sprite {
  public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* CLICK = "click";
    static constexpr const char* TRIGGERED = "triggered";
    // The brightening while the mouse is over the button.
    static constexpr float HOVER_BRIGHTNESS = 0.15f;
    // How far (stage units) a held touch may stray outside the stage bounds before the press is let go.
    static constexpr float DRAG_AWAY_DISTANCE = 50.0f;

    SpriteButtonCustom();

    bool isDown() const { return mIsDown; }
    // Scale factor applied on top of the outside scale while pressed (1: no change).
    float scaleWhenDown() const { return mScaleWhenDown; }
    void setScaleWhenDown(float v);
    // When true, a touch this button handles goes no further (no other listener here or above sees it).
    bool isStopPropagation() const { return mIsStopPropagation; }
    void setIsStopPropagation(bool v) { mIsStopPropagation = v; }

    // Setting the scale from outside also sets the scale restored on release. Calls through a
    // DisplayObject pointer bypass these; the scale at the moment of a press is taken as the outside scale
    // then.
    void setScaleX(float v);
    void setScaleY(float v);
    void setScale(float v);

    // True when this object and every ancestor accept touches (a touch that began before its scene was
    // blocked is ignored by the buttons).
    static bool isEffectivelyTouchable(const DisplayObject& object);

  protected:
    void onTouch(TouchEvent& event);

  private:
    void release();

    bool mIsDown = false;
    float mScaleWhenDown = 1.0f;
    float mOutsideScaleX = 1.0f;
    float mOutsideScaleY = 1.0f;
    bool mIsStopPropagation = false;
};

}  // namespace talvane
