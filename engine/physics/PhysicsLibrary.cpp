#include "engine/physics/PhysicsLibrary.h"

#include <LinearMath/btScalar.h>

namespace engine {

std::string physicsLibraryVersion() {
    // Bullet numbers its versions as major * 100 + minor.
    const int version = btGetVersion();
    const int minor = version % 100;
    return "Bullet " + std::to_string(version / 100) + "." + (minor < 10 ? "0" : "") +
           std::to_string(minor);
}

} // namespace engine
