// TurnLogPanel: the log button, the panel's rows and scrolling.
#include "game/view/infoView/TurnLogPanel.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/SoundManager.hpp"
#include "common/gettext/GetText.hpp"
#include "game/view/button/ButtonHost.hpp"
#include "game/view/button/ButtonManager.hpp"
#include "game/view/infoView/TableCaption.hpp"
#include "platform/display/TouchEvent.hpp"

namespace talvane {

TurnLogPanel::TurnLogPanel(ButtonHost& host, const ButtonManager* buttons, const TurnLog& log,
                           TurnLog::NameOf nameOf)
    : mHost(host),
      mButtons(buttons),
      mLog(log),
      mNameOf(std::move(nameOf)),
      mView(std::make_shared<Sprite>()) {
    mButton = ButtonCustom::createPlain(BUTTON_WIDTH, BUTTON_HEIGHT, 0x2A6E3F, _("ログ"), 6.0f);
    mButton->setFontName(Common::FONT_REGULAR);
    mButton->setFontSize(13.0f);
    mButton->setFontColor(0xFFFFFF);
    mButton->setTouchable(true);
    mButton->setIsDownDark(true);
    mButton->setAccessible(ButtonCustom::ROLE, _("ログ（これまでの流れ）"));
    mButton->addEventListener(ButtonCustom::CLICK, [this](Event&) {
        SoundManager::playClick();
        toggle();
    });
    mHost.buttonLayer().addChild(mButton);
    build();
    recalcLayout();
}

TurnLogPanel::~TurnLogPanel() {
    mButton->removeFromParent();
    mView->removeFromParent();
}

void TurnLogPanel::build() {
    mShade = std::make_shared<Quad>(10.0f, 10.0f, 0x000000);
    mShade->setAlpha(SHADE_ALPHA);
    mPanel = std::make_shared<Quad>(10.0f, 10.0f, PANEL_COLOR);
    mTitle = Common::createTextField(TITLE_SIZE, TITLE_COLOR);
    mTitle->setText(_("これまでの流れ（新しい順）"));
    mFooter = Common::createTextField(FONT_SIZE, 0xCCCCCC);
    mFooter->setText(_("タップまたはLキーで閉じる・↑↓でスクロール"));
    mView->addChild(mShade);
    mView->addChild(mPanel);
    mView->addChild(mTitle);
    mView->addChild(mFooter);
    mView->setAccessible("dialog", mTitle->text());
    mView->setTouchable(true);
    mView->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        // A tap anywhere on the panel or the shade closes it; nothing reaches the table meanwhile.
        auto& touchEvent = static_cast<TouchEvent&>(e);
        const Touch* touch = touchEvent.getTouch(mView.get());
        e.stopPropagation();
        if (touch && touch->phase == TouchPhase::Ended) close();
    });
}

void TurnLogPanel::recalcLayout() {
    if (const auto* buttons = mButtons) {
        const float w = mHost.getGameArea().width;
        mButton->setX(w - BUTTON_WIDTH - 4.0f);
        mButton->setY(buttons->buttonRowY() - BUTTON_HEIGHT / 2);
    }
    const float appW = MultipleScreenSizeHelper::appWidth();
    const float appH = MultipleScreenSizeHelper::appHeight();
    mShade->setWidth(appW);
    mShade->setHeight(appH);
    const Rectangle area = mHost.getGameArea();
    mPanel->setX(area.x + MARGIN);
    mPanel->setY(area.y + MARGIN);
    mPanel->setWidth(std::max(60.0f, area.width - 2 * MARGIN));
    mPanel->setHeight(std::max(60.0f, area.height - 2 * MARGIN));
    mTitle->setX(mPanel->x() + MARGIN);
    mTitle->setY(mPanel->y() + MARGIN / 2);
    mFooter->setX(mPanel->x() + MARGIN);
    mFooter->setY(mPanel->y() + mPanel->height() - mFooter->height() - MARGIN / 2);
    if (isOpen()) refresh();
}

void TurnLogPanel::open() {
    mFirst = 0;
    mHost.buttonLayer().addChild(mView);
    recalcLayout();
    refresh();
}

void TurnLogPanel::close() {
    mView->removeFromParent();
}

void TurnLogPanel::scroll(int lines) {
    mFirst += lines;
    refresh();
}

void TurnLogPanel::refresh() {
    for (auto& r : mRows)
        r->removeFromParent();
    mRows.clear();
    const auto lines = mLog.lines(mNameOf);
    mFirst = std::clamp(mFirst, 0, std::max(0, static_cast<int>(lines.size()) - 1));
    const float left = mPanel->x() + MARGIN;
    const float maxWidth = mPanel->width() - 2 * MARGIN;
    const float bottom = mFooter->y() - LINE_GAP;
    float y = mTitle->y() + mTitle->height() + LINE_GAP;
    if (lines.empty()) {
        auto row = Common::createTextField(FONT_SIZE);
        row->setText(_("まだ何も起きていません"));
        row->setX(left);
        row->setY(y);
        mView->addChild(row);
        mRows.push_back(row);
        return;
    }
    for (std::size_t i = static_cast<std::size_t>(mFirst); i < lines.size(); ++i) {
        std::string text;
        for (const auto& l : TableCaption::wrap(lines[i], maxWidth, FONT_SIZE))
            text += (text.empty() ? "" : "\n") + l;
        auto row = Common::createTextField(FONT_SIZE);
        row->setHAlign(HAlign::Left);
        row->setText(text);
        if (y + row->height() > bottom) break;
        row->setX(left);
        row->setY(y);
        row->setAccessible("listitem", lines[i]);
        mView->addChild(row);
        mRows.push_back(row);
        y += row->height() + LINE_GAP;
    }
}

std::vector<std::string> TurnLogPanel::shownLines() const {
    std::vector<std::string> out;
    for (const auto& r : mRows)
        if (!r->accessibleName().empty()) out.push_back(r->accessibleName());
    return out;
}

}  // namespace talvane
