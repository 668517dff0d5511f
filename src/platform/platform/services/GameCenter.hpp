// The platform's game-center service: authenticate the local player, report a score, show a leaderboard.
#pragma once

#include <cstdint>
#include <string>

namespace talvane {

class GameCenter {
  public:
    virtual ~GameCenter() = default;
    virtual bool isSupported() const = 0;
    virtual void authenticateLocalPlayer() = 0;
    virtual bool isAuthenticated() const = 0;
    virtual bool reportScore(const std::string& leaderboardId, std::int64_t value) = 0;
    virtual bool showLeaderboard(const std::string& leaderboardId) = 0;
};
}  // namespace talvane
