#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/ui/FadePulse.h"

namespace game {

// On the game canvas: every level opens black and fades in to the picture as it starts.
class FadeOutOnStart final : public engine::Component {
public:
    void start() override;

    static void describe(engine::Schema<FadeOutOnStart>& s);

private:
    // The overlay's animator, on the canvas's "fade" or below it.
    FadePulse anim;
};

} // namespace game
