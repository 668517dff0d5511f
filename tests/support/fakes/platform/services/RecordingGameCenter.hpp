// A game center for tests: authentication succeeds when asked (unless refused), scores and views are
// recorded.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/GameCenter.hpp"

namespace talvane {

// Stands in for the platform service: scores and leaderboards are accepted only while the service
// is supported and the player is authenticated, and a refused call leaves no record.
// Authentication is granted at once inside the request, with no callback to wait for.
class RecordingGameCenter : public GameCenter {
  public:
    bool isSupported() const override { return supported; }
    void authenticateLocalPlayer() override {
        ++authenticationRequests;
        // A refused request is counted too, and it does not undo an authentication already
        // granted.
        if (supported && grantAuthentication) authenticated = true;
    }
    bool isAuthenticated() const override { return authenticated; }
    bool reportScore(const std::string& id, std::int64_t value) override {
        if (!supported || !authenticated) return false;
        scores.emplace_back(id, value);
        return true;
    }
    bool showLeaderboard(const std::string& id) override {
        if (!supported || !authenticated) return false;
        shownLeaderboards.push_back(id);
        return true;
    }
    bool supported = true;
    bool grantAuthentication = true;
    bool authenticated = false;
    int authenticationRequests = 0;
    std::vector<std::pair<std::string, std::int64_t>> scores;
    std::vector<std::string> shownLeaderboards;
};

}  // namespace talvane
