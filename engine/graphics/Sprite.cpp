/*
 * Converts sprites between content and memory, taking null, a bare texture path or an object with
 * a region, pivot and scale. Reading builds a local sprite and hands it over only when every part
 * is valid, so a failed read leaves the caller's sprite as it was. Writing picks the shortest of
 * the three forms that fits.
 */
#include "engine/graphics/Sprite.h"

#include "engine/content/ObjectReader.h"
#include "engine/reflect/ContentJson.h"

namespace engine {

namespace {

// A region of the texture: it starts inside it.
bool readRect(Rect& out, const ContentValue& v, ContentContext& context) {
    Rect r;
    if (!FieldValue<Rect>::read(r, v, context)) {
        return false;
    }
    // The rect reader has already refused negative sizes, so only the corner is left to check:
    // [-1, 0, 16, 16] fails here.
    if (r.x < 0 || r.y < 0) {
        context.fail("a sprite's rect cannot start at a negative pixel");
        return false;
    }
    out = r;
    return true;
}

} // namespace

bool FieldValue<Sprite>::read(Sprite& out, const ContentValue& content, ContentContext& context) {
    const Json& v = ContentJson::json(content);
    if (v.is_null()) {
        out = {};
        return true;
    }
    Sprite sprite;
    if (v.is_string()) {
        if (!FieldValue<AssetPath>::read(sprite.texture, content, context)) {
            return false;
        }
        out = std::move(sprite);
        return true;
    }
    if (!v.is_object()) {
        context.fail("expected a sprite (a texture path or {\"texture\": ...}), got " +
                     detail::jsonKind(v));
        return false;
    }
    ObjectReader object(v, context);
    bool ok = object.onlyKeys({"texture", "rect", "pivot", "pixelsPerUnit"},
                              "a sprite has texture, rect, pivot and pixelsPerUnit", "sprite key");
    bool hasTexture = false;
    // Keys may come in any order, and a failed one does not end the loop, so one pass can report
    // several faults. Keys left out keep the defaults of Sprite.
    for (const auto& [key, value] : v.items()) {
        if (key == "texture") {
            hasTexture = true;
            ok = FieldValue<AssetPath>::read(sprite.texture, ContentJson::view(value), context) &&
                 ok;
        } else if (key == "rect") {
            ok = readRect(sprite.rect, ContentJson::view(value), context) && ok;
        } else if (key == "pivot") {
            ok = FieldValue<vec2>::read(sprite.pivot, ContentJson::view(value), context) && ok;
        } else if (key == "pixelsPerUnit") {
            // The type is tested first, so a value that is not a number is never converted. Zero
            // is refused along with negative values.
            if (!value.is_number() || value.get<float>() <= 0) {
                context.fail("a sprite's pixelsPerUnit must be a positive number");
                ok = false;
            } else {
                sprite.pixelsPerUnit = value.get<float>();
            }
        }
    }
    if (!hasTexture || sprite.texture.empty()) {
        context.fail("a sprite needs a \"texture\"");
        ok = false;
    }
    if (ok) {
        out = std::move(sprite);
    }
    return ok;
}

void FieldValue<Sprite>::write(const Sprite& v, ContentWriter out) {
    // Without a texture the sprite becomes null, and any rect, pivot or scale it had is not
    // written. The bare path is used only when the other three hold their defaults, because
    // reading a path restores exactly those; a pixelsPerUnit of 50 alone is enough to need the
    // full object.
    if (v.empty()) {
        out.setNull();
    } else if (v.rect == Rect{} && v.pivot == vec2(0.5f) && v.pixelsPerUnit == 100) {
        out.setString(v.texture.path);
    } else {
        out.member("texture").setString(v.texture.path);
        FieldValue<Rect>::write(v.rect, out.member("rect"));
        FieldValue<vec2>::write(v.pivot, out.member("pivot"));
        FieldValue<float>::write(v.pixelsPerUnit, out.member("pixelsPerUnit"));
    }
}

} // namespace engine
