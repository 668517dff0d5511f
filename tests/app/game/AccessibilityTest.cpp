// Every object a player can act on carries a role and a name, so a screen-reader bridge can be added: a
// walk over the table's tree at a human turn (buttons shown, the new-game question up) finds none without
// them, and the hand's cards say what they are and whether they can be played.
#include <gtest/gtest.h>

#include "GameSceneFixture.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "common/ui/SpriteButtonCustom.hpp"
#include "game/view/button/DiscardButtonManager.hpp"

namespace talvane::testing {
namespace {

// Visible, touchable buttons under `root` (scenes themselves are containers, not buttons).
void collectInteractive(const std::shared_ptr<DisplayObject>& o,
                        std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!o->visible() || !o->touchable()) return;
    const bool button =
        std::dynamic_pointer_cast<ButtonCustom>(o) ||
        (std::dynamic_pointer_cast<SpriteButtonCustom>(o) && !std::dynamic_pointer_cast<SceneBase>(o));
    if (button) out.push_back(o);
    if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(o))
        for (const auto& child : c->children())
            collectInteractive(child, out);
}

TEST_F(GameSceneTest, EveryInteractiveObjectOnTheTableHasARoleAndAName) {
    makeScene();
    ASSERT_TRUE(runUntil([&] { return humanTurn(); }, 60.0));
    run(0.5);
    std::vector<std::shared_ptr<DisplayObject>> found;
    collectInteractive(scene, found);
    scene->confirmNewGame();
    collectInteractive(scene, found);
    EXPECT_GE(found.size(), 7u);  // four top buttons, the pass button, the question's two
    for (const auto& o : found) {
        EXPECT_FALSE(o->accessibleRole().empty()) << o->name();
        EXPECT_FALSE(o->accessibleName().empty()) << o->name();
    }
    EXPECT_EQ(scene->sceneItem("bgMC")->accessibleRole(), "region");
    EXPECT_EQ(scene->getDiscardButtonManager()->passButton()->accessibleName(), "パス");
    EXPECT_EQ(scene->sceneItem("helpButton2MC")->accessibleName(), "ヘルプ");

    bool sawPlayable = false, sawGray = false;
    for (const auto& card : human()->getCards()) {
        SCOPED_TRACE(card->mCardStr);
        EXPECT_EQ(card->accessibleRole(), CardView::ROLE);
        const std::string& name = card->accessibleName();
        EXPECT_EQ(name.rfind(CardView::spokenName(card->mCardStr), 0), 0u) << name;
        const bool says = name.find(card->isGray() ? "出せません" : "出せます") != std::string::npos;
        EXPECT_TRUE(says) << name;
        (card->isGray() ? sawGray : sawPlayable) = true;
    }
    EXPECT_TRUE(sawPlayable || sawGray);
}

TEST(CardSpokenName, SuitAndRankThroughTheCatalogue) {
    struct Case {
        const char* lang;
        const char* card;
        const char* spoken;
    };
    for (const Case& c :
         {Case{"ja", "H08", "ハートの8"}, Case{"ja", "S01", "スペードのA"}, Case{"en", "H08", "8 of hearts"},
          Case{"en", "D13", "K of diamonds"}, Case{"en", "J02", "Joker"}}) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.card);
        GetText::init(c.lang, TALVANE_ASSET_DIR);
        EXPECT_EQ(CardView::spokenName(c.card), c.spoken);
    }
    GetText::reset();
}

}  // namespace
}  // namespace talvane::testing
