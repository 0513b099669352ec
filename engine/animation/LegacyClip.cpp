/*
 * Reads one clip from JSON and reports each fault found in its members instead of stopping at the
 * first. Values gather in a local clip, which replaces the caller's only if nothing failed.
 */
#include "engine/animation/LegacyClip.h"

#include "engine/content/ContentError.h"
#include "engine/content/ObjectReader.h"
#include "engine/reflect/ContentJson.h"

#include <cmath>

namespace engine {
bool FieldValue<LegacyClip>::read(LegacyClip& out, const ContentValue& content,
                                  ContentContext& context) {
    const Json& v = ContentJson::json(content);
    if (!v.is_object()) {
        context.fail("expected a clip {\"name\", \"length\", \"loop\"}, got " +
                     detail::jsonKind(v));
        return false;
    }
    ObjectReader object(v, context);
    bool ok = object.onlyKeys({"name", "length", "loop"}, "a clip has name, length and loop");
    LegacyClip clip;
    const Json* name = object.member("name");
    if (!name || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        context.fail("a clip needs a name");
        ok = false;
    } else {
        clip.name = name->get<std::string>();
    }
    if (const Json* length = object.member("length")) {
        // The type test comes first because get throws on a value that is not a number. The
        // negated comparison refuses NaN along with 0 and below, and isfinite refuses numbers too
        // large for a float, such as 1e39.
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
    // Unlike name and length, loop may be left out and then stays false.
    if (const Json* loop = object.member("loop")) {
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
