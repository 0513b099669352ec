#pragma once

#include <string>

namespace engine {

// "Recast/Detour 1.5.1": the navigation library, for the log. Recast has no version of its own
// in its headers, so the build takes the installed package's.
std::string navigationLibraryVersion();

} // namespace engine
