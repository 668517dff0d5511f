// The platform's share sheet and its compose sheets for a named social service ("twitter", "facebook").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvane {

struct ShareContent {
    std::string text;
    std::string link;                 // empty: none
    std::vector<std::uint8_t> image;  // a PNG picture; empty: none
};

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual bool isSupported() const = 0;
    // Shows the share sheet. False when there is none.
    virtual bool share(const ShareContent& content) = 0;
    // Shows the compose sheet of the service. False when there is none.
    virtual bool compose(const std::string& service, const ShareContent& content) = 0;
};
}  // namespace talvane
