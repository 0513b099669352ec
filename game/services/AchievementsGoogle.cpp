/*
 * Reports achievements to the engine's game services and mirrors the outcome in the settings. One
 * reporter survives scene loads: on waking it collects the platform ids, signs in and makes those
 * ids the active ones that later reports use. Reports come in three shapes: a plain unlock, a
 * single step, and a family that is reported once its stored counter is complete. Results arrive
 * in callbacks, so the settings change when the platform answers, not when the report is sent.
 * Without game services nothing is reported.
 */
#include "game/services/AchievementsGoogle.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/settings/Settings.h"
#include "game/core/GamePaths.h"
#include "game/core/StoredKeys.h"
#include "game/ui/SettingsMenu.h"

#include <cstdio>
#include <utility>

namespace game {

namespace {

// The achievements that take one step per event, with the count that completes each.
struct StepAchievement {
    int number;
    std::string_view counter;
    // Used for the log line alone; nothing here compares the count with it.
    int target;
};

constexpr StepAchievement kSteps[] = {
    {2, keys::kAchievement02, 50},
    {3, keys::kAchievement03, 100},
    {4, keys::kAchievement04, 250},
    {5, keys::kAchievement05, 1000},
};

// The collection: which weapon or shield each member stands for, in member order, and so
// which flag a refused report takes back.
struct CollectionMember {
    bool shield;
    int number; // of its gear key
};

// The member number is the position in this table plus one: member 1 is sword 2, member 8 is
// shield 1 and member 15 is sword 9. Reordering the rows would change which flag a refusal clears.
constexpr int kCollection = 6;
constexpr CollectionMember kCollectionMembers[] =
    {
        {false, 2}, {false, 3}, {false, 4}, {false, 5}, {false, 6},
        {false, 7}, {false, 8}, {true, 1},  {true, 2},  {true, 3},
        {true, 4},  {true, 5},  {true, 6},  {true, 7},  {false, 9}, // the Arden axe
};
// Serves both as the counter value that triggers the report and as the number of operations bound
// in describe, so it has to equal the length of the table above.
constexpr int kCollectionComplete = 15;

// The level ends: every chapter's flag, in chapter order.
struct LevelEndFamily {
    int number;
    std::string_view counter;
};

constexpr LevelEndFamily kLevelEnds[] = {
    {8, keys::kAchievement08},
    {9, keys::kAchievement09},
    {10, keys::kAchievement10},
};
// Both the highest member number accepted and the counter value at which a level end family is
// complete.
constexpr int kLevelEndMembers = 9;

// The scene whose settings screen the sign-in changes.
constexpr std::string_view kDemoMenu = "Menu Demo 2";

// Pads to two digits, so 7 gives "07" and 10 stays "10". Operation names and log lines depend on
// this form.
std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string memberName(std::string_view family, int member) {
    return std::string(family) + "_" + twoDigits(member);
}

} // namespace

// Numbers count from 1, so number 1 reads ids[0]. Anything outside 1 to kCount gives an empty
// string, which is static because the function returns a reference.
const std::string& GameServicesClientConfiguration::id(int number) const {
    static const std::string none;
    return number >= 1 && number <= GPGSIds::kCount ? ids[static_cast<std::size_t>(number - 1)]
                                                    : none;
}

engine::GameServices* AchievementsGoogle::services() const {
    return engine().service<engine::GameServices>();
}

void AchievementsGoogle::awake() {
    // Only a reporter already marked as kept makes this one give way. Of two new ones in the same
    // scene, the first to wake stays and the second removes its node.
    for (AchievementsGoogle* other : scene().findComponents<AchievementsGoogle>(true)) {
        if (other != this && other->kept_ && !other->destroyPending()) {
            // A scene that holds its own reporter, reached from one that kept one already.
            node().destroy();
            return;
        }
    }
    kept_ = true;
    node().keepAcrossLoads();
    // The ids have to be collected before signing in, because SignIntoGPGS copies them into the
    // active configuration.
    ConfigureGPGS();
    SignIntoGPGS(engine::SignInPrompt::Once, clientConfiguration);
}

void AchievementsGoogle::ConfigureGPGS() {
    // Cleared first, so that no ids of an earlier call remain when the services are absent.
    clientConfiguration = {};
    const engine::GameServices* platform = services();
    if (!platform) {
        return;
    }
    for (const GPGSId& row : GPGSIds::all()) {
        // The row's distance from the start of the table is its index, so the table's order
        // defines the achievement numbers: the first row belongs to number 1.
        const auto at = static_cast<std::size_t>(&row - GPGSIds::all().data());
        clientConfiguration.ids[at] = platform->achievementId(row.configKey);
    }
}

void AchievementsGoogle::SignIntoGPGS(engine::SignInPrompt interactivity,
                                      const GameServicesClientConfiguration& configuration) {
    engine::GameServices* platform = services();
    if (!platform) {
        log().warning("AchievementsGoogle on " + node().path() +
                      " cannot sign in: the engine has no game services");
        return;
    }
    // Set before the answer is known, so reports have their ids even if the sign-in is refused.
    active_ = configuration;
    platform->authenticate(
        interactivity, [self = engine::Ref<AchievementsGoogle>(this)](engine::SignInStatus status) {
            // The answer may come after the component is gone; the Ref then yields null and the
            // answer is dropped.
            AchievementsGoogle* reporter = self.get();
            if (!reporter) {
                return;
            }
            reporter->isConnectedToGooglePlayServices = status == engine::SignInStatus::Success;
            if (reporter->isConnectedToGooglePlayServices) {
                reporter->TestButtonsSwitch();
            }
        });
}

// Differs from the sign-in on waking in the prompt mode: Always here, Once there.
void AchievementsGoogle::ConnectButtonScript() {
    SignIntoGPGS(engine::SignInPrompt::Always, clientConfiguration);
}

void AchievementsGoogle::AchievementsButton() {
    if (engine::GameServices* platform = services()) {
        platform->showAchievementsUI();
    }
}

// Acts only in the demo menu scene. It takes the first SettingsMenu found below the canvas's
// children, then hides the connect button and shows the achievements button; a button that is not
// set is passed over.
void AchievementsGoogle::TestButtonsSwitch() {
    if (engine().scenes().activeSceneName() != kDemoMenu) {
        return;
    }
    const engine::Node* canvas = scene().find(paths::kCanvas);
    SettingsMenu* settingsMenu = nullptr;
    for (std::size_t i = 0; canvas && !settingsMenu && i < canvas->children().size(); ++i) {
        settingsMenu = canvas->children()[i]->getComponentInChildren<SettingsMenu>(true);
    }
    if (!settingsMenu) {
        return;
    }
    if (engine::Node* connect = settingsMenu->GoogleConnectButton.get()) {
        connect->setActive(false);
    }
    if (engine::Node* achievements = settingsMenu->AchievementsButton.get()) {
        achievements->setActive(true);
    }
}

// The stored flag becomes 1 only after the platform accepts, so a refused unlock leaves the
// settings as they were. The callback captures the settings and the log instead of the component,
// and keeps the key as a view, so the key's text must outlive the answer.
void AchievementsGoogle::unlock(int number, std::string_view key) {
    engine::GameServices* platform = services();
    if (!platform) {
        return;
    }
    engine::Settings& stored = settings();
    engine::Log& lines = log();
    platform->reportProgress(active_.id(number), 100, [&stored, &lines, number, key](bool success) {
        if (success) {
            stored.setInt(key, 1);
            lines.info("Achievement " + twoDigits(number) + " Granted");
        } else {
            lines.info("Achievement " + twoDigits(number) + " is not granted");
        }
    });
}

// Sends one step and raises the stored count by one only on success. For number 2 with 49 stored,
// an accepted step stores 50 and logs "50 out of 50"; a refused one logs 49. A number without a
// row in kSteps does nothing.
void AchievementsGoogle::increment(int number) {
    engine::GameServices* platform = services();
    const StepAchievement* row = nullptr;
    for (const StepAchievement& step : kSteps) {
        row = step.number == number ? &step : row;
    }
    if (!platform || !row) {
        return;
    }
    const std::string_view key = row->counter;
    const int target = row->target;
    engine::Settings& stored = settings();
    engine::Log& lines = log();
    platform->incrementAchievement(
        active_.id(number), 1, [&stored, &lines, number, key, target](bool success) {
            if (success) {
                stored.setInt(key, stored.getInt(key) + 1);
            }
            lines.info("The number of Achievement " + twoDigits(number) + " is " +
                       std::to_string(stored.getInt(key)) + " out of " + std::to_string(target));
        });
}

// Reads the counter but does not raise it, so the caller's event must have been counted
// beforehand. The report goes out only when the count equals the complete value exactly.
void AchievementsGoogle::reportFamily(int number, std::string_view counter, int complete,
                                      std::string flag) {
    engine::GameServices* platform = services();
    if (!platform || settings().getInt(counter) != complete) {
        return;
    }
    engine::Settings& stored = settings();
    engine::Log& lines = log();
    platform->reportProgress(
        active_.id(number), 100,
        [&stored, &lines, number, counter, flag = std::move(flag)](bool success) {
            if (success) {
                return;
            }
            lines.info("Achievement " + twoDigits(number) +
                       " is not granted, resetting recent progress...");
            // A refusal undoes the latest member: the collection's counter goes from 15 back to 14
            // and that member's flag is cleared. The check above then fails until the counter is
            // raised again.
            stored.setInt(counter, stored.getInt(counter) - 1);
            stored.setInt(flag, 0);
        });
}

void AchievementsGoogle::UnlockAchievement01() {
    unlock(1, keys::kAchievement01);
}

void AchievementsGoogle::UnlockAchievement07() {
    unlock(7, keys::kAchievement07);
}

void AchievementsGoogle::IncrementAchievement02() {
    increment(2);
}

void AchievementsGoogle::IncrementAchievement03() {
    increment(3);
}

void AchievementsGoogle::IncrementAchievement04() {
    increment(4);
}

void AchievementsGoogle::IncrementAchievement05() {
    increment(5);
}

// Member numbers start at 1 and anything outside the table is ignored. The member only decides
// which flag is handed on; the counter is shared by the whole collection.
void AchievementsGoogle::incrementCollection(int member) {
    if (member < 1 || member > static_cast<int>(std::size(kCollectionMembers))) {
        return;
    }
    const CollectionMember& m = kCollectionMembers[member - 1];
    reportFamily(kCollection, keys::kAchievement06, kCollectionComplete,
                 keys::collectionFlag(m.shield ? keys::shield(m.number) : keys::sword(m.number)));
}

// Achievement 9 with member 4 checks the counter of family 9 against 9 and passes on the flag for
// chapter 4. An achievement number that is not in kLevelEnds does nothing.
void AchievementsGoogle::unlockLevelEnd(int achievement, int member) {
    if (member < 1 || member > kLevelEndMembers) {
        return;
    }
    for (const LevelEndFamily& family : kLevelEnds) {
        if (family.number == achievement) {
            reportFamily(family.number, family.counter, kLevelEndMembers,
                         keys::levelEndFlag(achievement, member));
        }
    }
}

// The fold expands to one op call per member. The sequence starts at 0, hence the + 1: the names
// run from "IncrementAchievement06_01" to "IncrementAchievement06_15", each bound to its own
// instantiation.
template <int... Members>
void AchievementsGoogle::bindCollection(engine::Schema<AchievementsGoogle>& s,
                                        std::integer_sequence<int, Members...>) {
    (s.op(memberName("IncrementAchievement06", Members + 1),
          &AchievementsGoogle::collectionMember<Members + 1>),
     ...);
}

// Same expansion with the achievement number as a second template argument, giving names such as
// "UnlockAchievement08_01" and "UnlockAchievement10_09".
template <int Achievement, int... Members>
void AchievementsGoogle::bindLevelEnd(engine::Schema<AchievementsGoogle>& s,
                                      std::integer_sequence<int, Members...>) {
    (s.op(memberName("UnlockAchievement" + twoDigits(Achievement), Members + 1),
          &AchievementsGoogle::levelEndMember<Achievement, Members + 1>),
     ...);
}

void AchievementsGoogle::describe(engine::Schema<AchievementsGoogle>& s) {
    s.field("isConnectedToGooglePlayServices", &AchievementsGoogle::isConnectedToGooglePlayServices)
        .runtime()
        .op("ConfigureGPGS", &AchievementsGoogle::ConfigureGPGS)
        .op("ConnectButtonScript", &AchievementsGoogle::ConnectButtonScript)
        .op("AchievementsButton", &AchievementsGoogle::AchievementsButton)
        .op("TestButtonsSwitch", &AchievementsGoogle::TestButtonsSwitch)
        .op("UnlockAchievement01", &AchievementsGoogle::UnlockAchievement01)
        .op("UnlockAchievement07", &AchievementsGoogle::UnlockAchievement07)
        .op("IncrementAchievement02", &AchievementsGoogle::IncrementAchievement02)
        .op("IncrementAchievement03", &AchievementsGoogle::IncrementAchievement03)
        .op("IncrementAchievement04", &AchievementsGoogle::IncrementAchievement04)
        .op("IncrementAchievement05", &AchievementsGoogle::IncrementAchievement05);
    // The sequence lengths come from the same constants that the reports compare with, so the
    // bound members and the complete counts stay in step.
    bindCollection(s, std::make_integer_sequence<int, kCollectionComplete>{});
    bindLevelEnd<8>(s, std::make_integer_sequence<int, kLevelEndMembers>{});
    bindLevelEnd<9>(s, std::make_integer_sequence<int, kLevelEndMembers>{});
    bindLevelEnd<10>(s, std::make_integer_sequence<int, kLevelEndMembers>{});
}

} // namespace game
