// One created banner of the ad extension and its show timer: the timer runs from a show until an ad arrives,
// and when it fires the bridge reports "onShowAdTimeout" for the banner.
#pragma once

#include <memory>
#include <string>

#include "platform/time/Timer.hpp"

namespace talvane {

class AdANE;
class Clock;

class AdInfo {
  public:
    // timeoutSeconds as given at creation; 0 or less: the banner never times out.
    AdInfo(std::string adName, double timeoutSeconds, AdANE& manager, Clock& clock);

    // Restarts the show timer; nothing for "AdLantis…" banners or a timer made with no timeout.
    void startTimer();
    void stopTimer();

    const std::string& adName() const { return mAdName; }
    // Milliseconds.
    double timeoutMs() const { return mTimeoutSec; }
    const Timer& timer() const { return *mTimer; }

  private:
    std::string mAdName;
    double mTimeoutSec;  // milliseconds, despite the name
    AdANE* mManager;     // the owner
    double mCreatedDelayMs;
    std::unique_ptr<Timer> mTimer;
};

}  // namespace talvane
