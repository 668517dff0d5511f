// The native-extension bridge: makes the context of an extension id.
#pragma once

#include <memory>
#include <string>

#include "platform/services/ExtensionContext.hpp"

namespace talvane {

class ExtensionBridge {
  public:
    virtual ~ExtensionBridge() = default;
    // Null when the platform has no such extension.
    virtual std::shared_ptr<ExtensionContext> createContext(const std::string& extensionId) = 0;
};

}  // namespace talvane
