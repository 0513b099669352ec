#include "tests/support/RunTool.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testsupport::ToolRun;

// Runs the built tool directly (no shell, so keys need no quoting) and collects its output.
class SettingsToolTest : public ::testing::Test {
protected:
    const std::filesystem::path tool = testsupport::builtProgram("settings");

    void SetUp() override { ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is not built"; }

    ToolRun run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--settings", file.string()});
        return testsupport::runTool(tool, arguments);
    }

    testsupport::ScratchDir dir;
    std::filesystem::path file = dir.path() / "saves" / "settings.db";
};

TEST_F(SettingsToolTest, SetGetListAndClear) {
    EXPECT_EQ(run({"set", "Chapter II:", "int", "-2147483648"}).exitCode, 0);
    EXPECT_EQ(run({"set", "Volume", "float", "0.1"}).exitCode, 0);
    EXPECT_EQ(run({"set", "Gamma", "float", "2"}).exitCode, 0);

    EXPECT_EQ(run({"get", "Chapter II:"}).out, "-2147483648\n");
    EXPECT_EQ(run({"get", "Volume"}).out, "0.1\n");
    const ToolRun missing = run({"get", "never set"});
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_EQ(missing.out, "0\n");

    const ToolRun list = run({"list"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, "Chapter II:\tint\t-2147483648\nGamma\tfloat\t2\nVolume\tfloat\t0.1\n");
    EXPECT_EQ(list.err, "");

    EXPECT_EQ(run({"clear"}).exitCode, 0);
    EXPECT_EQ(run({"list"}).out, "");
}

TEST_F(SettingsToolTest, BadValuesAreRefusedAndNothingIsWritten) {
    ASSERT_EQ(run({"set", "Volume", "float", "0.5"}).exitCode, 0);
    const std::vector<std::string> refused[] = {
        {"set", "Volume", "int", "12abc"},  {"set", "Volume", "int", "2147483648"},
        {"set", "Volume", "int", "1.5"},    {"set", "Volume", "int", ""},
        {"set", "Volume", "float", "abc"},  {"set", "Volume", "float", "1e39"},
        {"set", "Volume", "float", "0.5 "}, {"set", "Volume", "double", "1"},
    };
    for (const std::vector<std::string>& arguments : refused) {
        const ToolRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments[2] << " " << arguments[3];
        EXPECT_NE(result.err, "") << arguments[2] << " " << arguments[3];
    }
    EXPECT_EQ(run({"list"}).out, "Volume\tfloat\t0.5\n");
}

TEST_F(SettingsToolTest, NegativeValuesAreValuesNotOptions) {
    EXPECT_EQ(run({"set", "Offset", "int", "-5"}).exitCode, 0);
    EXPECT_EQ(run({"set", "Tilt", "float", "-0.25"}).exitCode, 0);
    EXPECT_EQ(run({"list"}).out, "Offset\tint\t-5\nTilt\tfloat\t-0.25\n");
}

} // namespace
} // namespace engine
