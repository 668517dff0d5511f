// Installs the desktop's platform services: the SDL system browser and system facts; no share sheet, no game
// center and no native extension.
#pragma once

namespace talvane {

class SdlServices {
  public:
    static void install();
};

}  // namespace talvane
