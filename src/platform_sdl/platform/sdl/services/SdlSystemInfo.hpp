// System facts from SDL: the platform name as the OS description, "AND" as the version text on Android, the
// display's dots per inch (160 when SDL cannot tell).
#pragma once

#include <string>

#include "platform/services/SystemInfo.hpp"

namespace talvane {

class SdlSystemInfo : public SystemInfo {
  public:
    std::string osDescription() const override;
    std::string versionText() const override;
    std::string manufacturer() const override;
    double screenDpi() const override;
};

}  // namespace talvane
