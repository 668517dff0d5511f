// ButtonManager: creation, layout, the slide-in and fade-out, and the enlarged hit area.
#include "game/view/button/ButtonManager.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/gettext/GetText.hpp"
#include "common/ui/Popup.hpp"
#include "game/view/PlayerView.hpp"
#include "game/view/PlayerViewManager.hpp"
#include "game/view/button/ButtonHost.hpp"
#include "platform/tween/DisplayProperty.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

ButtonManager::ButtonManager(ButtonHost* host, const std::string& executeLabel, bool hasPass, bool hasCancel)
    : mHost(host) {
    mExecuteButton = makeButton(executeLabel, &ButtonManager::onExecuteClick);
    if (hasPass) mPassButton = makeButton(_("パ  ス"), &ButtonManager::onPassClick);
    if (hasCancel) mCancelButton = makeButton(_("キャンセル"), &ButtonManager::onCancelClick);
    recalcLayout();
    for (auto* b : {&mExecuteButton, &mPassButton, &mCancelButton}) {
        if (!*b) continue;
        (*b)->setScaleX((*b)->scaleX() * BUTTON_SCALE);
        (*b)->setScaleY((*b)->scaleY() * BUTTON_SCALE);
        mHost->buttonLayer().addChild(*b);
    }
    ButtonManager::reset();
}

// The scene holds the buttons as children too, and their click listeners keep a raw pointer to
// this set, so they must leave the scene with it.
ButtonManager::~ButtonManager() {
    for (auto* b : {&mExecuteButton, &mPassButton, &mCancelButton}) {
        if (*b) (*b)->removeFromParent();
    }
}

std::shared_ptr<ButtonCustom> ButtonManager::makeButton(const std::string& label,
                                                        void (ButtonManager::*onClick)()) {
    auto texture = mHost->getTexture(TEXTURE_NAME);
    std::shared_ptr<ButtonCustom> button = texture ? ButtonCustom::create(texture, label)
                                                   : ButtonCustom::createPlain(120, 50, 0x2A6E3F, label, 8);
    if (!button) return nullptr;
    const auto& templ = mHost->getDiscardButtonTemplate();
    float sx = templ ? templ->scaleX() : TEMPLATE_SCALE;
    float sy = templ ? templ->scaleY() : TEMPLATE_SCALE;
    Rectangle b = button->getBounds(button.get());
    button->setPivotX(b.x + b.width * 0.5f);
    button->setPivotY(b.y + b.height * 0.5f);
    button->setScaleX(sx);
    button->setScaleY(sy);
    button->setTouchable(true);
    button->setFontName(Common::FONT_REGULAR);
    button->setFontSize(FONT_SIZE);
    button->setFontColor(0xFFFFFF);
    button->setScaleWhenDown(1.0f);
    button->setIsDownDark(true);
    button->addEventListener(ButtonCustom::CLICK, [this, onClick](Event&) { (this->*onClick)(); });
    return button;
}

float ButtonManager::buttonRowY() const {
    float h = MultipleScreenSizeHelper::appHeight();
    float w = MultipleScreenSizeHelper::appWidth();
    float aspect = w > 0 ? h / w : 1.5f;
    float f = aspect > 1.45f ? 0.86f : (aspect > 1.438f ? 0.88f : 0.92f);
    float y = h * f;
    // The row keeps clear of the human's resting cards above it, and whole inside the app area below
    // (which wins when both cannot hold).
    float half = 0.0f, left = 0.0f, right = 0.0f;
    bool any = false;
    const float cx = 0.5f * mHost->getGameArea().width;
    for (const auto* b : {&mExecuteButton, &mPassButton, &mCancelButton}) {
        if (!*b) continue;
        const float bw = (*b)->width(), bh = (*b)->height();
        const float at = cx + (b == &mExecuteButton ? OFFSET_X : -OFFSET_X);
        left = any ? std::min(left, at - bw / 2) : at - bw / 2;
        right = any ? std::max(right, at + bw / 2) : at + bw / 2;
        half = std::max(half, bh / 2);
        any = true;
    }
    auto* seats = mHost->getPlayerViewManager();
    auto human = seats ? seats->getHumanPlayer() : nullptr;
    if (any && human && human->parent()) {
        // The hand's units are its parent's (the game layer); the buttons' are the scene's.
        const auto* layer = human->parent();
        const Point l = layer->globalToLocal(mHost->buttonLayer().localToGlobal(Point{left, 0}));
        const Point r = layer->globalToLocal(mHost->buttonLayer().localToGlobal(Point{right, 0}));
        if (auto bottom = human->restingBottomWithin(std::min(l.x, r.x), std::max(l.x, r.x))) {
            const float below = mHost->buttonLayer().globalToLocal(layer->localToGlobal(Point{0, *bottom})).y;
            y = std::max(y, below + HAND_GAP + half);
        }
    }
    return std::min(y, h - BOTTOM_MARGIN - half);
}

