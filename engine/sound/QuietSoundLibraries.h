#pragma once

namespace engine {

// The sound libraries talk on stderr while they look for a device (ALSA about its cards, OpenAL
// Soft about what it tried); the game says the outcome itself, once, in its log. A log level the
// player set for OpenAL Soft (ALSOFT_LOGLEVEL) is kept.
void quietSoundLibraries();

} // namespace engine
