/*
 * Reads the version from the SQLite library linked at run time.
 */
#include "engine/settings/SettingsLibrary.h"

#include <sqlite3.h>

namespace engine {

std::string settingsLibraryVersion() {
    return std::string("SQLite ") + sqlite3_libversion();
}

} // namespace engine
