/*
 * Runs the content check on fixture scenes and compares the lines it returns with the text each
 * case expects. Each case pairs a scene file with fragments that must turn up, and one
 * parameterised test body serves them all, so a new fixture needs only another entry in the list
 * at the end and a name for it.
 */
#include "tests/game/support/ContentCheckLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct CheckCase {
    const char* scene;
    std::vector<std::string> reported; // lines the check must print, among others
};

// GoogleTest finds this by argument-dependent lookup and prints the scene name for a failing case
// instead of the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.scene;
}

class LevelRolesCheckTest : public ::testing::TestWithParam<CheckCase> {};

// A level that lacks a role, or a component that asks for a level where there is none, is an
// error of the content check naming the scene file, the node and what is missing.
TEST_P(LevelRolesCheckTest, UnmetRolesAreReportedByName) {
    const std::vector<std::string> lines = gametest::fixtureCheckLines(GetParam().scene);
    for (const std::string& wanted : GetParam().reported) {
        // A fragment may match anywhere in any line, so neither the order of the lines nor extra
        // reports fail the test.
        bool found = false;
        for (const std::string& line : lines) {
            found = found || line.find(wanted) != std::string::npos;
        }
        EXPECT_TRUE(found) << wanted << "\nin:\n" << ::testing::PrintToString(lines);
    }
    // Unlisted lines are held to this too; an empty result would pass here but fails the loop
    // above.
    for (const std::string& line : lines) {
        EXPECT_NE(line.find(GetParam().scene), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LevelRolesCheckTest,
    ::testing::Values(
        CheckCase{
            "level-without-canvas.json",
            {R"([GameManager] (Level): no node "_UICanvasGame", the game canvas)",
             R"([GameManager] (Level): no node "_UICanvasGame/HealthStaminaMana/Health/BarHealth", the health bar)",
             R"([GameManager] (Level): no node "_UICanvasGame/Attributes/AttackMOD", the attack indicator)",
             R"([GameManager] (Level): no node "_UICanvasGame/HealthStaminaMana/Health_NPC_01", the health panel of the NPC in sight)",
             R"([GameManager] (Level): no node "_UICanvasGame/HealthStaminaMana/TargetTp/Red", the third-person target's red mark)"}},
        CheckCase{"player-without-level.json",
                  {R"([Player] (PlayerStats): no node "[GameManager]", the level)",
                   R"([Player] (Interact): no node "[GameManager]", the level)",
                   R"([Player] (PlayerSkillsAndAttributes): no node "[GameManager]", the level)",
                   R"([Player]/Equipment (EquipmentManager): no node "[GameManager]", the level)",
                   R"(_UICanvasGame/InventoryScreen (WeightedInventory): no node "[GameManager]")",
                   R"(_UICanvasGame/Attributes (UIAttributesDisplay): no node "[GameManager]")"}}),
    [](const auto& param) {
        std::string name = param.param.scene;
        // Test names may not hold hyphens or dots and must be unique: "level-without-canvas.json"
        // is cut at the dot and becomes NoCanvas, while any other scene becomes NoLevel, so a
        // third case needs its own branch.
        return name.substr(0, name.find('.')) == "level-without-canvas" ? std::string("NoCanvas")
                                                                        : std::string("NoLevel");
    });

} // namespace
