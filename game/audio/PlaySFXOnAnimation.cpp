/*
 * Turns animation events into weapon sounds and applies the cost of a swing. The sound handlers
 * share one random pick from their own list, played on a single source, so a new sound replaces
 * the one before it. A swing also takes stamina from the player's stats and raises `coolDown`,
 * which a sequence lowers again after the wait.
 */
#include "game/audio/PlaySFXOnAnimation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"
#include "game/items/WeightedInventory.h"

namespace game {

void PlaySFXOnAnimation::playRandom(const std::vector<engine::AudioClip>& clips) {
    engine::AudioSource* source = sfxAS.get();
    if (!source || clips.empty()) {
        return;
    }
    // The pick indexes the list directly, so an empty list has to be turned away first.
    const int pick = random().range(0, static_cast<int>(clips.size()));
    source->clip = clips[static_cast<std::size_t>(pick)];
    source->play();
}

// The sound comes first and needs no player; the stamina cost and the cooldown are skipped when
// the level or the player's stats are not found.
void PlaySFXOnAnimation::WeaponSwooshFXPlay() {
    playRandom(wepSwooshSfx);
    Level* level = Level::of(*this);
    PlayerStats* stats = level ? level->onPlayer<PlayerStats>() : nullptr;
    if (!stats) {
        return;
    }
    // With no equipment manager or no weapon worn the swing costs no stamina, but the cooldown
    // below still applies.
    const EquipmentManager* equipment = equipManager.get();
    if (const Item* weapon = equipment ? equipment->worn(GearKind::Weapon) : nullptr) {
        stats->currentStamina -= static_cast<int>(static_cast<float>(weapon->vendorPrice));
    }
    stats->coolDown = true;
    startSequence(CoolDownTimer());
}

engine::Sequence PlaySFXOnAnimation::CoolDownTimer() {
    co_await engine::waitSeconds(kCoolDownSeconds);
    // Level and stats are looked up afresh after the wait, because a pointer taken before it could
    // have gone stale meanwhile.
    Level* level = Level::of(*this);
    if (PlayerStats* stats = level ? level->onPlayer<PlayerStats>() : nullptr) {
        stats->coolDown = false;
    }
}

void PlaySFXOnAnimation::WeaponHitFXPlay() {
    playRandom(wepHitSfx);
}

void PlaySFXOnAnimation::WeaponHitObjectFXPlay() {
    playRandom(wepHitObjectSfx);
}

void PlaySFXOnAnimation::BowStringReleaseFXPlay() {
    playRandom(wepBowStringSfx);
}

void PlaySFXOnAnimation::describe(engine::Schema<PlaySFXOnAnimation>& s) {
    using P = PlaySFXOnAnimation;
    s.field<&P::inventory>()
        .field<&P::equipManager>()
        .field<&P::sfxAS>()
        .field<&P::sfxASs>()
        .field<&P::wepSwooshSfx>()
        .field<&P::wepHitSfx>()
        .field<&P::wepHitObjectSfx>()
        .field<&P::wepBowStringSfx>()
        .field<&P::wepEquipSfx>()
        .field<&P::StaminaF>()
        .field<&P::StaminaS>()
        .op("WeaponSwooshFXPlay", &P::WeaponSwooshFXPlay)
        .op("WeaponHitFXPlay", &P::WeaponHitFXPlay)
        .op("WeaponHitObjectFXPlay", &P::WeaponHitObjectFXPlay)
        .op("BowStringReleaseFXPlay", &P::BowStringReleaseFXPlay)
        .op("WeaponEquipFXPlay", &P::WeaponEquipFXPlay);
    Level::neededBy(s);
}

} // namespace game
