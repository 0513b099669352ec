#pragma once

#include "engine/graphics/TextAnchor.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A text drawn inside its widget's rectangle. Lines are separated by '\n'.
class Text final : public Graphic {
public:
    std::string text;
    AssetPath font;
    // In canvas units.
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;

    static void describe(Schema<Text>& s) {
        describeGraphic(s);
        s.field<&Text::text>()
            .field<&Text::font>()
            .field<&Text::fontSize>()
            .field<&Text::lineSpacing>()
            .field<&Text::alignment>();
    }
};

} // namespace engine
