#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

namespace engine {
class AudioSource;
} // namespace engine

namespace game {

// A door kept by one guard: it opens by itself 3.5 s after the guard's health drops to 0,
// with its opening sound once.
class Door_switch final : public engine::Component {
private:
    engine::Ref<engine::Node> playerGo;

public:
    engine::Ref<engine::AudioSource> DoorOpenSfx;
    engine::Ref<engine::Node> npcGo;
    // The door, whose animator plays "Door_Open".
    engine::Ref<engine::Node> Door;

private:
    // The guard's health at set-up.
    int npcHealth = 0;
    bool DoorSound = false;

public:
    void start() override;
    void update() override;

    static void describe(engine::Schema<Door_switch>& s);

private:
    // Waits out the delay, then opens the door.
    engine::Sequence opening();
};

} // namespace game
