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
    static bool read(LegacyClip& out, const Json& v, ContentContext& context);
    static Json write(const LegacyClip& v) {
        return Json{{"name", v.name}, {"length", v.length}, {"loop", v.loop}};
    }
    static void copy(LegacyClip& to, const LegacyClip& from, const CopyMap&) { to = from; }
};

} // namespace engine
