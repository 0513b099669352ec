#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/ui/FadePulse.h"

namespace game {

// Fades the black overlay it sits on at the level's own moments (a cinematic's cut, a scene
// change within the level): the level's events call the three fades by name.
class BlackscreenAnimator final : public engine::Component {
public:
    void BSFadeOut();
    void BSFadeIn();
    void BSFadeInOut();

    void awake() override;

    static void describe(engine::Schema<BlackscreenAnimator>& s);

private:
    FadePulse anim;
};

} // namespace game
