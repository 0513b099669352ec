#include "engine/sound/SoundLibraries.h"

#include <sndfile.h>

#include <string_view>

namespace engine {

std::string soundLibraryVersions() {
    // libsndfile names itself "libsndfile-1.2.0"; OpenAL tells its version only once a device is
    // open, so the build takes the installed one's.
    std::string_view sndfile = sf_version_string();
    if (const std::size_t dash = sndfile.find('-'); dash != std::string_view::npos) {
        sndfile.remove_prefix(dash + 1);
    }
    return std::string("OpenAL Soft ") + NC_OPENAL_VERSION + ", libsndfile " + std::string(sndfile);
}

} // namespace engine
