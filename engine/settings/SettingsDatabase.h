#pragma once

#include "engine/settings/SettingsEntry.h"
#include "engine/settings/SqliteHandle.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// The settings file on disk: one SQLite table of key → integer or float. Every write commits on
// its own and is on the disk when the call returns, so a crash or power cut loses nothing the
// game was told had been saved.
class SettingsDatabase {
public:
    // Why a file could not be used. `unreadable` means the file is damaged or is not a settings
    // file, so it may be moved aside; other failures (locked by another process, no permission
    // to open it, an I/O error, out of memory) say nothing about the file and must leave it
    // untouched, as must a folder and another program's database.
    struct Failure {
        bool unreadable = false;
        std::string reason;
    };

    struct Opened {
        std::unique_ptr<SettingsDatabase> database; // null when opening failed
        std::vector<SettingsEntry> entries;         // what the file holds, in no particular order
        Failure failure;
    };

    // Opens or creates the file and checks it is whole before anything is read from it, so a
    // damaged file is found now rather than at the first save.
    static Opened open(const std::filesystem::path& path, Log& log);

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Each returns SQLite's message when the change did not reach the file.
    std::optional<std::string> writeInt(std::string_view key, int value);
    std::optional<std::string> writeFloat(std::string_view key, float value);
    std::optional<std::string> eraseAll();

private:
    SettingsDatabase(SqliteDatabase database, SqliteStatement upsert, SqliteStatement eraseAll);
    std::optional<std::string> run(sqlite3_stmt* statement);

    // Declared first so that it is closed after the statements are finalized.
    SqliteDatabase database_;
    SqliteStatement upsert_;
    SqliteStatement eraseAll_;
};

} // namespace engine
