// Controls side by side in one row, vertically centred on each other with a gap between them. Its
// preferred size fits the children; given a larger width it centres them in it. It does not scroll.
#pragma once

#include <memory>

#include "platform/controls/Control.hpp"

namespace talvane {

class ControlGroup : public Control {
  public:
    explicit ControlGroup(const Theme& theme, float gap = 5.0f);

    // Adds at the right end; Controls are laid out at their controlWidth()/controlHeight(), other objects at
    // their bounds.
    void add(std::shared_ptr<DisplayObject> item);
    float gap() const { return mGap; }
    void setGap(float gap);
    // Lays the items out again (after one of them changed its size).
    void relayout() { invalidateLayout(); }

    float preferredWidth() const override;
    float preferredHeight() const override;

  protected:
    void layout() override;

  private:
    static float itemWidth(const DisplayObject& item);
    static float itemHeight(const DisplayObject& item);

    float mGap;
    std::vector<std::shared_ptr<DisplayObject>> mItems;
};

}  // namespace talvane
