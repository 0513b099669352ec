#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

// The third-person view of "[Player]". For now it carries which view is showing and the body's
// holders of worn models; switching comes with the third-person mode itself.
class TP_PlayerScript final : public engine::Component {
public:
    bool isTpMode = false;
    // The third-person body's weapon and shield holders; worn items put their models there.
    engine::Ref<engine::Node> weaponsGo3;
    engine::Ref<engine::Node> shieldsGo3;

    static void describe(engine::Schema<TP_PlayerScript>& s) {
        s.field<&TP_PlayerScript::isTpMode>()
            .field<&TP_PlayerScript::weaponsGo3>()
            .field<&TP_PlayerScript::shieldsGo3>();
    }
};

} // namespace game
