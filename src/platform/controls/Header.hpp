// A screen's title bar: the title centred (bold), items on the left from the left edge and on the right
// from the right edge, all vertically centred. Items are usually Buttons of the Header, BackArrow or
// ForwardArrow style. A title that would run into the items is shrunk to fit between them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Control.hpp"

namespace talvane {

class Scale9Image;
class TextField;

class Header : public Control {
  public:
    explicit Header(const Theme& theme);
    ~Header() override;

    const std::string& title() const { return mTitle; }
    void setTitle(std::string title);
    void setLeftItems(std::vector<std::shared_ptr<DisplayObject>> items);
    void setRightItems(std::vector<std::shared_ptr<DisplayObject>> items);
    const std::vector<std::shared_ptr<DisplayObject>>& leftItems() const { return mLeft; }
    const std::vector<std::shared_ptr<DisplayObject>>& rightItems() const { return mRight; }

    std::string accessibleValue() const override { return mTitle; }
    float preferredWidth() const override { return 320.0f; }
    float preferredHeight() const override { return Theme::HEADER_HEIGHT; }

  protected:
    void initialize() override;
    void layout() override;

  private:
    void replaceItems(std::vector<std::shared_ptr<DisplayObject>>& slot,
                      std::vector<std::shared_ptr<DisplayObject>> items);

    std::string mTitle;
    std::vector<std::shared_ptr<DisplayObject>> mLeft, mRight;
    std::shared_ptr<Scale9Image> mSkin;
    std::shared_ptr<TextField> mTitleText;
};

}  // namespace talvane
