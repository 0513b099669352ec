/*
 * Builds one line of text from the version macros that the nlohmann-json and GLM headers define,
 * so it names the headers this code was compiled against.
 */
#include "engine/core/LibraryVersions.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

std::string libraryVersions() {
    return "nlohmann-json " + std::to_string(NLOHMANN_JSON_VERSION_MAJOR) + "." +
           std::to_string(NLOHMANN_JSON_VERSION_MINOR) + "." +
           std::to_string(NLOHMANN_JSON_VERSION_PATCH) + ", GLM " +
           std::to_string(GLM_VERSION_MAJOR) + "." + std::to_string(GLM_VERSION_MINOR) + "." +
           std::to_string(GLM_VERSION_PATCH) + "." + std::to_string(GLM_VERSION_REVISION);
}

} // namespace engine
