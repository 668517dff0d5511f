// Keeps listeners by event type and runs them. Listeners may add or remove listeners (their own included)
// while an event is being dispatched: removed ones do not run again, added ones run from the next event.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Event.hpp"

namespace talvane {

class EventDispatcher {
  public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = unsigned;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // Returns an id for removeEventListener; ids are unique per dispatcher and never 0.
    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(const std::string& type, ListenerId id);
    // Removes every listener of the type, or of every type when `type` is empty.
    void removeEventListeners(const std::string& type = "");
    bool hasEventListener(const std::string& type) const;

    // Sets the target and runs the listeners; a bubbling event then visits the ancestors (see DisplayObject).
    virtual void dispatchEvent(Event& event);
    // Shorthand for dispatching a plain event of that type.
    void dispatchEventWith(const std::string& type, bool bubbles = false);

  protected:
    // Runs this object's listeners for `event` as its current target.
    void invokeListeners(Event& event);
    static void setTarget(Event& event, EventDispatcher* target) { event.mTarget = target; }

  private:
    struct Entry {
        std::string type;
        ListenerId id;
        std::shared_ptr<Listener> fn;  // reset when removed, so a dispatch in progress skips it
    };
    std::vector<Entry> mListeners;
    ListenerId mNextId = 1;
};

}  // namespace talvane
