// The share sheet of the desktop: there is none, and no compose sheets either.
#pragma once

#include <string>

#include "platform/services/ShareSheet.hpp"

namespace talvane {

class UnsupportedShareSheet : public ShareSheet {
  public:
    bool isSupported() const override { return false; }
    bool share(const ShareContent&) override { return false; }
    bool compose(const std::string&, const ShareContent&) override { return false; }
};

}  // namespace talvane
