#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Owning handles for SQLite objects, so that no path out of a function leaks a connection or
// leaves a statement unfinalized (a connection with live statements refuses to close).
struct SqliteCloser {
    void operator()(sqlite3* database) const noexcept;
};

struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept;
};

using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

} // namespace engine
