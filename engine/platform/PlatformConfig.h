#pragma once

#include "engine/content/ContentError.h"
#include "engine/platform/NetworkReachability.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One achievement as the game names it ("Achievement01") and as the game-services platform
// knows it (the identifier the platform issued). An incremental achievement is unlocked by the
// platform once `steps` steps have been reported; 0 for one that is only ever unlocked.
struct AchievementInfo {
    std::string name;
    std::string id;
    int steps = 0;
    bool incremental() const { return steps > 0; }
};

// The platform's configuration, content/config/platform.json: the store page, the opener of
// addresses, the achievement identifiers, the languages and how the local stand-ins for the
// online services behave.
struct PlatformConfig {
    static constexpr int kAchievementCount = 10;

    // The game's page in the application store (rating, the armoury's rate button).
    std::string storeUrl;
    // The online services' pages the game may open ("serviceUrls", optional). With the store
    // page, the only addresses the game opens: each, and what lies below it.
    std::vector<std::string> serviceUrls;
    // The program that opens an address; found on PATH unless it is a path.
    std::string opener = "xdg-open";
    NetworkReachability internetReachability = NetworkReachability::ViaLocalArea;
    // Behind the main menu's language button, in the order it cycles; the first is the start.
    std::vector<std::string> languages{"en"};
    // "Achievement01" .. "Achievement10", in that order.
    std::vector<AchievementInfo> achievements;
    // The local game services: a player who plays offline refuses sign-in; failing reports
    // shows the game's roll-back of unconfirmed steps.
    bool refuseSignIn = false;
    bool failReports = false;
    // The local adverts: a countdown in place of the video, or a failure to load.
    bool failAdverts = false;
    float interstitialSeconds = 5;
    float rewardedSeconds = 15;

    // The store page and the services' pages.
    std::vector<std::string> openableAddresses() const;

    // By the game's name ("Achievement04"), or nullptr.
    const AchievementInfo* achievement(std::string_view name) const;
    // By the platform's identifier, or nullptr.
    const AchievementInfo* achievementWithId(std::string_view id) const;
    // The identifier of a named achievement; empty for an unknown name.
    std::string achievementId(std::string_view name) const;
};

// The name of the nth achievement, 1-based: "Achievement01".
std::string achievementName(int number);

// Reads the configuration; a file that is not exactly what the game expects (a key it does not
// know, a missing achievement, an address that is not https) is refused with every fault
// placed by the file and JSON pointer.
std::optional<PlatformConfig> loadPlatformConfig(const std::filesystem::path& file,
                                                 std::vector<ContentError>& errors);
std::optional<PlatformConfig> parsePlatformConfig(const nlohmann::json& json,
                                                  const std::string& file,
                                                  std::vector<ContentError>& errors);

} // namespace engine
