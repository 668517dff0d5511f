// Popups: layout numbers, the popup list with its shared backdrop, buttons and the native ad placement.
//
//   stage 320 x 430
//   ├── table      Quad 320 x 430 (what lies under a popup; counts the touches that reach it)
//   ├── backdrop   Quad 320 x 430, black at 0.3 (only under a modal popup on display)
//   └── popup      Popup, centred at (160, offsetY x 430)
//       ├── background   Quad, black at 0.7
//       ├── title, message   TextField
//       └── OK, Cancel   ButtonCustom, white plates 100 x 30
#include <gtest/gtest.h>

#include <cmath>

#include "app/framework/ShellFixture.hpp"
#include "common/ui/Popup.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {
namespace {

// Lays a touch-counting table under the popups, so a test can tell whether a touch was stopped
// above it.
class Popups : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        table = std::make_shared<Quad>(APP_W, APP_H, 0x006600);
        // Counts touch events, not taps, and one tap may give several; the tests therefore compare
        // the count with zero.
        table->addEventListener(TouchEvent::TOUCH, [this](Event&) { ++tableTouches; });
        stage->addChild(table);
    }
    // The two empty optionals stand where the button labels go, so popups made here show the
    // default ones.
    static std::shared_ptr<Popup> make(const std::string& mode, const std::string& title = "Title",
                                       Popup::Callback ok = nullptr, Popup::Callback cancel = nullptr) {
        return std::make_shared<Popup>(title, "A message line", mode, std::nullopt, std::nullopt, ok, cancel);
    }
    // True just for a direct child of the stage; a popup shown inside a scene does not count.
    bool onStage(const DisplayObject& o) const { return o.parent() == stage.get(); }
    // Gives the point in the coordinates that touches are injected in, so it can be tapped as it
    // is.
    static Point centreOf(const DisplayObject& o) {
        const Rectangle b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    std::shared_ptr<Quad> table;
    int tableTouches = 0;
};

TEST_F(Popups, LaysOutTitleMessageAndTwoButtonsByTheMargins) {
    auto p = make(Popup::MODE_OKCANCEL);
    p->show(0.5f);
    // The text heights depend on the font, so they are measured and the expected layout is built
    // on them.
    const float tH = p->titleField()->height(), mH = p->messageField()->height();
    // The width is 0.78 x 320 + 14 = 263.6. The height adds up from the top: margin 5, title,
    // message, gap 15, buttons 30, margin 8.
    const float w = 0.78f * APP_W + 14, h = 5 + tH + mH + 15 + 30 + 8;
    EXPECT_FLOAT_EQ(p->background()->rectWidth(), w);
    EXPECT_FLOAT_EQ(p->background()->rectHeight(), h);
    EXPECT_FLOAT_EQ(p->titleField()->x(), w / 2);
    EXPECT_FLOAT_EQ(p->titleField()->y(), 5 + tH / 2);
    EXPECT_FLOAT_EQ(p->messageField()->y(), 5 + tH + mH / 2);
    // The buttons are placed by their centres, hence half of their height of 30 after the gap of
    // 15.
    const float line = 5 + tH + mH + 15 + 15;
    // Half of the gap of 10 between the buttons, then half of a plate 100 wide: the centre lies 55
    // left of the middle.
    EXPECT_FLOAT_EQ(p->okButton()->x(), w / 2 - 5 - 50);
    EXPECT_FLOAT_EQ(p->cancelButton()->x(), w / 2 + 5 + 50);
    EXPECT_FLOAT_EQ(p->okButton()->y(), line);
    EXPECT_FLOAT_EQ(p->cancelButton()->y(), line);
    EXPECT_EQ(p->okButton()->text(), "OK");
    EXPECT_EQ(p->cancelButton()->text(), "キャンセル");
    // Centred on the app area.
    const Rectangle b = p->getBounds(nullptr);
    EXPECT_NEAR(b.x + b.width / 2, 160.0f, 1e-3);
    EXPECT_NEAR(b.y + b.height / 2, 215.0f, 1e-3);
    EXPECT_TRUE(p->isModal());
    EXPECT_EQ(p->getPopupParent(), stage);
}

TEST_F(Popups, AWideTitleWidensThePopupAndALoneOkIsCentred) {
    auto p = make(Popup::MODE_OK, "A title far wider than seventy-eight percent of the screen");
    p->show(0.5f);
    const float titleW = p->titleField()->width();
    // Makes sure the title really is the wider one; otherwise the width check below would test the
    // wrong case.
    ASSERT_GT(titleW, 0.78f * APP_W);
    EXPECT_FLOAT_EQ(p->background()->rectWidth(), titleW + 14);
    EXPECT_FLOAT_EQ(p->okButton()->x(), p->background()->rectWidth() / 2);
    EXPECT_FALSE(p->cancelButton());
}

