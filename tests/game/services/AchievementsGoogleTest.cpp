#include "game/services/AchievementsGoogle.h"
#include "engine/content/ContentLoader.h"
#include "game/core/StoredKeys.h"
#include "game/services/GPGSIds.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/support/LevelBuilding.h"
#include "tests/support/ScratchDir.h"

#include <fstream>

namespace servicestest {
namespace {

using game::AchievementsGoogle;
namespace keys = game::keys;

// The reporter on its node, as the boot scene makes it, signed in by the frame after.
struct AchievementsGoogleTest : ServicesFixture {
    AchievementsGoogle* reporter = nullptr;

    void SetUp() override {
        reporter = &scene().createNode("Achievements").addComponent<AchievementsGoogle>();
        EXPECT_FALSE(reporter->isConnectedToGooglePlayServices) << "the answer comes later";
        step();
        ASSERT_TRUE(reporter->isConnectedToGooglePlayServices);
    }
    // What the local platform's record holds for one of the game's achievements.
    int steps(int number) const { return platform.steps(id(number)); }
    bool unlocked(int number) const { return platform.isUnlocked(id(number)); }
    std::string id(int number) const {
        return platform.achievementId(game::GPGSIds::of(number).configKey);
    }
    // An operation as content calls it, answered in the next frame.
    void callAndAnswer(const std::string& operation) {
        ASSERT_TRUE(reporter->call(operation)) << operation;
        EXPECT_EQ(platform.pendingAnswers(), 1u) << operation;
        step();
    }
};

TEST_F(AchievementsGoogleTest, TheIdentifiersAreThoseOfThePlatformConfiguration) {
    for (const game::GPGSId& row : game::GPGSIds::all()) {
        EXPECT_EQ(platform.achievementId(row.configKey), row.name) << row.configKey;
    }
}

// A one-shot achievement is stored only once the platform grants it, and "Granted" is logged
// only then; a refused report leaves the key and says so.
TEST_F(AchievementsGoogleTest, UnlocksAreStoredAndGrantedOnlyOnSuccess) {
    struct Case {
        const char* operation;
        int number;
        std::string_view key;
        bool fail;
    };
    const Case cases[] = {
        {"UnlockAchievement01", 1, keys::kAchievement01, false},
        {"UnlockAchievement07", 7, keys::kAchievement07, false},
        {"UnlockAchievement01", 1, keys::kAchievement01, true},
        {"UnlockAchievement07", 7, keys::kAchievement07, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + (c.fail ? " refused" : ""));
        const std::string number = c.number == 1 ? "01" : "07";
        const int granted = timesLogged("Achievement " + number + " Granted");
        const int refused = timesLogged("Achievement " + number + " is not granted");
        settings().setInt(c.key, 0);
        platform.setFailReports(c.fail);
        callAndAnswer(c.operation);
        EXPECT_EQ(settings().getInt(c.key), c.fail ? 0 : 1);
        if (!c.fail) {
            EXPECT_TRUE(unlocked(c.number));
        }
        EXPECT_EQ(timesLogged("Achievement " + number + " Granted") - granted, c.fail ? 0 : 1);
        EXPECT_EQ(timesLogged("Achievement " + number + " is not granted") - refused,
                  c.fail ? 1 : 0);
    }
}

// A step is counted in the store once the platform confirms it, and the count is logged
// whether or not it was.
TEST_F(AchievementsGoogleTest, StepsCountWhatThePlatformConfirms) {
    struct Case {
        const char* operation;
        int number;
        std::string_view key;
        const char* target;
    };
    const Case cases[] = {
        {"IncrementAchievement02", 2, keys::kAchievement02, "50"},
        {"IncrementAchievement03", 3, keys::kAchievement03, "100"},
        {"IncrementAchievement04", 4, keys::kAchievement04, "250"},
        {"IncrementAchievement05", 5, keys::kAchievement05, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        const std::string line = "The number of Achievement 0" + std::to_string(c.number) + " is ";
        callAndAnswer(c.operation);
        callAndAnswer(c.operation);
        EXPECT_EQ(settings().getInt(c.key), 2);
        EXPECT_EQ(steps(c.number), 2);
        EXPECT_TRUE(logged(line + "2 out of " + c.target));
        platform.setFailReports(true);
        callAndAnswer(c.operation);
        EXPECT_EQ(settings().getInt(c.key), 2);
        EXPECT_EQ(timesLogged(line + "2 out of " + c.target), 2);
        platform.setFailReports(false);
    }
}

// The collection reaches the platform only with all fifteen counted; a refusal takes back the
// last member's step and flag, so that member counts again next time.
TEST_F(AchievementsGoogleTest, TheCollectionReportsAtFifteenAndRollsBackARefusal) {
    settings().setInt(keys::kAchievement06, 14);
    ASSERT_TRUE(reporter->call("IncrementAchievement06_08"));
    EXPECT_EQ(platform.pendingAnswers(), 0u) << "the fourteenth reports nothing";
    struct Case {
        const char* operation;
        std::string flag;
    };
    const Case members[] = {
        {"IncrementAchievement06_01", keys::collectionFlag(keys::sword(2))},
        {"IncrementAchievement06_07", keys::collectionFlag(keys::sword(8))},
        {"IncrementAchievement06_08", keys::collectionFlag(keys::shield(1))},
        {"IncrementAchievement06_14", keys::collectionFlag(keys::shield(7))},
        {"IncrementAchievement06_15", keys::collectionFlag(keys::sword(9))},
    };
    platform.setFailReports(true);
    for (const Case& c : members) {
        SCOPED_TRACE(c.operation);
        settings().setInt(keys::kAchievement06, 15);
        settings().setInt(c.flag, 1);
        callAndAnswer(c.operation);
        EXPECT_EQ(settings().getInt(keys::kAchievement06), 14);
        EXPECT_EQ(settings().getInt(c.flag), 0);
    }
    EXPECT_EQ(timesLogged("Achievement 06 is not granted, resetting recent progress..."), 5);
    EXPECT_FALSE(unlocked(6));

    platform.setFailReports(false);
    settings().setInt(keys::kAchievement06, 15);
    callAndAnswer("IncrementAchievement06_15");
    EXPECT_TRUE(unlocked(6));
    EXPECT_EQ(settings().getInt(keys::kAchievement06), 15);
}

TEST_F(AchievementsGoogleTest, TheLevelEndsReportAtNineAndRollBackTheirChaptersFlag) {
    for (const int achievement : {8, 9, 10}) {
        const std::string family =
            "UnlockAchievement" + std::to_string(100 + achievement).substr(1);
        const std::string_view counter = achievement == 8   ? keys::kAchievement08
                                         : achievement == 9 ? keys::kAchievement09
                                                            : keys::kAchievement10;
        SCOPED_TRACE(family);
        settings().setInt(counter, 8);
        ASSERT_TRUE(reporter->call(family + "_09"));
        EXPECT_EQ(platform.pendingAnswers(), 0u);

        platform.setFailReports(true);
        settings().setInt(counter, 9);
        settings().setInt(keys::levelEndFlag(achievement, 3), 1);
        callAndAnswer(family + "_03");
        EXPECT_EQ(settings().getInt(counter), 8);
        EXPECT_EQ(settings().getInt(keys::levelEndFlag(achievement, 3)), 0);
        EXPECT_TRUE(logged("Achievement " + family.substr(17) +
                           " is not granted, resetting recent progress..."));

        platform.setFailReports(false);
        settings().setInt(counter, 9);
        callAndAnswer(family + "_09");
        EXPECT_TRUE(unlocked(achievement));
    }
}

// The answer may come after the reporter's scene has gone: it still reaches the store.
TEST_F(AchievementsGoogleTest, AnAnswerAfterTheReporterIsGoneStillCounts) {
    reporter->IncrementAchievement04();
    reporter->node().destroy();
    step();
    EXPECT_EQ(settings().getInt(keys::kAchievement04), 1);
    EXPECT_EQ(steps(4), 1);
}

// A player who declines is not signed in, and is not asked again until a connect button; the
// achievements screen opens for a signed-in player.
TEST_F(AchievementsGoogleTest, SignInDeclinedAndTheConnectButton) {
    platform.signOut();
    reporter->isConnectedToGooglePlayServices = false;
    platform.setRefuseSignIn(true);
    ASSERT_TRUE(reporter->call("ConnectButtonScript"));
    step();
    EXPECT_FALSE(reporter->isConnectedToGooglePlayServices);

    platform.setRefuseSignIn(false);
    reporter->SignIntoGPGS(SignInPrompt::Once, {});
    step();
    EXPECT_FALSE(reporter->isConnectedToGooglePlayServices) << "declined before: not asked";
    ASSERT_TRUE(reporter->call("ConnectButtonScript"));
    step();
    EXPECT_TRUE(reporter->isConnectedToGooglePlayServices);
    ASSERT_TRUE(reporter->call("AchievementsButton"));
    EXPECT_TRUE(platform.achievementsUIShown());
}

// A scene that holds a reporter of its own, reached from one that kept one, keeps the first.
TEST_F(AchievementsGoogleTest, ASecondReporterGivesWay) {
    scene().createNode("Achievements").addComponent<AchievementsGoogle>();
    step();
    ASSERT_EQ(scene().findComponents<AchievementsGoogle>(true).size(), 1u);
    EXPECT_EQ(scene().find("Achievements"), &reporter->node());
    EXPECT_EQ(platform.pendingAnswers(), 0u) << "it never signed in";
}

// Only in the demo menu does signing in swap the settings screen's connect button for its
// achievements button.
TEST_F(AchievementsGoogleTest, InTheDemoMenuSigningInSwapsTheSettingsButtons) {
    testsupport::ScratchDir dir;
    const auto file = dir.path() / "menu.json";
    std::ofstream(file) << R"({"nodes": [{"name": "_UICanvasGame", "children": [
        {"name": "Settings", "components": [{"type": "SettingsMenu",
            "GoogleConnectButton": "_UICanvasGame/Settings/Connect",
            "AchievementsButton": "_UICanvasGame/Settings/Achievements"}],
         "children": [{"name": "Connect"}, {"name": "Achievements", "active": false}]}]}]})";
    reporter->isConnectedToGooglePlayServices = false;
    const SceneLoadResult loaded = ContentLoader(*engine).loadScene(file);
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
    step(); // the screen sets up signed out, and leaves its buttons as they are
    Node& connect = gametest::must(scene().find("_UICanvasGame/Settings/Connect"));
    Node& achievements = gametest::must(scene().find("_UICanvasGame/Settings/Achievements"));
    for (const std::string name : {"Main Menu", "Menu Demo 2"}) {
        SCOPED_TRACE(name);
        scene().setIdentity(name, 1);
        ASSERT_TRUE(reporter->call("ConnectButtonScript"));
        step();
        const bool demo = name == "Menu Demo 2";
        EXPECT_EQ(connect.activeSelf(), !demo);
        EXPECT_EQ(achievements.activeSelf(), demo);
    }
}

} // namespace
} // namespace servicestest
