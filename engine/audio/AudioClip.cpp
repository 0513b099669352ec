/*
 * Checks the last four characters of a path, lower-cased, against the two extensions a clip may
 * have.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool isAudioClipFileName(std::string_view path) {
    // Five is one character plus the extension, so a bare ".wav" is refused.
    if (path.size() < 5) {
        return false;
    }
    std::string extension(path.substr(path.size() - 4));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".wav" || extension == ".ogg";
}

} // namespace engine
