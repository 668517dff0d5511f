// Sharing from the page: the Web Share API (a phone's share sheet) where the browser has it; otherwise a
// compose sheet is the network's own share page in a new tab ("twitter", "facebook", "line"). A picture is
// offered as a PNG file where the browser can share files.
#pragma once

#include <string>

#include "platform/services/ShareSheet.hpp"

namespace talvane {

class WebShareSheet : public ShareSheet {
  public:
    bool isSupported() const override;
    // False when the browser has no share sheet.
    bool share(const ShareContent& content) override;
    // The share sheet where there is one, else the network's page; false for an unknown network without one.
    bool compose(const std::string& service, const ShareContent& content) override;

    // The network's share page for the content ("" for a network it does not know).
    static std::string networkPageUrl(const std::string& service, const ShareContent& content);
};

}  // namespace talvane
