#pragma once

#include <string>

namespace engine {

// "SQLite 3.40.1, nlohmann-json 3.11.2, GLM 0.9.9.8": the libraries this build runs on, for the
// first lines of the log.
std::string libraryVersions();

} // namespace engine
