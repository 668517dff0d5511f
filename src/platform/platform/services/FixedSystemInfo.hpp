// System facts with fixed answers (tests, and the start before the platform is known).
#pragma once

#include <string>

#include "platform/services/SystemInfo.hpp"

namespace talvane {

class FixedSystemInfo : public SystemInfo {
  public:
    FixedSystemInfo(std::string os, std::string version, std::string manufacturer, double dpi)
        : mOs(std::move(os)),
          mVersion(std::move(version)),
          mManufacturer(std::move(manufacturer)),
          mDpi(dpi) {}
    std::string osDescription() const override { return mOs; }
    std::string versionText() const override { return mVersion; }
    std::string manufacturer() const override { return mManufacturer; }
    double screenDpi() const override { return mDpi; }

  private:
    std::string mOs, mVersion, mManufacturer;
    double mDpi;
};

}  // namespace talvane
