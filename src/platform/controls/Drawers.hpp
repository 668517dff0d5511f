// The kit's root container: sized to the whole stage (and kept so as the stage resizes), holding one
// content control that fills it. Subclasses set their content in initialize(), which runs once when the
// drawers first reach the stage.
#pragma once

#include <memory>

#include "platform/controls/Control.hpp"

namespace talvane {

class Drawers : public Control {
  public:
    explicit Drawers(const Theme& theme);
    ~Drawers() override;

    void setContent(std::shared_ptr<Control> content);
    const std::shared_ptr<Control>& content() const { return mContent; }

  protected:
    void layout() override;

  private:
    void fitStage();

    std::shared_ptr<Control> mContent;
    class Stage* mStage = nullptr;
    unsigned mResizeListener = 0;
};

}  // namespace talvane
