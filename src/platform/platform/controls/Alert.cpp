// Alert: the panel (title, message, button row) centred over a dimmed, touch-blocking overlay.
#include "platform/controls/Alert.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/controls/Scale9Image.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {

namespace {
constexpr float SIDE_MARGIN = 20.0f;
constexpr float TEXT_INSET = 16.0f;
constexpr float TOP_INSET = 18.0f;
constexpr float TITLE_GAP = 4.0f;
constexpr float MESSAGE_BOTTOM = 18.0f;
constexpr float HIGHLIGHT_INSET = 4.0f;
}  // namespace

std::shared_ptr<Alert> Alert::show(const Theme& theme, Stage& stage, std::string title, std::string message,
                                   std::vector<std::string> buttons, std::function<void(int)> onClose) {
    auto alert = std::make_shared<Alert>(theme, std::move(title), std::move(message), std::move(buttons),
                                         std::move(onClose));
    alert->open(stage);
    return alert;
}

Alert::Alert(const Theme& theme, std::string title, std::string message, std::vector<std::string> buttons,
             std::function<void(int)> onClose)
    : Overlay(true),
      mTheme(theme),
      mTitle(std::move(title)),
      mMessage(std::move(message)),
      mButtonLabels(std::move(buttons)),
      mOnClose(std::move(onClose)),
      mPanel(std::make_shared<Sprite>()) {
    mFocus.ring()->setColor(Theme::FOCUS);
    content().addChild(mPanel);
}

Alert::~Alert() = default;

std::shared_ptr<Sprite> Alert::buttonView(int index) const {
    if (index < 0 || index >= static_cast<int>(mButtons.size())) return nullptr;
    return mButtons[static_cast<std::size_t>(index)];
}

void Alert::build(float stageWidth) {
    mBuilt = true;
    const float w = std::min(Theme::ALERT_WIDTH, stageWidth - 2 * SIDE_MARGIN);
    const float textW = w - 2 * TEXT_INSET;
    auto plate = std::make_shared<Scale9Image>(mTheme.texture(Theme::ALERT), mTheme.grid(Theme::ALERT));
    mPanel->addChild(plate);
    float y = TOP_INSET;
    const auto text = [&](const std::string& s, float size, bool bold) {
        auto t = std::make_shared<TextField>(textW, 10.0f, s, bold ? Theme::FONT_BOLD : Theme::FONT, size,
                                             Theme::TEXT, bold);
        t->setAutoSize(TextAutoSize::Vertical);
        t->setX(TEXT_INSET);
        t->setY(y);
        t->setTouchable(false);
        mPanel->addChild(t);
        y += t->height();
    };
    if (!mTitle.empty()) text(mTitle, Theme::ALERT_TITLE_SIZE, true);
    if (!mTitle.empty() && !mMessage.empty()) y += TITLE_GAP;
    if (!mMessage.empty()) text(mMessage, Theme::ALERT_MESSAGE_SIZE, false);
    y += MESSAGE_BOTTOM;

    const auto line = mTheme.texture(Theme::ROW_SEPARATOR);
    const float bh = Theme::ALERT_BUTTON_HEIGHT;
    if (line && !mButtonLabels.empty()) {
        auto rule = std::make_shared<Image>(line);
        rule->setY(y);
        rule->setWidth(w);
        mPanel->addChild(rule);
    }
    const std::size_t n = mButtonLabels.size();
    const float cellW = n ? w / static_cast<float>(n) : w;
    for (std::size_t i = 0; i < n; ++i) {
        auto cell = std::make_shared<Sprite>();
        cell->setX(cellW * static_cast<float>(i));
        cell->setY(y);
        cell->setUseHandCursor(true);
        auto highlight = std::make_shared<Scale9Image>(mTheme.texture(Theme::ALERT_BUTTON_DOWN),
                                                       mTheme.grid(Theme::ALERT_BUTTON_DOWN));
        highlight->setName("highlight");
        highlight->setX(HIGHLIGHT_INSET);
        highlight->setY(HIGHLIGHT_INSET);
        highlight->setRectSize(cellW - 2 * HIGHLIGHT_INSET, bh - 2 * HIGHLIGHT_INSET);
        highlight->setAlpha(0.0f);  // still hit-tested: the whole cell takes the touch
        cell->addChild(highlight);
        const bool preferred = i + 1 == n && n > 1;
        auto label = std::make_shared<TextField>(cellW, bh, mButtonLabels[i],
                                                 preferred ? Theme::FONT_BOLD : Theme::FONT,
                                                 Theme::ROW_LABEL_SIZE + 1.0f, Theme::ACCENT, preferred);
        label->setAutoScale(true);
        label->setTouchable(false);
        cell->addChild(label);
        if (i > 0 && line) {
            auto divider = std::make_shared<Image>(line);
            divider->setScaleX(bh / line->width());
            divider->setRotation(std::numbers::pi_v<float> / 2);  // its length runs down the cell's left edge
            divider->setX(line->height());
            cell->addChild(divider);
        }
        const int index = static_cast<int>(i);
        cell->addEventListener(TouchEvent::TOUCH, [this, index](Event& e) {
            onButtonTouch(index, static_cast<TouchEvent&>(e));
        });
        mPanel->addChild(cell);
        mButtons.push_back(cell);
    }
    if (n) y += bh;
    plate->setRectSize(w, y);
}

void Alert::stageResized(float width, float height) {
    if (!mBuilt) build(width);
    const Rectangle b = mPanel->getBounds(mPanel.get());
    mPanel->setX(std::round((width - b.width) / 2));
    mPanel->setY(std::round((height - b.height) / 2));
}

void Alert::onButtonTouch(int index, TouchEvent& event) {
    auto cell = buttonView(index);
    const Touch* t = event.getTouch(cell.get());
    if (!t || mClosed) return;
    const bool over = cell->getBounds(nullptr).contains(t->global());
    if (auto h = cell->getChildByName("highlight"))
        h->setAlpha(over && t->phase != TouchPhase::Ended ? 1.0f : 0.0f);
    if (t->phase == TouchPhase::Ended && over) closeWith(index);
}

bool Alert::onKey(int code) {
    if (mClosed) return false;
    KeyFocus::Targets targets;
    for (std::size_t i = 0; i < mButtons.size(); ++i)
        targets.push_back({mButtons[i], [this, i] { closeWith(static_cast<int>(i)); }, nullptr});
    return mFocus.onKey(code, targets, static_cast<int>(targets.size()) - 1);
}

void Alert::showFocus() {
    if (!mButtons.empty()) mFocus.focus(mButtons.back());
}

void Alert::closeWith(int index) {
    if (mClosed) return;
    mClosed = true;
    if (index < 0 || index >= static_cast<int>(mButtonLabels.size())) index = -1;
    auto keep = shared_from_this();
    close();
    if (auto fn = std::move(mOnClose)) fn(index);
}

}  // namespace talvane
