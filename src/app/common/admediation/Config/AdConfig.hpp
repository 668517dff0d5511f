// The ad-network ids of an app: for each banner name (lower case) the id list handed to the ad extension
// when the banner is created, the banners' show timeout, and the ids the LINE ad network is started with.
// Subclasses fill them (setIds) for the platform the app runs on.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace talvane {

class AdConfig {
  public:
    // Seconds a shown banner waits for an ad before the bridge reports a timeout.
    static constexpr double TIMEOUT_SECONDS = 20.0;

    virtual ~AdConfig() = default;

    // The id list of a banner, its name matched in lower case; none for a name without ids.
    std::optional<std::vector<std::string>> getIds(const std::string& adName) const;
    double getTimeout() const { return TIMEOUT_SECONDS; }

    const std::string& lineAppId() const { return mLineAppId; }
    const std::string& lineBannerId() const { return mLineBannerId; }

  protected:
    // Stores the list under the name in lower case, replacing any earlier list.
    void putIds(const std::string& adName, std::vector<std::string> ids);
    void putLineIds(std::string appId, std::string bannerId);

  private:
    std::map<std::string, std::vector<std::string>> mIds;
    std::string mLineAppId, mLineBannerId;
};

}  // namespace talvane
