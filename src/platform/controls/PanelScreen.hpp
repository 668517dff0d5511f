// A full screen of the kit: a Header at the top and a content area under it. Subclasses build their
// content in initialize() (called once, when the screen is first shown) and may add a content control
// with setContent(), which is then sized to fill the area under the header. A screen asks its navigator
// for another screen by dispatching a plain event whose type the navigator maps to a screen name
// (dispatchScreenEvent).
#pragma once

#include <memory>
#include <string>

#include "platform/controls/Control.hpp"
#include "platform/controls/Header.hpp"

namespace talvane {

class Quad;

class PanelScreen : public Control {
  public:
    explicit PanelScreen(const Theme& theme);
    ~PanelScreen() override;

    Header& header() { return *mHeader; }
    const std::shared_ptr<Header>& headerPtr() const { return mHeader; }
    // Fills the area under the header (replacing any earlier content).
    void setContent(std::shared_ptr<Control> content);
    const std::shared_ptr<Control>& content() const { return mContent; }
    // The area under the header, in the screen's units.
    Rectangle contentBounds() const;

    // Dispatches a non-bubbling event of `type` on this screen (the navigator listens to mapped types).
    void dispatchScreenEvent(const std::string& type) { dispatchEventWith(type); }

    float preferredWidth() const override { return 320.0f; }
    float preferredHeight() const override { return 480.0f; }

  protected:
    void layout() override;

  private:
    std::shared_ptr<Quad> mBackground;
    std::shared_ptr<Header> mHeader;
    std::shared_ptr<Control> mContent;
};

}  // namespace talvane
