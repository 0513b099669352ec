#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// On the black overlay "_UICanvasGame/fade": the end of its fade to the picture switches the
// overlay off, so that it neither covers the HUD nor takes the pointer; the level exit switches
// it on again before it fades to black.
class FadeDisabler final : public engine::Component {
public:
    void FadeDisable();

    static void describe(engine::Schema<FadeDisabler>& s);
};

} // namespace game
