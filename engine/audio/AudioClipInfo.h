#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

enum class AudioFileFormat { Wav, OggVorbis, OggOpus };

// What the audio service needs to know of a sound file before it plays it: above all how long
// it lasts, so that a source reports itself stopped once its clip has played out even where no
// sound device is decoding it.
struct AudioClipInfo {
    AudioFileFormat format = AudioFileFormat::Wav;
    int channels = 0;
    int sampleRate = 0;
    double duration = 0; // seconds
};

// Reads a WAV (RIFF chunks "fmt " and "data") or OGG (Vorbis or Opus; the identification
// header and the last page's granule position) file's headers; the kind is told by the file's
// first bytes, not its name. Nothing, with `fault` set, for a file that is neither or is broken.
std::optional<AudioClipInfo> readAudioClipInfo(const std::filesystem::path& file,
                                               std::string& fault);

} // namespace engine
