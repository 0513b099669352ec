#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

namespace engine {
class AudioSource;
} // namespace engine

namespace game {

// The spider door, kept by a mother and her five young. When the mother falls her fifth child
// (her brood) shows and the door waits for the young; 3.5 s after all of them are dead too it
// opens, with its opening sound once. While the mother lives it stays shut, even with all her young
// dead.
class Door_switch_spiders final : public engine::Component {
private:
    engine::Ref<engine::Node> playerGo;

public:
    engine::Ref<engine::AudioSource> DoorOpenSfx;
    // The mother.
    engine::Ref<engine::Node> npcGo;
    // The young.
    engine::Ref<engine::Node> npcGo1;
    engine::Ref<engine::Node> npcGo2;
    engine::Ref<engine::Node> npcGo3;
    engine::Ref<engine::Node> npcGo4;
    engine::Ref<engine::Node> npcGo5;
    // The door, whose animator plays "Door_Open".
    engine::Ref<engine::Node> Door;

private:
    // The spiders' health as last taken: at the mother's death.
    int npcHealth = 0;
    int npcHealth1 = 0;
    int npcHealth2 = 0;
    int npcHealth3 = 0;
    int npcHealth4 = 0;
    int npcHealth5 = 0;
    bool DoorSound = false;
    // The mother has died.
    bool Babies = false;

public:
    void start() override;
    void update() override;

    static void describe(engine::Schema<Door_switch_spiders>& s);

private:
    // Waits out the delay, then opens the door.
    engine::Sequence opening();
};

} // namespace game
