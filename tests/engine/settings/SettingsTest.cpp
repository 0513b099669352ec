/*
 * Exercises the key-value settings store against a real SQLite file in a scratch folder: round
 * trips, conversion between ints and floats, ordering, durability, the fallback to memory and
 * declared rules. The fixture gives each test a path and a log that captures lines instead of
 * printing them. Tests usually write through one store, let it go out of scope and read through a
 * second, so what they check has come from the file. An empty capture then shows that no store
 * complained on the way. One test makes a write fail inside a child process, because the limit it
 * sets applies to the whole process.
 */
#include "engine/settings/Settings.h"
#include "engine/core/Log.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Capture starts before a test opens its first store, so lines logged while opening count as
    // well.
    SettingsTest() {
        log.setEchoToStderr(false);
        log.startCapture();
    }

    // Each call opens the same path again, which is how the tests stand in for a restart of the
    // program.
    std::unique_ptr<Settings> openStore() { return Settings::open(file, log); }

    // The order matters: file is built from dir. Stores are locals of the tests, so they are gone
    // before the log they were given is destroyed.
    testsupport::ScratchDir dir;
    std::filesystem::path file = dir.path() / "settings.db";
    Log log;
};

TEST_F(SettingsTest, KeysNeverWrittenReadAsZero) {
    auto settings = openStore();
    settings->setInt("Chapter II:", 3);
    settings->clearAll();
    for (std::string_view key : {"Chapter II:", "never written"}) {
        EXPECT_FALSE(settings->hasKey(key)) << key;
        EXPECT_EQ(settings->getInt(key), 0) << key;
        EXPECT_EQ(settings->getFloat(key), 0.0f) << key;
    }
    // The reads above must not have created the keys they asked for.
    EXPECT_TRUE(settings->entries().empty());
}

TEST_F(SettingsTest, IntsKeepEveryValueAcrossReopening) {
    // The value is also part of the key, so a mix-up between rows shows as a wrong number.
    const int values[] = {0, 1, -1, 42, -123456789, INT_MAX, INT_MIN};
    {
        auto settings = openStore();
        for (int value : values) {
            settings->setInt("int " + std::to_string(value), value);
        }
    }
    auto settings = openStore();
    for (int value : values) {
        EXPECT_EQ(settings->getInt("int " + std::to_string(value)), value);
    }
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(SettingsTest, FloatsKeepTheirExactBitsAcrossReopening) {
    // Values that rounding or a short decimal form would lose: nextafter(1, 2) is 1 + 2^-23, and
    // denorm_min is 2^-149.
    const float values[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::nextafter(1.0f, 2.0f),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            16777216.0f};
    const auto key = [](std::size_t i) { return "float " + std::to_string(i); };
    {
        auto settings = openStore();
        for (std::size_t i = 0; i < std::size(values); ++i) {
            settings->setFloat(key(i), values[i]);
        }
        // Kept out of the table because only being NaN is checked, not the bits. SQLite binds a
        // NaN double as NULL, which reads back as 0, so a plain REAL column would lose it.
        settings->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    auto settings = openStore();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // Bits are compared because -0.0f == 0.0f holds for floats, and a lost sign would go
        // unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(settings->getFloat(key(i))),
                  std::bit_cast<std::uint32_t>(values[i]))
            << "value " << values[i];
    }
    EXPECT_TRUE(std::isnan(settings->getFloat("nan")));
    EXPECT_TRUE(log.captured().empty());
}

