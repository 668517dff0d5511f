// AdInfo: the show timer of one banner.
#include "ane/AdInfo.hpp"

#include "ane/AdANE.hpp"

namespace talvane {

// The timeout is kept in milliseconds and converted back for the Timer: 1.5 seconds is stored as
// 1500 and passed on as 1.5.
AdInfo::AdInfo(std::string adName, double timeoutSeconds, AdANE& manager, Clock& clock)
    : mAdName(std::move(adName)), mTimeoutSec(timeoutSeconds * 1000.0), mManager(&manager) {
    mCreatedDelayMs = mTimeoutSec;
    mTimer =
        std::make_unique<Timer>(clock, mTimeoutSec / 1000.0, [this] { mManager->onShowAdTimeout(mAdName); });
}

void AdInfo::startTimer() {
    if (mAdName.starts_with("AdLantis")) return;
    // Written as a negated comparison so that NaN is refused along with 0 and negative values.
    if (!(mCreatedDelayMs > 0.0)) return;
    mTimer->reset();
    mTimer->setDelay(mTimeoutSec / 1000.0);
    mTimer->start();
}

void AdInfo::stopTimer() {
    mTimer->reset();
}

}  // namespace talvane
