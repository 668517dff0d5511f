// TopBar: the strip, the buttons' row and the game area below it.
#include "game/view/layout/TopBar.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/gettext/GetText.hpp"
#include "framework/SceneBase.hpp"
#include "game/ui/screens/RuleScreen.hpp"

namespace talvane {

std::vector<SceneItemRecord> TopBar::items(const std::string& menuScene, const std::string& ruleScene,
                                           const std::string& helpUrl) {
    auto textButton = [](const char* name, const std::string& text, float x, const std::string& action) {
        SceneItemRecord r;
        r.name = name;
        r.text = text;
        r.fontSize = 12.3f;
        r.fontColor = 0xFFFF00;
        r.action = action;
        r.x = x;
        r.y = BUTTON_Y;
        r.pivotX = 0.5f;
        r.pivotY = 0.5f;
        r.isStopPropagation = true;
        return r;
    };
    auto menu = textButton(BUTTON_NAMES[0], _("メニュー"), 25.0f, SceneItemRecord::ACTION_REPLACE_SCENE);
    menu.nextScene = menuScene;
    auto rule = textButton(BUTTON_NAMES[2], _("ルール"), 245.0f, SceneItemRecord::ACTION_PUSH_SCENE);
    rule.nextScene = ruleScene;
    rule.sceneParam = RuleScreen::NAME;
    auto help = textButton(BUTTON_NAMES[3], _("ヘルプ"), 295.0f, SceneItemRecord::ACTION_HELP);
    help.helpUrl = helpUrl;
    return {menu, textButton(BUTTON_NAMES[1], _("新規"), 75.0f, "new"), rule, help};
}

Rectangle TopBar::gameArea() const {
    auto bg = mScene.sceneItem("bgMC");
    const float w = bg ? bg->width() : Common::LOGICAL_WIDTH;
    float h = bg ? bg->height() : MultipleScreenSizeHelper::appHeight();
    if (h > 460.0f) h -= 40.0f;
    return Rectangle{0.0f, 0.0f, w, h};
}

void TopBar::build(float width, int indexAbove) {
    auto menu = mScene.sceneItem(BUTTON_NAMES[0]);
    // Tall enough for the buttons at their row, 1.2 times as tall as they are at least.
    const float buttonHeight = menu ? menu->height() : 16.0f;
    const float stripHeight = std::max(1.2f * buttonHeight, BUTTON_Y + 0.5f * buttonHeight + 2.0f);
    mStrip = std::make_shared<Quad>(width, stripHeight, 0x000000);
    // Dark enough that the buttons read over the top seats' fans, which pass under it.
    mStrip->setAlpha(ALPHA);
    placeButtons(width);
    mScene.sceneMC()->addChildAt(mStrip, indexAbove);
}

void TopBar::layout(float width) {
    if (mStrip) mStrip->setRectSize(width, mStrip->rectHeight());
    placeButtons(width);
}

std::vector<std::shared_ptr<DisplayObjectContainer>> TopBar::buttons() const {
    std::vector<std::shared_ptr<DisplayObjectContainer>> out;
    for (const char* name : BUTTON_NAMES)
        if (auto item = std::dynamic_pointer_cast<DisplayObjectContainer>(mScene.sceneItem(name)))
            out.push_back(item);
    return out;
}

void TopBar::placeButtons(float width) {
    // Each button keeps its place unless it would touch the window's edge or its neighbour; then the
    // pair on that side is moved in from the edge.
    auto widthOf = [this](const char* name) {
        auto item = mScene.sceneItem(name);
        return item ? item->getBounds(mScene.sceneMC().get()).width : 0.0f;
    };
    const auto& [menuName, newName, ruleName, helpName] = BUTTON_NAMES;
    const float menuW = widthOf(menuName), newW = widthOf(newName);
    const float ruleW = widthOf(ruleName), helpW = widthOf(helpName);
    const float right = width > 0 ? width : Common::LOGICAL_WIDTH;
    const float menuX = std::max(25.0f, BUTTON_MARGIN + menuW / 2);
    const float newX = std::max(75.0f, menuX + menuW / 2 + BUTTON_GAP + newW / 2);
    const float helpX = std::min(right - 25.0f, right - BUTTON_MARGIN - helpW / 2);
    const float ruleX = std::min(right - 75.0f, helpX - helpW / 2 - BUTTON_GAP - ruleW / 2);
    const std::array<float, 4> xs{menuX, newX, ruleX, helpX};
    for (std::size_t i = 0; i < BUTTON_NAMES.size(); ++i) {
        auto item = mScene.sceneItem(BUTTON_NAMES[i]);
        if (!item) continue;
        // The row stays in the bar whatever the screen's height (the base layout moves items down).
        item->setY(BUTTON_Y);
        item->setX(xs[i]);
    }
}

}  // namespace talvane
