// The app's paid ads: owns the ad bridge, starts the one banner ("amazon", placed by the screen layout's
// ad position) once the display is up, and pauses and resumes it with the application. The banner is
// never replaced: a failed or unanswered banner stays where it is. Made once by start-up and reachable
// as Common::adMediation.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ane/AdANE.hpp"
#include "common/admediation/Config/AdConfig.hpp"

namespace talvane {

class Clock;

class AdMediation {
  public:
    // Keeps the configuration, makes the bridge from the installed platform services (its show timers
    // run on `clock`, which must outlive this object) and listens to the application's activation.
    AdMediation(std::shared_ptr<AdConfig> adConfig, Clock& clock);
    ~AdMediation();
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // Once the display is up: on a phone, initialises LINE and shows the banner. Nothing on a desktop,
    // nothing the second time.
    void start();
    // Shows the banner again (hiding the current one first); nothing before start().
    void setAds();
    // The bridge, for the other users of the ad extension.
    AdANE& getAdANE() { return *mAdANE; }
    // "Pause" / "Resume" of the current banner; nothing without one.
    void pause();
    void resume();

    bool isStart() const { return mIsStart; }
    const std::optional<std::string>& currentAdName() const { return mCurrentAdName; }

  private:
    std::shared_ptr<AdConfig> mAdConfig;
    std::unique_ptr<AdANE> mAdANE;
    std::optional<std::string> mCurrentAdName;
    bool mIsStart = false;
    int mActivationListener = 0;
};

}  // namespace talvane
