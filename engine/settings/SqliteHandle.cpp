/*
 * Deleters behind the owning SQLite pointers; the v2 close waits for statements still unfinalized.
 */
#include "engine/settings/SqliteHandle.h"

#include <sqlite3.h>

namespace engine {

void SqliteCloser::operator()(sqlite3* database) const noexcept {
    sqlite3_close_v2(database);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

} // namespace engine
