/*
 * Keeps the animator's "played" bool in step with reallyPlayed: SwitchLogo sets both, and onEnable
 * sets the bool again from the flag whenever the logo returns.
 */
#include "game/menu/LogoAnimSwitch.h"

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"

namespace game {

namespace {
constexpr std::string_view kPlayed = "played";
}

void LogoAnimSwitch::start() {
    if (!anim.get()) {
        anim = node().getComponent<engine::Animator>();
    }
}

void LogoAnimSwitch::onEnable() {
    if (reallyPlayed) {
        if (engine::Animator* logo = anim.get()) {
            logo->setBool(kPlayed, true);
        }
    }
}

void LogoAnimSwitch::SwitchLogo() {
    if (engine::Animator* logo = anim.get()) {
        logo->setBool(kPlayed, true);
    }
    // Set even without an animator, so an onEnable that finds one later still applies it.
    reallyPlayed = true;
}

void LogoAnimSwitch::describe(engine::Schema<LogoAnimSwitch>& s) {
    s.field<&LogoAnimSwitch::reallyPlayed>()
        .runtime()
        .op("SwitchLogo", &LogoAnimSwitch::SwitchLogo)
        .needsChildParameter("", std::string(kPlayed), engine::ParameterKind::Bool);
}

} // namespace game
