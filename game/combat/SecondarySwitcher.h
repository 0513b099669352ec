#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

// On a first-person weapon node: two animation events switch the "secondary" layer of the
// weapon and of the third-person body on and off together.
class SecondarySwitcher final : public engine::Component {
public:
    void SecondaryOn() { setSecondary(true); }
    void SecondaryOff() { setSecondary(false); }

    void start() override;

    static void describe(engine::Schema<SecondarySwitcher>& s);

private:
    void setSecondary(bool on);

    engine::Ref<engine::Animator> anim2;
    engine::Ref<engine::Animator> anim3;
};

} // namespace game
