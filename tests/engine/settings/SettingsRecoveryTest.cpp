/*
 * Puts damaged, foreign, locked and unreachable files where the settings store should be, and
 * checks what opening it does to them. There are two outcomes to tell apart. A file that opens but
 * cannot be read as a store is moved aside and replaced by an empty one, which
 * expectMovedAsideAtOpen checks. A file that cannot be opened, or is not ours, stays in place
 * while settings live in memory, which leftAloneFault checks for most such cases. Both rely on the
 * captured log holding exactly one warning.
 */
#include "engine/core/Log.h"
#include "engine/settings/MoveAside.h"
#include "engine/settings/Settings.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <grp.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The string is sized from the file first, so one read fills it. The file must exist, as
    // file_size throws otherwise.
    std::string bytes(std::filesystem::file_size(file), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string randomBytes(std::size_t size, unsigned seed) {
    // A fixed seed gives the same bytes on every call, so a test can make them again for
    // comparison instead of keeping them.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    // The handle is owned before the SQL runs, so the database is closed even when the assertion
    // below returns early. Such a return leaves only this helper, not the calling test.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(raw, sqlite3_close);
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
}

// A real store big enough to span many pages, closed so that everything is in the main file.
void writeGoodStore(const std::filesystem::path& file) {
    Log quiet;
    quiet.setEchoToStderr(false);
    auto settings = Settings::open(file, quiet);
    for (int i = 0; i < 400; ++i) {
        // Row i holds the value i, so later tests can check any row by its key: "Chapter 7" must
        // give 7.
        settings->setInt("Chapter " + std::to_string(i) + ": a key long enough to fill pages", i);
    }
}

class SettingsRecoveryTest : public ::testing::Test {
protected:
    SettingsRecoveryTest() { log.setEchoToStderr(false); }

    std::vector<std::filesystem::path> asideFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = item.path().filename().string();
            // The companions are left out so that one moved store counts as one file, even when
            // its log and index moved with it.
            if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(item.path());
            }
        }
        // Directory order is unspecified, so the paths are sorted to give a stable result.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Opens the store over a bad file and checks the whole recovery: one warning naming both
    // paths, given at open, the old file kept aside, and a working empty store in its place.
    std::filesystem::path expectMovedAsideAtOpen(const std::string& expectedBytes = {}) {
        log.startCapture();
        auto settings = Settings::open(file, log);
        const std::vector<std::filesystem::path> aside = asideFiles();
        // Exactly one is expected, so this helper suits only a folder that holds no file moved
        // aside earlier.
        EXPECT_EQ(aside.size(), 1u);
        if (aside.size() != 1) {
            return {};
        }
        EXPECT_EQ(log.captured().size(), 1u);
        const std::string& warning = log.captured().at(0).text;
        EXPECT_EQ(log.captured().at(0).level, LogLevel::Warning);
        const std::string start = "Stored settings at " + file.string() + " could not be read (";
        const std::string end =
            "); moved aside to " + aside[0].string() + " and starting with empty settings";
        // The reason between the brackets is left open, but the length check demands that there is
        // one and that start and end do not overlap.
        EXPECT_TRUE(warning.starts_with(start) && warning.ends_with(end) &&
                    warning.size() > start.size() + end.size())
            << warning;
        // An empty argument skips the comparison, for callers that do not check the old content
        // here.
        if (!expectedBytes.empty()) {
            EXPECT_TRUE(readBytes(aside[0]) == expectedBytes) << "the old file was changed";
        }

        EXPECT_TRUE(settings->persistent());
        EXPECT_EQ(settings->path(), file);
        EXPECT_TRUE(settings->entries().empty());
        settings->setInt("Chapter II:", 2);
        // The store is closed before it is opened again, so the 2 read back comes from the file
        // and not from memory.
        settings.reset();
        // Starts the capture afresh, so that the warning of the first open does not count against
        // the second.
        log.startCapture();
        EXPECT_EQ(Settings::open(file, log)->getInt("Chapter II:"), 2);
        EXPECT_TRUE(log.captured().empty());
        return aside[0];
    }

    // The order matters: the path below is built from this folder, and members are initialised in
    // the order they are declared.
    testsupport::ScratchDir dir;
    std::filesystem::path file = dir.path() / "settings.db";
    Log log;
};

