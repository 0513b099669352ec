#pragma once

#include <string>

namespace engine {

// "SQLite 3.40.1": the storage library the stored settings run on, for the log.
std::string settingsLibraryVersion();

} // namespace engine
