// A browser for tests: records every address it is asked to open.
#pragma once

#include <string>
#include <vector>

#include "platform/services/Browser.hpp"

namespace talvane {

class RecordingBrowser : public Browser {
  public:
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return answer;
    }
    std::vector<std::string> opened;
    bool answer = true;
};

}  // namespace talvane
