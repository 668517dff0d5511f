// One row of a GroupedList: a white (skinned) plate with its label on the left, an optional help icon just
// after the label, and an accessory control on the right, vertically centred. Rows are not selectable; a
// row's height grows when its accessory is taller than a standard row.
#pragma once

#include <memory>
#include <string>

#include "platform/controls/Control.hpp"

namespace talvane {

class Scale9Image;
class TextField;
class Image;

class GroupedListRow : public Control {
  public:
    // Where the row stands in its section: picks the skin (rounded ends) and whether a separator is drawn
    // under it.
    enum class Position { Single, Top, Middle, Bottom };

    GroupedListRow(const Theme& theme, std::string label, std::shared_ptr<DisplayObject> accessory,
                   std::shared_ptr<DisplayObject> helpIcon);
    ~GroupedListRow() override;

    const std::string& label() const { return mLabel; }
    const std::shared_ptr<DisplayObject>& accessory() const { return mAccessory; }
    const std::shared_ptr<DisplayObject>& helpIcon() const { return mHelpIcon; }
    Position position() const { return mPosition; }
    void setPosition(Position position);

    float preferredHeight() const override;

  protected:
    void initialize() override;
    void layout() override;

  private:
    std::string mLabel;
    std::shared_ptr<DisplayObject> mAccessory, mHelpIcon;
    Position mPosition = Position::Single;
    std::shared_ptr<Scale9Image> mPlate;
    std::shared_ptr<Image> mSeparator;
    std::shared_ptr<TextField> mText;
};

}  // namespace talvane