// One way to spoil the store: apply leaves a bad file at the path it is given, and name becomes
// part of the test's name.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> apply;

    // gtest finds this by argument lookup and prints the name instead of the raw bytes of the
    // object.
    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

class SettingsDamageTest : public SettingsRecoveryTest,
                           public ::testing::WithParamInterface<Damage> {};

TEST_P(SettingsDamageTest, UnreadableFileIsMovedAsideAtOpen) {
    GetParam().apply(file);
    // The argument is evaluated before the helper opens the store, so these are the damaged bytes
    // as they were before recovery touched anything.
    expectMovedAsideAtOpen(readBytes(file));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsDamageTest,
    ::testing::Values(
        Damage{"Truncated",
               [](const std::filesystem::path& file) {
                   writeGoodStore(file);
                   // Half the file is gone, but its beginning is intact, so it still starts like a
                   // real database.
                   std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
               }},
        Damage{"PageOverwritten",
               [](const std::filesystem::path& file) {
                   writeGoodStore(file);
                   std::string bytes = readBytes(file);
                   // Replaces bytes 8192 to 12287, the third block of 4096, and keeps the file's
                   // length. The start of the file stays valid, so the fault lies deeper in.
                   bytes.replace(2 * 4096, 4096, randomBytes(4096, 7));
                   writeBytes(file, bytes);
               }},
        Damage{"RandomBytes",
               [](const std::filesystem::path& file) { writeBytes(file, randomBytes(8192, 1)); }},
        Damage{"TextFile",
               [](const std::filesystem::path& file) { writeBytes(file, "volume=0.5\n"); }},
        Damage{"OtherColumns",
               [](const std::filesystem::path& file) {
                   // A sound database whose table has the expected name but other columns is
                   // treated as an unreadable store. Without a table of that name it would count
                   // as another program's.
                   runSql(file, "CREATE TABLE settings (name TEXT, amount REAL);"
                                "INSERT INTO settings VALUES ('Volume', 0.5)");
               }},
        Damage{"IntegerKeyColumn",
               [](const std::filesystem::path& file) {
                   // SQLite accepts only integers in such a column, so text keys like "Chapter
                   // II:" could not be stored.
                   runSql(file, "CREATE TABLE settings (key INTEGER PRIMARY KEY, value)");
               }},
        Damage{"KeyNotUnique",
               [](const std::filesystem::path& file) {
                   // The column names fit, but nothing here stops one key from standing in two
                   // rows with different values.
                   runSql(file, "CREATE TABLE settings (key TEXT, value)");
               }}),
    [](const ::testing::TestParamInfo<Damage>& damage) { return std::string(damage.param.name); });

// Opens the store as it is and says what is wrong with how a file that cannot be opened was
// handled: it must stay where it is, unchanged, and the one warning must say why; empty when all
// is well. Written to run in a child process too, where no gtest check would be seen.
std::string leftAloneFault(const std::filesystem::path& file, const std::string& why) {
    Log log;
    log.setEchoToStderr(false);
    log.startCapture();
    std::error_code error;
    // symlink_status looks at the link itself and does not follow it, so a looping link has a type
    // that can be compared before and after.
    const auto before = std::filesystem::symlink_status(file, error).type();
    auto settings = Settings::open(file, log);
    if (settings->persistent()) {
        return "the store was opened";
    }
    if (std::filesystem::symlink_status(file, error).type() != before) {
        return "what was at the path is gone";
    }
    for (const auto& item : std::filesystem::directory_iterator(file.parent_path())) {
        if (item.path().filename().string().find(".corrupt-") != std::string::npos) {
            return "moved aside to " + item.path().string();
        }
    }
    if (log.captured().size() != 1) {
        return std::to_string(log.captured().size()) + " log lines";
    }
    const std::string& warning = log.captured()[0].text;
    // The wording differs from that of a file moved aside: "could not be opened" here, "could not
    // be read" there.
    const std::string start = "Stored settings at " + file.string() + " could not be opened (";
    if (!warning.starts_with(start) || warning.find(why) == std::string::npos ||
        !warning.ends_with("); settings are kept in memory for this run only")) {
        return "the warning: " + warning;
    }
    return {};
}

