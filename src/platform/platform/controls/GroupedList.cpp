// GroupedList: section layout, culling of rows out of view, drag scrolling with elastic ends, momentum,
// spring back and the mouse wheel.
#include "platform/controls/GroupedList.hpp"

#include <algorithm>
#include <cmath>

#include "platform/controls/Scale9Image.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/display/WheelEvent.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Tween.hpp"

namespace talvane {

namespace {
// Speeds are taken over the last stretch of the drag, seconds.
constexpr double VELOCITY_WINDOW = 0.1;
// Below this speed (units per second) a release does not throw.
constexpr float MIN_THROW_SPEED = 30.0f;
// How far past an end a throw may carry, as a share of the list's height.
constexpr float MAX_OVERSHOOT = 0.15f;
constexpr float HEADER_BAR_GAP = 6.0f;
const std::string NO_HEADER;
}  // namespace

GroupedList::GroupedList(const Theme& theme) : Control(theme, AccessibleRole::List) {
    mBackground = std::make_shared<Scale9Image>(theme.texture(Theme::LIST_BACKGROUND), Scale9Grid{});
    mContent = std::make_shared<Sprite>();
    addChild(mBackground);
    addChild(mContent);
    addEventListener(TouchEvent::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
    addEventListener(WheelEvent::WHEEL, [this](Event& e) { onWheel(static_cast<WheelEvent&>(e)); });
}

GroupedList::~GroupedList() {
    if (mMotion) mMotion->kill();
}

int GroupedList::addSection(std::string header) {
    Section s;
    s.header = std::move(header);
    if (!s.header.empty()) {
        auto view = std::make_shared<Sprite>();
        view->setTouchable(false);
        auto bar = std::make_shared<Image>(theme().texture(Theme::SECTION_HEADER));
        view->addChild(bar);
        auto text = std::make_shared<TextField>(0.0f, 0.0f, s.header, Theme::FONT_BOLD,
                                                Theme::SECTION_HEADER_SIZE, Theme::SECONDARY_TEXT, true);
        text->setAutoSize(TextAutoSize::BothDirections);
        text->setX(bar->texture() ? bar->width() + HEADER_BAR_GAP - TextField::PADDING : 0.0f);
        bar->setY(std::round((text->height() - bar->height()) / 2));
        view->addChild(text);
        mContent->addChild(view);
        s.headerView = view;
    }
    mSections.push_back(std::move(s));
    mLayoutDirty = true;
    invalidateLayout();
    return static_cast<int>(mSections.size()) - 1;
}

std::shared_ptr<GroupedListRow> GroupedList::addRow(int section, std::string label,
                                                    std::shared_ptr<DisplayObject> accessory,
                                                    std::shared_ptr<DisplayObject> helpIcon) {
    if (section < 0 || section >= numSections()) return nullptr;
    auto row = std::make_shared<GroupedListRow>(theme(), std::move(label), std::move(accessory),
                                                std::move(helpIcon));
    row->initializeNow();
    mContent->addChild(row);
    mSections[static_cast<std::size_t>(section)].rows.push_back(row);
    mLayoutDirty = true;
    invalidateLayout();
    return row;
}

void GroupedList::clear() {
    killMotion();
    mSections.clear();
    mContent->removeChildren();
    mContentHeight = 0.0f;
    mTouchId = -1;
    mDragging = false;
    applyScroll(0.0f);
}

int GroupedList::numRows(int section) const {
    if (section < 0 || section >= numSections()) return 0;
    return static_cast<int>(mSections[static_cast<std::size_t>(section)].rows.size());
}

std::shared_ptr<GroupedListRow> GroupedList::rowAt(int section, int index) const {
    if (index < 0 || index >= numRows(section)) return nullptr;
    return mSections[static_cast<std::size_t>(section)].rows[static_cast<std::size_t>(index)];
}

const std::string& GroupedList::sectionHeader(int section) const {
    if (section < 0 || section >= numSections()) return NO_HEADER;
    return mSections[static_cast<std::size_t>(section)].header;
}

float GroupedList::maxScrollPosition() const {
    return std::max(0.0f, mContentHeight - controlHeight());
}

bool GroupedList::isScrolling() const {
    return mDragging || (mMotion && !mMotion->isComplete() && mMotion->isActive());
}

int GroupedList::numVisibleRows() const {
    int n = 0;
    for (const Section& s : mSections)
        for (const auto& r : s.rows)
            if (r->visible()) ++n;
    return n;
}

float GroupedList::preferredHeight() const {
    return mContentHeight;
}

void GroupedList::initialize() {}

void GroupedList::layout() {
    const float w = controlWidth(), h = controlHeight();
    mBackground->setRectSize(w, h);
    setClipRect(Rectangle{0, 0, w, h});
    relayoutContent();
    if (!mDragging && !isScrolling())
        applyScroll(std::clamp(mScroll, 0.0f, maxScrollPosition()));
    else
        updateVisibleRows();
}

void GroupedList::relayoutContent() {
    const float rowW = std::max(0.0f, controlWidth() - 2 * Theme::LIST_INSET);
    float y = 0.0f;
    for (Section& s : mSections) {
        if (s.headerView) {
            y += Theme::SECTION_HEADER_HEIGHT;
            const float textH = s.headerView->bounds().height;
            s.headerView->setX(Theme::LIST_INSET + 4.0f);
            s.headerView->setY(y - textH - 4.0f);
        } else {
            y += Theme::SECTION_GAP;
        }
        const std::size_t n = s.rows.size();
        for (std::size_t i = 0; i < n; ++i) {
            GroupedListRow& row = *s.rows[i];
            using P = GroupedListRow::Position;
            row.setPosition(n == 1 ? P::Single : i == 0 ? P::Top : i + 1 == n ? P::Bottom : P::Middle);
            const float rh = row.preferredHeight();
            row.setSize(rowW, rh);
            row.setX(Theme::LIST_INSET);
            row.setY(y);
            y += rh;
        }
    }
    mContentHeight = y + Theme::SECTION_GAP;
    mLayoutDirty = false;
}

void GroupedList::applyScroll(float position) {
    mScroll = position;
    mContent->setY(-std::round(position * 2.0f) / 2.0f);
    updateVisibleRows();
}

void GroupedList::updateVisibleRows() {
    const float top = mScroll, bottom = mScroll + controlHeight();
    for (Section& s : mSections) {
        if (s.headerView) {
            const Rectangle b = s.headerView->bounds();
            s.headerView->setVisible(b.bottom() > top && b.top() < bottom);
        }
        for (auto& r : s.rows) {
            const float y = r->y(), h = r->controlHeight();
            r->setVisible(y + h > top && y < bottom);
        }
    }
}

void GroupedList::setScrollPosition(float position) {
    killMotion();
    applyScroll(std::clamp(position, 0.0f, maxScrollPosition()));
}

void GroupedList::scrollToShow(const DisplayObject& object) {
    if (!contains(&object)) return;
    // The object's extent in the list's own space, where the view spans 0..controlHeight().
    const Rectangle b = object.getBounds(this);
    float position = mScroll;
    if (b.top() < 0.0f)
        position += b.top();
    else if (b.bottom() > controlHeight())
        position += std::min(b.bottom() - controlHeight(), b.top());
    if (position != mScroll) setScrollPosition(position);
}

void GroupedList::killMotion() {
    // The motion may be the tween whose completion is running now: it is kept, not destroyed, until the
    // next motion replaces it.
    if (mMotion) {
        mMotion->kill();
        mRetired = std::move(mMotion);
    }
    mSpringing = false;
}

void GroupedList::stopScrolling() {
    killMotion();
    if (mScroll < 0.0f || mScroll > maxScrollPosition()) springBack();
}

void GroupedList::onTouch(TouchEvent& event) {
    const Touch* t = event.getTouch(this);
    if (!t) return;
    Stage* s = stage();
    const double now = Juggler::shared().time();
    if (t->phase == TouchPhase::Began) {
        if (mTouchId >= 0 && mTouchId != t->id) return;  // one finger scrolls at a time
        const bool wasMoving = isScrolling();
        killMotion();
        mTouchId = t->id;
        mDragging = false;
        mTouchStartY = t->globalY;
        mScrollStart = mScroll;
        mSamples.assign(1, Sample{now, t->globalY});
        // A touch that catches the list in motion only stops it; it presses nothing.
        if (wasMoving && s && s->claimTouch(t->id, this)) {
            mDragging = true;
        }
        return;
    }
    if (t->id != mTouchId) return;
    if (!mDragging) {
        DisplayObject* owner = s ? s->touchClaimant(t->id) : nullptr;
        if (owner && owner != this) {
            mTouchId = -1;  // an accessory keeps this touch (a dragged slider)
            return;
        }
        if (t->phase == TouchPhase::Moved && std::fabs(t->globalY - mTouchStartY) > DRAG_THRESHOLD && s &&
            s->claimTouch(t->id, this)) {
            mDragging = true;
            // The content starts moving from the threshold, so it does not jump under the finger.
            mTouchStartY += t->globalY > mTouchStartY ? DRAG_THRESHOLD : -DRAG_THRESHOLD;
            mSamples.assign(1, Sample{now, t->globalY});
        }
    }
    if (mDragging && t->phase == TouchPhase::Moved) {
        float target = mScrollStart - (t->globalY - mTouchStartY);
        const float max = maxScrollPosition();
        if (target < 0.0f) target *= ELASTICITY;
        if (target > max) target = max + (target - max) * ELASTICITY;
        applyScroll(target);
        mSamples.push_back(Sample{now, t->globalY});
        while (mSamples.size() > 2 && now - mSamples[1].time > VELOCITY_WINDOW)
            mSamples.erase(mSamples.begin());
    }
    if (t->phase == TouchPhase::Ended) {
        const bool dragged = mDragging;
        mDragging = false;
        mTouchId = -1;
        if (dragged) {
            mSamples.push_back(Sample{now, t->globalY});
            release();
        } else if (mScroll < 0.0f || mScroll > maxScrollPosition()) {
            springBack();
        }
    }
}

void GroupedList::release() {
    float velocity = 0.0f;  // finger, units per second (positive: downwards)
    if (mSamples.size() >= 2) {
        const Sample& a = mSamples.front();
        const Sample& b = mSamples.back();
        const double dt = b.time - a.time;
        if (dt > 1e-6 && now() - b.time < VELOCITY_WINDOW) velocity = static_cast<float>((b.y - a.y) / dt);
    }
    mSamples.clear();
    const float max = maxScrollPosition();
    if (mScroll < 0.0f || mScroll > max) {
        springBack();
    } else if (std::fabs(velocity) >= MIN_THROW_SPEED) {
        throwWith(-velocity);
    }
}

double GroupedList::now() {
    return Juggler::shared().time();
}

void GroupedList::throwWith(float velocity) {
    killMotion();
    // A quartic ease-out starts at 4 x distance / duration: the distance is chosen so the content leaves
    // at the finger's speed.
    const float full = velocity * static_cast<float>(THROW_SECONDS) / 4.0f;
    const float max = maxScrollPosition();
    const float overshoot = controlHeight() * MAX_OVERSHOOT;
    const float target = std::clamp(mScroll + full, -overshoot, max + overshoot);
    const float distance = target - mScroll;
    if (std::fabs(distance) < 0.5f) return;
    const double duration =
        std::min(THROW_SECONDS, 4.0 * std::fabs(distance) / std::max(1.0f, std::fabs(velocity)));
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    mMotion = Tween::create(duration, {.ease = &Ease::quartOut, .onComplete = [this, weak] {
                                           if (weak.expired()) return;
                                           if (mScroll < 0.0f || mScroll > maxScrollPosition()) springBack();
                                       }});
    mMotion->to(TweenProperty{[this]() -> double { return mScroll; },
                              [this, weak](double v) {
                                  if (!weak.expired()) applyScroll(static_cast<float>(v));
                              }},
                target);
    mMotion->play();
}

void GroupedList::springBack() {
    killMotion();
    const float target = std::clamp(mScroll, 0.0f, maxScrollPosition());
    if (target == mScroll) return;
    mSpringing = true;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    mMotion = Tween::create(SPRING_SECONDS, {.ease = &Ease::quadOut, .onComplete = [this, weak] {
                                                 if (!weak.expired()) mSpringing = false;
                                             }});
    mMotion->to(TweenProperty{[this]() -> double { return mScroll; },
                              [this, weak](double v) {
                                  if (!weak.expired()) applyScroll(static_cast<float>(v));
                              }},
                target);
    mMotion->play();
}

void GroupedList::onWheel(WheelEvent& event) {
    event.stopPropagation();
    if (mDragging) return;
    const float max = maxScrollPosition();
    if (max <= 0.0f) return;
    killMotion();
    applyScroll(std::clamp(mScroll - event.deltaY() * WHEEL_STEP, 0.0f, max));
}

}  // namespace talvane
