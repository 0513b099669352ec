#include "engine/graphics/Sprite.h"

namespace engine {

namespace {

// A region of the texture: it starts inside it.
bool readRect(Rect& out, const Json& v, ContentContext& context) {
    Rect r;
    if (!FieldValue<Rect>::read(r, v, context)) {
        return false;
    }
    if (r.x < 0 || r.y < 0) {
        context.fail("a sprite's rect cannot start at a negative pixel");
        return false;
    }
    out = r;
    return true;
}

} // namespace

bool FieldValue<Sprite>::read(Sprite& out, const Json& v, ContentContext& context) {
    if (v.is_null()) {
        out = {};
        return true;
    }
    Sprite sprite;
    if (v.is_string()) {
        if (!FieldValue<AssetPath>::read(sprite.texture, v, context)) {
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
    bool ok = true;
    bool hasTexture = false;
    for (const auto& [key, value] : v.items()) {
        if (key == "texture") {
            hasTexture = true;
            ok = FieldValue<AssetPath>::read(sprite.texture, value, context) && ok;
        } else if (key == "rect") {
            ok = readRect(sprite.rect, value, context) && ok;
        } else if (key == "pivot") {
            ok = FieldValue<vec2>::read(sprite.pivot, value, context) && ok;
        } else if (key == "pixelsPerUnit") {
            if (!value.is_number() || value.get<float>() <= 0) {
                context.fail("a sprite's pixelsPerUnit must be a positive number");
                ok = false;
            } else {
                sprite.pixelsPerUnit = value.get<float>();
            }
        } else {
            context.fail("unknown sprite key \"" + key +
                         "\" (expected texture, rect, pivot, pixelsPerUnit)");
            ok = false;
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

Json FieldValue<Sprite>::write(const Sprite& v) {
    if (v.empty()) {
        return nullptr;
    }
    if (v.rect == Rect{} && v.pivot == vec2(0.5f) && v.pixelsPerUnit == 100) {
        return v.texture.path;
    }
    return Json{{"texture", v.texture.path},
                {"rect", FieldValue<Rect>::write(v.rect)},
                {"pivot", {v.pivot.x, v.pivot.y}},
                {"pixelsPerUnit", v.pixelsPerUnit}};
}

} // namespace engine
