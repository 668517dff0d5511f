// One row of a GroupedList: a white (skinned) plate with its label on the left, an optional help icon just
// after the label, and an accessory control on the right, vertically centred. Rows are not selectable; a
// row's height grows when its accessory is taller than a standard row. A note may stand under the label.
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
    // A short line under the label, smaller and coloured (empty: none, the label alone is centred).
    static constexpr float NOTE_SIZE = 9.5f;
    static constexpr uint32_t NOTE_COLOR = 0xB34700;
    const std::string& note() const { return mNote; }
    void setNote(std::string note);
    // The note's text field; null until the row has one.
    const std::shared_ptr<TextField>& noteField() const { return mNoteText; }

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
    std::string mNote;
    std::shared_ptr<TextField> mNoteText;
};

}  // namespace talvane
