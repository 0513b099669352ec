#include "tests/game/support/ContentCheckLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gametest::expectReported;

std::vector<std::string> checked(const char* scene) {
    return gametest::fixtureCheckLines(scene);
}

// A level with an exit holds the overlay it fades with, whose animator takes the three fades,
// and the loading screen's gates.
TEST(ExitContract, TheFadeAndTheLoadingScreenAreNeeded) {
    expectReported(
        checked("exit-without-fade.json"),
        {R"(_UICanvasGame (FadeOutOnStart): no child "fade", the fade overlay)",
         R"(Staircase_Portal/Floor_Teleport (QuestAreaTrigger): no node "_UICanvasGame/fade", the fade overlay)",
         R"(Staircase_Portal/Floor_Teleport (QuestAreaTrigger): no node "_UICanvasGame/loading/Gates_alpha", the loading screen's gates)"});
    expectReported(
        checked("exit-with-another-fade.json"),
        {R"(_UICanvasGame (FadeOutOnStart): the Animator on "fade" (animations/hit_splash.json) has no bool parameter "fadeOut")",
         R"((QuestAreaTrigger): the Animator on "_UICanvasGame/fade" (animations/hit_splash.json) has no bool parameter "fadeIn")",
         R"((QuestAreaTrigger): the Animator on "_UICanvasGame/fade" (animations/hit_splash.json) has no bool parameter "fadeInOut")"});
}

// An exit opens a chapter: another stored key would be overwritten with a 1.
TEST(ExitContract, AnExitUnlocksAChapterOrNothing) {
    const std::vector<std::string> lines = checked("exit-unlocking-coins.json");
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines.front().find("exit-unlocking-coins.json: /nodes/0/overrides/Floor_Teleport/"
                                 "components/QuestAreaTrigger: itemName \"Coins\" is not a "
                                 "chapter's key"),
              std::string::npos)
        << lines.front();
}

} // namespace
