// The platform family (iOS, Android, Windows, Mac, or the platform's own description), found once from the
// OS description and the runtime's version text.
#pragma once

#include <string>

namespace talvane {

class DeviceInfo {
  public:
    static inline const std::string IOS = "iOS";
    static inline const std::string ANDROID = "Android";
    static inline const std::string WINDOWS = "Windows";
    static inline const std::string MAC = "Mac";
    // A browser page (the web backend describes its platform so).
    static inline const std::string WEB = "Web";

    // Made at first use from the installed platform services.
    static DeviceInfo& i();
    // Forgets the shared instance; the next i() looks again (tests, after installing other services).
    static void reset();

    // "iphone os" -> iOS; else "windows" -> Windows; else "mac" -> Mac (compared in lower case); else a
    // version text starting with "and" -> Android; else the description itself.
    DeviceInfo(const std::string& osDescription, const std::string& versionText);

    const std::string& platform() const { return mPlatform; }
    bool isIOS() const { return mPlatform == IOS; }
    bool isAndroid() const { return mPlatform == ANDROID; }
    // Windows or Mac.
    bool isPC() const { return mPlatform == WINDOWS || mPlatform == MAC; }
    bool isWeb() const { return mPlatform == WEB; }
    // iOS or Android.
    bool isSmartPhone() const { return isIOS() || isAndroid(); }

    // Which platform the app believes it runs on (tests drive the phone paths on this machine): installs
    // system facts that every reader (this class, the ad bridge) takes for `platform` (IOS, ANDROID, or a
    // desktop family such as "Linux"), keeping the other installed services, and forgets the shared instance.
    static void simulate(const std::string& platform);

  private:
    std::string mPlatform;
};

}  // namespace talvane
