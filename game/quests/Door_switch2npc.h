#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

namespace engine {
class AudioSource;
} // namespace engine

namespace game {

// A door kept by two guards: it opens by itself 3.5 s after both have fallen, with its opening
// sound once. While either lives it stays shut.
class Door_switch2npc final : public engine::Component {
private:
    engine::Ref<engine::Node> playerGo;

public:
    engine::Ref<engine::AudioSource> DoorOpenSfx;
    engine::Ref<engine::Node> npcGo1;
    engine::Ref<engine::Node> npcGo2;
    // The door, whose animator plays "Door_Open".
    engine::Ref<engine::Node> Door;

private:
    // The guards' health at set-up.
    int npcHealth1 = 0;
    int npcHealth2 = 0;
    bool DoorSound = false;

public:
    void start() override;
    void update() override;

    static void describe(engine::Schema<Door_switch2npc>& s);

private:
    // Waits out the delay, then opens the door.
    engine::Sequence opening();
};

} // namespace game
