// Shared pieces of the ad and promotion tests: the platform the app believes it runs on (iOS, Android or a
// desktop), with a recording extension bridge and browser; the extension's calls written out as text; a
// picture decoder that counts what it reads; and resetting every shared instance the ads touch.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ane/AdANE.hpp"
#include "common/DeviceInfo.hpp"
#include "common/admediation/MyAdIcon.hpp"
#include "common/admediation/MyAdText.hpp"
#include "common/admediation/NativeAdManager.hpp"
#include "common/ui/Popup.hpp"
#include "platform/display/AssetStore.hpp"
#include "platform/display/ImageDecoder.hpp"
#include "platform/sdl/SdlImageDecoder.hpp"
#include "platform/services/FixedSystemInfo.hpp"
#include "platform/services/GameCenter.hpp"
#include "platform/services/PlatformServices.hpp"
#include "platform/services/RecordingBrowser.hpp"
#include "platform/services/RecordingExtensionBridge.hpp"

namespace talvane::ads {

// A phone or a desktop as the app sees it: the fakes are installed and the app believes it runs on the
// platform given (DeviceInfo::IOS, DeviceInfo::ANDROID, or a desktop such as "Linux").
struct FakePlatform {
    std::shared_ptr<RecordingExtensionBridge> bridge = std::make_shared<RecordingExtensionBridge>();
    std::shared_ptr<RecordingExtensionContext> context = bridge->provide(AdANE::EXTENSION_ID);
    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();

    void install(const std::string& platform, std::shared_ptr<GameCenter> gameCenter = nullptr) const {
        PlatformServices services;
        services.browser = browser;
        services.extensionBridge = bridge;
        services.gameCenter = std::move(gameCenter);
        services.systemInfo = std::make_shared<FixedSystemInfo>("Linux", "LNX 6.1", "Linux", 160.0);
        PlatformServices::install(services);
        DeviceInfo::simulate(platform);
        NativeAdManager::reset();
    }

    // Every call that reached the extension from `from` on, as the function name and its arguments.
    std::vector<std::string> calls(std::size_t from = 0) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < context->calls.size(); ++i)
            out.push_back(context->calls[i].function + " " + context->calls[i].arguments.dump());
        return out;
    }
    // Only the calls whose function name starts with `prefix`.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : calls())
            if (c.starts_with(prefix)) out.push_back(c);
        return out;
    }
};

// Decodes with SDL_image and counts the reads of each path.
class CountingDecoder : public ImageDecoder {
  public:
    std::shared_ptr<TextureSource> decode(const std::string& path, std::string& error) override {
        ++reads[path];
        return mDecoder.decode(path, error);
    }
    int total() const {
        int n = 0;
        for (const auto& [path, count] : reads)
            n += count;
        return n;
    }
    std::map<std::string, int> reads;

  private:
    SdlImageDecoder mDecoder;
};

// The built menu atlas (background, icon slots), loaded once.
inline std::shared_ptr<AssetStore> menuAssets() {
    static std::shared_ptr<AssetStore> store = [] {
        auto s = std::make_shared<AssetStore>(2.0f, std::make_shared<SdlImageDecoder>());
        s->enqueue(std::string(TALVANE_ASSET_DIR) + "/menu2x.png");
        s->enqueue(std::string(TALVANE_ASSET_DIR) + "/menu2x.json");
        s->loadAllNow();
        return s;
    }();
    return store;
}

// The shared instances the ads use, back to their start.
inline void resetAdState() {
    PlatformServices::reset();
    DeviceInfo::reset();
    NativeAdManager::reset();
    MyAdIcon::resetRotation();
    MyAdText::resetRotation();
    Popup::setNativeAds({});
}

}  // namespace talvane::ads
