// SDL input becomes stage touches and key codes; window points are converted once, through the viewport.
#include <gtest/gtest.h>

#include "platform/display/KeyboardEvent.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/display/WheelEvent.hpp"
#include "platform/sdl/InputMapper.hpp"

namespace talvane {
namespace {

struct InputMapping : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 480);
    std::shared_ptr<Quad> button = std::make_shared<Quad>(100, 40);
    InputMapper input;
    std::vector<std::string> log;

    void SetUp() override {
        stage->addChild(button);
        button->setX(110);
        button->setY(220);
        button->setUseHandCursor(true);
        // A high-density window: 2 pixels per point, the stage drawn 3 pixels per unit, 24 pixels down.
        input.setMapping(2.0f, 2.0f, SDL_Rect{0, 24, 960, 1440}, 3.0f);
        // An entry reads "id target phase x,y". Positions are cut to whole units, so 18.67 is
        // logged as 18.
        stage->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
            const Touch& t = static_cast<TouchEvent&>(e).touches().front();
            log.push_back(std::to_string(t.id) + (t.target == button.get() ? " button " : " stage ") +
                          std::to_string(static_cast<int>(t.phase)) + " " +
                          std::to_string(static_cast<int>(t.globalX)) + "," +
                          std::to_string(static_cast<int>(t.globalY)));
        });
    }
    // SDL_Event is a union, so the position goes into the member that matches the type. The zeroed
    // rest leaves `which` at 0, an ordinary mouse rather than SDL_TOUCH_MOUSEID.
    SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
};

TEST_F(InputMapping, WindowPointsBecomeStageUnits) {
    // Less the 24-pixel offset that is 480, 720, and at 3 pixels per unit 160, 240: the button's
    // centre.
    const Point p = input.toStage(240, 372);  // 480, 744 pixels
    EXPECT_FLOAT_EQ(p.x, 160.0f);
    EXPECT_FLOAT_EQ(p.y, 240.0f);
}

TEST_F(InputMapping, MouseIsTouchZeroAndHoverOnlySteersTheCursor) {
    input.handle(mouse(SDL_MOUSEMOTION, 240, 372), *stage, 480, 720);
    EXPECT_TRUE(input.handCursor());
    EXPECT_TRUE(log.empty());
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 240, 372), *stage, 480, 720);
    // Points 30, 40 are pixels 60, 80, then 60, 56 below the offset, so stage 20, 18.67. That is
    // off the button and the hand cursor goes, yet the touch keeps the button as its target until
    // it ends.
    input.handle(mouse(SDL_MOUSEMOTION, 30, 40), *stage, 480, 720);
    EXPECT_FALSE(input.handCursor());
    input.handle(mouse(SDL_MOUSEBUTTONUP, 30, 40), *stage, 480, 720);
    EXPECT_EQ(log, (std::vector<std::string>{"0 button 0 160,240", "0 button 1 20,18", "0 button 2 20,18"}));

    // Mouse events SDL makes up from fingers are left to the finger events.
    SDL_Event synthetic = mouse(SDL_MOUSEBUTTONDOWN, 240, 372);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(input.handle(synthetic, *stage, 480, 720));
}

// SDL gives finger positions as fractions of the window, so the 480 x 720 passed to handle turns
// them back into points. SDL's own id 77 does not reach the stage: the touch is numbered 1, as 0
// belongs to the mouse.
TEST_F(InputMapping, FingersAreNumberedFromOne) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;  // of a 480 x 720 point window
    e.tfinger.y = 372.0f / 720.0f;
    input.handle(e, *stage, 480, 720);
    e.type = SDL_FINGERUP;
    input.handle(e, *stage, 480, 720);
    e.type = SDL_FINGERMOTION;  // after its end: ignored
    input.handle(e, *stage, 480, 720);
    EXPECT_EQ(log, (std::vector<std::string>{"1 button 0 160,240", "1 button 2 160,240"}));
}

TEST_F(InputMapping, EscapeAndBackBecomeTheBackKeyAndFallBackWhenUnhandled) {
    EXPECT_EQ(InputMapper::keyCodeFor(SDLK_ESCAPE), KeyboardEvent::BACK);
    EXPECT_EQ(InputMapper::keyCodeFor(SDLK_AC_BACK), 16777238);
    EXPECT_EQ(InputMapper::keyCodeFor(SDLK_a), 'a');

    int fallbacks = 0;
    std::vector<int> heard;
    const auto fallback = [&] { ++fallbacks; };
    auto listener = stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        heard.push_back(static_cast<KeyboardEvent&>(e).keyCode());
        // Preventing the default is what marks the key as handled and keeps the fallback from
        // running.
        e.preventDefault();
    });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.handle(key, *stage, 480, 720, fallback);
    EXPECT_EQ(heard, (std::vector<int>{KeyboardEvent::BACK}));
    EXPECT_EQ(fallbacks, 0);  // a scene handled it
    // With the listener gone nothing prevents the default, so the same event now reaches the
    // fallback, once.
    stage->removeEventListener(KeyboardEvent::KEY_DOWN, listener);
    input.handle(key, *stage, 480, 720, fallback);
    EXPECT_EQ(fallbacks, 1);
}

TEST_F(InputMapping, TheWheelTurnsAtThePointerWithNaturalScrollingUndone) {
    std::vector<std::string> wheels;
    button->addEventListener(WheelEvent::WHEEL, [&](Event& e) {
        auto& w = static_cast<WheelEvent&>(e);
        wheels.push_back(std::to_string(static_cast<int>(w.global().x)) + "," +
                         std::to_string(static_cast<int>(w.global().y)) + " " +
                         std::to_string(static_cast<int>(w.deltaY())));
    });
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = 240;  // over the button: stage 160, 240
    e.wheel.mouseY = 372;
    // Only the precise value is set and the whole-number y stays 0, so the logged 2 comes from
    // preciseY.
    e.wheel.preciseY = 2.0f;
    EXPECT_TRUE(input.handle(e, *stage, 480, 720));
    // A flipped direction means SDL reports the amount reversed, so the same 2 arrives as -2.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.handle(e, *stage, 480, 720);
    // Point 10 is stage 6.67, left of the button's edge at 110, so the log stays at two entries.
    e.wheel.mouseX = 10;  // beside it: the stage hears it, the button does not
    input.handle(e, *stage, 480, 720);
    EXPECT_EQ(wheels, (std::vector<std::string>{"160,240 2", "160,240 -2"}));
}

}  // namespace
}  // namespace talvane