void ButtonManager::recalcLayout() {
    float w = mHost->getGameArea().width;
    float y = buttonRowY();
    mExecuteButtonPt = {0.5f * w + OFFSET_X, y};
    mPassButtonPt = {0.5f * w - OFFSET_X, y};
    mCancelButtonPt = mPassButtonPt;
    if (mExecuteButton) {
        mExecuteButton->setX(mExecuteButtonPt.x);
        mExecuteButton->setY(mExecuteButtonPt.y);
    }
    for (auto* b : {&mPassButton, &mCancelButton}) {
        if (!*b) continue;
        (*b)->setX(mPassButtonPt.x);
        (*b)->setY(mPassButtonPt.y);
    }
}

void ButtonManager::reset() {
    for (auto* b : {&mExecuteButton, &mPassButton, &mCancelButton}) {
        if (!*b) continue;
        // A fade left running would go on lowering the alpha that is set back to 1 below.
        stopFade(b->get());
        (*b)->setVisible(false);
        (*b)->setTouchable(false);
        (*b)->setAlpha(1.0f);
    }
    mState = STATE_NONE;
}

void ButtonManager::hide() {
    hideButton(mExecuteButton);
    hideButton(mPassButton);
    hideButton(mCancelButton);
    mState = STATE_NONE;
}

void ButtonManager::showButton(const std::shared_ptr<ButtonCustom>& button, Point& anchor) {
    if (!button) return;
    if (isFading(button.get())) {
        stopFade(button.get());
    } else if (button->visible()) {
        return;
    }
    button->setTouchable(true);
    anchor.y = buttonRowY();
    auto& ui = mHost->getUITimeline();
    ui->reInit();
    button->setX(anchor.x);
    button->setY(anchor.y + DELTA_Y);
    button->setAlpha(1.0f);
    button->setVisible(true);
    auto slide = Tween::create(ANIMATION_TIME, {.delay = DELAY, .ease = &Ease::linear});
    slide->to(DisplayProperty::y(button), anchor.y);
    ui->insert(slide);
    ui->startT();
}

void ButtonManager::hideButton(const std::shared_ptr<ButtonCustom>& button) {
    if (!button || !button->visible() || isFading(button.get())) return;
    button->setTouchable(false);
    auto& ui = mHost->getUITimeline();
    ui->reInit();
    std::weak_ptr<ButtonCustom> weak = button;
    auto fade = Tween::create(HIDE_TIME, {.ease = &Ease::linear, .onComplete = [weak] {
                                              if (auto b = weak.lock()) {
                                                  b->setVisible(false);
                                                  b->setAlpha(1.0f);
                                              }
                                          }});
    fade->to(DisplayProperty::alpha(button), 0.0);
    mFades[button.get()] = fade;
    ui->insert(fade);
    ui->startT();
}

// Entries stay in the map after a fade ends, so finding one is not enough: the tween must still
// exist, be incomplete and have a parent.
bool ButtonManager::isFading(const ButtonCustom* button) const {
    auto it = mFades.find(button);
    if (it == mFades.end()) return false;
    auto fade = it->second.lock();
    return fade && !fade->isComplete() && fade->parent();
}

void ButtonManager::stopFade(const ButtonCustom* button) {
    auto it = mFades.find(button);
    if (it == mFades.end()) return;
    if (auto fade = it->second.lock()) fade->kill();
    mFades.erase(it);
}

bool ButtonManager::isButtonArea(Point scenePoint) const {
    for (const auto* b : {&mExecuteButton, &mPassButton, &mCancelButton}) {
        if (!*b || !(*b)->visible()) continue;
        Rectangle r = (*b)->getBounds(&mHost->buttonLayer());
        float mx = r.width * AREA_MARGIN, my = r.height * AREA_MARGIN;
        if (scenePoint.x >= r.x - mx && scenePoint.x <= r.x + r.width + mx && scenePoint.y >= r.y - my &&
            scenePoint.y <= r.y + r.height + my) {
            return true;
        }
    }
    return false;
}

}  // namespace talvane
