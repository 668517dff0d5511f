// The system browser through SDL_OpenURL.
#pragma once

#include <string>

#include "platform/services/Browser.hpp"

namespace talvane {

class SdlBrowser : public Browser {
  public:
    bool openUrl(const std::string& url) override;
};

}  // namespace talvane
