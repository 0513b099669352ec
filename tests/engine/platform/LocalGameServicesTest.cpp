/*
 * Exercises local sign-in and achievements, checking when answers arrive and what outlives a
 * restart. Requests queue their callbacks, and stepping a frame delivers them in the order asked.
 * Reports succeed only for a signed-in player, so most tests sign in first. Accepted progress goes
 * to a record file, and a relaunch installs a new service, so what that one knows must come from
 * storage. Switches on the service make sign-ins or reports fail on demand.
 */
#include "engine/platform/LocalGameServices.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "tests/engine/platform/PlatformFixture.h"

#include <fstream>
#include <optional>

namespace {

using namespace engine;
using platformtest::testConfig;

// The engine owns the service and services_ only points to it. install() aims the pointer at the
// newest instance, so tests reach the service through services_ after a relaunch too.
class LocalGameServicesTest : public platformtest::PlatformTest {
protected:
    LocalGameServicesTest() { install(); }

    // Serves both the first start and relaunch(). The configuration stays the same, so any
    // difference after a relaunch comes from what was stored.
    void install() {
        services_ = &engine_->addService(
            Phase::Platform, std::make_unique<LocalGameServices>(*engine_, config_,
                                                                 achievementRecordFile(*engine_)));
    }
    void relaunch() {
        restart();
        install();
    }
    void signIn() {
        services_->authenticate(SignInPrompt::Once, {});
        step();
        ASSERT_TRUE(services_->isAuthenticated());
    }
    // Reports and steps the frame that delivers the answer.
    std::optional<bool> answerOf(const std::function<void(GameServices::ReportCallback)>& ask) {
        // The callback writes to this local, so the answer has to arrive within the one step
        // below. If it does not, the empty optional is returned and equals neither true nor false.
        std::optional<bool> answer;
        ask([&](bool success) { answer = success; });
        EXPECT_FALSE(answer) << "answered inside the call";
        step();
        return answer;
    }
    // Worked out from the current engine at each call, so it follows a restart.
    std::filesystem::path recordFile() const { return achievementRecordFile(*engine_); }

    // The initialisers here run before the constructor's body, so install() finds the
    // configuration ready and the pointer it sets is not overwritten.
    PlatformConfig config_ = testConfig();
    LocalGameServices* services_ = nullptr;
};

// The answer frame a request made during some frame's update is delivered in.
struct Asker : Component {
    GameServices* services = nullptr;
    std::int64_t askedIn = 0;
    std::int64_t answeredIn = 0;
    void update() override {
        // 0 stands for not asked yet, so the first update sends the request and later ones leave
        // askedIn alone.
        if (askedIn == 0) {
            askedIn = time().frameCount();
            // The callback captures this, so the component must still exist when the answer comes.
            services->authenticate(SignInPrompt::Once,
                                   [this](SignInStatus) { answeredIn = time().frameCount(); });
        }
    }
};

TEST_F(LocalGameServicesTest, SignInIsAnsweredOnALaterFrame) {
    std::optional<SignInStatus> status;
    services_->authenticate(SignInPrompt::Once, [&](SignInStatus s) { status = s; });
    // Neither the callback nor the signed-in state changes inside the call.
    EXPECT_FALSE(status);
    EXPECT_FALSE(services_->isAuthenticated());
    step();
    ASSERT_EQ(status, SignInStatus::Success);
    EXPECT_TRUE(services_->isAuthenticated());

    Asker& asker = engine_->scene().createNode("Achievements").addComponent<Asker>();
    asker.services = services_;
    // Three frames leave room to ask and be answered, and a late answer would show as a difference
    // above 1. Asking from an update must not get the answer within the same frame either.
    step(3);
    EXPECT_EQ(asker.answeredIn, asker.askedIn + 1);
}

TEST_F(LocalGameServicesTest, ReportsUnlockAndCountStepsOnceAnswered) {
    signIn();
    EXPECT_EQ(answerOf([&](auto done) { services_->reportProgress("id_1", 100.0, done); }), true);
    EXPECT_TRUE(services_->isUnlocked("id_1"));

    // An incremental achievement unlocks with its last step, and takes no more than all.
    EXPECT_EQ(answerOf([&](auto done) { services_->incrementAchievement("id_2", 2, done); }), true);
    EXPECT_EQ(services_->steps("id_2"), 2);
    EXPECT_FALSE(services_->isUnlocked("id_2"));
    // 2 steps plus 5 would be 7, but id_2 has 3 in all, so the count stops at 3 and the
    // achievement unlocks.
    EXPECT_EQ(answerOf([&](auto done) { services_->incrementAchievement("id_2", 5, done); }), true);
    EXPECT_EQ(services_->steps("id_2"), 3);
    EXPECT_TRUE(services_->isUnlocked("id_2"));

    // What the platform refuses.
    EXPECT_EQ(answerOf([&](auto done) { services_->incrementAchievement("id_6", 1, done); }),
              false);
    EXPECT_TRUE(loggedContaining("it is not an incremental achievement"));
    EXPECT_EQ(answerOf([&](auto done) { services_->reportProgress("id_99", 100, done); }), false);
    EXPECT_TRUE(loggedContaining("no achievement has that identifier"));
    // A refusal is an answer of false, delivered like any other, and leaves the achievement
    // locked.
    EXPECT_FALSE(services_->isUnlocked("id_6"));

    // Several answers of one frame arrive together, in the order asked, on the next frame.
    std::vector<std::string> order;
    services_->reportProgress("id_7", 100, [&](bool) { order.push_back("7"); });
    services_->reportProgress("id_8", 100, [&](bool) { order.push_back("8"); });
    // Both answers are still queued here; the single step below delivers the two of them.
    EXPECT_EQ(services_->pendingAnswers(), 2u);
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"7", "8"}));
}