TEST_F(Popups, ANewerPopupHidesTheOlderOneUntilItIsHidden) {
    auto backdrop = Popup::backdrop();
    auto a = make(Popup::MODE_OK);
    auto b = make(Popup::MODE_POPUP);
    auto c = make(Popup::MODE_OKCANCEL);
    ASSERT_TRUE(backdrop = Popup::backdrop());
    a->show(0.5f);
    EXPECT_TRUE(onStage(*a));
    EXPECT_EQ(stage->getChildIndex(backdrop.get()), stage->getChildIndex(a.get()) - 1) << "right under it";
    EXPECT_FLOAT_EQ(backdrop->rectWidth(), APP_W);
    EXPECT_FLOAT_EQ(backdrop->rectHeight(), APP_H);
    EXPECT_GE(backdrop->alpha(), 0.5f) << "the screen behind is dimmed";
    EXPECT_FLOAT_EQ(a->background()->alpha(), 1.0f) << "nothing behind shows through the panel";

    b->show(0.3f);
    EXPECT_FALSE(onStage(*a));
    EXPECT_TRUE(onStage(*b));
    EXPECT_FALSE(backdrop->parent()) << "a notice has no backdrop";

    c->show(0.5f);
    EXPECT_FALSE(onStage(*b));
    EXPECT_TRUE(onStage(*c));
    EXPECT_TRUE(onStage(*backdrop));

    c->hide();
    EXPECT_TRUE(onStage(*b));
    EXPECT_FALSE(backdrop->parent());
    b->hide();
    EXPECT_TRUE(onStage(*a)) << "the first popup comes back";
    EXPECT_EQ(stage->getChildIndex(backdrop.get()), stage->getChildIndex(a.get()) - 1) << "with its backdrop";
    EXPECT_EQ(Popup::popupList().size(), 1u);

    a->show(0.5f);  // already on display: only placed again
    EXPECT_EQ(Popup::popupList().size(), 1u);
    a->hide();
    a->hide();  // not listed any more: nothing else happens
    EXPECT_FALSE(a->parent());
    EXPECT_FALSE(backdrop->parent());
    EXPECT_EQ(a->getPopupParent(), nullptr);
    EXPECT_TRUE(Popup::popupList().empty());
}

TEST_F(Popups, APopupLeftInADestroyedSceneDoesNotComeBack) {
    auto scene = std::make_shared<Sprite>();
    stage->addChild(scene);
    auto orphan = make(Popup::MODE_OK);
    // The popup is put into the scene instead of the stage, so its place on display depends on
    // that scene's life.
    orphan->show(0.5f, scene);
    EXPECT_EQ(orphan->parent(), scene.get());
    // The stage and this test both hold the scene; both have to let go before it is destroyed.
    scene->removeFromParent();
    scene.reset();  // the scene goes without hiding its popup

    auto next = make(Popup::MODE_OK);
    next->show(0.5f);
    // Hiding would normally bring back the older popup. Its scene is gone, so its entry is dropped
    // and the list ends up empty.
    next->hide();
    EXPECT_TRUE(Popup::popupList().empty());
    EXPECT_FALSE(Popup::backdrop()->parent());
}

TEST_F(Popups, ANoticeLetsTapsThroughAndAModalPopupDoesNot) {
    for (const std::string& mode : {Popup::MODE_POPUP, Popup::MODE_OK}) {
        SCOPED_TRACE(mode);
        tableTouches = 0;
        auto p = make(mode);
        p->show(0.5f);
        // The title is no button, so the result depends on the popup's own handling of touches.
        const Point c = centreOf(*p->titleField());
        tap(c.x, c.y);
        // Touches must reach the table in notice mode and must not in the modal one.
        EXPECT_EQ(tableTouches > 0, mode == Popup::MODE_POPUP);
        // Hidden before the next pass, which would otherwise start with this popup still listed.
        p->hide();
    }
}

