#pragma once

#include <string>

namespace engine {

// "Bullet 3.24": the physics library the world runs on, for the log.
std::string physicsLibraryVersion();

} // namespace engine
