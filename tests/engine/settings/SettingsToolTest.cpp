/*
 * Runs the built settings program on a scratch file and checks its exit code, stdout and stderr.
 * The fixture puts the --settings option in front of every command, and successive runs share
 * state only through that file. The tests expect 0 for success, 1 for a store that cannot be used,
 * 2 for a refused value or type and 3 for a key that is not set.
 */
#include "tests/support/RunTool.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <map>

namespace engine {
namespace {

using testsupport::ToolRun;

// Runs the built tool directly (no shell, so keys need no quoting) and collects its output.
class SettingsToolTest : public ::testing::Test {
protected:
    const std::filesystem::path tool = testsupport::builtProgram("settings");

    // A fatal failure in SetUp keeps the test body from running, so a missing program is reported
    // as that and not as a string of wrong exit codes.
    void SetUp() override { ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is not built"; }

    ToolRun run(std::vector<std::string> arguments) {
        // The path is read at each call, so a test can point file elsewhere between runs.
        arguments.insert(arguments.begin(), {"--settings", file.string()});
        return testsupport::runTool(tool, arguments);
    }

    testsupport::ScratchDir dir;
    // The saves folder is not created here, so the first set has to make it.
    std::filesystem::path file = dir.path() / "saves" / "settings.db";
};

TEST_F(SettingsToolTest, SetGetListAndClear) {
    EXPECT_EQ(run({"set", "Chapter II:", "int", "-2147483648"}).exitCode, 0);
    EXPECT_EQ(run({"set", "Volume", "float", "0.1"}).exitCode, 0);
    EXPECT_EQ(run({"set", "Gamma", "float", "2"}).exitCode, 0);

    EXPECT_EQ(run({"get", "Chapter II:"}).out, "-2147483648\n");
    // 0.1f is really about 0.10000000149, so the tool must print the short form that was typed,
    // not the widened double.
    EXPECT_EQ(run({"get", "Volume"}).out, "0.1\n");
    // A key never set is not a value: said so, with its own exit code.
    const ToolRun missing = run({"get", "never set"});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("\"never set\" is not set"), std::string::npos) << missing.err;

    const ToolRun list = run({"list"});
    EXPECT_EQ(list.exitCode, 0);
    // Tab-separated and sorted by key. A float of 2 prints without a decimal point, so the type
    // column is what tells it from an int.
    EXPECT_EQ(list.out, "Chapter II:\tint\t-2147483648\nGamma\tfloat\t2\nVolume\tfloat\t0.1\n");
    EXPECT_EQ(list.err, "");

    EXPECT_EQ(run({"clear"}).exitCode, 0);
    EXPECT_EQ(run({"list"}).out, "");
}

TEST_F(SettingsToolTest, BadValuesAreRefusedAndNothingIsWritten) {
    // An existing value gives a refused command something to damage; the final list shows that it
    // did not.
    ASSERT_EQ(run({"set", "Volume", "float", "0.5"}).exitCode, 0);
    // Covers trailing text, 2^31 as one past the int range, a fraction, an empty value, 1e39 above
    // the float maximum of about 3.4e38, a trailing space and an unknown type.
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

// Every command on a store that cannot be used fails with the reason, and what is at the
// path is left exactly as it was.
TEST_F(SettingsToolTest, AStoreThatCannotBeUsedIsRefusedUntouched) {
    struct Case {
        const char* label;
        // Run inside the loop, just before its case is tested; it may repoint file through the
        // reference capture.
        std::function<void()> make;
        const char* reason; // part of what stderr says
    };
    const std::filesystem::path folder = dir.path() / "d" / "Documents";
    const std::filesystem::path blocker = dir.path() / "not-a-folder";
    const Case cases[] = {
        {"a folder",
         [&] {
             std::filesystem::create_directories(folder);
             std::ofstream(folder / "letter.txt") << "kept";
             file = folder;
         },
         "is a folder"},
        {"another program's database",
         [&] {
             // SQLite creates a missing file but not a missing folder, so the folder has to be
             // made first.
             std::filesystem::create_directories(file.parent_path());
             sqlite3* raw = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(raw,
                                    "CREATE TABLE contacts (name TEXT);"
                                    "INSERT INTO contacts VALUES ('Ada')",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(raw);
         },
         "another program's database"},
        {"a path below a file (no folder can be made)",
         [&] {
             std::ofstream(blocker) << "x";
             file = blocker / "settings.db";
         },
         "Cannot create the folder"},
    };
    const auto snapshot = [&] {
        std::map<std::string, std::string> seen;
        for (const auto& item : std::filesystem::recursive_directory_iterator(dir.path())) {
            // Folders are recorded as "/", so a newly made empty folder counts as a difference, as
            // does a side file such as a journal.
            std::string bytes = "/";
            if (item.is_regular_file()) {
                bytes.assign(static_cast<std::size_t>(item.file_size()), '\0');
                std::ifstream(item.path(), std::ios::binary)
                    .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            }
            seen[item.path().string()] = bytes;
        }
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::filesystem::path kept = file;
        c.make();
        // Taken after make, so the baseline includes what this case set up and whatever earlier
        // cases left behind.
        const auto before = snapshot();
        for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
                 {"list"}, {"get", "Volume"}, {"set", "Volume", "int", "1"}, {"clear"}}) {
            SCOPED_TRACE(command.front());
            const ToolRun result = run(command);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        }
        // Compared once after all four commands, the writing ones included.
        EXPECT_EQ(snapshot(), before);
        // Removes the foreign database, and the next line restores the path that make may have
        // changed, so the next case starts from the usual one.
        std::filesystem::remove_all(dir.path() / "saves");
        file = kept;
    }
}

} // namespace
} // namespace engine
