// The extension bridge of the desktop: no native extensions.
#pragma once

#include <memory>
#include <string>

#include "platform/services/ExtensionBridge.hpp"

namespace talvane {

class UnsupportedExtensionBridge : public ExtensionBridge {
  public:
    std::shared_ptr<ExtensionContext> createContext(const std::string&) override { return nullptr; }
};

}  // namespace talvane
