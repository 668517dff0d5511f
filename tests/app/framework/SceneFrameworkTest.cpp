// The scene stack and its items, driven by taps, the back key and a stepped juggler.
//
//   stage 320 x 430 (the app area above the ad band)
//   └── root (rootSprite)
//       ├── "Menu"  LoggingScene
//       │   └── sceneMC
//       │       ├── bgMC         ButtonCustom, texture "BgMC" 320 x 480, anchored top-left
//       │       ├── titleMC      SpriteButtonCustom > TextField, no action (untouchable)
//       │       ├── pushMC       SpriteButtonCustom > TextField, "pushScene" to "Pushed"
//       │       ├── replaceMC    SpriteButtonCustom > TextField, "replaceScene" to "Other"
//       │       ├── nowhereMC    SpriteButtonCustom > TextField, "pushScene" to a name nobody has
//       │       └── (missingMC   image record without a texture: skipped)
//       └── "Pushed" / "Other"   LoggingScene with a "help" item, slid or faded in over the menu
#include <gtest/gtest.h>

#include <numbers>

#include "ane/AdANE.hpp"
#include "app/framework/ShellFixture.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "platform/display/KeyboardEvent.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/services/RecordingExtensionBridge.hpp"
#include "platform/time/Clock.hpp"

namespace talvane {
namespace {

// The order of the records is the order of the children, so the background has to come first or it
// would cover the labels and take their taps. The y values count on a height of 480 and are scaled
// to the real app height when the scene is laid out.
std::vector<SceneItemRecord> menuRecords() {
    SceneItemRecord bg = SceneItemRecord::image("bgMC", 0, 0, 0, 0);
    SceneItemRecord title = SceneItemRecord::label("titleMC", "Talvane", 160, 130, 40, 0xFFCC00);
    SceneItemRecord push = SceneItemRecord::label("pushMC", "Push", 160, 226, 24);
    push.withAction(SceneItemRecord::ACTION_PUSH_SCENE, "Pushed");
    SceneItemRecord replace = SceneItemRecord::label("replaceMC", "Replace", 160, 300, 24);
    replace.withAction(SceneItemRecord::ACTION_REPLACE_SCENE, "Other");
    SceneItemRecord nowhere = SceneItemRecord::label("nowhereMC", "Nowhere", 160, 360, 24);
    // No scene is registered under this name, so the lookup on tapping has to fail.
    nowhere.withAction(SceneItemRecord::ACTION_PUSH_SCENE, "NoSuchScene");
    // No texture named "MissingMC" is added by the fixture, which is why this record yields no
    // item.
    SceneItemRecord missing = SceneItemRecord::image("missingMC", 10, 10);
    return {bg, title, push, replace, nowhere, missing};
}

// Shared by "Pushed" and "Other". The help item gives these scenes something whose tap can be seen
// from outside, as an address handed to the browser.
std::vector<SceneItemRecord> helpRecords() {
    SceneItemRecord bg = SceneItemRecord::image("bgMC", 0, 0, 0, 0);
    SceneItemRecord help = SceneItemRecord::label("helpMC", "Help", 160, 200, 24);
    help.withHelp("https://example.com/help/");
    return {bg, help};
}

// The point in stage coordinates at which a tap hits the object. It holds only for the present
// layout, so it has to be worked out again after a slide or a resize has moved the object.
Point centreOf(const DisplayObject& o) {
    const Rectangle b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// Each test begins with "Menu" as the one scene on the stack, already current, and with an empty
// log. The base fixture supplies the stage, the root, the recorders and step, which moves the
// transitions on; nothing moves between two steps.
class SceneFramework : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The texture has to be there before a scene is built, because an image record is skipped
        // if its texture cannot be found at that moment.
        Common::mainAssets->addTexture("BgMC", sizedTexture(320, 480));
        // Makes the names known to createByName, which the items also rely on when they change
        // scenes. The scenes themselves are built later, on request.
        registerLogging("Menu", menuRecords());
        registerLogging("Pushed", helpRecords());
        registerLogging("Other", helpRecords());
        ASSERT_TRUE(manager().replaceScene(SceneBase::createByName("Menu")));
        // On an empty stack one short frame is enough to make the first scene current; it does not
        // need the half second of a normal replacement.
        step(1.0 / 30);
        ASSERT_EQ(manager().currentScene(), made["Menu"].lock());
        log.clear();
    }
    static SceneManager& manager() { return SceneManager::instance(); }
    // The fixture holds its scenes weakly, so the result is null once a scene is destroyed.
    // Looking up an unknown name adds an empty entry to the map; a test that wants to prove a
    // scene was never built has to count the key without asking here first.
    std::shared_ptr<LoggingScene> scene(const std::string& name) { return made[name].lock(); }
    // A failed ASSERT leaves just this helper and not the test that called it, so the checks after
    // a tap still run.
    void tapItem(const std::string& sceneName, const std::string& item) {
        auto s = scene(sceneName);
        ASSERT_TRUE(s) << sceneName;
        tapItemOf(*s, item);
    }
    // Takes the scene itself, for scenes that are on display without being registered by name.
    void tapItemOf(const SceneBase& s, const std::string& item) {
        auto o = s.sceneItem(item);
        ASSERT_TRUE(o) << item;
        const Point p = centreOf(*o);
        tap(p.x, p.y);
    }
    // The result tells whether a listener consumed the key, that is, whether the platform's own
    // reaction to it is suppressed.
    bool back() { return stage->dispatchKey(KeyboardEvent::KEY_DOWN, KeyboardEvent::BACK); }
};

// Follows single records through to the objects made from them. Six records give five children,
// since the one without a texture is left out of both the display and the dictionary.
TEST_F(SceneFramework, ItemsAreBuiltFromTheirRecords) {
    auto menu = scene("Menu");
    ASSERT_EQ(menu->getChildAt(0), menu->sceneMC()) << "sceneMC is the scene's first child";
    EXPECT_EQ(menu->sceneDic().count("missingMC"), 0u) << "an image record without a texture is skipped";
    EXPECT_EQ(menu->sceneMC()->numChildren(), 5);

    auto title = std::dynamic_pointer_cast<SpriteButtonCustom>(menu->sceneItem("titleMC"));
    ASSERT_TRUE(title);
    auto field = std::dynamic_pointer_cast<TextField>(title->getChildAt(0));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "Talvane");
    EXPECT_EQ(field->fontName(), "MiguMix1PB");
    EXPECT_TRUE(field->bold());
    EXPECT_EQ(field->fontSize(), 40.0f);
    EXPECT_EQ(field->color(), 0xFFCC00u);
    ASSERT_EQ(field->filters().size(), 1u);
    EXPECT_EQ(field->filters()[0],
              Filter::makeDropShadow(0.7f, std::numbers::pi_v<float> / 4, 0x000000, 1, 3, 3, 2));
    EXPECT_FALSE(title->touchable()) << "no action: the item ignores touches";
    // Only an item with an action gets an entry here, so code that looks up a plain label must
    // allow for a missing key.
    EXPECT_EQ(menu->paramDic().count("titleMC"), 0u);
    // Anchored at its centre, in unscaled units.
    EXPECT_NEAR(title->pivotX(), title->getBounds(title.get()).width / 2, 1e-3);
    EXPECT_NEAR(title->pivotY(), title->getBounds(title.get()).height / 2, 1e-3);

