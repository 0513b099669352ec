#include "game/player/FirstPersonPlayer.h"

#include "engine/animation/Animator.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/player/TP_PlayerScript.h"

namespace game {

// Movement arrives with the first-person controller; until then the player stands still.
void FirstPersonPlayer::PlayerRotation(float /*horizontal*/, float /*vertical*/) {}

void FirstPersonPlayer::awake() {}

void FirstPersonPlayer::start() {}

void FirstPersonPlayer::update() {}

} // namespace game
