// DeviceInfo: classifying the platform.
#include "common/DeviceInfo.hpp"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/services/FixedSystemInfo.hpp"
#include "platform/services/PlatformServices.hpp"

namespace talvane {

namespace {
// Classifies the platform from the installed system facts and keeps the answer in one instance.
// The first i() reads the OS description and version text and hands them to the constructor, which
// picks the family; later calls reuse it. simulate() installs other facts and drops the instance,
// so the next i() classifies again. A reference from i() is valid only until reset().
std::unique_ptr<DeviceInfo>& shared() {
    static std::unique_ptr<DeviceInfo> instance;
    return instance;
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes outside ASCII can be.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

DeviceInfo& DeviceInfo::i() {
    auto& instance = shared();
    if (!instance) {
        const auto& info = *PlatformServices::current().systemInfo;
        instance = std::make_unique<DeviceInfo>(info.osDescription(), info.versionText());
    }
    return *instance;
}

void DeviceInfo::reset() {
    shared().reset();
}

// The first match wins. "Linux 5.10" with "AND 13" matches none of the description tests, so the
// version text makes it Android.
DeviceInfo::DeviceInfo(const std::string& osDescription, const std::string& versionText) {
    const std::string os = lower(osDescription);
    if (os.find("iphone os") != std::string::npos) {
        mPlatform = IOS;
    } else if (os.find("windows") != std::string::npos) {
        mPlatform = WINDOWS;
    } else if (os.find("mac") != std::string::npos) {
        mPlatform = MAC;
    } else if (lower(versionText).starts_with("and")) {
        mPlatform = ANDROID;
    } else {
        // The description keeps its case, since isWeb() compares with "Web" exactly.
        mPlatform = osDescription;
    }
}

void DeviceInfo::simulate(const std::string& platform) {
    PlatformServices services = PlatformServices::current();
    const double dpi = services.systemInfo->screenDpi();
    if (platform == IOS) {
        services.systemInfo =
            std::make_shared<FixedSystemInfo>("iPhone OS 16.1", "IOS 16,1", "Apple iOS", dpi);
    } else if (platform == ANDROID) {
        services.systemInfo =
            std::make_shared<FixedSystemInfo>("Linux 5.10", "AND 13", "Android Google", dpi);
    } else {
        services.systemInfo = std::make_shared<FixedSystemInfo>(platform, platform, platform, dpi);
    }
    PlatformServices::install(std::move(services));
    reset();
}

}  // namespace talvane
