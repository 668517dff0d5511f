// The system browser.
#pragma once

#include <string>

namespace talvane {

class Browser {
  public:
    virtual ~Browser() = default;
    // Opens the address in the system browser. False when it could not be handed over.
    virtual bool openUrl(const std::string& url) = 0;
};
}  // namespace talvane
