#include "tests/game/support/ContentCheckLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> checked(const char* scene) {
    return gametest::fixtureCheckLines(scene);
}

void expectExactly(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    gametest::expectReported(lines, wanted);
    EXPECT_EQ(lines.size(), wanted.size()) << ::testing::PrintToString(lines);
}

// A quest that cannot be found by its id and objectives with nothing to be met by are refused
// by the content check, each with its fault; so is a key door without the hinge its animation
// swings.
TEST(QuestContent, BrokenQuestsAndDoorsAreRefused) {
    expectExactly(checked("broken-quests.json"),
                  {R"(questId "LostRing" is not the name of its node "TheLostRing")",
                   "objective 1 has no qItem1 to be carried",
                   "objective 2 has no qItem2 to be carried",
                   "objective 3 has no qObject3 to be met at"});
    expectExactly(
        checked("keydoor-without-hinge.json"),
        {R"((DoorStateChecker): no child "Hinge", the hinge its opening swings the leaf on)"});
}

} // namespace
