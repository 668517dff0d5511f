// Facts about the device as the page sees them: the platform is "Web" (neither phone family: the app then
// takes its browser paths, the networks' web pages and no native extension), the screen's density from the
// device pixel ratio (96 dots per inch at ratio 1).
#pragma once

#include "platform/services/SystemInfo.hpp"

namespace talvane {

class WebSystemInfo : public SystemInfo {
  public:
    std::string osDescription() const override { return "Web"; }
    std::string versionText() const override { return "Web"; }
    std::string manufacturer() const override;
    double screenDpi() const override;
};

}  // namespace talvane