TEST_F(Popups, AButtonDraggedAwayDoesNotRunItsCallback) {
    int oks = 0, cancels = 0;
    // The OK callback closes the popup through the reference it is given, while the Cancel
    // callback just counts; the checks below rest on this difference.
    auto p = make(
        Popup::MODE_OKCANCEL, "Title", [&](Popup& self) { ++oks, self.hide(); }, [&](Popup&) { ++cancels; });
    p->show(0.5f);
    const Point ok = centreOf(*p->okButton());
    const Rectangle okBounds = p->okButton()->getBounds(nullptr);
    stage->handleTouch(0, TouchPhase::Began, ok.x, ok.y);
    // One unit past the 50 that a button lets a finger stray, so the press is given up.
    stage->handleTouch(0, TouchPhase::Moved, ok.x, okBounds.bottom() + 51);
    stage->handleTouch(0, TouchPhase::Ended, ok.x, okBounds.bottom() + 51);
    EXPECT_EQ(oks, 0);
    EXPECT_TRUE(p->isShown());

    const Point cancel = centreOf(*p->cancelButton());
    tap(cancel.x, cancel.y);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(p->isShown()) << "buttons do not close the popup by themselves";
    tap(ok.x, ok.y);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(p->isShown()) << "the callback hid it";
    // The drag ended outside the button and still nothing came through to the table.
    EXPECT_EQ(tableTouches, 0);
}

TEST_F(Popups, OnPhonesAModalPopupMakesRoomForItsNativeAd) {
    // One call to the ad functions with its arguments. They go into one list, so the order of
    // load, show and hide can be checked by index.
    struct Call {
        std::string what, unit;
        double x = 0, y = 0, w = 0, h = 0, alpha = 0;
        std::string color;
    };
    std::vector<Call> calls;
    Popup::NativeAds ads;
    ads.popupModalUnit = "modal-unit";
    ads.gameEndUnit = "end-unit";
    ads.load = [&](const std::string& u) { calls.push_back(Call{"load", u, 0, 0, 0, 0, 0, ""}); };
    ads.hide = [&](const std::string& u) { calls.push_back(Call{"hide", u, 0, 0, 0, 0, 0, ""}); };
    ads.show = [&](const std::string& u, double x, double y, double w, double h, double alpha,
                   const std::string& color) {
        calls.push_back(Call{"show", u, x, y, w, h, alpha, color});
    };
    Popup::setNativeAds(ads);

    auto notice = make(Popup::MODE_POPUP);
    auto desktop = make(Popup::MODE_OK);
    desktop->show(0.9f);
    desktop->hide();
    EXPECT_TRUE(calls.empty()) << "no native ads on the desktop";

    // From here on the platform is a phone; the popup before this ran on the desktop setting.
    installPlatform("iPhone OS 16.1", "IOS 16,1");
    notice->show(0.9f);
    notice->hide();
    EXPECT_TRUE(calls.empty()) << "nor under a notice";

    auto p = make(Popup::MODE_OK);
    // At 0.9 the centre would be at 387 of 430, far too low for an ad of 115 below the popup.
    p->show(0.9f);
    const float h = p->background()->rectHeight(), w = p->background()->rectWidth();
    const float bottom = p->y() + h / 2;
    // The popup's lower edge ends up at 430 - 115 - 7 = 308.
    EXPECT_NEAR(bottom + 115 + 7, APP_H, 1e-3) << "moved up so the ad fits with 7 to spare";
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "load");
    EXPECT_EQ(calls[1].what, "show");
    EXPECT_EQ(calls[1].unit, "modal-unit");
    EXPECT_NEAR(calls[1].x, 160 - w / 2, 1e-3);  // one pixel per unit on this screen
    // The ad begins exactly at the popup's lower edge, with its left side and width matching the
    // popup's.
    EXPECT_NEAR(calls[1].y, bottom, 1e-3);
    EXPECT_EQ(calls[1].w, std::round(w));
    EXPECT_EQ(calls[1].h, 115);
    EXPECT_DOUBLE_EQ(calls[1].alpha, 0.7);
    EXPECT_EQ(calls[1].color, "000080");

    p->hide();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].what, "hide");
    EXPECT_EQ(calls[3].what, "load") << "loaded again for the next showing";

    calls.clear();
    auto high = make(Popup::MODE_OK);
    // The centre at 0.3 x 430 = 129 leaves the ad its room, so nothing is moved.
    high->show(0.3f);
    EXPECT_NEAR(high->y(), 0.3f * APP_H, 1e-3) << "room enough: stays where it was put";
    // The functions hold references to the local list, and the setting outlives this test; left in
    // place, a later popup would write to a list that is gone.
    Popup::setNativeAds({});
}

}  // namespace
}  // namespace talvane
