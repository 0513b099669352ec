#pragma once

#include <string>

namespace engine {

// "OpenAL Soft 1.22.2, libsndfile 1.2.0": the sound output and decoding libraries, for the log.
std::string soundLibraryVersions();

} // namespace engine
