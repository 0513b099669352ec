#pragma once

#include "engine/reflect/FieldValue.h"

#include <string>

namespace engine {

// A named clip of a LegacyAnimation: how long it plays and whether it loops. In content:
// {"name": "Walking", "length": 1.2, "loop": true}.
struct LegacyClip {
    std::string name;
    float length = 1;
    bool loop = false;
    friend bool operator==(const LegacyClip&, const LegacyClip&) = default;
};

template <> struct FieldValue<LegacyClip> {
    static std::string typeName() { return "clip {name, length, loop}"; }
    static bool read(LegacyClip& out, const ContentValue& v, ContentContext& context);
    static void write(const LegacyClip& v, ContentWriter out) {
        out.member("name").setString(v.name);
        FieldValue<float>::write(v.length, out.member("length"));
        out.member("loop").setBool(v.loop);
    }
    static void copy(LegacyClip& to, const LegacyClip& from, const CopyMap&) { to = from; }
};

} // namespace engine
