// Links open in a new browser tab, with no way back to this page from the opened one.
#pragma once

#include "platform/services/Browser.hpp"

namespace talvane {

class WebBrowser : public Browser {
  public:
    // False when the address is empty or the browser blocked the new tab.
    bool openUrl(const std::string& url) override;
};

}  // namespace talvane
