#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

// A prop that breaks when a given NPC dies: its "Breakable" state plays from then on.
class breakable final : public engine::Component {
public:
    // The NPC whose death breaks the prop, and the prop with its controller.
    engine::Ref<engine::Node> Breaker;
    engine::Ref<engine::Node> Prop;

    void start() override;
    void update() override;

    static void describe(engine::Schema<breakable>& s) {
        s.field<&breakable::Breaker>().field<&breakable::Prop>();
    }

private:
    engine::Ref<engine::Node> playerGo;
    int npcHealth = 0;
};

} // namespace game
