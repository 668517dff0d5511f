// The open list of a PickerList: an overlay with a centred card of items, the chosen one checked. A press
// on an item (began and ended on it) chooses it; a press on the backdrop dismisses the list. The keys
// move a highlight along the items and choose one. Long lists
// are cut to 70 % of the stage height and scroll by dragging.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/Overlay.hpp"
#include "platform/controls/Theme.hpp"

namespace talvane {

class Quad;
class Stage;
class TextField;

class PickerListPopup : public Overlay {
  public:
    // `onChoose` hears the chosen index, or -1 when dismissed; it runs after the popup has closed.
    PickerListPopup(const Theme& theme, const std::vector<std::string>& items, int selected,
                    std::function<void(int)> onChoose);
    ~PickerListPopup() override;

    // Opens on `stage`.
    void show(Stage& stage);
    // Closes with -1 (dismissed).
    void dismiss();
    // The keyboard: Up/Down and Tab move the highlight (wrapping), Enter or Space choose the highlighted
    // item; true when the key did something. The back key is the owner's (it dismisses).
    bool onKey(int keyCode);
    // Shows the keyboard's highlight on `index` (the chosen item when out of range), scrolled into view.
    void highlight(int index);
    // The item the keyboard's highlight is on, -1 when none is shown.
    int highlightedIndex() const { return mKeyIndex; }

    int numItems() const { return static_cast<int>(mItemViews.size()); }
    // The item's view (for tests: its bounds on the stage), null out of range.
    std::shared_ptr<Sprite> itemView(int index) const;
    // The card holding the items.
    const std::shared_ptr<Sprite>& card() const { return mCard; }

  private:
    void finish(int index);
    void onItemTouch(int index, class TouchEvent& event);

    Theme mTheme;
    std::vector<std::string> mItems;
    int mSelected;
    std::function<void(int)> mOnChoose;
    std::shared_ptr<Sprite> mCard;
    std::shared_ptr<Sprite> mScroller;
    std::vector<std::shared_ptr<Sprite>> mItemViews;
    float mVisibleHeight = 0.0f, mContentHeight = 0.0f;
    float mTouchStartY = 0.0f;
    bool mFinished = false;
    int mKeyIndex = -1;
    // The keyboard's ring, round a clear frame over the highlighted item.
    std::shared_ptr<Sprite> mKeyHolder;
    std::shared_ptr<Quad> mKeyFrame;
    std::shared_ptr<class FocusRing> mKeyRing;
};

}  // namespace talvane
