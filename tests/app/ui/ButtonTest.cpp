// Textured and container buttons under injected touches.
//
//   stage 320 x 430
//   ├── button   ButtonCustom at (100, 100), face 140 x 48 (up / down textures), label "Play"
//   │   └── contents (face image, label field)
//   └── sprite   SpriteButtonCustom at (160, 300), pivot at its centre, holding a 60 x 20 quad
#include <gtest/gtest.h>

#include "app/framework/ShellFixture.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "common/ui/SpriteButtonCustom.hpp"
#include "platform/display/Quad.hpp"

namespace talvane {
namespace {

// Puts one button on the stage and notes the type of its events as they fire, so a test can
// compare the whole sequence and not just single events.
class Buttons : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        button = ButtonCustom::create(up, "Play", down);
        ASSERT_TRUE(button);
        button->setX(100);
        button->setY(100);
        stage->addChild(button);
        // The type is captured by value because the loop variable changes with each pass; the
        // listener needs the one it was added for.
        for (const char* type : {ButtonCustom::MOUSE_DOWN, ButtonCustom::MOUSE_OUT, ButtonCustom::TRIGGERED,
                                 ButtonCustom::MOUSE_UP, ButtonCustom::CLICK})
            button->addEventListener(type, [this, type](Event&) { events.push_back(type); });
    }
    // The face's image (first child of the contents).
    std::shared_ptr<Image> face() const {
        // Relies on the tree drawn at the top: contents first in the button, image first in the
        // contents. A change in that order makes the cast give null and the test crash.
        auto contents = std::dynamic_pointer_cast<DisplayObjectContainer>(button->getChildAt(0));
        return std::dynamic_pointer_cast<Image>(contents->getChildAt(0));
    }
    std::shared_ptr<DisplayObject> contents() const { return button->getChildAt(0); }

    // Two separate textures of the same size, so comparing pointers tells which state is drawn
    // while the layout stays the same.
    std::shared_ptr<Texture> up = sizedTexture(140, 48);
    std::shared_ptr<Texture> down = sizedTexture(140, 48);
    std::shared_ptr<ButtonCustom> button;
    std::vector<std::string> events;
};

TEST_F(Buttons, AMissingTextureIsRefusedWithAReason) {
    std::string error;
    // The reason comes back through the last argument, next to a null button.
    EXPECT_EQ(ButtonCustom::create(nullptr, "x", nullptr, &error), nullptr);
    EXPECT_EQ(error, "Texture cannot be null");
}

