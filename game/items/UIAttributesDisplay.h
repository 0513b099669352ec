#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Text;
}

namespace game {

class EquipmentManager;
enum class HudPart;
class PlayerStats;
class WeaponMeleeAnimate;

// The HUD block "Attributes": health, the blow being prepared and the armour rating, every
// frame; and the three bonus indicators that item use raises. Whoever raises one writes its
// text, shows its node and sets the request flag; this hides the node again 3 s later.
class UIAttributesDisplay final : public engine::Component {
public:
    bool attackShow = false;
    bool armorShow = false;
    bool healthShow = false;
    // The damage number over an NPC is shown (combat sets and clears it).
    bool damageShow = false;

private:
    engine::Ref<PlayerStats> stats;
    // The equipment, whatever the name says.
    engine::Ref<EquipmentManager> skillsAttributes;
    engine::Ref<WeaponMeleeAnimate> weaponAttributes;

public:
    engine::Ref<engine::Text> health;
    engine::Ref<engine::Text> melee;
    engine::Ref<engine::Text> block;
    engine::Ref<engine::Text> meleeMOD;
    engine::Ref<engine::Text> blockMOD;
    engine::Ref<engine::Text> healthMOD;
    engine::Ref<engine::Text> damageNPC;
    engine::Ref<engine::Text> damageBackNPC;

    // Start an indicator's 3 s timer at once.
    void AttackMOD();
    void ArmorMOD();
    void HealthMOD();

    void start() override;
    void update() override;

    static void describe(engine::Schema<UIAttributesDisplay>& s);

private:
    engine::Sequence hideLater(HudPart indicator);
};

} // namespace game
