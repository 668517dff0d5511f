// ScreenNavigator: building and keeping screens, mapped screen events and the stack slide.
#include "platform/controls/ScreenNavigator.hpp"

#include "platform/tween/Tween.hpp"

namespace talvane {

// Builds named screens on first show and slides between them. A request enters through
// showScreen(), which builds the target, updates the history and starts one tween; the tween's
// completion runs finishTransition(), which removes the old screen and starts a waiting request.
// mTransition decides which path a request takes: while it is set, the request is only noted in
// mPending. mActive already names the incoming screen while the slide runs, so activeScreen() is
// the one coming in and mLeaving the one going out.
ScreenNavigator::ScreenNavigator(const Theme& theme) : Control(theme, AccessibleRole::None) {
    // Screens outside the navigator's area (sliding in or out) stay hidden.
    setClipRect(Rectangle{0, 0, 0, 0});
}

ScreenNavigator::~ScreenNavigator() {
    if (mTransition) mTransition->kill();
    // Screens are shared and can outlive the navigator, and their listeners capture this, so the
    // listeners have to be taken off here.
    for (auto& [name, entry] : mScreens)
        if (entry.screen)
            for (auto& [type, id] : entry.listeners)
                entry.screen->removeEventListener(type, id);
}

void ScreenNavigator::addScreen(const NavigatorScreen& screen) {
    Entry& e = mScreens[screen.name];
    if (e.screen) return;  // a built screen is kept as it is
    e.factory = nullptr;
    if (screen.make) e.factory = [this, make = screen.make] { return make(theme()); };
    e.events.clear();
    e.backEvents.clear();
    for (const NavigatorScreen::Link& link : screen.links) {
        e.events[link.event] = link.to;
        if (link.back) e.backEvents.insert(link.event);
    }
}

std::vector<std::string> ScreenNavigator::screenNames() const {
    std::vector<std::string> names;
    names.reserve(mScreens.size());
    for (const auto& [name, entry] : mScreens)
        names.push_back(name);
    return names;
}

std::shared_ptr<Control> ScreenNavigator::screen(const std::string& name) const {
    auto it = mScreens.find(name);
    return it == mScreens.end() ? nullptr : it->second.screen;
}

std::shared_ptr<Control> ScreenNavigator::activeScreen() const {
    return screen(mActive);
}

std::shared_ptr<Control> ScreenNavigator::build(const std::string& name) {
    auto it = mScreens.find(name);
    if (it == mScreens.end()) return nullptr;
    Entry& e = it->second;
    if (e.screen) return e.screen;
    if (!e.factory) return nullptr;
    e.screen = e.factory();
    if (!e.screen) return nullptr;
    for (const auto& [type, target] : e.events) {
        const std::string to = target;
        const Slide slide = e.backEvents.count(type) != 0 ? Slide::Back : Slide::Auto;
        e.listeners.emplace_back(
            type, e.screen->addEventListener(type, [this, to, slide](Event&) { showScreen(to, slide); }));
    }
    return e.screen;
}

bool ScreenNavigator::showScreen(const std::string& name, Slide slide) {
    if (!hasScreen(name)) return false;
    if (mTransition) {
        // Only the newest request is kept: asking for B and then C during one slide shows C alone.
        mPending = name;
        mPendingSlide = slide;
        return true;
    }
    if (name == mActive) return false;
    std::shared_ptr<Control> next = build(name);
    if (!next) return false;
    const float w = controlWidth(), h = controlHeight();
    next->setSize(w, h);
    next->setY(0.0f);
    std::shared_ptr<Control> current = activeScreen();
    if (!current) {
        next->setX(0.0f);
        addChild(next);
        mActive = name;
        mHistory.assign(1, name);
        return true;
    }
    const bool shownBefore = mHistory.size() >= 2 && mHistory[mHistory.size() - 2] == name;
    const bool back = slide == Slide::Back || (slide == Slide::Auto && shownBefore);
    if (back) {
        // The screen goes back under the current one: it becomes the one shown before, if it was not.
        mHistory.pop_back();
        // From [A, B], going back to A leaves [A] and going back to an unrelated C leaves [A, C];
        // from [A] alone, going back to C leaves [C].
        if (mHistory.empty() || mHistory.back() != name) mHistory.push_back(name);
    } else {
        mHistory.push_back(name);
    }
    const float from = back ? -w : w;
    next->setX(from);
    addChild(next);
    mLeaving = current;
    mActive = name;
    setTouchable(false);

    // The completion uses a bare this, so it asks the weak pointer first. That needs a navigator
    // owned by a shared_ptr; without one the slide would never be finished.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    auto incoming = std::weak_ptr<Control>(next), outgoing = std::weak_ptr<Control>(current);
    auto tween = Tween::create(TRANSITION_SECONDS, {.ease = &Ease::quadOut, .onComplete = [this, weak] {
                                                        if (!weak.expired()) finishTransition();
                                                    }});
    double progress = 0.0;
    tween->fromTo(TweenProperty{[progress]() { return progress; },
                                [incoming, outgoing, from](double p) {
                                    const float k = static_cast<float>(p);
                                    // Going forward at width 320, p = 0.25 puts the new screen at
                                    // 240 and the old one at -80, so they stay exactly one width
                                    // apart.
                                    if (auto n = incoming.lock()) n->setX(from * (1.0f - k));
                                    if (auto o = outgoing.lock()) o->setX(-from * k);
                                }},
                  0.0, 1.0);
    mTransition = tween;
    tween->play();
    return true;
}

void ScreenNavigator::finishTransition() {
    // Called from the slide's completion: the tween is kept alive until this returns.
    auto done = std::move(mTransition);
    if (mLeaving) {
        // The screen may have been given another parent during the slide; then it must stay there.
        if (mLeaving->parent() == this) removeChild(mLeaving.get());
        mLeaving->setX(0.0f);
        mLeaving.reset();
    }
    if (auto a = activeScreen()) a->setX(0.0f);
    setTouchable(true);
    std::string pending = std::move(mPending);
    mPending.clear();
    const Slide pendingSlide = mPendingSlide;
    mPendingSlide = Slide::Auto;
    // mTransition was moved out above, so this call can start a new slide and block touches again.
    // A request for the screen that has just arrived is dropped.
    if (!pending.empty() && pending != mActive) showScreen(pending, pendingSlide);
    mFinished = std::move(done);
}

void ScreenNavigator::layout() {
    const float w = controlWidth(), h = controlHeight();
    setClipRect(Rectangle{0, 0, w, h});
    if (auto a = activeScreen()) a->setSize(w, h);
    // During a slide both screens are visible, so the leaving one follows a resize too.
    if (mLeaving) mLeaving->setSize(w, h);
}

}  // namespace talvane
