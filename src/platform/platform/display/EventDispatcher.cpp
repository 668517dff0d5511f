// Listener bookkeeping and dispatch.
#include "platform/display/EventDispatcher.hpp"

#include <algorithm>

namespace talvane {

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    const ListenerId id = mNextId++;
    mListeners.push_back({type, id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    for (auto it = mListeners.begin(); it != mListeners.end(); ++it) {
        if (it->id == id && it->type == type) {
            *it->fn = nullptr;
            mListeners.erase(it);
            return;
        }
    }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(mListeners, [&](Entry& e) {
        if (!type.empty() && e.type != type) return false;
        *e.fn = nullptr;
        return true;
    });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(mListeners.begin(), mListeners.end(), [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::dispatchEvent(Event& event) {
    if (event.mTarget == nullptr) event.mTarget = this;
    invokeListeners(event);
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
    Event event(type, bubbles);
    dispatchEvent(event);
}

void EventDispatcher::invokeListeners(Event& event) {
    event.mCurrentTarget = this;
    if (mListeners.empty()) return;
    // A snapshot keeps the list stable while listeners change it; the shared functions keep a listener
    // alive even when it removes itself, and a removed one reads as empty.
    std::vector<std::shared_ptr<Listener>> run;
    for (const Entry& e : mListeners)
        if (e.type == event.type()) run.push_back(e.fn);
    for (const auto& fn : run) {
        if (*fn) (*fn)(event);
        if (event.stopsImmediatePropagation()) break;
    }
}

}  // namespace talvane
