#include "game/ui/CountdownWarning.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/game/support/LevelBuilding.h"

#include <vector>

namespace servicestest {
namespace {

using game::CountdownWarning;

// The main menu's warning window with its countdown and the countdown's display "Timer".
struct CountdownWarningTest : ServicesFixture {
    Node& menu = scene().createNode("_UICanvasGame");
    Node& window = gametest::childAt(scene(), menu, "[MainMenu]/Warning/WarningWindow");
    Node& timer = gametest::childAt(scene(), window, "Timer");
    Text& display = timer.addComponent<Text>();
    CountdownWarning& countdown = window.addComponent<CountdownWarning>();

    CountdownWarningTest() { countdown.countdownDisplay = &display; }

    // What the display shows at each whole second, up to the frame "Timer" is hidden.
    std::vector<std::string> shownUntilHidden(float limit = 10) {
        std::vector<std::string> shown;
        for (float t = 0; t < limit && timer.activeSelf(); t += kFrame) {
            if (shown.empty() || shown.back() != display.text) {
                shown.push_back(display.text);
            }
            step();
        }
        return shown;
    }
};

TEST_F(CountdownWarningTest, FromFiveEachSecondThenTheTimerHides) {
    countdown.TimerStart();
    const float started = engine->time().time();
    EXPECT_EQ(shownUntilHidden(), (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    // Each second ends on the first frame past it.
    EXPECT_NEAR(engine->time().time() - started, 5.0f, 6 * kFrame);
    EXPECT_EQ(countdown.countdownTime, CountdownWarning::kStart);
}

TEST_F(CountdownWarningTest, FromZeroTheTimerHidesAtOnce) {
    countdown.countdownTime = 0;
    countdown.TimerStart();
    EXPECT_FALSE(timer.activeSelf());
    EXPECT_EQ(countdown.countdownTime, CountdownWarning::kStart);
}

// Two countdowns lower the one counter: it reaches 0 after three seconds, not five.
TEST_F(CountdownWarningTest, StartedTwiceItRunsDownTwiceAsFast) {
    countdown.TimerStart();
    countdown.TimerStart();
    run(2.9f);
    EXPECT_TRUE(timer.activeSelf());
    run(0.2f);
    EXPECT_FALSE(timer.activeSelf());
}

} // namespace
} // namespace servicestest
