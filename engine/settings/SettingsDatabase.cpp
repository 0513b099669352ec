#include "engine/settings/SettingsDatabase.h"

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Long enough to ride out another process's save, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 2000;

// Only answers that describe the file itself justify moving it aside; a busy lock or an I/O
// error can happen to a perfectly good file.
bool meansUnreadable(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

SettingsDatabase::Failure sqliteFailure(sqlite3* database, int code) {
    std::string reason = database ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    // SQLite's own words for a file it cannot open say nothing of why; the system's do.
    const bool cannotOpen = (code & 0xff) == SQLITE_CANTOPEN;
    if (const int systemError = cannotOpen && database ? sqlite3_system_errno(database) : 0;
        systemError != 0) {
        reason += ": " + std::error_code(systemError, std::generic_category()).message();
    }
    return {meansUnreadable(code), reason};
}

// A file that is there but cannot be opened (no permission, another user's, a loop of links)
// may be a perfectly good store: that is no reason to move it aside.
std::optional<SettingsDatabase::Failure> checkOpenable(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int why = errno;
        if (why == ENOENT) {
            return std::nullopt; // a link to a file not made yet: SQLite makes it
        }
        return SettingsDatabase::Failure{
            false, "the file cannot be opened: " +
                       std::error_code(why, std::generic_category()).message()};
    }
    ::close(fd);
    return std::nullopt;
}

// `flags` is SQLITE_PREPARE_PERSISTENT for the statements kept for the whole run.
int prepare(sqlite3* database, std::string_view sql, SqliteStatement& statement,
            unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()), flags,
                                        &raw, nullptr);
    statement.reset(raw);
    return code;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// The integrity check reads every page, so truncation and overwritten pages show up here; a
// file that is not a database at all fails as soon as its header is read.
std::optional<SettingsDatabase::Failure> checkIntegrity(sqlite3* database) {
    SqliteStatement check;
    if (const int code = prepare(database, "PRAGMA quick_check(1)", check); code != SQLITE_OK) {
        return sqliteFailure(database, code);
    }
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
        return sqliteFailure(database, code);
    }
    std::string verdict = columnText(check.get(), 0);
    if (verdict == "ok") {
        return std::nullopt;
    }
    for (char& c : verdict) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return SettingsDatabase::Failure{true, "the file is damaged: " + verdict};
}

void configure(sqlite3* database, const std::filesystem::path& path, Log& log) {
    SqliteStatement journal;
    std::string problem;
    if (prepare(database, "PRAGMA journal_mode=WAL", journal) != SQLITE_OK ||
        sqlite3_step(journal.get()) != SQLITE_ROW) {
        problem = sqlite3_errmsg(database);
    } else if (std::string mode = columnText(journal.get(), 0); mode != "wal") {
        problem = "the journal stays in mode " + mode;
    }
    if (!problem.empty()) {
        // Still usable (a read-only file keeps its old journal); saves are just slower.
        log.warning("Stored settings at " + shownPath(path) + " cannot use write-ahead logging (" +
                    problem + ")");
    }
    // FULL makes each commit wait for the disk, which is what lets a save survive a power cut.
    sqlite3_exec(database, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

// A table of another shape would take our writes in ways we cannot read back (an integer key
// column would turn "12" into 12), so only the exact shape counts; no table at all is a new file.
std::optional<SettingsDatabase::Failure> checkShape(sqlite3* database) {
    SqliteStatement columns;
    int code = prepare(
        database, "SELECT name, upper(type), pk FROM pragma_table_info('settings') ORDER BY cid",
        columns);
    if (code != SQLITE_OK) {
        return sqliteFailure(database, code);
    }
    std::vector<std::string> shape;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        shape.push_back(columnText(columns.get(), 0) + " " + columnText(columns.get(), 1) + " " +
                        columnText(columns.get(), 2));
    }
    if (code != SQLITE_DONE) {
        return sqliteFailure(database, code);
    }
    if (!shape.empty() && shape != std::vector<std::string>{"key TEXT 1", "value  0"}) {
        return SettingsDatabase::Failure{true, "its settings table has unexpected columns"};
    }
    if (!shape.empty()) {
        return std::nullopt;
    }
    // No settings table: a new file of ours, or another program's database that must not gain
    // a table or change its journal.
    SqliteStatement others;
    code = prepare(database,
                   "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                   others);
    if (code != SQLITE_OK) {
        return sqliteFailure(database, code);
    }
    if ((code = sqlite3_step(others.get())) != SQLITE_ROW) {
        return sqliteFailure(database, code);
    }
    if (sqlite3_column_int64(others.get(), 0) > 0) {
        return SettingsDatabase::Failure{
            false, "it is another program's database: it holds other tables and no settings"};
    }
    return std::nullopt;
}

std::optional<SettingsDatabase::Failure> load(sqlite3* database, const std::filesystem::path& path,
                                              Log& log, std::vector<SettingsEntry>& entries) {
    SqliteStatement rows;
    int code = prepare(database, "SELECT key, value FROM settings", rows);
    if (code != SQLITE_OK) {
        return sqliteFailure(database, code);
    }
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        SettingsEntry entry;
        entry.key = columnText(rows.get(), 0);
        switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 whole = sqlite3_column_int64(rows.get(), 1);
            if (whole < std::numeric_limits<int>::min() ||
                whole > std::numeric_limits<int>::max()) {
                log.warning("Stored setting \"" + entry.key + "\" at " + shownPath(path) +
                            " holds an integer too large for the game; it is ignored");
                continue;
            }
            entry.intValue = static_cast<int>(whole);
            break;
        }
        case SQLITE_FLOAT:
            entry.isFloat = true;
            entry.floatValue = static_cast<float>(sqlite3_column_double(rows.get(), 1));
            break;
        case SQLITE_NULL:
            // SQLite has no NaN: binding one stores NULL, so NULL reads back as the NaN it was.
            entry.isFloat = true;
            entry.floatValue = std::numeric_limits<float>::quiet_NaN();
            break;
        default:
            log.warning("Stored setting \"" + entry.key + "\" at " + shownPath(path) +
                        " holds neither an integer nor a float; it is ignored");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    if (code != SQLITE_DONE) {
        return sqliteFailure(database, code);
    }
    return std::nullopt;
}

// An empty string_view may have no data at all, which SQLite would store as NULL, not "".
void bindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

} // namespace

