// A field showing the chosen item's text with a small chevron. A press opens the item list in a popup over
// the whole screen (a centred card with a check on the chosen item); choosing an item closes it and, when
// the choice differs, reports the new index; a press outside the card closes it without a change. The
// popup closes with the picker when the picker leaves the stage. setSelectedIndex() from code is silent.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Control.hpp"

namespace talvane {

class PickerListPopup;
class Scale9Image;
class TextField;
class Image;

class PickerList : public Control {
  public:
    explicit PickerList(const Theme& theme);
    ~PickerList() override;

    const std::vector<std::string>& items() const { return mItems; }
    // Replaces the items; the selection stays when still in range, else becomes 0 (-1 without items).
    void setItems(std::vector<std::string> items);
    // -1 when there are no items.
    int selectedIndex() const { return mSelected; }
    // False, changing nothing, for an index outside the items.
    bool setSelectedIndex(int index);
    // The chosen item's text (empty when none).
    std::string selectedText() const;
    // Hears the user's choice of a different item, with its index.
    void setOnChange(std::function<void(int)> onChange) { mOnChange = std::move(onChange); }

    // Opens the popup list (false when not on a stage, without items, or already open).
    bool openList();
    void closeList();
    bool isListOpen() const;
    // The open popup (null when closed), for tests and a screen-reader bridge.
    std::shared_ptr<PickerListPopup> popup() const { return mPopup; }

    std::string accessibleValue() const override { return selectedText(); }
    float preferredWidth() const override;
    float preferredHeight() const override { return Theme::PICKER_HEIGHT; }

  protected:
    void initialize() override;
    void layout() override;

  private:
    void onTouch(class TouchEvent& event);
    void choose(int index);
    void showSelection();

    std::vector<std::string> mItems;
    int mSelected = -1;
    std::function<void(int)> mOnChange;
    std::shared_ptr<Scale9Image> mSkin, mSkinDown;
    std::shared_ptr<TextField> mText;
    std::shared_ptr<Image> mChevron;
    std::shared_ptr<PickerListPopup> mPopup;
    bool mDown = false;
};

}  // namespace talvane