    auto push = std::dynamic_pointer_cast<SpriteButtonCustom>(menu->sceneItem("pushMC"));
    ASSERT_TRUE(push);
    EXPECT_TRUE(push->touchable());
    EXPECT_EQ(push->scaleWhenDown(), 1.2f);
    EXPECT_EQ(menu->paramDic().at("pushMC").nextScene, "Pushed");

    const Point pushAt = centreOf(*push);
    EXPECT_TRUE(stage->wantsHandCursor(pushAt.x, pushAt.y)) << "a hand over an item that acts";
    // The point lies on bgMC, which is a button too but has no action. It is the action that
    // decides about the hand, not the class.
    EXPECT_FALSE(stage->wantsHandCursor(5, 5)) << "an arrow over the background";

    auto bg = std::dynamic_pointer_cast<ButtonCustom>(menu->sceneItem("bgMC"));
    ASSERT_TRUE(bg) << "an image item is a textured button";
    EXPECT_EQ(bg->upState(), Common::mainAssets->getTexture("BgMC"));
    EXPECT_EQ(bg->x(), 0.0f);
    EXPECT_EQ(bg->pivotX(), 0.0f);
}

// "iconMC2" first becomes the texture name "IconMC", then the language is appended: "IconMC_en"
// exists and wins, while "IconMC_ja" does not, so the plain one is used. The two widths differ so
// that the pivot also shows which was taken: 50 / 2 = 25 against 40 / 2 = 20.
TEST_F(SceneFramework, ImageItemsPreferTheTextureInTheDevicesLanguage) {
    auto plain = sizedTexture(40, 40);
    auto english = sizedTexture(50, 40);
    Common::mainAssets->addTexture("IconMC", plain);
    Common::mainAssets->addTexture("IconMC_en", english);
    const std::vector<SceneItemRecord> records = {SceneItemRecord::image("iconMC2", 100, 100)};
    for (const auto& [lang, expected] : {std::pair{"en", english}, std::pair{"ja", plain}}) {
        SCOPED_TRACE(lang);
        Common::lang = lang;
        auto s = SceneBase::create<LoggingScene>(records);
        auto icon = std::dynamic_pointer_cast<ButtonCustom>(s->sceneItem("iconMC2"));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->upState(), expected);
        EXPECT_FLOAT_EQ(icon->pivotX(), expected->width() / 2);
    }
}

