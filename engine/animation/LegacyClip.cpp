#include "engine/animation/LegacyClip.h"

#include "engine/content/ContentError.h"
#include "engine/reflect/ContentJson.h"

#include <cmath>

namespace engine {
namespace {

const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

bool FieldValue<LegacyClip>::read(LegacyClip& out, const ContentValue& content,
                                  ContentContext& context) {
    const Json& v = ContentJson::json(content);
    if (!v.is_object()) {
        context.fail("expected a clip {\"name\", \"length\", \"loop\"}, got " +
                     detail::jsonKind(v));
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : v.items()) {
        if (key != "name" && key != "length" && key != "loop") {
            context.fail("unknown key " + inQuotes(key) + "; a clip has name, length and loop");
            ok = false;
        }
    }
    LegacyClip clip;
    const Json* name = member(v, "name");
    if (!name || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        context.fail("a clip needs a name");
        ok = false;
    } else {
        clip.name = name->get<std::string>();
    }
    if (const Json* length = member(v, "length")) {
        if (!length->is_number() || !(length->get<float>() > 0) ||
            !std::isfinite(length->get<float>())) {
            context.fail("the length of clip " + inQuotes(clip.name) +
                         " must be a number of seconds above 0, got " + length->dump());
            ok = false;
        } else {
            clip.length = length->get<float>();
        }
    } else {
        context.fail("clip " + inQuotes(clip.name) + " needs a length (seconds)");
        ok = false;
    }
    if (const Json* loop = member(v, "loop")) {
        if (!loop->is_boolean()) {
            context.fail("loop of clip " + inQuotes(clip.name) + " expects a bool, got " +
                         detail::jsonKind(*loop));
            ok = false;
        } else {
            clip.loop = loop->get<bool>();
        }
    }
    if (ok) {
        out = std::move(clip);
    }
    return ok;
}

} // namespace engine
