// Routes the native-ad calls of the popups and the table to the ad bridge of the ad mediation. Native ads
// exist on iOS only: on every other platform the manager is in debug mode and every call does nothing.
#pragma once

#include <string>

namespace talvane {

class NativeAdManager {
  public:
    // Made at first use for the platform the app runs on (DeviceInfo).
    static NativeAdManager& i();
    // Forgets the shared instance; the next i() looks at the platform again (tests).
    static void reset();

    explicit NativeAdManager(bool debug) : mDebug(debug) {}

    bool isDebug() const { return mDebug; }

    // Each is passed to the AdMob native call of the same name of Common::adMediation's bridge; nothing
    // without a mediation or in debug mode. x, y, width and height in screen pixels; colour as six hex
    // digits.
    void nativeAdLoad(const std::string& unitID);
    void nativeAdShow(const std::string& unitID, double x, double y, double width, double height,
                      double alpha = 1.0, const std::string& color = "000000");
    void nativeAdHide(const std::string& unitID);
    void nativeAdSuppress(const std::string& unitID);
    void nativeAdResume(const std::string& unitID);

  private:
    bool mDebug;
};

}  // namespace talvane
