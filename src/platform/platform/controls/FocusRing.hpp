// The keyboard focus: a bright frame just outside the focused object, made a child of
// that object so it follows it as it moves, rises and turns. Four thin bars; nothing drawn per frame.
#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"

namespace talvane {

class FocusRing : public Sprite {
  public:
    static constexpr uint32_t COLOR = 0xFFEA00;
    // Thickness and distance from the object's edge, in units of the screen (the ring undoes the target's
    // scale so it looks the same on a card and on a button).
    static constexpr float THICKNESS = 2.5f;
    static constexpr float GAP = 1.5f;

    FocusRing();

    // The bars' colour (COLOR unless set): a darker one reads better on light screens.
    void setColor(uint32_t color);

    // Moves the ring onto `target` (on top of its children), fitted to its own bounds; null: off display.
    void attachTo(const std::shared_ptr<DisplayObjectContainer>& target);
    DisplayObjectContainer* target() const { return parent(); }

  private:
    std::shared_ptr<Quad> mTop, mBottom, mLeft, mRight;
};

}  // namespace talvane
