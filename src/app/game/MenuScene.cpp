// MenuScene: the menu's item records and its slots.
#include "game/MenuScene.hpp"

#include "common/SoundManager.hpp"
#include "common/ui/ButtonCustom.hpp"
#include "common/ui/SpriteButtonCustom.hpp"
#include "game/GameScene.hpp"
#include "game/HelpScene.hpp"
#include "game/ScoreScene.hpp"
#include "game/SettingScene.hpp"
#include "game/TableEngine.hpp"
#include "game/ui/screens/ScoreScreen.hpp"
#include "game/ui/screens/SettingScreen.hpp"

#include "Config.hpp"
#include "common/gettext/GetText.hpp"
#include "common/ui/StorageNotice.hpp"

namespace talvane {

std::vector<SceneItemRecord> MenuScene::newSceneMCParams() const {
    std::vector<SceneItemRecord> items;
    items.push_back(SceneItemRecord::image("bgMC", 0, 0, 0, 0));
    items.push_back(SceneItemRecord::label("titleMC", _("  ") + Config::APP_DISP_NAME() + _("！"), 160,
                                           130.4f, 56, 0xFFCC00));
    items.push_back(SceneItemRecord::label("startButtonMC", _("スタート"), 160, 226, 24, 0xFFFFFF)
                        .withAction(SceneItemRecord::ACTION_REPLACE_SCENE, GameScene::NAME));
    items.push_back(SceneItemRecord::label("scoreButtonMC", _("成績"), 160, 270.65f, 24, 0xFF9900)
                        .withAction(SceneItemRecord::ACTION_PUSH_SCENE, ScoreScene::NAME, ScoreScreen::NAME));
    items.push_back(
        SceneItemRecord::label("settingButtonMC", _("設 定"), 160, 315.3f, 24, 0xFFFFFF)
            .withAction(SceneItemRecord::ACTION_PUSH_SCENE, SettingScene::NAME, SettingScreen::NAME));
    items.push_back(SceneItemRecord::label("helpButtonMC", _("ヘルプ"), 160, 360, 24, 0xFFFFFF)
                        .withAction(SceneItemRecord::ACTION_HELP)
                        .withHelp(Config::HELP_PAGE_URL()));
    // The privacy link reads the same in every language.
    items.push_back(SceneItemRecord::label("privacyButtonMC", "privacy policy", 250, 362, 13, 0xFFFFFF)
                        .withAction(SceneItemRecord::ACTION_HELP)
                        .withHelp(Config::PRIVACY_PAGE_URL()));
    const float slotX[3] = {90, 160, 230};
    for (int i = 0; i < 3; ++i)
        items.push_back(SceneItemRecord::image(ICON_SLOT_NAMES[i], slotX[i], 419.15f));
    return items;
}

void MenuScene::onKeyDown(KeyboardEvent&) {}

bool MenuScene::onChildClickCustom(Event& event) {
    // How to play is a page of the game; the maker's page is a link on it.
    auto help = sceneItem("helpButtonMC");
    if (help && event.target() == help.get()) {
        pushScene(HelpScene::NAME);
        return true;
    }
    auto resume = mContinueButton;
    if (resume && event.target() == resume.get()) {
        replaceScene(GameScene::NAME);
        return true;
    }
    return false;
}

bool MenuScene::onSceneBuilt() {
    for (const std::string& name : ICON_SLOT_NAMES) {
        const auto slot = sceneItem(name);
        if (!slot) continue;
        mIconSlotBounds.push_back(slot->getBounds(sceneMC().get()));
        mMyAdIcons.push_back(std::make_unique<MyAdIcon>(std::nullopt, mIconSlotBounds.back(), sceneMC()));
        slot->removeFromParent();
        mMyAdIcons.back()->show();
    }
    StorageNotice::addTo(*this, 6.0f);
    if (hasSavedGame()) {
        // Built like the text items, after them: a tap goes through the same click handling.
        auto button = std::make_shared<SpriteButtonCustom>();
        auto label = Common::createTextField(CONTINUE_SIZE, CONTINUE_COLOR);
        label->setText(_("つづきから"));
        button->addChild(label);
        button->setName("continueButtonMC");
        button->setAccessible(ButtonCustom::ROLE, label->text());
        Common::setPivot(button, 0.5f, 0.5f);
        button->setX(Common::LOGICAL_WIDTH / 2);
        auto bg = sceneItem("bgMC");
        button->setY(CONTINUE_Y * (bg ? bg->height() / DESIGN_HEIGHT : 1.0f));
        button->setScaleWhenDown(1.2f);
        button->addEventListener(SpriteButtonCustom::TRIGGERED, [this](Event& e) {
            SoundManager::playClick();
            onChildClickCustom(e);
        });
        sceneMC()->addChild(button);
        mContinueButton = button;
    }
    return true;
}

bool MenuScene::hasSavedGame() {
    return TableEngine::withoutTable()->loadsGameInProgress();
}

}  // namespace talvane
