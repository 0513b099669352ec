#pragma once

#include "engine/core/EngineService.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Whether signing in may show the platform's prompt: once (a player who declined before is not
// asked again) or every time (a connect button the player pressed).
enum class SignInPrompt { Once, Always };

enum class SignInStatus { Success, Canceled, Failed };

// The game-services platform that achievements are reported to. Every answer arrives later, on
// the main loop, at the start of a later frame, never inside the call that asked: a callback may
// so run after the scene that asked has gone, and should hold Refs, not raw pointers, to
// anything of the scene.
class GameServices : public EngineService {
public:
    // The local and the online backends are both found as this interface.
    using ServiceKey = GameServices;
    static constexpr const char* kServiceName = "game services";

    using SignInCallback = std::function<void(SignInStatus)>;
    using ReportCallback = std::function<void(bool success)>;

    virtual void authenticate(SignInPrompt prompt, SignInCallback done) = 0;
    virtual bool isAuthenticated() const = 0;
    // Reports progress in percent; 100 unlocks the achievement.
    virtual void reportProgress(std::string_view id, double percent, ReportCallback done) = 0;
    // Adds steps to an incremental achievement, which unlocks once all its steps are in.
    virtual void incrementAchievement(std::string_view id, int steps, ReportCallback done) = 0;
    // Opens the platform's own screen listing the achievements.
    virtual void showAchievementsUI() = 0;
    // The identifier the platform issued for one of the game's achievements, by the game's
    // name for it ("Achievement04", a key of the platform configuration); empty for a name the
    // configuration does not know.
    virtual std::string achievementId(std::string_view name) const = 0;
};

} // namespace engine
