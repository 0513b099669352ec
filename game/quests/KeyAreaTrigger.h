#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace game {

class Interact;
enum class HudPart;

// The volume before a key door. The player walking in with the key of the door's colour (red,
// blue or yellow, as `DoorName` says) opens it for good: the HUD's key pulses, the door swings
// open and its sound plays once. Without the key the HUD warns that it is missing and the
// marker at the door shows, until the player walks out. The key stays with the player: one red
// key opens every red door. A door of any other colour neither opens nor warns.
class KeyAreaTrigger final : public engine::Component {
private:
    engine::Ref<engine::Node> playerGo;

public:
    // The marker at the door that tells a key is needed.
    engine::Ref<engine::Node> KeyDoorSprite;
    // The door: its animator plays "Door_Open" and its DoorStateChecker records it.
    engine::Ref<engine::Node> KeyDoor;

private:
    bool KeyDoorOpen = false;

public:
    engine::Ref<engine::AudioSource> KeyDoorOpenSfx;

private:
    // The opening sound has played.
    bool KeyDoorSound = false;

public:
    bool playerInDoorTrigger = false;
    std::string DoorName;

    bool keyDoorOpen() const { return KeyDoorOpen; }

    void start() override;
    void onTriggerEnter(engine::Node& other) override;
    void onTriggerExit(engine::Node& other) override;

    static void describe(engine::Schema<KeyAreaTrigger>& s);

private:
    bool holdsKey(bool Interact::*key) const;
    void open(HudPart icon);
    void showWarning(HudPart warning, bool shown);
};

} // namespace game