// A file that cannot be opened may be a good store behind a permission: it is never called
// damaged. A loop of links fails to open for root as for anyone.
TEST_F(SettingsRecoveryTest, FileThatCannotBeOpenedIsLeftWhereItIs) {
    // The link is its own target, so following it never reaches a file.
    std::filesystem::create_symlink(file, file);
    EXPECT_EQ(leftAloneFault(file, "Too many levels of symbolic links"), "");
}

TEST_F(SettingsRecoveryTest, FileWithoutPermissionIsLeftWhereItIs) {
    writeGoodStore(file);
    const std::string bytes = readBytes(file);
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(file.c_str(), 0), 0);
        EXPECT_EQ(leftAloneFault(file, "Permission denied"), "");
        // Gives the owner access again, or the final comparison could not read the file.
        chmod(file.c_str(), 0600);
    } else {
        // Root reads any file: the player here is another user meeting root's file in a
        // folder they may change (so a move aside would succeed).
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The groups go first, because after setuid has given up root the process may no
            // longer change them. The chain stops at the first call that fails, and the last check
            // confirms the new user.
            const bool dropped = setgroups(0, nullptr) == 0 && setgid(65534) == 0 &&
                                 setuid(65534) == 0 && geteuid() == 65534;
            const std::string fault =
                dropped ? leftAloneFault(file, "Permission denied") : "cannot become nobody";
            if (!fault.empty()) {
                std::fprintf(stderr, "%s\n", fault.c_str());
            }
            // Leaves at once, without running the fixture's destructors or gtest's reporting a
            // second time in the child. The exit code carries the result: 0 means no fault was
            // found.
            _exit(fault.empty() ? 0 : 1);
        }
        int status = 0;
        // Waits for the child to finish, so the comparison below sees the file after the attempt
        // to open it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the child's stderr";
    }
    EXPECT_EQ(readBytes(file), bytes);
}

// A folder holds someone's things; another program's database is not ours to change.
TEST_F(SettingsRecoveryTest, FolderOrForeignDatabaseIsLeftUntouched) {
    std::filesystem::create_directory(file);
    writeBytes(file / "inside", "kept");
    EXPECT_EQ(leftAloneFault(file, "is a folder"), "");
    EXPECT_EQ(readBytes(file / "inside"), "kept");
    std::filesystem::remove_all(file);

    // A valid database, but with no settings table in it.
    runSql(file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores "
                 "VALUES ('Ada', 3)");
    const std::string bytes = readBytes(file);
    EXPECT_EQ(leftAloneFault(file, "another program's database"), "");
    EXPECT_EQ(readBytes(file), bytes);
    // Not even a log file may appear beside a database that is not ours.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

// The log may hold the newest saves of a damaged file, so it must reach the new name whole; the
// index beside it is rebuilt from the log whenever it is opened, so only its move matters.
TEST_F(SettingsRecoveryTest, CompanionFilesMoveWithTheFile) {
    writeBytes(file, randomBytes(4096, 2));
    writeBytes(dir.path() / "settings.db-wal", "old log");
    writeBytes(dir.path() / "settings.db-shm", "old index");
    const std::filesystem::path aside = expectMovedAsideAtOpen();
    // The suffix is added to the new name, since SQLite looks for the log of a database under the
    // database's own name plus "-wal".
    EXPECT_EQ(readBytes(aside.string() + "-wal"), "old log");
    EXPECT_TRUE(std::filesystem::exists(aside.string() + "-shm"));
}

TEST_F(SettingsRecoveryTest, MovingAsideTwiceKeepsBothOldFiles) {
    writeBytes(file, randomBytes(4096, 3));
    const std::filesystem::path first = expectMovedAsideAtOpen();
    // The first recovery left a working store at this path; overwriting it makes a second damaged
    // file. The seeds 3 and 4 differ, so the two old files can be told apart.
    writeBytes(file, randomBytes(4096, 4));
    log.startCapture();
    Settings::open(file, log);
    const std::vector<std::filesystem::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 2u);
    // The names depend on the clock, so the test does not rely on their order: whichever is not
    // the first file must be the second.
    const std::filesystem::path second = aside[0] == first ? aside[1] : aside[0];
    EXPECT_EQ(readBytes(first), randomBytes(4096, 3));
    EXPECT_EQ(readBytes(second), randomBytes(4096, 4));
}

