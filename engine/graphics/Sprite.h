#pragma once

#include "engine/graphics/Rect.h"
#include "engine/reflect/FieldValue.h"

namespace engine {

// A picture: a region of a texture with the point it is placed by. The region is in the
// texture's pixels from its lower-left corner; an empty region means the whole texture. The
// pivot is a fraction of the region ((0.5, 0.5) is its centre).
struct Sprite {
    AssetPath texture;
    Rect rect;
    vec2 pivot{0.5f};
    // How many pixels make one world unit when a sprite renderer draws it in the world.
    float pixelsPerUnit = 100;

    bool empty() const { return texture.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// In content a sprite is either the texture's path alone ("sprites/x.png", the whole texture)
// or {"texture": "sprites/sheet.png", "rect": [x, y, w, h], "pivot": [px, py],
// "pixelsPerUnit": 100}; null is no sprite.
template <> struct FieldValue<Sprite> {
    static std::string typeName() { return "sprite"; }
    static bool read(Sprite& out, const ContentValue& v, ContentContext& context);
    static void write(const Sprite& v, ContentWriter out);
    static void copy(Sprite& to, const Sprite& from, const CopyMap&) { to = from; }
};

} // namespace engine
