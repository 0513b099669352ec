#pragma once

#include <string>

namespace engine {

// "nlohmann-json 3.11.2, GLM 0.9.9.8": the libraries the core is built on, for the first lines of
// the log; each layer that wraps a library names its own (settingsLibraryVersion, ...).
std::string libraryVersions();

} // namespace engine