TEST_F(SettingsRecoveryTest, AsideNameCarriesTheTimeAndSkipsTakenNames) {
    // Years count from 1900 and months from 0, so month 11 is December and appears as 12 in the
    // name. The -1 lets mktime work out daylight saving, which keeps the local hour at 22.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 22;
    local.tm_hour = 22;
    local.tm_min = 33;
    local.tm_sec = 11;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const std::filesystem::path base = dir.path() / "settings.db.corrupt-20261222-223311";

    EXPECT_EQ(asidePathFor(file, when), base);
    writeBytes(base, "");
    EXPECT_EQ(asidePathFor(file, when), base.string() + "-2");
    // Only the companion of "-2" exists, not the file itself, yet the name counts as taken: a log
    // moved there would meet the old one. The next free name is "-3".
    writeBytes(base.string() + "-2-wal", "");
    EXPECT_EQ(asidePathFor(file, when), base.string() + "-3");
}

// Another copy of the game holding the file says nothing about the file: it must stay where it
// is, and this run carries on in memory.
TEST_F(SettingsRecoveryTest, LockedFileIsLeftAlone) {
    writeGoodStore(file);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> holder(raw, sqlite3_close);
    // The transaction is left open on purpose, so the lock lasts until the holder is closed.
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);

    log.startCapture();
    auto settings = Settings::open(file, log);
    EXPECT_FALSE(settings->persistent());
    EXPECT_TRUE(asideFiles().empty());
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0].text,
              "Stored settings at " + file.string() +
                  " could not be opened (database is locked); settings are kept in memory for "
                  "this run only");

    // Closing the connection releases the lock. The same file then opens and still gives 7 for
    // chapter 7, so nothing was lost while it was locked.
    holder.reset();
    log.startCapture();
    EXPECT_EQ(Settings::open(file, log)->getInt("Chapter 7: a key long enough to fill pages"), 7);
}

TEST_F(SettingsRecoveryTest, RowsThatAreNotNumbersAreSkipped) {
    writeGoodStore(file);
    // One value is text and the other exceeds the largest 32-bit integer, 2147483647. Both rows
    // are skipped, while the good rows stay readable.
    runSql(file, "INSERT INTO settings VALUES ('Name', 'Aldric'), ('Huge', 9000000000)");
    log.startCapture();
    auto settings = Settings::open(file, log);
    EXPECT_TRUE(settings->persistent());
    EXPECT_FALSE(settings->hasKey("Name"));
    EXPECT_FALSE(settings->hasKey("Huge"));
    EXPECT_EQ(settings->getInt("Chapter 399: a key long enough to fill pages"), 399);
    // Two skipped rows give two log lines, and odd rows alone do not make the file count as
    // damaged.
    EXPECT_EQ(log.captured().size(), 2u);
    EXPECT_TRUE(asideFiles().empty());
}

} // namespace
} // namespace engine
