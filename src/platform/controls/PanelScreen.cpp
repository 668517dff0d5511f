// PanelScreen: background, header at the top, content under it.
#include "platform/controls/PanelScreen.hpp"

#include "platform/display/Quad.hpp"

namespace talvane {

namespace {
// Behind the content, matching the list background's colour.
constexpr uint32_t SCREEN_COLOR = 0xF2F2F7;
}  // namespace

// The 1 by 1 background is only a start size; layout() stretches it over the screen.
PanelScreen::PanelScreen(const Theme& theme)
    : Control(theme, AccessibleRole::Screen),
      mBackground(std::make_shared<Quad>(1.0f, 1.0f, SCREEN_COLOR)),
      mHeader(std::make_shared<Header>(theme)) {
    addChild(mBackground);
    addChild(mHeader);
}

PanelScreen::~PanelScreen() = default;

void PanelScreen::setContent(std::shared_ptr<Control> content) {
    // Content that has meanwhile been given another parent is left there; only a child still on
    // this screen is removed.
    if (mContent && mContent->parent() == this) removeChild(mContent.get());
    mContent = std::move(content);
    // Inserting at the header's own index pushes the header one up: background 0, content 1,
    // header 2.
    if (mContent) addChildAt(mContent, getChildIndex(mHeader.get()));  // under the header's shadow
    invalidateLayout();
}

Rectangle PanelScreen::contentBounds() const {
    const float top = mHeader->controlHeight();
    return {0.0f, top, controlWidth(), std::max(0.0f, controlHeight() - top)};
}

void PanelScreen::layout() {
    mBackground->setRectSize(controlWidth(), controlHeight());
    // The header is sized before contentBounds() is called, because that reads the header's
    // current height as the top of the area.
    mHeader->setSize(controlWidth(), Theme::HEADER_HEIGHT);
    if (mContent) {
        const Rectangle area = contentBounds();
        mContent->setX(area.x);
        mContent->setY(area.y);
        mContent->setSize(area.width, area.height);
    }
}

}  // namespace talvane
