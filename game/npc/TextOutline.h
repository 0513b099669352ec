#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/TextMesh.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace game {

// The outline of an overhead line: copies of the text drawn a little offset behind it, shown
// and hidden together with it.
class TextOutline final : public engine::Component {
public:
    std::vector<engine::Ref<engine::TextMesh>> outlines;

    static void describe(engine::Schema<TextOutline>& s) { s.field<&TextOutline::outlines>(); }
};

} // namespace game
