#include "tests/game/support/ContentCheckLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> faultsOf(const std::filesystem::path& file) {
    return gametest::contentCheckLines(file);
}

std::size_t reportedTimes(const std::vector<std::string>& lines, const std::string& wanted) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.find(wanted) != std::string::npos;
    }));
}

// A bow model without its arrow holder, or whose holder lacks a material, is refused by name
// and material; a whole one and a model that is no bow are let be.
TEST(BowModelCheckTest, EveryBowHoldsAnArrowModelForEachMaterial) {
    const std::vector<std::string> lines = faultsOf(std::filesystem::path(NC_SOURCE_DIR) /
                                                    "tests/game/fixtures/scenes/bow-broken.json");
    const std::vector<std::string> wanted = {
        R"(the bow model "ShortBow" has no arrow model for "Imperial" below "ArrowHolder")",
        R"(the bow model "ShortBow" has no arrow model for "Arden" below "ArrowHolder")",
        R"(the bow model "BareBow" has no child "ArrowHolder" for its nocked arrows)",
    };
    for (const std::string& line : wanted) {
        EXPECT_EQ(reportedTimes(lines, line), 1u) << line << "\nin:\n"
                                                  << ::testing::PrintToString(lines);
    }
    EXPECT_EQ(reportedTimes(lines, "WholeBow"), 0u);
    EXPECT_EQ(reportedTimes(lines, "Quiver"), 0u);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("bow-broken.json"), std::string::npos) << line;
    }
}

// The shipped player's bow passes.
TEST(BowModelCheckTest, TheShippedBowIsWhole) {
    const std::vector<std::string> lines =
        faultsOf(std::filesystem::path(NC_SOURCE_DIR) / "content/prefabs/player.json");
    EXPECT_EQ(reportedTimes(lines, "bow model"), 0u) << ::testing::PrintToString(lines);
}

} // namespace