TEST_F(Buttons, APressShowsTheDownStateAndATapFiresInOrder) {
    button->setScaleWhenDown(1.2f);
    button->setIsDownDark(true);
    // The middle of the face: 100 + 140 / 2 = 170 and 100 + 48 / 2 = 124.
    stage->handleTouch(0, TouchPhase::Began, 170, 124);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(face()->texture(), down);
    EXPECT_FLOAT_EQ(contents()->scaleX(), 1.2f);
    // Grown about the centre: the contents move by half the growth.
    EXPECT_FLOAT_EQ(contents()->x(), -0.1f * 140);
    // At 1.2 the height grows by 0.2 x 48 = 9.6, so the contents move up by 4.8; sideways it is 14
    // of 28.
    EXPECT_FLOAT_EQ(contents()->y(), -0.1f * 48);
    ASSERT_EQ(contents()->filters().size(), 1u);
    EXPECT_EQ(contents()->filters()[0], Filter::makeBrightness(-0.3f));
    EXPECT_EQ(events, std::vector<std::string>{"mouseDown"});

    stage->handleTouch(0, TouchPhase::Ended, 170, 124);
    // The list still holds the press, so the release itself added the last three, with triggered
    // ahead of mouseUp and click.
    EXPECT_EQ(events, (std::vector<std::string>{"mouseDown", "triggered", "mouseUp", "click"}));
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(face()->texture(), up);
    // Scale, offset and filter must all go back, or the next press would start from a changed
    // look.
    EXPECT_FLOAT_EQ(contents()->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(contents()->x(), 0.0f);
    EXPECT_TRUE(contents()->filters().empty());
}

TEST_F(Buttons, DraggingMoreThanFiftyUnitsAwayLetsGo) {
    // The button spans x 100..240; a touch 50 units past its right edge still holds it, 51 lets go.
    const std::pair<float, bool> cases[] = {{290.0f, true}, {291.0f, false}};
    for (auto [x, fires] : cases) {
        SCOPED_TRACE(x);
        // The same button serves both cases, so the events of the first must not count in the
        // second.
        events.clear();
        stage->handleTouch(0, TouchPhase::Began, 170, 124);
        stage->handleTouch(0, TouchPhase::Moved, x, 124);
        // Checked before the touch ends: the button lets go during the move, not at the release.
        EXPECT_EQ(button->isDown(), fires);
        stage->handleTouch(0, TouchPhase::Ended, x, 124);
        const bool triggered = std::find(events.begin(), events.end(), "triggered") != events.end();
        EXPECT_EQ(triggered, fires);
        if (!fires) {
            // Once let go, the release adds nothing: no mouseUp and no click follow mouseOut.
            EXPECT_EQ(events, (std::vector<std::string>{"mouseDown", "mouseOut"}));
        }
    }
}

TEST_F(Buttons, ADisabledButtonIsFadedAndIgnoresTouches) {
    button->setEnabled(false);
    EXPECT_FLOAT_EQ(contents()->alpha(), 0.5f);
    // The qualified name calls DisplayObject's own version, so this checks the state kept in the
    // base class.
    EXPECT_FALSE(button->DisplayObject::useHandCursor());
    tap(170, 124);
    EXPECT_TRUE(events.empty());
    button->setEnabled(true);
    EXPECT_FLOAT_EQ(contents()->alpha(), 1.0f);
    tap(170, 124);
    // The four of a plain tap: mouseDown, triggered, mouseUp and click.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(Buttons, TheLabelFitsItsAreaAndGoesWithAnEmptyText) {
    ASSERT_TRUE(button->label());
    EXPECT_FLOAT_EQ(button->label()->boxWidth(), 140.0f) << "the label area is the face at first";
    // A touch on the text has to land on the button and not on its label.
    EXPECT_FALSE(button->label()->touchable());
    button->setFontSize(40);
    button->setText("A much longer label than fits");
    EXPECT_LT(button->label()->effectiveFontSize(), 40.0f) << "the font shrinks to fit";
    // The bounds are in the button's own space, so x 10 is counted from the face's left edge, not
    // the stage's.
    button->setTextBounds(Rectangle{10, 5, 120, 38});
    EXPECT_FLOAT_EQ(button->label()->x(), 10.0f);
    EXPECT_FLOAT_EQ(button->label()->boxWidth(), 120.0f);

    button->setText("");
    // Without text there is no label, and the getters below answer with fixed defaults: the size
    // reads 12 although 40 was set earlier.
    EXPECT_FALSE(button->label());
    EXPECT_EQ(button->fontName(), "Verdana");
    EXPECT_EQ(button->fontSize(), 12.0f);
    EXPECT_EQ(button->fontColor(), 0u);
    EXPECT_FALSE(button->fontBold());
    button->setFontColor(0xFF0000);  // a font property brings the label back
    ASSERT_TRUE(button->label());
    // The label that comes back has the button's font, not the Verdana reported while there was
    // none.
    EXPECT_EQ(button->fontName(), "MiguMix1PR");
    EXPECT_EQ(button->fontColor(), 0xFF0000u);
}

TEST_F(Buttons, ASpriteButtonGrowsAboutItsPivotAndRestoresTheOutsideScale) {
    auto sprite = std::make_shared<SpriteButtonCustom>();
    sprite->addChild(std::make_shared<Quad>(60, 20));
    // Half of 60 x 20, so the sprite's position (160, 300) is also the centre of what is drawn.
    sprite->setPivotX(30);
    sprite->setPivotY(10);
    sprite->setX(160);
    sprite->setY(300);
    sprite->setScale(2.0f);  // outside scale: 120 x 40 on screen
    sprite->setScaleWhenDown(1.2f);
    stage->addChild(sprite);
    std::vector<std::string> got;
    for (const char* type : {SpriteButtonCustom::MOUSE_DOWN, SpriteButtonCustom::MOUSE_OUT,
                             SpriteButtonCustom::CLICK, SpriteButtonCustom::TRIGGERED})
        sprite->addEventListener(type, [&got, type](Event&) { got.push_back(type); });
    int bubbled = 0;
    // Listens on the stage, not the sprite, so it counts just what travels up the tree.
    stage->addEventListener(SpriteButtonCustom::TRIGGERED, [&](Event&) { ++bubbled; });

    stage->handleTouch(0, TouchPhase::Began, 160, 300);
    // The press multiplies the scale set from outside, 2.0 x 1.2 = 2.4, rather than replacing it.
    EXPECT_FLOAT_EQ(sprite->scaleX(), 2.4f);
    EXPECT_FLOAT_EQ(sprite->x(), 160.0f) << "grows about its pivot";
    stage->handleTouch(0, TouchPhase::Ended, 160, 300);
    EXPECT_FLOAT_EQ(sprite->scaleX(), 2.0f);
    // The order differs from ButtonCustom: a plain tap also gives mouseOut, and click comes before
    // triggered.
    EXPECT_EQ(got, (std::vector<std::string>{"mouseDown", "mouseOut", "click", "triggered"}));
    EXPECT_EQ(bubbled, 1) << "triggered bubbles";

    got.clear();
    stage->handleTouch(0, TouchPhase::Began, 160, 300);
    // Pressed, the sprite is 20 x 2.4 = 48 high, so its lower edge lies 24 below the pivot; 51
    // more is just past the 50 allowed.
    stage->handleTouch(0, TouchPhase::Moved, 160, 300 + 24 + 51);  // 51 below the grown bounds
    // The outside scale is back as soon as the touch strays, before it ends.
    EXPECT_FLOAT_EQ(sprite->scaleX(), 2.0f);
    stage->handleTouch(0, TouchPhase::Ended, 160, 300 + 24 + 51);
    EXPECT_EQ(got, (std::vector<std::string>{"mouseDown", "mouseOut"}));
}

}  // namespace
}  // namespace talvane