// What follows the last "MC" is dropped, so numbered items can share one texture. "aMCbMC12" shows
// that the last "MC" counts and not the first. A name without it is only capitalised, and an empty
// name must stay empty without its first letter being read.
TEST(SceneItemNames, TextureNameCapitalisesAndCutsAfterTheLastMC) {
    const std::pair<const char*, const char*> cases[] = {{"bgMC", "BgMC"},
                                                         {"appIconSlotMC2", "AppIconSlotMC"},
                                                         {"appIconSlotMC3", "AppIconSlotMC"},
                                                         {"DiscardButtonMC", "DiscardButtonMC"},
                                                         {"aMCbMC12", "AMCbMC"},
                                                         {"question", "Question"},
                                                         {"", ""}};
    for (auto [name, texture] : cases)
        EXPECT_EQ(SceneBase::textureNameOf(name), texture) << name;
}

TEST_F(SceneFramework, PushSlidesUpAndBecomesCurrentOnlyWhenTheSlideEnds) {
    tapItem("Menu", "pushMC");
    EXPECT_EQ(clicks(), 1);
    auto pushed = scene("Pushed");
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->parent(), root.get()) << "on display at once, on top";
    EXPECT_EQ(root->getChildIndex(pushed.get()), root->numChildren() - 1);
    EXPECT_FLOAT_EQ(pushed->y(), APP_H) << "starts just below the screen";
    // The old scene is told at the start of the slide, not at its end.
    EXPECT_EQ(log, std::vector<std::string>{"Menu.onHide"});

    step(0.15);
    EXPECT_EQ(manager().currentScene(), scene("Menu")) << "still the old scene during the slide";
    EXPECT_GT(pushed->y(), 0.0f);
    EXPECT_LT(pushed->y(), APP_H);
    EXPECT_FALSE(pushed->canPopScene());

    // Brings the total to 0.35, past the end of the slide. Only now may the scene be popped, which
    // is what lets the back key act on it.
    step(0.2);
    EXPECT_EQ(manager().currentScene(), pushed);
    EXPECT_TRUE(pushed->canPopScene());
    EXPECT_FLOAT_EQ(pushed->y(), 0.0f);

    EXPECT_TRUE(back()) << "the back key is consumed";
    EXPECT_EQ(clicks(), 2) << "and clicks";
    EXPECT_EQ(audio->starts().back().volume, 0.8);
    // The pop takes time as well. The local pointer keeps the popped scene alive, so that its
    // missing parent can still be checked.
    step(0.35);
    EXPECT_EQ(manager().currentScene(), scene("Menu"));
    EXPECT_EQ(pushed->parent(), nullptr) << "popped off the display";
    EXPECT_EQ(log.back(), "Menu.onShow");
    EXPECT_EQ(manager().scenes().size(), 1u);
}

