// The native-extension bridge: a context made for an extension id takes named calls with arguments (a JSON
// array) and answers a value (JSON; null for none), and raises status events made of a code and a level text.
// Status events arrive on the event thread.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace talvane {

class ExtensionContext {
  public:
    using StatusHandler = std::function<void(const std::string& code, const std::string& level)>;

    virtual ~ExtensionContext() = default;
    virtual nlohmann::json call(const std::string& function, const nlohmann::json& arguments) = 0;

    void setStatusHandler(StatusHandler handler) { mStatusHandler = std::move(handler); }
    // Raises a status event on this context, as the native side does.
    void dispatchStatus(const std::string& code, const std::string& level) {
        if (mStatusHandler) {
            auto handler = mStatusHandler;
            handler(code, level);
        }
    }

  private:
    StatusHandler mStatusHandler;
};

}  // namespace talvane
