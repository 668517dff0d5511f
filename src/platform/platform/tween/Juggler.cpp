// Juggler: the root of all running animations, advanced by the frame loop.
#include "platform/tween/Juggler.hpp"

#include <cmath>

#include "platform/tween/Timeline.hpp"

namespace talvane {

// Keeps one endless root timeline whose playhead adds up the frame times; advancing renders that
// root, which drives its children in turn.
Juggler::Juggler() : mRoot(new Timeline(Timeline::RootTag{})) {}

Juggler::~Juggler() = default;

Juggler& Juggler::shared() {
    static Juggler juggler;
    return juggler;
}

void Juggler::advance(double dt) {
    if (!(dt > 0.0) || !std::isfinite(dt)) return;
    mRoot->renderAt(mRoot->mTime + dt, false);
}

double Juggler::time() const {
    return mRoot->mTime;
}

void Juggler::add(std::shared_ptr<Animation> animation) {
    if (!animation) return;
    animation->mPaused = false;
    Animation* a = animation.get();
    // The start is back-dated so the playhead continues: at root time 10, local time 2 and scale 2
    // it is 9, and (10 - 9) * 2 gives 2 again.
    mRoot->place(std::move(animation), mRoot->mTime - a->mTime / a->mTimeScale, true);
}

void Juggler::clear() {
    std::vector<Timeline::Child> old;
    old.swap(mRoot->mChildren);
    // A root render that is under way when a call clears the juggler sees the new epoch and stops.
    ++mRoot->mEpoch;
    for (Timeline::Child& c : old) {
        auto a = c.lock();
        if (!a || c.removed) continue;
        if (a->mParent == mRoot.get()) a->mParent = nullptr;
        a->mPaused = true;
    }
}

std::size_t Juggler::size() const {
    return mRoot->numChildren();
}

}  // namespace talvane