// The old scene stays current, and alive, until the fade is over. It hears onSceneChanging where a
// pushed-over scene hears onHide, because it will not come back.
TEST_F(SceneFramework, ReplaceFadesInAndDestroysTheOldSceneAfterHalfASecond) {
    // Held weakly: a shared_ptr in the test would keep the scene alive and make the check for its
    // destruction fail.
    std::weak_ptr<LoggingScene> menu = scene("Menu");
    tapItem("Menu", "replaceMC");
    EXPECT_EQ(log, std::vector<std::string>{"Menu.onSceneChanging"});
    auto other = scene("Other");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->alpha(), 0.0f);

    step(0.25);
    EXPECT_FALSE(menu.expired());
    EXPECT_EQ(manager().currentScene(), menu.lock());
    EXPECT_GT(other->alpha(), 0.0f);
    EXPECT_LT(other->alpha(), 1.0f);

    // 0.25 + 0.3 = 0.55 seconds, just past the half second of the fade.
    step(0.3);
    EXPECT_TRUE(menu.expired()) << "the replaced scene is destroyed";
    EXPECT_EQ(manager().currentScene(), other);
    EXPECT_EQ(other->alpha(), 1.0f);
    EXPECT_FALSE(other->canPopScene());
    EXPECT_EQ(log, std::vector<std::string>{"Menu.onSceneChanging"}) << "a replaced-in scene gets no onShow";

    // The base back key on a scene that was not pushed only suppresses the key.
    const int before = clicks();
    // The key counts as consumed although nothing happens: no click, and no change after another
    // half second.
    EXPECT_TRUE(back());
    step(0.5);
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(manager().currentScene(), other);
}

// During a change of scene the root takes no touches, which covers both the scene that leaves and
// the one that comes. Without that, a second tap could begin another transition in the middle of
// the first.
TEST_F(SceneFramework, NoTouchReachesAnySceneDuringATransition) {
    auto menu = scene("Menu");
    const Point replace = centreOf(*menu->sceneItem("replaceMC"));
    // A touch that began before the change and ends during it does not complete.
    stage->handleTouch(0, TouchPhase::Began, replace.x, replace.y);
    // Called directly and not through a tap, so no click is counted and the finger put down before
    // stays down.
    ASSERT_TRUE(menu->pushScene("Pushed"));
    stage->handleTouch(0, TouchPhase::Ended, replace.x, replace.y);
    step(0.1);
    tap(replace.x, replace.y);
    auto pushed = scene("Pushed");
    // Worked out while the scene is still sliding, so the tap does lie on the item; it is the
    // block that stops it, not a miss.
    const Point help = centreOf(*pushed->sceneItem("helpMC"));
    tap(help.x, help.y);
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(browser->opened.empty());
    // Counts the key itself, which shows that "Other" was never even built.
    EXPECT_EQ(made.count("Other"), 0u);

    step(0.25);
    // At 0.1 + 0.25 = 0.35 the slide is over. The item has moved since the first try, so its
    // centre is looked up again.
    tapItem("Pushed", "helpMC");
    EXPECT_EQ(clicks(), 1) << "touches come back when the slide ends";
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://example.com/help/"});
}