TEST_F(LocalGameServicesTest, RefusedSignInLeavesReportsFailing) {
    services_->setRefuseSignIn(true);
    std::optional<SignInStatus> status;
    services_->authenticate(SignInPrompt::Once, [&](SignInStatus s) { status = s; });
    step();
    EXPECT_EQ(status, SignInStatus::Canceled);
    EXPECT_FALSE(services_->isAuthenticated());
    // Without a sign-in the report is still answered on the next frame, with false, and is not
    // silently dropped.
    EXPECT_EQ(answerOf([&](auto done) { services_->reportProgress("id_1", 100, done); }), false);
    EXPECT_TRUE(loggedContaining("failed: not signed in"));
    EXPECT_FALSE(services_->isUnlocked("id_1"));

    // A player who declined is not asked again at set-up, even at the next launch, but a
    // connect button asks every time.
    relaunch();
    services_->authenticate(SignInPrompt::Once, [&](SignInStatus s) { status = s; });
    step();
    EXPECT_EQ(status, SignInStatus::Canceled);
    // The refusal switch needs no reset: it was set on the service from before the relaunch, and
    // the new one accepts when it does ask.
    services_->authenticate(SignInPrompt::Always, [&](SignInStatus s) { status = s; });
    step();
    EXPECT_EQ(status, SignInStatus::Success);
    services_->signOut();
    services_->authenticate(SignInPrompt::Once, [&](SignInStatus s) { status = s; });
    step();
    EXPECT_EQ(status, SignInStatus::Success);
}

TEST_F(LocalGameServicesTest, FailedReportsChangeNothing) {
    signIn();
    // Set after signing in, so the failures below come from this switch and not from a missing
    // sign-in.
    services_->setFailReports(true);
    EXPECT_EQ(answerOf([&](auto done) { services_->reportProgress("id_1", 100, done); }), false);
    EXPECT_EQ(answerOf([&](auto done) { services_->incrementAchievement("id_2", 1, done); }),
              false);
    EXPECT_FALSE(services_->isUnlocked("id_1"));
    EXPECT_EQ(services_->steps("id_2"), 0);
    EXPECT_TRUE(loggedContaining("failed: reports are set to fail"));
    services_->setFailReports(false);
    // With the switch off the same report goes through, with no new sign-in needed.
    EXPECT_EQ(answerOf([&](auto done) { services_->reportProgress("id_1", 100, done); }), true);
}

