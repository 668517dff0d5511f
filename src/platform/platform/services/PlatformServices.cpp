// PlatformServices: the installed set of platform services.
#include "platform/services/PlatformServices.hpp"

#include "platform/services/FixedSystemInfo.hpp"
#include "platform/services/UnsupportedBrowser.hpp"
#include "platform/services/UnsupportedExtensionBridge.hpp"
#include "platform/services/UnsupportedGameCenter.hpp"
#include "platform/services/UnsupportedShareSheet.hpp"

namespace talvane {

// Holds one process-wide set of services, which starts as the unsupported set. Reads go through
// current, while install and reset overwrite the same slot in place, so a reference from current
// shows the new set afterwards.
PlatformServices PlatformServices::unsupported() {
    PlatformServices s;
    s.browser = std::make_shared<UnsupportedBrowser>();
    s.shareSheet = std::make_shared<UnsupportedShareSheet>();
    s.gameCenter = std::make_shared<UnsupportedGameCenter>();
    s.extensionBridge = std::make_shared<UnsupportedExtensionBridge>();
    s.systemInfo = std::make_shared<FixedSystemInfo>("Linux", "Linux", "Linux", 160.0);
    return s;
}

PlatformServices& PlatformServices::slot() {
    // Built on first use, so it is ready even when called during another file's static
    // initialisation.
    static PlatformServices services = unsupported();
    return services;
}

const PlatformServices& PlatformServices::current() {
    return slot();
}

void PlatformServices::install(PlatformServices services) {
    // Gaps are filled from a fresh unsupported set, not from the services in force: installing
    // only a browser drops an earlier share sheet. Filling before the assignment keeps null
    // members out of the slot.
    PlatformServices fallback = unsupported();
    if (!services.browser) services.browser = fallback.browser;
    if (!services.shareSheet) services.shareSheet = fallback.shareSheet;
    if (!services.gameCenter) services.gameCenter = fallback.gameCenter;
    if (!services.extensionBridge) services.extensionBridge = fallback.extensionBridge;
    if (!services.systemInfo) services.systemInfo = fallback.systemInfo;
    slot() = std::move(services);
}

void PlatformServices::reset() {
    slot() = unsupported();
}

}  // namespace talvane
