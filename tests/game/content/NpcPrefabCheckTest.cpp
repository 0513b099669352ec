#include "tests/game/support/ContentCheckLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The content check's lines for the fixture scene of NPCs, each broken in its own way beside
// one whole copy of the shipped prefab.
std::vector<std::string> faultsOfTheBrokenNpcs() {
    return gametest::fixtureCheckLines("npc-broken.json");
}

bool reported(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines) {
        if (line.find(wanted) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// An NPC that lacks a part of its prefab is refused naming the node and what is missing; of the
// whole one next to them nothing is reported but the level the fixture leaves out.
TEST(NpcPrefabCheckTest, AnNpcMissingAPartOfItsPrefabIsReportedByNodeAndPart) {
    const std::vector<std::string> lines = faultsOfTheBrokenNpcs();
    const std::vector<std::string> wanted = {
        R"(Untagged (NPC): tagged "Untagged", not "Npc" or "Skeleton")",
        R"(NoAgent (NPC): no NavAgent on its own node, its agent on the navigation mesh)",
        R"(BareBody (NPC): no GetHitSwitch on "base", which ends its flinch)",
        R"(BareBody (NPC): no child "base/TargetRed", its backstab marker)",
        R"(NoBackstab (NPC): no BackstabChecker on or below its own node, the backstab volume)",
        R"(NoBackstab (NPC): no NPCOverheadTalker on or below its own node, its overhead talk)",
        R"(NoBackstab (NPC): no child at position 4, hidden at its death)",
        R"(DoorBody (NPC): the Animator on "base" (animations/door.json) has no bool parameter "gethit")",
    };
    for (const std::string& line : wanted) {
        EXPECT_TRUE(reported(lines, line)) << line << "\nin:\n" << ::testing::PrintToString(lines);
    }
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("npc-broken.json"), std::string::npos) << line;
        // The fixture holds no level; that is all there is to say of the whole NPC.
        if (line.find("Whole") != std::string::npos) {
            EXPECT_NE(line.find(R"(no node "[GameManager]")"), std::string::npos) << line;
        }
    }
    // Without those two children, four are left: positions 0 to 3 are there.
    EXPECT_FALSE(reported(lines, "NoBackstab (NPC): no child at position 3"));
}

} // namespace
