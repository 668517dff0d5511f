// The browser of a platform without a browser: nothing opens.
#pragma once

#include <string>

#include "platform/services/Browser.hpp"

namespace talvane {

class UnsupportedBrowser : public Browser {
  public:
    bool openUrl(const std::string&) override { return false; }
};

}  // namespace talvane
