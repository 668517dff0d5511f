// NativeAdManager: the debug switch and the forwarding.
#include "common/admediation/NativeAdManager.hpp"

#include <memory>

#include "ane/AdANE.hpp"
#include "common/Common.hpp"
#include "common/DeviceInfo.hpp"
#include "common/admediation/AdMediation.hpp"

namespace talvane {

namespace {
// The one instance lives in a function-local static, built on the first call. An empty pointer
// tells the next i() to make a manager.
std::unique_ptr<NativeAdManager>& shared() {
    static std::unique_ptr<NativeAdManager> instance;
    return instance;
}

// Null means "do nothing". The mediation is looked up again for each call, so one set or cleared
// later takes effect without remaking the manager.
AdANE* bridgeFor(bool debug) {
    if (debug || !Common::adMediation) return nullptr;
    return &Common::adMediation->getAdANE();
}
}  // namespace

NativeAdManager& NativeAdManager::i() {
    auto& instance = shared();
    // The platform is read only here, so the debug switch stays as it is until reset().
    if (!instance) instance = std::make_unique<NativeAdManager>(!DeviceInfo::i().isIOS());
    return *instance;
}

void NativeAdManager::reset() {
    // Destroys the manager, so a reference taken from i() earlier must not be used after this.
    shared().reset();
}

void NativeAdManager::nativeAdLoad(const std::string& unitID) {
    if (AdANE* ane = bridgeFor(mDebug)) ane->adMobNativeAdLoad(unitID);
}

void NativeAdManager::nativeAdShow(const std::string& unitID, double x, double y, double width, double height,
                                   double alpha, const std::string& color) {
    if (AdANE* ane = bridgeFor(mDebug)) ane->adMobNativeAdShow(unitID, x, y, width, height, alpha, color);
}

void NativeAdManager::nativeAdHide(const std::string& unitID) {
    if (AdANE* ane = bridgeFor(mDebug)) ane->adMobNativeAdHide(unitID);
}

void NativeAdManager::nativeAdSuppress(const std::string& unitID) {
    if (AdANE* ane = bridgeFor(mDebug)) ane->adMobNativeAdSuppress(unitID);
}

void NativeAdManager::nativeAdResume(const std::string& unitID) {
    if (AdANE* ane = bridgeFor(mDebug)) ane->adMobNativeAdResume(unitID);
}

}  // namespace talvane
