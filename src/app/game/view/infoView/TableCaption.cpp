// TableCaption: wrapping, the band and the timer.
#include "game/view/infoView/TableCaption.hpp"

#include <algorithm>

#include "common/Common.hpp"
#include "game/view/GameLayer.hpp"
#include "game/view/GameViewHost.hpp"

namespace talvane {

namespace {

// Bytes of the UTF-8 character starting at `c`.
std::size_t charLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

bool isBreakAfter(const std::string& ch) {
    return ch == " " || ch == "、" || ch == "：" || ch == "，" || ch == "。" || ch == "）";
}

}  // namespace

TableCaption::TableCaption(GameViewHost& host)
    : mHost(host),
      mView(std::make_shared<Sprite>()),
      mBand(std::make_shared<Quad>(10.0f, 10.0f, 0x000000)),
      mField(Common::createTextField(FONT_SIZE)) {
    mBand->setAlpha(BAND_ALPHA);
    mField->setHAlign(HAlign::Center);
    mView->addChild(mBand);
    mView->addChild(mField);
    mView->setTouchable(false);
}

TableCaption::~TableCaption() {
    mTimer.reset();
    mView->removeFromParent();
}

std::vector<std::string> TableCaption::wrap(const std::string& text, float maxWidth, float fontSize) {
    auto probe = Common::createTextField(fontSize);
    auto widthOf = [&](const std::string& s) {
        probe->setText(s);
        return probe->width();
    };
    std::vector<std::string> lines;
    std::string line;
    std::size_t breakAt = std::string::npos;  // bytes of `line` up to its last break point
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string ch = text.substr(i, n);
        i += n;
        if (ch == "\n") {
            lines.push_back(line);
            line.clear();
            breakAt = std::string::npos;
            continue;
        }
        if (!line.empty() && widthOf(line + ch) > maxWidth) {
            // Break at the last break point when it keeps at least half the line, else here.
            if (breakAt != std::string::npos && breakAt * 2 >= line.size()) {
                lines.push_back(line.substr(0, breakAt));
                line = line.substr(breakAt);
            } else {
                lines.push_back(line);
                line.clear();
            }
            while (!line.empty() && line.front() == ' ')
                line.erase(0, 1);
            breakAt = std::string::npos;
            if (ch == " " && line.empty()) continue;
        }
        if (ch == "（" || ch == "(") breakAt = line.size();  // an aside starts its own line
        line += ch;
        if (isBreakAfter(ch)) breakAt = line.size();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void TableCaption::show(const std::string& text, float top, float left, float right, float bottom) {
    auto layer = mHost.getGameLayer();
    if (!layer || text.empty()) return;
    if (!isShown()) mMessages.clear();
    mMessages.push_back(text);
    mTop = top;
    mLeft = left;
    mRight = right;
    mBottom = bottom;
    layout();
    layer->addChild(mView);  // on top of the table
    mTimer = std::make_unique<Timer>(mHost.getClock(), SHOW_TIME, [this] { hide(); });
    mTimer->start();
}

void TableCaption::layout() {
    const Rectangle area = mHost.getGameArea();
    const float left = mRight > mLeft ? std::max(0.0f, mLeft) : 0.0f;
    const float right = mRight > mLeft ? std::min(area.width, mRight) : area.width;
    const float maxWidth = std::max(40.0f, right - left - 2 * MARGIN);
    // Whole messages go, oldest first, while they take more than MAX_LINES; the newest always stays.
    std::vector<std::vector<std::string>> wrapped;
    std::size_t count = 0;
    for (const auto& m : mMessages) {
        wrapped.push_back(wrap(m, maxWidth, FONT_SIZE));
        count += wrapped.back().size();
    }
    while (wrapped.size() > 1 && count > MAX_LINES) {
        count -= wrapped.front().size();
        wrapped.erase(wrapped.begin());
        mMessages.erase(mMessages.begin());
    }
    std::vector<std::string> lines;
    for (auto& w : wrapped)
        for (auto& l : w)
            lines.push_back(std::move(l));
    std::string joined;
    for (const auto& l : lines)
        joined += (joined.empty() ? "" : "\n") + l;
    mField->setText(joined);
    mField->setX(MARGIN);
    mField->setY(MARGIN / 2);
    mBand->setWidth(mField->width() + 2 * MARGIN);
    mBand->setHeight(mField->height() + MARGIN);
    mView->setX(std::max(0.0f, left + (right - left - mBand->width()) / 2));
    float y = mTop;
    if (mBottom > mTop && y + mBand->height() > mBottom) y = mBottom - mBand->height();
    mView->setY(std::clamp(y, 0.0f, std::max(0.0f, area.height - mBand->height())));
    std::string all;
    for (const auto& m : mMessages)
        all += (all.empty() ? "" : " ") + m;
    mView->setAccessible(ROLE, all);
}

void TableCaption::hide() {
    if (mTimer) mTimer->reset();
    mView->removeFromParent();
    mMessages.clear();
}

void TableCaption::raise() {
    if (auto* parent = mView->parent()) parent->setChildIndex(mView.get(), parent->numChildren() - 1);
}

bool TableCaption::isShown() const {
    return mView->parent() != nullptr;
}

std::string TableCaption::text() const {
    return isShown() ? mField->text() : "";
}

}  // namespace talvane
