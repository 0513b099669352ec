#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/content/ContentError.h"
#include "engine/reflect/FieldValue.h"

#include <string>

namespace engine {

// A mixer group named by a component: a source's output, or the group a volume control sets.
// Empty for none.
struct AudioMixerGroupRef {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const AudioMixerGroupRef&, const AudioMixerGroupRef&) = default;
};

// In content a group is its name, "Music" or "Effects" (null or "" for none); any other name
// is refused when the content is read.
template <> struct FieldValue<AudioMixerGroupRef> {
    static std::string typeName() { return "mixer group"; }
    static bool read(AudioMixerGroupRef& out, const ContentValue& v, ContentContext& context) {
        if (v.isNull()) {
            out = {};
            return true;
        }
        if (!v.isString()) {
            context.fail("expected a mixer group name, got " + v.kind());
            return false;
        }
        const std::string& name = v.asString();
        if (!name.empty() && !AudioMixer::isGroupName(name)) {
            context.fail("unknown mixer group " + inQuotes(name) + "; the groups are \"" +
                         std::string(AudioMixer::kMusic) + "\" and \"" +
                         std::string(AudioMixer::kEffects) + "\"");
            return false;
        }
        out.name = name;
        return true;
    }
    static void write(const AudioMixerGroupRef& v, ContentWriter out) {
        if (v.empty()) {
            out.setNull();
        } else {
            out.setString(v.name);
        }
    }
    static void copy(AudioMixerGroupRef& to, const AudioMixerGroupRef& from, const CopyMap&) {
        to = from;
    }
};

} // namespace engine
