#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/TextAnchor.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {

// Text drawn in the world at its node (a line over a character's head), facing backwards like
// a sprite. Lines are separated by '\n'.
class TextMesh final : public Component {
public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };
    friend constexpr auto enumNames(Alignment) {
        return enumNameTable<Alignment>({{"Left", Alignment::Left},
                                         {"Center", Alignment::Center},
                                         {"Right", Alignment::Right}});
    }

    std::string text;
    AssetPath font;
    // The height of a line in world units at fontSize 0 (the font's own size).
    float characterSize = 1;
    int fontSize = 0;
    float lineSpacing = 1;
    Color color{1};
    TextAnchor anchor = TextAnchor::UpperLeft;
    Alignment alignment = Alignment::Left;
    bool visible = true;

    static void describe(Schema<TextMesh>& s) {
        s.field<&TextMesh::text>()
            .field<&TextMesh::font>()
            .field<&TextMesh::characterSize>()
            .field<&TextMesh::fontSize>()
            .field<&TextMesh::lineSpacing>()
            .field<&TextMesh::color>()
            .field<&TextMesh::anchor>()
            .field<&TextMesh::alignment>()
            .field<&TextMesh::visible>();
    }
};

} // namespace engine