SettingsDatabase::Opened SettingsDatabase::open(const std::filesystem::path& path, Log& log) {
    Opened result;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        // Whatever the folder holds is someone's: it is neither opened nor moved.
        result.failure = {false, "it is a folder, not a settings file"};
        return result;
    }
    if (auto failure = checkOpenable(path)) {
        result.failure = *failure;
        return result;
    }

    sqlite3* raw = nullptr;
    int code =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteDatabase database(raw);
    if (code != SQLITE_OK) {
        result.failure = sqliteFailure(database.get(), code);
        return result;
    }
    sqlite3_extended_result_codes(database.get(), 1);
    sqlite3_busy_timeout(database.get(), kBusyTimeoutMs);
    // Until the file has passed its checks, closing must not fold a write-ahead log into it or
    // delete the log: if the file is moved aside, its log goes with it untouched.
    sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Checked before anything is written, so a file that is not ours is left exactly as it was.
    if (auto failure = checkIntegrity(database.get())) {
        result.failure = *failure;
        return result;
    }
    if (auto failure = checkShape(database.get())) {
        result.failure = *failure;
        return result;
    }
    configure(database.get(), path, log);
    code =
        sqlite3_exec(database.get(),
                     "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) "
                     "WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        result.failure = sqliteFailure(database.get(), code);
        return result;
    }
    if (auto failure = load(database.get(), path, log, result.entries)) {
        result.failure = *failure;
        result.entries.clear();
        return result;
    }

    SqliteStatement upsert;
    SqliteStatement eraseAll;
    code = prepare(database.get(),
                   "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                   upsert, SQLITE_PREPARE_PERSISTENT);
    if (code == SQLITE_OK) {
        code = prepare(database.get(), "DELETE FROM settings", eraseAll, SQLITE_PREPARE_PERSISTENT);
    }
    if (code != SQLITE_OK) {
        result.failure = sqliteFailure(database.get(), code);
        result.entries.clear();
        return result;
    }
    sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.database.reset(
        new SettingsDatabase(std::move(database), std::move(upsert), std::move(eraseAll)));
    return result;
}

SettingsDatabase::SettingsDatabase(SqliteDatabase database, SqliteStatement upsert,
                                   SqliteStatement eraseAll)
    : database_(std::move(database)), upsert_(std::move(upsert)), eraseAll_(std::move(eraseAll)) {}

SettingsDatabase::~SettingsDatabase() = default;

std::optional<std::string> SettingsDatabase::writeInt(std::string_view key, int value) {
    bindKey(upsert_.get(), key);
    sqlite3_bind_int(upsert_.get(), 2, value);
    return run(upsert_.get());
}

std::optional<std::string> SettingsDatabase::writeFloat(std::string_view key, float value) {
    bindKey(upsert_.get(), key);
    if (std::isnan(value)) {
        sqlite3_bind_null(upsert_.get(), 2);
    } else {
        sqlite3_bind_double(upsert_.get(), 2, static_cast<double>(value));
    }
    return run(upsert_.get());
}

std::optional<std::string> SettingsDatabase::eraseAll() {
    return run(eraseAll_.get());
}

std::optional<std::string> SettingsDatabase::run(sqlite3_stmt* statement) {
    std::optional<std::string> failure;
    if (sqlite3_step(statement) != SQLITE_DONE) {
        failure = sqlite3_errmsg(database_.get());
    }
    // Reset at once: a statement left mid-step would hold a read lock on the file.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return failure;
}

} // namespace engine
