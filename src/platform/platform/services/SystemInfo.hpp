// Facts about the device: the OS description, the runtime's version text, the maker text, the screen's
// dots per inch.
#pragma once

#include <string>

namespace talvane {

class SystemInfo {
  public:
    virtual ~SystemInfo() = default;
    // For example "iPhone OS 16.1", "Windows 10", "Mac OS 13", "Linux".
    virtual std::string osDescription() const = 0;
    // Starts with "AND" on Android.
    virtual std::string versionText() const = 0;
    // Contains "iOS" on iOS and "Android" on Android.
    virtual std::string manufacturer() const = 0;
    virtual double screenDpi() const = 0;
};
}  // namespace talvane
