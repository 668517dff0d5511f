// A timeline: tweens, calls and nested timelines placed on one local time line. Appending places an item at
// the current end, inserting at time 0 (in parallel); an item's share is its delay plus its duration. Nested
// timelines run on their parent's time, so the parent's pause and time scale hold for them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Animation.hpp"

namespace talvane {

struct TimelineOptions {
    // A timeline that is not paused starts playing as soon as content is first added to it.
    bool paused = false;
    // Finished children are dropped (the timeline's duration then ends with its remaining children).
    bool autoRemoveChildren = false;
    // Run when the playhead leaves its start, and when it reaches the end.
    std::function<void()> onStart{};
    std::function<void()> onComplete{};
};

class Timeline : public Animation {
  public:
    explicit Timeline(TimelineOptions options = {});
    ~Timeline() override;

    double duration() const override;

    // Places the child at the current end + offset + the child's delay. A child that sits in another timeline
    // moves here. False (nothing changes) for a null child, or when the child is this timeline or contains
    // it.
    bool append(std::shared_ptr<Animation> child, double offset = 0.0);
    // Places the child at `time` + the child's delay.
    bool insert(std::shared_ptr<Animation> child, double time = 0.0);
    // A call at the end (+ offset) / at `time`.
    bool appendCall(std::function<void()> fn, double offset = 0.0);
    bool insertCall(std::function<void()> fn, double time = 0.0);
    // A tween that changes nothing: it takes delay + duration.
    bool appendWait(double duration, double delay = 0.0);

    // Drops every child and rewinds to 0. Hooks, pause state and time scale stay.
    void clear();
    std::size_t numChildren() const;

    bool autoRemoveChildren() const { return mAutoRemove; }
    void setAutoRemoveChildren(bool value) { mAutoRemove = value; }
    void setOnStart(std::function<void()> fn) { mOnStart = std::move(fn); }
    void setOnComplete(std::function<void()> fn) { mOnComplete = std::move(fn); }

  protected:
    void renderAt(double t, bool suppress) override;
    void rewind() override;
    double nextEventAfter(double t) const override;

  private:
    friend class Animation;
    friend class Juggler;

    struct Child {
        std::shared_ptr<Animation> hold;  // owning (every child, but the juggler's weakly held ones)
        std::weak_ptr<Animation> ref;
        Animation* ptr = nullptr;  // identity only
        bool removed = false;
        std::shared_ptr<Animation> lock() const { return hold ? hold : ref.lock(); }
    };

    struct RootTag {};
    explicit Timeline(RootTag);

    bool place(std::shared_ptr<Animation> child, double at, bool owning);
    void forget(Animation* child);
    void invalidateDuration();
    void tidy();
    bool forward(double t, bool suppress, std::uint64_t epoch);
    bool backward(double t, bool suppress, std::uint64_t epoch);
    void markDoneChild(Animation* child);

    std::vector<Child> mChildren;  // by start time; equal starts keep the order of placing
    mutable double mDuration = 0.0;
    mutable bool mDurationDirty = false;
    int mIterating = 0;
    bool mNeedsTidy = false;
    bool mNeedsSort = false;
    bool mAutoRemove = false;
    bool mAutoPlayPending = false;
    bool mIsRoot = false;
    std::function<void()> mOnStart;
    std::function<void()> mOnComplete;
};

}  // namespace talvane
