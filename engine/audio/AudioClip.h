#pragma once

#include "engine/content/ContentError.h"
#include "engine/reflect/FieldValue.h"

#include <string>
#include <string_view>

namespace engine {

// A sound file under content/ (WAV or OGG), named by its path. Two clips are the same clip when
// they name the same file, which is what the music player compares before it changes track.
// How long it lasts is read from the file by the audio service when it is first played.
struct AudioClip {
    std::string path;
    bool empty() const { return path.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

// The file kinds a clip may be: ".wav" and ".ogg", in any letter case.
bool isAudioClipFileName(std::string_view path);

// In content a clip is its path (or null for none); a path that is not a WAV or OGG file is
// refused when the content is read, not when the sound would have played.
template <> struct FieldValue<AudioClip> {
    static std::string typeName() { return "audio clip"; }
    static bool read(AudioClip& out, const ContentValue& v, ContentContext& context) {
        if (v.isNull()) {
            out = {};
            return true;
        }
        if (!v.isString()) {
            context.fail("expected an audio clip path, got " + v.kind());
            return false;
        }
        const std::string& path = v.asString();
        if (!isAudioClipFileName(path)) {
            context.fail("audio clip " + inQuotes(path) + " is not a .wav or .ogg file");
            return false;
        }
        if (!context.checkAsset(path)) {
            return false;
        }
        out.path = path;
        return true;
    }
    static void write(const AudioClip& v, ContentWriter out) {
        if (v.empty()) {
            out.setNull();
        } else {
            out.setString(v.path);
        }
    }
    static void copy(AudioClip& to, const AudioClip& from, const CopyMap&) { to = from; }
};

} // namespace engine
