// An event dispatched through the display tree. Bubbling events travel from their target up to the root;
// listeners may stop them after the current object (stopPropagation) or at once (stopImmediatePropagation).
#pragma once

#include <string>

namespace talvane {

class EventDispatcher;

class Event {
  public:
    // Type names used by the display tree itself.
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* TRIGGERED = "triggered";

    explicit Event(std::string type, bool bubbles = false) : mType(std::move(type)), mBubbles(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return mType; }
    bool bubbles() const { return mBubbles; }
    // The object the event was dispatched on, and the one whose listeners run now (non-owning).
    EventDispatcher* target() const { return mTarget; }
    EventDispatcher* currentTarget() const { return mCurrentTarget; }

    void stopPropagation() { mStopsPropagation = true; }
    void stopImmediatePropagation() {
        mStopsPropagation = true;
        mStopsImmediatePropagation = true;
    }
    bool stopsPropagation() const { return mStopsPropagation; }
    bool stopsImmediatePropagation() const { return mStopsImmediatePropagation; }

    // Asks the platform to skip its own handling (the back key closing the app).
    void preventDefault() { mDefaultPrevented = true; }
    bool isDefaultPrevented() const { return mDefaultPrevented; }

  private:
    friend class EventDispatcher;
    std::string mType;
    bool mBubbles;
    EventDispatcher* mTarget = nullptr;
    EventDispatcher* mCurrentTarget = nullptr;
    bool mStopsPropagation = false;
    bool mStopsImmediatePropagation = false;
    bool mDefaultPrevented = false;
};

}  // namespace talvane
