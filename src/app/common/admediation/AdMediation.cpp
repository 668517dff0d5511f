// AdMediation: start, the banner and the background.
#include "common/admediation/AdMediation.hpp"

#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/MultipleScreenSizeHelper.hpp"
#include "common/admediation/Config/TalvaneAdConfig.hpp"

namespace talvane {

AdMediation::AdMediation(std::shared_ptr<AdConfig> adConfig, Clock& clock)
    : mAdConfig(std::move(adConfig)), mAdANE(std::make_unique<AdANE>(clock)) {
    mActivationListener = Common::addActivationListener([this](bool active) {
        if (active) {
            resume();
        } else {
            pause();
        }
    });
}

AdMediation::~AdMediation() {
    Common::removeActivationListener(mActivationListener);
}

void AdMediation::start() {
    // Desktops have no ad extension; neither has any platform but the phones'.
    if (!DeviceInfo::i().isSmartPhone() || mIsStart) return;
    // A banner that gets no ad, or none in time, stays in place: no other network is tried.
    mAdANE->addEventListener(AdANEEvent::RECEIVE_AD_FAILED, [](const AdANEEvent&) {});
    mAdANE->addEventListener(AdANEEvent::SHOW_AD_TIMEOUT, [](const AdANEEvent&) {});
    mIsStart = true;
    if (mAdConfig) mAdANE->InitLineAd(mAdConfig->lineAppId(), mAdConfig->lineBannerId());
    setAds();
}

void AdMediation::setAds() {
    if (!mIsStart) return;
    const std::string name = TalvaneAdConfig::BANNER_AMAZON;
    if (mCurrentAdName) mAdANE->hideBanner(*mCurrentAdName);
    const auto ids = mAdConfig ? mAdConfig->getIds(name) : std::nullopt;
    const nlohmann::json positions =
        MultipleScreenSizeHelper::getAdPosition() == MultipleScreenSizeHelper::AD_TOP
            ? nlohmann::json::array({"CENTER", "TOP"})
            : nlohmann::json::array({"CENTER", "BOTTOM"});
    mAdANE->showBanner(name, ids ? nlohmann::json(*ids) : nlohmann::json(), positions,
                       mAdConfig ? mAdConfig->getTimeout() : AdConfig::TIMEOUT_SECONDS);
    mCurrentAdName = name;
}

void AdMediation::pause() {
    if (mCurrentAdName) mAdANE->pause(*mCurrentAdName);
}

void AdMediation::resume() {
    if (mCurrentAdName) mAdANE->resume(*mCurrentAdName);
}

}  // namespace talvane
