/*
 * Joins the library name and the build's NC_RECAST_VERSION string literal.
 */
#include "engine/navigation/NavigationLibrary.h"

namespace engine {

std::string navigationLibraryVersion() {
    return std::string("Recast/Detour ") + NC_RECAST_VERSION;
}

} // namespace engine
