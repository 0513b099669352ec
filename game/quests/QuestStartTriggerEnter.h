#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class QuestBase;

// A volume that starts a quest when the player walks in: the quest is started and set to its
// first phase. Every entry does it again, so walking back in after the quest has moved on sets
// it back to the first phase.
class QuestStartTriggerEnter final : public engine::Component {
public:
    engine::Ref<QuestBase> questToStart;

    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<QuestStartTriggerEnter>& s) {
        s.field<&QuestStartTriggerEnter::questToStart>();
    }
};

} // namespace game
