// The root of the display tree: the logical canvas (320 units wide in the game), its background colour, the
// redraw flag and the entry point for input. Touches arrive here in stage units; each is dispatched on the
// object it began on, which keeps it until it ends. Key events are broadcast to every listener on the stage.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/TouchPhase.hpp"

namespace talvane {

class Stage : public DisplayObjectContainer {
  public:
    Stage(float width, float height, uint32_t color = 0x000000);

    float stageWidth() const { return mWidth; }
    float stageHeight() const { return mHeight; }
    // Dispatches Event::RESIZE on the stage when the size changes.
    void setStageSize(float width, float height);
    uint32_t color() const { return mColor; }
    void setColor(uint32_t color);
    // The colour of the output around the stage's viewport, where the stage does not reach (0xRRGGBB).
    uint32_t marginColor() const { return mMarginColor; }
    void setMarginColor(uint32_t color) {
        if (color == mMarginColor) return;
        mMarginColor = color;
        mNeedsRedraw = true;
    }

    // Raised by any visible change in the tree; a renderer clears it after drawing the stage.
    bool needsRedraw() const { return mNeedsRedraw; }
    void setNeedsRedraw() { mNeedsRedraw = true; }
    void clearNeedsRedraw() { mNeedsRedraw = false; }

    // Feeds one touch. A moved or ended touch that never began is ignored; a new began replaces a touch
    // of the same id that did not end.
    void handleTouch(int id, TouchPhase phase, float x, float y);
    // Forgets every touch in progress (no ended events), e.g. when the window loses focus.
    void cancelTouches() { mTouches.clear(); }
    // A touch in progress may be claimed by one object (a scrolling list, a dragged slider), so that the
    // others it passes through leave it alone. The claim ends with the touch. False when the touch is not
    // in progress or another live object holds it already.
    bool claimTouch(int id, DisplayObject* owner);
    // The object holding the touch, or null (not claimed, ended, or the holder is gone).
    DisplayObject* touchClaimant(int id) const;
    // Feeds a mouse-wheel turn at the stage point: a bubbling WheelEvent on the object under it. `dx`/`dy`
    // are notches (positive dy: the wheel turned away from the user, towards the top of the content).
    void handleWheel(float x, float y, float dx, float dy);
    // The object under the stage point; the stage itself when nothing else is there.
    DisplayObject* hitTestStage(float x, float y);
    // Whether the pointer at the stage point should show a hand: the object under it or an ancestor
    // asks for one.
    bool wantsHandCursor(float x, float y);
    // The mouse pointer moved to the stage point without a button down: the nearest object under it that
    // shows the hand cursor gets ROLL_OVER, the one it left ROLL_OUT; and the stage itself gets
    // POINTER_HOVER (a PointerEvent) for views that follow the pointer over plain objects.
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* POINTER_HOVER = "pointerHover";
    void handleHover(float x, float y);
    // Broadcasts a KeyboardEvent of `type` (KEY_DOWN / KEY_UP); true when a listener prevented the default.
    bool dispatchKey(const char* type, int keyCode);

    // The stage's bounds are the canvas.
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

  protected:
    void onTreeChanged() override { mNeedsRedraw = true; }

  private:
    struct ActiveTouch {
        int id;
        DisplayObject* target;               // non-owning; checked against `alive` before use
        std::weak_ptr<DisplayObject> alive;  // empty when the target is the stage
        float x, y;
        DisplayObject* claimant = nullptr;  // non-owning; checked against `claimantAlive`
        std::weak_ptr<DisplayObject> claimantAlive;
        bool ended;  // its ended event is being dispatched
    };

    std::weak_ptr<DisplayObject> mHovered;
    float mWidth, mHeight;
    uint32_t mColor;
    uint32_t mMarginColor = 0x000000;
    bool mNeedsRedraw = true;
    std::vector<ActiveTouch> mTouches;
};

}  // namespace talvane