// The s suffix on the key with a NUL keeps the bytes after it; without it the key would end at
// "with" and collide with the last one.
TEST_F(SettingsTest, KeysAreTakenLiterally) {
    using namespace std::string_literals;
    // Each must land on a key of its own: nothing is folded, trimmed, escaped or run as SQL.
    const std::string keys[] = {"Chapter II:",
                                "chapter ii:",
                                "CHAPTER II:",
                                "  padded  ",
                                "",
                                "it's",
                                "\"quoted\"",
                                "x'); DROP TABLE settings; --",
                                "?1",
                                "%s%n",
                                "Ключ ✓ 鍵",
                                "with\0nul"s,
                                "with"};
    {
        auto settings = openStore();
        for (std::size_t i = 0; i < std::size(keys); ++i) {
            // The value tells the keys apart: were "Chapter II:" (100) and "chapter ii:" (101)
            // folded together, the first would read back as 101.
            settings->setInt(keys[i], static_cast<int>(i) + 100);
        }
        // The same empty key, from a view that points nowhere.
        settings->setInt(std::string_view(), 104);
    }
    auto settings = openStore();
    // The null view shares a row with keys[4], also written as 104, so 14 writes must leave 13
    // entries.
    ASSERT_EQ(settings->entries().size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(settings->getInt(keys[i]), static_cast<int>(i) + 100) << '"' << keys[i] << '"';
    }
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(SettingsTest, ReadsAcrossTypesConvert) {
    struct Case {
        float stored;
        int asInt;
    };
    // Conversion truncates toward zero, clamps to the int range and turns NaN into 0.
    // 2147483648.0f is 2^31, one above INT_MAX, where a bare cast would be undefined;
    // -2147483648.0f is exactly INT_MIN.
    const Case cases[] = {{2.9f, 2},
                          {-2.9f, -2},
                          {0.5f, 0},
                          {-0.5f, 0},
                          {1e10f, INT_MAX},
                          {-1e10f, INT_MIN},
                          {2147483648.0f, INT_MAX},
                          {-2147483648.0f, INT_MIN},
                          {std::numeric_limits<float>::infinity(), INT_MAX},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    auto settings = openStore();
    for (const Case& c : cases) {
        settings->setFloat("f", c.stored);
        EXPECT_EQ(settings->getInt("f"), c.asInt) << "from " << c.stored;
    }
    settings->setInt("i", -7);
    EXPECT_EQ(settings->getFloat("i"), -7.0f);
    // 2^24 + 1 has no float of its own and rounds to the even neighbour, 16777216.
    settings->setInt("i", 16777217);
    EXPECT_EQ(settings->getFloat("i"), 16777216.0f);
}

TEST_F(SettingsTest, OverwritingReplacesValueAndType) {
    {
        auto settings = openStore();
        // The two keys change type in opposite directions, so a stale type left in either would
        // show.
        settings->setInt("Volume", 80);
        settings->setFloat("Volume", 0.75f);
        settings->setFloat("Gamma", 1.5f);
        settings->setInt("Gamma", 2);
    }
    auto settings = openStore();
    const std::vector<SettingsEntry> entries = settings->entries();
    ASSERT_EQ(entries.size(), 2u);
    // Entries come sorted by key, so Gamma is first although Volume was written before it.
    EXPECT_EQ(entries[0].key, "Gamma");
    EXPECT_FALSE(entries[0].isFloat);
    EXPECT_EQ(entries[0].intValue, 2);
    EXPECT_EQ(entries[1].key, "Volume");
    EXPECT_TRUE(entries[1].isFloat);
    EXPECT_EQ(entries[1].floatValue, 0.75f);
}

TEST_F(SettingsTest, EntriesAreSortedByKey) {
    auto settings = openStore();
    for (std::string_view key : {"b", "a", "B", "a:", "ab", "A b"}) {
        settings->setInt(key, 1);
    }
    std::vector<std::string> keys;
    for (const SettingsEntry& entry : settings->entries()) {
        keys.push_back(entry.key);
    }
    // The order is by byte value: space sorts before the colon, the colon before letters, and
    // capitals before small letters. A shorter key precedes the longer ones it begins.
    EXPECT_EQ(keys, (std::vector<std::string>{"A b", "B", "a", "a:", "ab", "b"}));
}

TEST_F(SettingsTest, EachWriteIsInTheFileWhenItReturns) {
    // The writer stays open throughout, so the reads cannot depend on anything done when a store
    // closes.
    auto writer = openStore();
    writer->setInt("Chapter II:", 2);
    writer->setFloat("Volume", 0.25f);
    // A second connection sees the file, not the writer's memory.
    auto reader = Settings::open(file, log);
    EXPECT_EQ(reader->getInt("Chapter II:"), 2);
    EXPECT_EQ(reader->getFloat("Volume"), 0.25f);

    writer->clearAll();
    EXPECT_TRUE(Settings::open(file, log)->entries().empty());
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(SettingsTest, FileUsesWriteAheadLogging) {
    // The temporary store is closed at the end of this statement, before the raw connection opens
    // the file.
    openStore()->setInt("k", 1);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(raw, sqlite3_close);
    sqlite3_stmt* statement = nullptr;
    // WAL mode is recorded in the database file itself, so a fresh connection reports it without
    // setting it.
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    // Declared after database so that it is finalized first; sqlite3_close refuses to close while
    // a statement is still open.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> query(statement, sqlite3_finalize);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
}

TEST_F(SettingsTest, OpenCreatesMissingFolders) {
    const std::filesystem::path nested = dir.path() / "a" / "b c" / "settings.db";
    Settings::open(nested, log)->setInt("k", 5);
    auto settings = Settings::open(nested, log);
    EXPECT_TRUE(settings->persistent());
    EXPECT_EQ(settings->path(), nested);
    EXPECT_EQ(settings->getInt("k"), 5);
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(SettingsTest, InMemoryStoreWorksWithoutAFile) {
    auto settings = Settings::openInMemory(log);
    settings->setInt("k", 5);
    settings->setFloat("f", 0.5f);
    EXPECT_EQ(settings->getInt("k"), 5);
    EXPECT_EQ(settings->getFloat("f"), 0.5f);
    EXPECT_FALSE(settings->persistent());
    EXPECT_TRUE(settings->path().empty());
}

TEST_F(SettingsTest, FolderThatCannotBeCreatedFallsBackToMemory) {
    // A plain file in the folder's place makes the creation fail whatever permissions the test
    // runs with. The temporary stream is closed at once.
    std::ofstream(dir.path() / "blocker") << "a file where a folder should be";
    const std::filesystem::path blocked = dir.path() / "blocker" / "settings.db";
    auto settings = Settings::open(blocked, log);
    EXPECT_FALSE(settings->persistent());
    settings->setInt("k", 5);
    EXPECT_EQ(settings->getInt("k"), 5);
    // Checked after the write, so storing in memory must not add a second line. It is an ASSERT
    // because the next lines index the first entry.
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].text.find((dir.path() / "blocker").string()), std::string::npos);
    EXPECT_NE(log.captured()[0].text.find("kept in memory"), std::string::npos);
}

// Runs in a child with a file-size limit of zero, which fails writes as a full disk does, and
// exits 0 when the failed write was logged with its key and the value was kept for the run.
[[noreturn]] void writeOnFullDisk(const std::filesystem::path& file) {
    Log log;
    log.setEchoToStderr(false);
    log.startCapture();
    // Opened before the limit is lowered, so that opening succeeds and the later write is what
    // fails.
    auto settings = Settings::open(file, log);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With it ignored,
    // the write returns an error that SQLite can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to zero; keeping the hard limit lets an unprivileged process raise
    // it again below.
    const rlimit noRoom{0, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &noRoom);
    settings->setInt("Chapter II:", 7);
    // Lifted again so that the report below can reach the file the test reads it from.
    setrlimit(RLIMIT_FSIZE, &limit);
    for (const LogLine& line : log.captured()) {
        std::fprintf(stderr, "%s\n", line.text.c_str());
    }
    std::fflush(stderr);
    // _exit runs no destructors and flushes no stdio buffers, hence the flush before it.
    _exit(log.captured().size() == 1 && settings->getInt("Chapter II:") == 7 ? 0 : 1);
}

TEST_F(SettingsTest, WriteThatFailsIsLoggedAndKeptForTheRun) {
    // This store is closed before the child starts, since an SQLite connection must not be carried
    // across a fork. Its row must survive the failed write.
    openStore()->setInt("Saved before", 1);
    EXPECT_EXIT(writeOnFullDisk(file), ::testing::ExitedWithCode(0),
                "Could not store setting \"Chapter II:\" at .*settings.db \\(.+\\); it is kept for "
                "this run only");
    // The child held 7 in its own memory only, so a new store must not find the key.
    auto settings = openStore();
    EXPECT_EQ(settings->getInt("Saved before"), 1);
    EXPECT_FALSE(settings->hasKey("Chapter II:"));
    EXPECT_TRUE(log.captured().empty());
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// A value the game cannot use (another type, out of range) reads as its rule's fallback, with
// one warning however often it is read, until the key is written again.
TEST_F(SettingsTest, RulesReadBadValuesAsTheirFallbackWarningOnce) {
    auto settings = openStore();
    // The last number is the fallback and the two before it are the accepted range. With its first
    // flag set, the sword rule also covers sword4. The second flag asks for a float, so the
    // integer 7 is refused for Coins although it lies within 0 to 1e9.
    settings->declare({{"Coins", false, true, 0, 1e9f, 0},
                       {"musicFactor", false, true, 0, 10, 1.5f},
                       {"HealthLevel", false, false, 0, 100, 0},
                       {"sword", true, false, 0, 1, 0}});
    settings->setInt("Coins", 7);
    settings->setFloat("musicFactor", -3.0f);
    settings->setInt("HealthLevel", 140);
    settings->setInt("sword4", 2);
    settings->setInt("unruled", -9);
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(settings->getFloat("Coins"), 0.0f);
        // The fallback is not a clamp: -3 would clamp to 0 but reads as 1.5, and HealthLevel's 140
        // reads as 0, not 100.
        EXPECT_EQ(settings->getFloat("musicFactor"), 1.5f);
        EXPECT_EQ(settings->getInt("HealthLevel"), 0);
        EXPECT_EQ(settings->getInt("sword4"), 0);
        EXPECT_EQ(settings->getInt("unruled"), -9);
    }
    std::size_t warnings = 0;
    for (const LogLine& line : log.captured()) {
        warnings += line.text.find("read as") != std::string::npos;
    }
    // Four bad keys read three times each make twelve bad reads but four warnings; the key without
    // a rule adds none.
    EXPECT_EQ(warnings, 4u);
    EXPECT_NE(std::string::npos, log.captured().front().text.find("\"Coins\" holds the integer 7"));

    settings->setFloat("Coins", 2.5f);
    settings->setInt("HealthLevel", 37);
    EXPECT_EQ(settings->getFloat("Coins"), 2.5f);
    EXPECT_EQ(settings->getInt("HealthLevel"), 37);
    // sword4 still holds its bad 2 and reads as the fallback, while sword was never written.
    EXPECT_EQ(settings->getInt("sword4") + settings->getInt("sword"), 0);
}

} // namespace
} // namespace engine
