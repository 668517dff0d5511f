// Base of the kit's controls: a sprite that keeps a copy of its theme, a size given by its owner (or its
// own preferred size), an enabled flag, and an accessibility role and label for a screen-reader bridge.
// initialize() runs once, the first time the control reaches a stage; layout() after every size change
// once initialised. Sizes are logical units.
#pragma once

#include <string>

#include "platform/controls/AccessibleRole.hpp"
#include "platform/controls/Theme.hpp"
#include "platform/display/Sprite.hpp"

namespace talvane {

class Control : public Sprite {
  public:
    Control(const Theme& theme, AccessibleRole role);
    ~Control() override;

    const Theme& theme() const { return mTheme; }
    AccessibleRole role() const { return mRole; }
    // What a screen reader reads for the control (a button's label, a row's label); empty: name().
    const std::string& accessibleLabel() const {
        return mAccessibleLabel.empty() ? name() : mAccessibleLabel;
    }
    void setAccessibleLabel(std::string label) { mAccessibleLabel = std::move(label); }
    // The control's current value as a screen reader says it ("ON", "50", the chosen item); empty if none.
    virtual std::string accessibleValue() const { return {}; }

    // A disabled control ignores touches and is drawn faded.
    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled);

    // The size the control lays itself out in; 0 on a side means its preferred size.
    void setSize(float width, float height);
    float controlWidth() const { return mWidth > 0.0f ? mWidth : preferredWidth(); }
    float controlHeight() const { return mHeight > 0.0f ? mHeight : preferredHeight(); }
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }

    // The whole control rectangle takes touches, also where nothing is drawn (a slider's track ends).
    DisplayObject* hitTest(Point local) override;

    bool isInitialized() const { return mInitialized; }
    // Runs initialize() now if it has not run (for owners that need the content before the stage).
    void initializeNow();

  protected:
    // Builds the content; called once.
    virtual void initialize() {}
    // Places the content for controlWidth() x controlHeight().
    virtual void layout() {}
    // Asks for layout() again (at once when initialised).
    void invalidateLayout();
    // Whether another object (a scrolling list) has claimed the touch on the stage.
    bool touchTakenByOther(const struct Touch& touch);
    // Whether the touch is over this control's bounds now.
    bool touchIsOver(const struct Touch& touch) const;

  private:
    Theme mTheme;
    AccessibleRole mRole;
    std::string mAccessibleLabel;
    bool mEnabled = true;
    bool mInitialized = false;
    float mWidth = 0.0f, mHeight = 0.0f;
};

}  // namespace talvane