// The click comes with the tap, before it is known whether the scene exists. The failed lookup
// must not begin a transition, or the root would stay untouchable with nothing to end it.
TEST_F(SceneFramework, AnUnknownSceneNameOnlyClicks) {
    tapItem("Menu", "nowhereMC");
    EXPECT_EQ(clicks(), 1);
    EXPECT_FALSE(manager().isTransitioning());
    EXPECT_TRUE(root->touchable());
    EXPECT_EQ(root->numChildren(), 1);
    step(0.5);
    EXPECT_EQ(manager().currentScene(), scene("Menu"));
}

// The item's sound setting governs the tap alone. The first change is made by a direct call, which
// does not click either, so the count stays at 0 throughout.
TEST_F(SceneFramework, ASilentItemChangesSceneWithoutSound) {
    SceneItemRecord go = SceneItemRecord::label("goMC", "Go", 160, 200, 24);
    go.withAction(SceneItemRecord::ACTION_REPLACE_SCENE, "Other").withSound(SceneItemRecord::SOUND_NONE);
    registerLogging("Silent", {go});
    ASSERT_TRUE(scene("Menu")->replaceScene("Silent"));
    // Longer than the half second of the fade; before that the tap below would be ignored.
    step(0.6);
    tapItem("Silent", "goMC");
    step(0.6);
    EXPECT_EQ(manager().currentScene(), scene("Other"));
    EXPECT_EQ(clicks(), 0);
}

// Positions follow the height while sizes do not, apart from the background, which is stretched to
// fill the area. With a height of 430 the item sits at 226 * 430 / 480, about 202.5; at 600 it
// moves to 226 * 600 / 480 = 282.5.
TEST_F(SceneFramework, ATallerScreenStretchesTheBackgroundAndMovesItemsDown) {
    auto menu = scene("Menu");
    auto bg = menu->sceneItem("bgMC");
    auto push = menu->sceneItem("pushMC");
    EXPECT_FLOAT_EQ(bg->height(), APP_H) << "fitted at construction";
    const float y0 = push->y(), w0 = push->width(), h0 = push->height();
    EXPECT_FLOAT_EQ(y0, 226.0f * APP_H / 480.0f);

    // The same height again changes nothing.
    menu->recalcLayout();
    // Laying out twice must not add up: an item scaled from its present place without regard to
    // the height already applied would drift with each call.
    EXPECT_FLOAT_EQ(push->y(), y0);

    // 650 less the 50 pixel band gives 600. The new sizing is set before the stage changes size,
    // and the layout is already new when setStageSize returns.
    sizeScreen(320, 650);  // app area 320 x 600
    stage->setStageSize(320, 600);
    EXPECT_FLOAT_EQ(bg->height(), 600.0f);
    EXPECT_FLOAT_EQ(bg->width(), 320.0f) << "the width is unchanged";
    EXPECT_FLOAT_EQ(push->y(), y0 * 600.0f / APP_H);
    EXPECT_FLOAT_EQ(push->width(), w0) << "items keep their size";
    EXPECT_FLOAT_EQ(push->height(), h0);

    // A scene still sliding in is laid out too.
    tapItem("Menu", "pushMC");
    sizeScreen(320, 530);  // app area 320 x 480
    stage->setStageSize(320, 480);
    // No step has run since the tap, so "Pushed" is on display but not yet on top of the stack.
    // Reaching just the current scene would leave it with the old height.
    EXPECT_FLOAT_EQ(scene("Pushed")->sceneItem("bgMC")->height(), 480.0f);
}

// Touches bubble from the button up to the scene that holds it. The flag cuts this short, so a
// listener on the scene must hear nothing with it and something without it.
TEST_F(SceneFramework, AStopPropagationButtonKeepsItsTouchFromTheSceneUnderIt) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        SceneItemRecord b = SceneItemRecord::label("buttonMC", "Button", 160, 200, 24);
        // An item without an action ignores touches, so the button needs one to take the tap at
        // all.
        b.withAction("new");
        b.isStopPropagation = stop;
        auto table = SceneBase::create<LoggingScene>(std::vector<SceneItemRecord>{b});
        int tableTouches = 0;
        table->addEventListener(TouchEvent::TOUCH, [&](Event&) { ++tableTouches; });
        // Put straight on the root, above the menu. The manager is not involved, so no transition
        // blocks the tap.
        root->addChild(table);
        tapItemOf(*table, "buttonMC");
        // Asks only whether any event arrived, since one tap can bring more than one, such as its
        // beginning and its end.
        EXPECT_EQ(tableTouches > 0, !stop);
        // Clears the root for the second round, whose button sits at the same place.
        table->removeFromParent();
    }
}