TEST_F(LocalGameServicesTest, RecordSurvivesARestartAndIsWrittenWhole) {
    signIn();
    answerOf([&](auto done) { services_->reportProgress("id_7", 100, done); });
    answerOf([&](auto done) { services_->incrementAchievement("id_2", 1, done); });
    // Nothing is left of the writes but the record itself.
    std::vector<std::string> files;
    // Lists the record's whole folder, so a temporary file left behind by a write would show up as
    // a second name.
    for (const auto& entry : std::filesystem::directory_iterator(recordFile().parent_path())) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"achievements.json"});

    // No sign-in follows: unlocks and steps can be read from the stored record without one.
    relaunch();
    EXPECT_TRUE(services_->isUnlocked("id_7"));
    EXPECT_EQ(services_->steps("id_2"), 1);
    EXPECT_FALSE(services_->isUnlocked("id_1"));
}

TEST_F(LocalGameServicesTest, DamagedRecordIsMovedAsideAndPlayGoesOn) {
    // Three kinds of damage: JSON cut off in the middle, valid JSON that is an array and not an
    // object, and the right layout with a string as the value of unlocked.
    for (const std::string& damage :
         {std::string("{\"achievements\": {\"id_1\": "), std::string("[1, 2]"),
          std::string("{\"achievements\": {\"id_1\": {\"unlocked\": \"yes\", \"steps\": 0}}}")}) {
        SCOPED_TRACE(damage);
        // Each round starts with an empty folder, so a file moved aside in an earlier round is not
        // counted again.
        std::filesystem::remove_all(recordFile().parent_path());
        std::filesystem::create_directories(recordFile().parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the relaunch reads it.
        std::ofstream(recordFile()) << damage;
        relaunch();
        // The record is read during the relaunch itself, since no frame is stepped before this
        // check.
        EXPECT_TRUE(loggedContaining("The achievements record is damaged"));
        EXPECT_FALSE(std::filesystem::exists(recordFile()));
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(recordFile().parent_path())) {
            // rfind limited to position 0 tests for a prefix, and the comparison adds 1 or 0 to
            // the count.
            aside += entry.path().filename().string().rfind("achievements.json.corrupt-", 0) == 0;
        }
        EXPECT_EQ(aside, 1) << "the player's old file is kept";

        signIn();
        // A new record can be written in place of the damaged one, and the relaunch after it reads
        // it back.
        EXPECT_EQ(answerOf([&](auto done) { services_->reportProgress("id_1", 100, done); }), true);
        relaunch();
        EXPECT_TRUE(services_->isUnlocked("id_1"));
    }
}

TEST_F(LocalGameServicesTest, AchievementsScreenNeedsASignedInPlayer) {
    // Asked for before the sign-in, the screen does not open, and the request is not kept for
    // later.
    services_->showAchievementsUI();
    EXPECT_FALSE(services_->achievementsUIShown());
    signIn();
    services_->showAchievementsUI();
    EXPECT_TRUE(services_->achievementsUIShown());
    services_->closeAchievementsUI();
    EXPECT_FALSE(services_->achievementsUIShown());
}

// An answer's handler that throws is logged; the next answers still come.
TEST_F(LocalGameServicesTest, ThrowingHandlerIsLogged) {
    signIn();
    bool second = false;
    // Asked first, so its exception comes before the other answer, which is due on the same frame.
    services_->reportProgress("id_1", 100, [](bool) { throw std::runtime_error("boom"); });
    services_->reportProgress("id_3", 100, [&](bool) { second = true; });
    step();
    EXPECT_TRUE(second);
    EXPECT_TRUE(logged("An answer of the game services failed: boom"));
}

} // namespace
