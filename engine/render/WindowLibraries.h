#pragma once

#include <string>

namespace engine {

// "SDL 2.26.5, OpenSceneGraph 3.6.5, OpenAL Soft 1.22.2, libsndfile 1.2.0": the libraries of
// the window and the sound output, as this build runs them, for the log.
std::string windowLibraryVersions();

} // namespace engine
