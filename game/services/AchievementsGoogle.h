#pragma once

#include "engine/core/Component.h"
#include "engine/platform/GameServices.h"
#include "engine/reflect/Schema.h"
#include "game/services/GPGSIds.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Engine;
}

namespace game {

// What the reporter's client of the game-services platform is set up with: the platform's
// identifier of each achievement, as the platform configuration gives it.
struct GameServicesClientConfiguration {
    std::array<std::string, GPGSIds::kCount> ids;

    // Achievement `number` (1 to 10); empty when the configuration has no identifier for it.
    const std::string& id(int number) const;
};

// The achievements reporter on the node "Achievements", which outlives scene loads. Callers
// test a stored counter and the signed-in flag before they call one of its operations; the
// platform's answer, which comes in a later frame, is what moves the stored counters. An answer
// may come after the scene that asked has gone, so the answers touch only the stored settings.
class AchievementsGoogle final : public engine::Component {
public:
    // Signed in to the game-services platform.
    bool isConnectedToGooglePlayServices = false;

    // Sign-in and the platform's screen.
    void ConfigureGPGS();
    void SignIntoGPGS(engine::SignInPrompt interactivity,
                      const GameServicesClientConfiguration& configuration);
    // A connect button: signing in may ask the player, even one who declined before.
    void ConnectButtonScript();
    void AchievementsButton();
    // In the demo menu, the settings screen swaps its connect button for the achievements one.
    void TestButtonsSwitch();

    // "Don't give up": the player died for good. "Mission accomplished": the last menu.
    void UnlockAchievement01();
    void UnlockAchievement07();
    // One step each: a backstab, a parry, a block, an NPC's death.
    void IncrementAchievement02();
    void IncrementAchievement03();
    void IncrementAchievement04();
    void IncrementAchievement05();
    // One member of a counted family, by number: the collection (06, members 1 to 15, as
    // `IncrementAchievement06_01` ... `_15`) and the level ends (08, 09 and 10, members 1 to 9,
    // as `UnlockAchievement08_01` ... `_09`). The caller has counted the step already; the
    // platform hears of the family only once its count is complete, and a report it refuses
    // takes the member's step back so that it is counted again next time.
    void incrementCollection(int member);
    void unlockLevelEnd(int achievement, int member);

    void awake() override;

    static void describe(engine::Schema<AchievementsGoogle>& s);

private:
    template <int Member> void collectionMember() { incrementCollection(Member); }
    template <int Achievement, int Member> void levelEndMember() {
        unlockLevelEnd(Achievement, Member);
    }
    template <int Achievement, int... Members>
    static void bindLevelEnd(engine::Schema<AchievementsGoogle>& s,
                             std::integer_sequence<int, Members...>);
    template <int... Members>
    static void bindCollection(engine::Schema<AchievementsGoogle>& s,
                               std::integer_sequence<int, Members...>);

    engine::GameServices* services() const;
    void unlock(int number, std::string_view key);
    // One step of achievement `number` (02 to 05).
    void increment(int number);
    // Reports a counted family complete once its counter reads `complete`; a refusal lowers the
    // counter and clears `flag`.
    void reportFamily(int number, std::string_view counter, int complete, std::string flag);

    GameServicesClientConfiguration clientConfiguration;
    // The configuration signed in with.
    GameServicesClientConfiguration active_;
    // This reporter is the one kept across loads (a second copy, from a scene that holds one
    // too, removes itself).
    bool kept_ = false;
};

} // namespace game
