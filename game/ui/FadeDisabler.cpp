#include "game/ui/FadeDisabler.h"

#include "engine/core/Node.h"
#include "game/core/Level.h"

namespace game {

// The level's overlay when there is a level; a menu's overlay is the one this sits on.
void FadeDisabler::FadeDisable() {
    Level* level = Level::of(*this);
    engine::Node* fade = level ? level->hud(HudPart::Fade) : nullptr;
    (fade ? *fade : node()).setActive(false);
}

void FadeDisabler::describe(engine::Schema<FadeDisabler>& s) {
    s.op("FadeDisable", &FadeDisabler::FadeDisable);
}

} // namespace game
