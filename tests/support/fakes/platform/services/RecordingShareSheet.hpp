// A share sheet for tests: records what is shared or composed, as a phone's sheet would take it.
#pragma once

#include <string>
#include <vector>

#include "platform/services/ShareSheet.hpp"

namespace talvane {

class RecordingShareSheet : public ShareSheet {
  public:
    struct Request {
        std::string service;  // empty for the share sheet
        ShareContent content;
    };
    bool isSupported() const override { return supported; }
    bool share(const ShareContent& content) override {
        if (!supported) return false;
        requests.push_back(Request{"", content});
        return true;
    }
    bool compose(const std::string& service, const ShareContent& content) override {
        if (!supported) return false;
        requests.push_back(Request{service, content});
        return true;
    }
    bool supported = true;
    std::vector<Request> requests;
};

}  // namespace talvane
