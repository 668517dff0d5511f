// The platform's services for the app: browser, share sheet, game center, native-extension bridge and system
// facts. Until start-up installs the platform's own, every service is the "not supported" one; tests install
// recording fakes.
#pragma once

#include <memory>

#include "platform/services/Browser.hpp"
#include "platform/services/ExtensionBridge.hpp"
#include "platform/services/GameCenter.hpp"
#include "platform/services/ShareSheet.hpp"
#include "platform/services/SystemInfo.hpp"

namespace talvane {

class PlatformServices {
  public:
    std::shared_ptr<Browser> browser;
    std::shared_ptr<ShareSheet> shareSheet;
    std::shared_ptr<GameCenter> gameCenter;
    std::shared_ptr<ExtensionBridge> extensionBridge;
    std::shared_ptr<SystemInfo> systemInfo;

    // The services in force; never null members.
    static const PlatformServices& current();
    // Replaces the services; null members become the "not supported" ones.
    static void install(PlatformServices services);
    // Back to the "not supported" set.
    static void reset();

  private:
    static PlatformServices& slot();
    static PlatformServices unsupported();
};

}  // namespace talvane
