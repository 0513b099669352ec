#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"
#include "engine/ui/BoundOperation.h"

#include <vector>

namespace game {

// A volume of the level that tells the level's own pieces that the player came or went: a
// trigger collider on its node runs `onPlayerEnter` when the player walks in and `onPlayerExit`
// when they walk out. Tutorials are shown, quests are advanced and lights are lit this way. With
// `once`, each list runs the first time only.
class PlayerAreaEvent final : public engine::Component {
public:
    bool once = true;
    std::vector<engine::BoundOperation> onPlayerEnter;
    std::vector<engine::BoundOperation> onPlayerExit;

    void onTriggerEnter(engine::Node& other) override;
    void onTriggerExit(engine::Node& other) override;

    static void describe(engine::Schema<PlayerAreaEvent>& s) {
        s.field<&PlayerAreaEvent::once>()
            .field<&PlayerAreaEvent::onPlayerEnter>()
            .field<&PlayerAreaEvent::onPlayerExit>()
            .field<&PlayerAreaEvent::entered>()
            .runtime()
            .field<&PlayerAreaEvent::exited>()
            .runtime();
    }

private:
    bool entered = false;
    bool exited = false;
};

} // namespace game
