// How to play, inside the game: a scene pushed over the menu or the table that explains the 7s, building
// outward, passes and their limit, forbidden finishes, Jokers, tunnels (each setting) and the scoring,
// with small pictures made from the grid's own card art. The page scrolls by dragging, by the mouse wheel
// and by the Up/Down and Page keys, shown only below the header; a close button and the back key pop it;
// a link at its foot opens the maker's page.
// Every text comes from the message catalogue.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/SceneBase.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"

namespace talvane {

class KeyboardEvent;
class TouchEvent;

class HelpScene : public SceneBase {
  public:
    // The name the scene is registered and reached by.
    static inline const std::string NAME = "HelpScene";
    static constexpr float HEADER_HEIGHT = 40.0f;
    static constexpr float SIDE_MARGIN = 14.0f;
    static constexpr float HEADING_SIZE = 15.0f;
    static constexpr float BODY_SIZE = 12.0f;
    static constexpr uint32_t HEADING_COLOR = 0xFFE066;
    static constexpr uint32_t HEADER_COLOR = 0x0E3B22;
    // The grid-card pictures: their scale (a grid card is 40 x 60 units) and the step between them.
    static constexpr float PICTURE_SCALE = 0.6f;
    static constexpr float PICTURE_STEP = 26.0f;
    // Units scrolled per Up/Down key; a page key scrolls the visible height less one line.
    static constexpr float KEY_SCROLL = 40.0f;
    // Units scrolled per wheel notch.
    static constexpr float WHEEL_SCROLL = 40.0f;

    std::vector<SceneItemRecord> newSceneMCParams() const override;
    void recalcLayout() override;
    // Up/Down and Page Up/Down (and Space) scroll; Tab moves the focus between 閉じる and the link, Enter
    // presses it; the back key pops (the base's behaviour).
    void onKeyDown(KeyboardEvent& event) override;
    bool onChildClickCustom(Event& event) override;

    // The scrolling page and its position: 0 at the top, down to -(page height - visible height). The page
    // sits in a window clipped to the area below the header.
    const std::shared_ptr<Sprite>& page() const { return mPage; }
    const std::shared_ptr<Sprite>& viewport() const { return mViewport; }
    float scrollY() const;
    void scrollTo(float y);
    float maxScroll() const;
    const std::shared_ptr<DisplayObject>& closeButton() const { return mCloseButton; }
    const std::shared_ptr<DisplayObject>& linkButton() const { return mLinkButton; }
    // The section headings, top to bottom (for tests and a screen reader).
    std::vector<std::string> headings() const;

  protected:
    bool onSceneBuilt() override;
    KeyFocus::Targets extraKeyTargets() override;

  private:
    void buildPage();
    float addHeading(const std::string& text, float y);
    float addBody(const std::string& text, float y);
    // A row of grid cards ("s07s"...), centred; returns the height used.
    float addCards(const std::vector<std::string>& cards, float y);
    void onDrag(TouchEvent& event);
    // The scene's visible height (units) and the page's window below the header.
    float visibleHeight() const;
    void clipBelowHeader();

    std::shared_ptr<Sprite> mViewport;  // clipped to the area below the header
    std::shared_ptr<Sprite> mPage;
    std::shared_ptr<Quad> mHeader;
    std::shared_ptr<TextField> mTitle;
    std::shared_ptr<DisplayObject> mCloseButton;
    std::shared_ptr<DisplayObject> mLinkButton;
    std::vector<std::shared_ptr<TextField>> mHeadings;
    float mPageHeight = 0.0f;
    float mDragStartY = 0.0f, mDragStartScroll = 0.0f;
    bool mDragging = false;
};

}  // namespace talvane
