#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class GameManager;

// The volume of an arena held by two bosses: the first time the player walks in, both come for
// them at once. No door shuts and the music stays as it is.
class BossesAreaTrigger final : public engine::Component {
public:
    bool playerInTrigger = false;

private:
    engine::Ref<GameManager> gameManager;

public:
    engine::Ref<engine::Node> npcBoss1;
    engine::Ref<engine::Node> npcBoss2;

    void awake() override;
    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<BossesAreaTrigger>& s);
};

} // namespace game
