#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Animator;
}

namespace game {

// The menu's logo: its animation plays once per run of the menu scene. The animation's last
// frame calls SwitchLogo; from then on, whenever the logo shows again (back from character
// creation) it is at its end at once.
class LogoAnimSwitch final : public engine::Component {
public:
    // The logo's animation has finished once.
    bool reallyPlayed = false;

    void SwitchLogo();

    void start() override;
    void onEnable() override;

    static void describe(engine::Schema<LogoAnimSwitch>& s);

private:
    engine::Ref<engine::Animator> anim;
};

} // namespace game
