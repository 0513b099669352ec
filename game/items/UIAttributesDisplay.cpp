/*
 * Writes the player's health, melee damage and armour score into the HUD each frame and hides the
 * bonus indicators after a delay. start() finds the player's parts once, and a part that was not
 * found leaves its text as it is. The show flags work as one-shot requests: other code sets one,
 * and update() starts a hide timer for it and clears it in the same frame.
 */
#include "game/items/UIAttributesDisplay.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"

#include <string>

namespace game {

namespace {

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) {
        t->text = std::move(value);
    }
}

} // namespace

void UIAttributesDisplay::start() {
    Level* level = Level::of(*this);
    if (engine::Node* player = level ? level->player() : nullptr) {
        stats = player->getComponent<PlayerStats>();
        skillsAttributes = player->getComponentInChildren<EquipmentManager>(true);
        weaponAttributes = player->getComponentInChildren<WeaponMeleeAnimate>(true);
    }
    // Requests raised before this point are dropped. damageShow is only reset here; update()
    // starts no timer for it.
    attackShow = false;
    armorShow = false;
    healthShow = false;
    damageShow = false;
}

void UIAttributesDisplay::update() {
    // With 80 of 100 health left the text reads "80/100".
    if (const PlayerStats* player = stats.get()) {
        setText(health,
                std::to_string(player->currentHealth) + "/" + std::to_string(player->maxHealth));
    }
    if (const WeaponMeleeAnimate* weapon = weaponAttributes.get()) {
        setText(melee, std::to_string(weapon->calculatedDamage));
    }
    if (const EquipmentManager* equipment = skillsAttributes.get()) {
        setText(block, std::to_string(equipment->armorScore));
    }
    // The flag is cleared as soon as the timer starts. Left set, it would start another timer
    // every frame.
    if (attackShow) {
        AttackMOD();
        attackShow = false;
    }
    if (armorShow) {
        ArmorMOD();
        armorShow = false;
    }
    if (healthShow) {
        HealthMOD();
        healthShow = false;
    }
}

void UIAttributesDisplay::AttackMOD() {
    startSequence(hideLater(HudPart::AttackIndicator));
}

void UIAttributesDisplay::ArmorMOD() {
    startSequence(hideLater(HudPart::ArmorIndicator));
}

void UIAttributesDisplay::HealthMOD() {
    startSequence(hideLater(HudPart::HealthIndicator));
}

// Each request has its own timer: a newer one does not stop an older one, which may hide the
// indicator while the newer one still has time left.
engine::Sequence UIAttributesDisplay::hideLater(HudPart indicator) {
    // The level and the indicator are looked up after the wait, so no pointer is held across it.
    // If either is gone by then, nothing is hidden.
    co_await engine::waitSeconds(3);
    Level* level = Level::of(*this);
    if (engine::Node* shown = level ? level->hud(indicator) : nullptr) {
        shown->setActive(false);
    }
}

void UIAttributesDisplay::describe(engine::Schema<UIAttributesDisplay>& s) {
    s.field<&UIAttributesDisplay::attackShow>()
        .field<&UIAttributesDisplay::armorShow>()
        .field<&UIAttributesDisplay::healthShow>()
        .field<&UIAttributesDisplay::damageShow>()
        .field<&UIAttributesDisplay::health>()
        .field<&UIAttributesDisplay::melee>()
        .field<&UIAttributesDisplay::block>()
        .field<&UIAttributesDisplay::meleeMOD>()
        .field<&UIAttributesDisplay::blockMOD>()
        .field<&UIAttributesDisplay::healthMOD>()
        .field<&UIAttributesDisplay::damageNPC>()
        .field<&UIAttributesDisplay::damageBackNPC>()
        .op("AttackMOD", &UIAttributesDisplay::AttackMOD)
        .op("ArmorMOD", &UIAttributesDisplay::ArmorMOD)
        .op("HealthMOD", &UIAttributesDisplay::HealthMOD)
        .needsNode(Level::slot(HudPart::AttackIndicator).path)
        .needsNode(Level::slot(HudPart::ArmorIndicator).path)
        .needsNode(Level::slot(HudPart::HealthIndicator).path);
    Level::neededBy(s);
}

} // namespace game
