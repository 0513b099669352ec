/*
 * Matches DoorName against a table of three colours when the player enters, and either opens the
 * door or shows that colour's warning. playerInDoorTrigger pairs each entry with one exit, and
 * KeyDoorOpen, once set by open, leaves later entries nothing to do beyond that pairing.
 */
#include "game/quests/KeyAreaTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/items/Interact.h"
#include "game/quests/DoorStateChecker.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// A key's colour: the door name it opens, the player's key flag, its HUD icon and warning, and
// the line logged when it is missing.
struct Colour {
    std::string_view doorName;
    // A pointer to member, so that one loop can test a different flag of Interact for each colour.
    bool Interact::*key;
    HudPart icon;
    HudPart missing;
    std::string_view missingLine;
};

// Looked at in this order.
constexpr std::array<Colour, 3> kColours{{
    {"red", &Interact::KeyRed, HudPart::RedKey, HudPart::RedKeyMissing, "NO RED Key!"},
    {"blue", &Interact::KeyBlue, HudPart::BlueKey, HudPart::BlueKeyMissing, "NO BLUE Key!"},
    {"yellow", &Interact::KeyYellow, HudPart::YellowKey, HudPart::YellowKeyMissing,
     "NO YELLOW Key!"},
}};

void setActive(engine::Node* node, bool active) {
    if (node) {
        node->setActive(active);
    }
}

} // namespace

void KeyAreaTrigger::start() {
    if (Level* level = Level::of(*this)) {
        playerGo = level->player();
    }
}

void KeyAreaTrigger::onTriggerEnter(engine::Node& other) {
    // A second entry before an exit is ignored, so another node with the player's tag does not
    // repeat the warning or the log line.
    if (other.tag() != paths::kPlayerTag || playerInDoorTrigger) {
        return;
    }
    playerInDoorTrigger = true;
    for (const Colour& colour : kColours) {
        // An opened door skips the whole table, as does a DoorName outside it. With "blue", red is
        // passed over, blue is tried, and yellow fails the name test.
        if (KeyDoorOpen || DoorName != colour.doorName) {
            continue;
        }
        // The key is looked for at entry only: one picked up inside the volume opens the door at
        // the next entry.
        if (holdsKey(colour.key)) {
            open(colour.icon);
        } else {
            showWarning(colour.missing, true);
            setActive(KeyDoorSprite.get(), true);
            log().info(std::string(colour.missingLine));
        }
    }
}

void KeyAreaTrigger::onTriggerExit(engine::Node& other) {
    if (other.tag() != paths::kPlayerTag || !playerInDoorTrigger) {
        return;
    }
    playerInDoorTrigger = false;
    setActive(KeyDoorSprite.get(), false);
    for (const Colour& colour : kColours) {
        if (DoorName == colour.doorName && !holdsKey(colour.key) && !KeyDoorOpen) {
            showWarning(colour.missing, false);
        }
    }
}

bool KeyAreaTrigger::holdsKey(bool Interact::*key) const {
    const engine::Node* player = playerGo.get();
    const Interact* keys = player ? player->getComponent<Interact>() : nullptr;
    // Without a player or an Interact the answer is false, the same as for a missing key.
    return keys && keys->*key;
}

void KeyAreaTrigger::open(HudPart icon) {
    Level* level = Level::of(*this);
    const engine::Node* keyIcon = level ? level->hud(icon) : nullptr;
    if (auto* pulse = keyIcon ? keyIcon->getComponent<engine::Animator>() : nullptr) {
        pulse->play("KeyUse1");
    }
    // Set whether or not the icon or the door is found, so the opening is tried only once.
    KeyDoorOpen = true;
    engine::Node* door = KeyDoor.get();
    if (auto* state = door ? door->getComponent<DoorStateChecker>() : nullptr) {
        state->isOpened = true;
    }
    if (auto* swing = door ? door->getComponent<engine::Animator>() : nullptr) {
        swing->play("Door_Open");
    }
    if (!KeyDoorSound) {
        if (engine::AudioSource* sound = KeyDoorOpenSfx.get()) {
            sound->play();
        }
        KeyDoorSound = true;
    }
}

void KeyAreaTrigger::showWarning(HudPart warning, bool shown) {
    Level* level = Level::of(*this);
    // The helper accepts null, so without a Level or this HUD part nothing is shown and the caller
    // carries on.
    setActive(level ? level->hud(warning) : nullptr, shown);
}

void KeyAreaTrigger::describe(engine::Schema<KeyAreaTrigger>& s) {
    s.field<&KeyAreaTrigger::playerGo>()
        .runtime()
        .field<&KeyAreaTrigger::KeyDoorSprite>()
        .field<&KeyAreaTrigger::KeyDoor>()
        .field<&KeyAreaTrigger::KeyDoorOpen>()
        .runtime()
        .field<&KeyAreaTrigger::KeyDoorOpenSfx>()
        .field<&KeyAreaTrigger::KeyDoorSound>()
        .runtime()
        .field<&KeyAreaTrigger::playerInDoorTrigger>()
        .runtime()
        .field<&KeyAreaTrigger::DoorName>();
}

} // namespace game
