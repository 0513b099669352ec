/*
 * Joins library versions into one line for the log; SDL_GetVersion reports the library linked at
 * run time, not the headers compiled against.
 */
#include "engine/render/WindowLibraries.h"

#include "engine/sound/SoundLibraries.h"

#include <SDL.h>
#include <osg/Version>

namespace engine {

std::string windowLibraryVersions() {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    return "SDL " + std::to_string(sdl.major) + "." + std::to_string(sdl.minor) + "." +
           std::to_string(sdl.patch) + ", OpenSceneGraph " + osgGetVersion() + ", " +
           soundLibraryVersions();
}

} // namespace engine
