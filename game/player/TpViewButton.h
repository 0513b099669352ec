#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/core/Level.h"

namespace game {

// One of the HUD's pair of view buttons: a click switches the player's view and swaps the
// button for its partner, which switches back.
class TpViewButton final : public engine::Component {
public:
    // True on the button that goes to the third-person view.
    bool thirdPerson = true;
    // The partner button, shown once this one is used.
    engine::Ref<engine::Node> other;

    void Press();

    static void describe(engine::Schema<TpViewButton>& s) {
        s.field<&TpViewButton::thirdPerson>().field<&TpViewButton::other>().op(
            "Press", &TpViewButton::Press);
        Level::neededBy(s);
    }
};

} // namespace game