// The second key comes while the first pop is still sliding. It must be swallowed without a click
// and without a second pop, which would take "Menu" and leave the stack empty.
TEST_F(SceneFramework, ASecondBackKeyDuringThePopDoesNotTakeTheSceneBelow) {
    tapItem("Menu", "pushMC");
    step(0.35);
    ASSERT_EQ(manager().scenes().size(), 2u);
    EXPECT_TRUE(back());
    EXPECT_TRUE(back()) << "still consumed";
    step(0.35);
    EXPECT_EQ(manager().scenes().size(), 1u);
    EXPECT_EQ(manager().currentScene(), scene("Menu"));
    EXPECT_EQ(clicks(), 2);  // the push tap and one back key
}

// Returning to the app restores the state from before it was left. A scene already hidden when the
// app went inactive stays hidden on return.
TEST_F(SceneFramework, ActivationShowsOnlyASceneThatWasShowing) {
    Common::notifyActivation(false);
    Common::notifyActivation(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.onHide", "Menu.onShow"}));

    log.clear();
    manager().onHide();  // a platform sheet covers the app
    Common::notifyActivation(false);
    Common::notifyActivation(true);
    // Two hides and no show: the deactivation tells the scene again, but the activation is held
    // back because the sheet still covers it.
    EXPECT_EQ(log, (std::vector<std::string>{"Menu.onHide", "Menu.onHide"}));
    manager().onShow();  // the sheet closes
    EXPECT_EQ(log.back(), "Menu.onShow");
}

// Without a root there is nowhere to put a scene, so each request returns false and leaves nothing
// behind that a later step could carry out.
TEST_F(SceneFramework, RequestsBeforeTheRootIsSetAreIgnored) {
    // Gives a new manager with an empty stack and no root. The manager() calls below fetch the
    // instance afresh and so reach the new one.
    SceneManager::resetInstance();
    auto s = SceneBase::create<LoggingScene>();
    EXPECT_FALSE(manager().pushScene(s));
    EXPECT_FALSE(manager().replaceScene(s));
    EXPECT_FALSE(manager().popScene());
    step(0.5);
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_EQ(manager().currentScene(), nullptr);
    manager().onShow();  // nothing on an empty stack
    EXPECT_TRUE(log.empty());
}

// A pop blocks the root at once and relies on its end to release it. With no scene to slide away
// that end must still come, here within one frame, or the app would stay deaf to touches.
TEST_F(SceneFramework, APopOnAnEmptyStackStillUnblocksTouches) {
    SceneManager::resetInstance();
    manager().setRootSprite(root);
    ASSERT_TRUE(manager().popScene());
    EXPECT_FALSE(root->touchable());
    step(1.0 / 30);
    EXPECT_TRUE(root->touchable());
}

// Checks one help item on two platforms. Without the bridge the address goes to the browser; on
// iOS it goes to OpenWebView, and the scene listens for the page's open and close events.
TEST_F(SceneFramework, HelpPagesOpenInTheBrowserAndOnIOSCoverTheScene) {
    SceneItemRecord plain = SceneItemRecord::label("plainHelpMC", "Help", 160, 200, 24);
    // Sets the action without an address, so the default help page is used.
    plain.action = SceneItemRecord::ACTION_HELP;
    registerLogging("Help", {plain});
    ASSERT_TRUE(scene("Menu")->replaceScene("Help"));
    step(0.6);
    tapItem("Help", "plainHelpMC");
    EXPECT_EQ(browser->opened, std::vector<std::string>{SceneBase::DEFAULT_HELP_URL});

    // iOS: the bridge's in-app browser; its open and close events hide and show the scene.
    installPlatform("iPhone OS 16.1", "IOS 16,1");
    Clock clock;
    auto bridge = std::make_shared<RecordingExtensionBridge>();
    auto context = bridge->provide(AdANE::EXTENSION_ID);
    AdANE ane(clock, bridge, "Adobe iOS", browser);
    // A plain pointer to a local object: the scenes find the bridge through it, so it must be
    // cleared before this test returns.
    Common::adANE = &ane;
    log.clear();
    tapItem("Help", "plainHelpMC");
    // The second tap opens the page again but must not add a second pair of listeners, or each
    // event below would be logged twice.
    tapItem("Help", "plainHelpMC");
    ASSERT_EQ(context->callsOf("OpenWebView").size(), 2u);
    EXPECT_EQ(context->callsOf("OpenWebView")[0].arguments[0], SceneBase::DEFAULT_HELP_URL);
    // Plays the part of the native side, which reports events by name.
    ane.onStatus(AdANEEvent::WEB_VIEW_OPEN, "");
    ane.onStatus(AdANEEvent::WEB_VIEW_CLOSE, "");
    EXPECT_EQ(log, (std::vector<std::string>{"Help.onHide", "Help.onShow"})) << "subscribed once";
    SceneManager::resetInstance();  // the scenes leave before the bridge
    // Drops the fixture's record of scenes that went with the old manager.
    made.clear();
    Common::adANE = nullptr;
}

// A good record fills the fields it names and leaves defaults elsewhere: the sound and volume
// checked below are not in the input. A bad one gives an empty result together with a reason.
TEST(SceneItemRecordJson, ReadsTheKeysAndRefusesIncompleteRecords) {
    std::string error;
    auto full = SceneItemRecord::fromJson({{"name", "scoreButtonMC"},
                                           {"text", "成績"},
                                           {"fontSize", 24},
                                           {"fontColor", 0xFF9900},
                                           {"action", "pushScene"},
                                           {"nextScene", "ScoreScene"},
                                           {"sceneParam", "Score"},
                                           {"x", 160},
                                           {"y", 270.65},
                                           {"pivotX", 0.5},
                                           {"pivotY", 0.5},
                                           {"scaleX", 2},
                                           {"isStopPropagation", true}},
                                          error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->fontColor, 0xFF9900u);
    EXPECT_EQ(full->sceneParam, "Score");
    EXPECT_FLOAT_EQ(full->y, 270.65f);
    EXPECT_EQ(full->scaleX, 2.0f);
    // A missing scaleY stays empty and does not take over the 2 of scaleX, so the two scales are
    // independent.
    EXPECT_FALSE(full->scaleY);
    EXPECT_EQ(full->sound, "kachi03.mp3");
    EXPECT_FLOAT_EQ(full->volume, 0.8f);

    // Each entry breaks one rule. Numbers are not read from strings, so "0" is refused for x, and
    // a colour cannot be negative. The last entry is not an object at all and must be refused
    // before its keys are looked up.
    const nlohmann::json bad[] = {
        {{"x", 0}, {"y", 0}, {"pivotX", 0}, {"pivotY", 0}},                   // no name
        {{"name", "a"}, {"y", 0}, {"pivotX", 0}, {"pivotY", 0}},              // no x
        {{"name", "a"}, {"x", "0"}, {"y", 0}, {"pivotX", 0}, {"pivotY", 0}},  // x not a number
        {{"name", "a"}, {"x", 0}, {"y", 0}, {"pivotX", 0}},                   // no pivotY
        {{"name", "a"}, {"x", 0}, {"y", 0}, {"pivotX", 0}, {"pivotY", 0}, {"fontColor", -1}},
        nlohmann::json::array()};
    for (const auto& j : bad) {
        // Emptied each time, so that a message left from the entry before cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(SceneItemRecord::fromJson(j, error)) << j;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace talvane
