// An extension bridge for tests: hands out one recording context per extension id it knows.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ExtensionBridge.hpp"
#include "platform/services/RecordingExtensionContext.hpp"

namespace talvane {

class RecordingExtensionBridge : public ExtensionBridge {
  public:
    std::shared_ptr<ExtensionContext> createContext(const std::string& extensionId) override {
        requested.push_back(extensionId);
        auto it = contexts.find(extensionId);
        return it == contexts.end() ? nullptr : it->second;
    }
    // Makes the extension known; its context is returned.
    std::shared_ptr<RecordingExtensionContext> provide(const std::string& extensionId) {
        auto c = std::make_shared<RecordingExtensionContext>();
        contexts[extensionId] = c;
        return c;
    }
    std::map<std::string, std::shared_ptr<RecordingExtensionContext>> contexts;
    std::vector<std::string> requested;
};

}  // namespace talvane
