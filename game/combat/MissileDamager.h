#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

namespace game {

class GameManager;
class NPC;
class PlayerSkillsAndAttributes;
class UISkillsAndAttributes;
class WeaponRangedAnimate;

// On every arrow. The first thing the arrow strikes is the only one it acts on: an NPC tagged
// "Npc" takes the arrow's damage and bleeds, and a peaceful one shot by the player turns on
// the player, which is a crime unless it is a bandit; anything else (a skeleton too) only
// raises dust. The arrow is then gone: at once, or, when its ProjectileStick holds it where it
// struck, after `stuckFor` seconds.
class MissileDamager final : public engine::Component {
public:
    engine::Ref<engine::Node> dirtFx;
    engine::Ref<engine::Node> bloodFx;
    int missileDamage = 0;
    // Who shot it.
    engine::Ref<engine::Node> spawner;
    engine::Ref<WeaponRangedAnimate> wra;
    engine::Ref<GameManager> gameManager;
    engine::Ref<PlayerSkillsAndAttributes> skillsAttributes;
    engine::Ref<UISkillsAndAttributes> uiSA;
    bool playerArrow = false;
    // How long an arrow stuck where it struck stays in sight; 0 removes it with the blow.
    float stuckFor = 0;

    // The arrow has struck; nothing it touches after counts.
    bool spent() const { return spent_; }

    void awake() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::Schema<MissileDamager>& s);

private:
    bool npcArrow = false;
    bool spent_ = false;

    void strikeNpc(engine::Node& struck, NPC& npc);
    void provoke(engine::Node& struck, NPC& npc);
    engine::Sequence removeLater();
};

} // namespace game
