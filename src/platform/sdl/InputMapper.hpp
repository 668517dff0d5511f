// Turns SDL mouse, finger and key events into stage input. The one place where window coordinates become
// stage units: stage = (window point * pixels per point - viewport origin) / pixels per unit.
// The mouse is touch 0 (hover moves only steer the cursor); fingers are touches 1, 2, ... in order of
// arrival. Escape and the Android back key become KeyboardEvent::BACK; other keys keep their SDL key code.
// The mouse wheel becomes a WheelEvent at the pointer, in notches (natural scrolling already undone).
#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "platform/display/Point.hpp"
#include "platform/display/Stage.hpp"

namespace talvane {

class InputMapper {
  public:
    // `pixelsPerPoint`: output pixels per window coordinate (above 1 on high-density displays).
    void setMapping(float pixelsPerPointX, float pixelsPerPointY, const SDL_Rect& viewport, float pixelScale);
    Point toStage(float windowX, float windowY) const;

    // The key code the stage hears for an SDL key.
    static int keyCodeFor(SDL_Keycode key);

    // Feeds the event to the stage; true when it was input. `windowW`/`windowH` (window coordinates)
    // turn normalised finger positions into window coordinates. A back key that no listener handled calls
    // `onUnhandledBack` (when given).
    bool handle(const SDL_Event& event, Stage& stage, int windowW, int windowH,
                const std::function<void()>& onUnhandledBack = nullptr);

    // Whether the pointer is over an object that wants the hand cursor (updated on mouse motion).
    bool handCursor() const { return mHand; }

  private:
    float mPpx = 1.0f, mPpy = 1.0f;
    SDL_Rect mViewport{0, 0, 0, 0};
    float mScale = 1.0f;
    bool mMouseDown = false;
    bool mHand = false;
    std::map<SDL_FingerID, int> mFingers;
    int mNextFinger = 1;
};

}  // namespace talvane
