// The game center of the desktop: there is none; nothing is ever authenticated or reported.
#pragma once

#include <string>

#include "platform/services/GameCenter.hpp"

namespace talvane {

class UnsupportedGameCenter : public GameCenter {
  public:
    bool isSupported() const override { return false; }
    void authenticateLocalPlayer() override {}
    bool isAuthenticated() const override { return false; }
    bool reportScore(const std::string&, std::int64_t) override { return false; }
    bool showLeaderboard(const std::string&) override { return false; }
};

}  // namespace talvane
