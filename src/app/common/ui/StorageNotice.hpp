// A small note over a scene telling the player that progress is not being saved, or that records that could
// not be read were kept aside. It follows StorageStatus by itself (text made once per change), covers only
// its own small area, and a tap on it puts it away until the status says something new.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

class StorageNotice : public Sprite {
  public:
    // Logical units: the note is as wide as its text (at most MAX_WIDTH), centred on the object's x, its top
    // at the object's y.
    static constexpr float MAX_WIDTH = 310.0f;
    static constexpr float PADDING = 4.0f;
    static constexpr float FONT_SIZE = 10.0f;

    StorageNotice();
    ~StorageNotice() override;

    // Makes a note and adds it on top of the container, centred across the logical width at height y.
    static std::shared_ptr<StorageNotice> addTo(DisplayObjectContainer& container, float y);

    // The text for the current status (empty when all is well), translated.
    static std::string currentText();
    const std::string& text() const { return mText->text(); }
    // Shown: something to say that the player has not put away.
    bool isShowing() const { return visible(); }

  private:
    void refresh();
    void dismiss();

    std::shared_ptr<Quad> mBg;
    std::shared_ptr<TextField> mText;
    int mListener = 0;
    // The text the player put away, for every note of the process: it stays away until the text changes.
    static inline std::string sDismissed;
};

}  // namespace talvane
