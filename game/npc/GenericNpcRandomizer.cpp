/*
 * Rewrites an NPC's record in place by dice, one switch at a time. Gear goes through two steps:
 * the player's level is mapped to a tier, and the tier picks a row in a table from which a further
 * roll chooses, except for shields, which have one per tier. When a roll or a level has no result,
 * the field keeps what the record already held. The order of the blocks matters, both for the
 * sequence drawn from the NPC's stream and because the last one can undo the helmet chosen
 * earlier.
 */
#include "game/npc/GenericNpcRandomizer.h"

#include "engine/core/Random.h"
#include "game/core/Level.h"
#include "game/core/PlayerLevelManager.h"
#include "game/npc/NPC.h"

#include <optional>

namespace game {

namespace {

// The tiers of gear by the player's level; levels outside every tier change nothing.
enum class Tier { Novice, Iron, Steel, Imperial, Elven };

// The ranges are inclusive and leave no gaps from 1 to 49: 15 is still iron and 16 is steel. Level
// 0 and levels from 50 up have no tier.
std::optional<Tier> armourTier(int level) {
    if (level >= 1 && level <= 2) {
        return Tier::Novice;
    }
    if (level >= 3 && level <= 15) {
        return Tier::Iron;
    }
    if (level >= 16 && level <= 29) {
        return Tier::Steel;
    }
    if (level >= 30 && level <= 39) {
        return Tier::Imperial;
    }
    if (level >= 40 && level <= 49) {
        return Tier::Elven;
    }
    return std::nullopt;
}

// Weapons and shields know no novice tier: levels 1 to 15 carry iron and wood.
std::optional<Tier> weaponTier(int level) {
    const std::optional<Tier> tier = armourTier(level);
    // Level 2 becomes iron here, while an empty tier compares unequal to novice and is passed on
    // empty.
    return tier == Tier::Novice ? Tier::Iron : tier;
}

struct Pair {
    Tier tier;
    NPCOutfit first; // u <= 0.5
    NPCOutfit second;
};
constexpr Pair kArmour[] = {
    {Tier::Novice, NPCOutfit::GambesonRed, NPCOutfit::GambesonGreen},
    {Tier::Iron, NPCOutfit::ArmorIron, NPCOutfit::ArmorSteel},
    {Tier::Steel, NPCOutfit::ArmorSilver, NPCOutfit::ArmorNorgarnian},
    {Tier::Imperial, NPCOutfit::ArmorImperial, NPCOutfit::ArmorDarkSteel},
    {Tier::Elven, NPCOutfit::ArmorElven, NPCOutfit::ArmorArden},
};

// There is no novice row: novice headgear is chosen directly in the roll.
struct Helms {
    Tier tier;
    NPCHelmet first; // u <= 0.5
    NPCHelmet second;
};
constexpr Helms kHelms[] = {
    {Tier::Iron, NPCHelmet::HelmIron, NPCHelmet::HelmSteel},
    {Tier::Steel, NPCHelmet::HelmSilver, NPCHelmet::HelmNorgarnian},
    {Tier::Imperial, NPCHelmet::HelmImperial, NPCHelmet::HelmDarkSteel},
    {Tier::Elven, NPCHelmet::HelmElven, NPCHelmet::HelmArden},
};

struct Arms {
    Tier tier;
    NPCWeapon sword;
    NPCWeapon axe;
    NPCWeapon mace;
    NPCShield shield;
};
constexpr Arms kArms[] = {
    {Tier::Iron, NPCWeapon::SwordIron, NPCWeapon::AxeIron, NPCWeapon::MaceIron,
     NPCShield::ShieldWooden},
    {Tier::Steel, NPCWeapon::SwordSteel, NPCWeapon::AxeSteel, NPCWeapon::MaceSteel,
     NPCShield::ShieldSteel},
    {Tier::Imperial, NPCWeapon::SwordDarksteel, NPCWeapon::AxeImperial, NPCWeapon::MaceDarksteel,
     NPCShield::ShieldDarksteel},
    {Tier::Elven, NPCWeapon::SwordArden, NPCWeapon::AxeArden, NPCWeapon::MaceArden,
     NPCShield::ShieldArden},
};

// An empty tier matches no row, so callers need only the null check for both a level outside the
// tiers and a tier the table lacks.
template <class Row, std::size_t N> const Row* rowOf(const Row (&rows)[N], std::optional<Tier> t) {
    for (const Row& row : rows) {
        if (t && row.tier == *t) {
            return &row;
        }
    }
    return nullptr;
}

// With `r` from 0 to 99 the shares are 40, 20, 20, 15 and 5 in a hundred.
CharacterRace raceFor(int r) {
    if (r < 40) {
        return CharacterRace::Elinian;
    }
    if (r < 60) {
        return CharacterRace::Ariyan;
    }
    if (r < 80) {
        return CharacterRace::Sintarian;
    }
    return r < 95 ? CharacterRace::Koronian : CharacterRace::Elevirian;
}

NPCHair hairFor(int r) {
    constexpr NPCHair kStyles[] = {NPCHair::Bald, NPCHair::ShortHair, NPCHair::LongHair,
                                   NPCHair::Cleantop, NPCHair::Topfuzz};
    // Each style covers twenty values, so 99 gives index 4, the last one. `r` must stay from 0 to
    // 99, as 100 would index past the array.
    return kStyles[r / 20];
}

// An empty result differs from `None`: a roll of 5 removes the beard, while 72 leaves the record's
// own.
std::optional<NPCFacialHair> beardFor(int r) {
    if (r < 10) {
        return NPCFacialHair::None;
    }
    if (r < 25) {
        return NPCFacialHair::Beard;
    }
    if (r < 40) {
        return NPCFacialHair::Goatee;
    }
    if (r < 55) {
        return NPCFacialHair::ShortMoustache;
    }
    if (r < 70) {
        return NPCFacialHair::BigMoustache;
    }
    if (r < 75) {
        return std::nullopt; // the level content's choice stands
    }
    return r < 90 ? NPCFacialHair::MoustacheNSideburns : NPCFacialHair::LongBeard;
}

} // namespace

void GenericNpcRandomizer::GenerateNPCRandomStuff() {
    npc = getComponent<NPC>();
    if (Level* level = Level::of(*this)) {
        playerLvl = level->onPlayer<PlayerLevelManager>();
    }
    // Only the NPC is indispensable; without a level or a player the rolls below still run.
    if (!npc) {
        return;
    }
    NPC& record = *npc;
    engine::Random& dice = record.stream();
    const auto roll = [&dice] { return dice.range(0, 100); };
    const auto share = [&dice] { return dice.range(0.1f, 1.0f); };
    // Without a player the level is 0, outside every tier, so armour, weapon and shield stay as
    // they were.
    const int level = playerLvl ? playerLvl->playerLevel : 0;

    if (randomRace) {
        record.race = raceFor(roll());
    }
    if (randomHair) {
        record.hair = hairFor(roll());
    }
    if (randomBeard) {
        if (const std::optional<NPCFacialHair> beard = beardFor(roll())) {
            record.facialHair = *beard;
        }
    }
    if (leveledArmor) {
        // Drawn before the row is looked up, here and for helmets and weapons, so the number of
        // draws depends on the switches and not on the player's level. Moving a draw inside its
        // condition would shift every later result for the same seed. The share starts at 0.1, so
        // the first outfit covers 0.4 of a range 0.9 wide, a little under half.
        const float u = share();
        if (const Pair* row = rowOf(kArmour, armourTier(level))) {
            record.outfit = u <= 0.5f ? row->first : row->second;
        }
    }
    if (leveledHelm) {
        const int r = roll();
        const float u = share();
        const std::optional<Tier> tier = armourTier(level);
        // The eyepatch comes before any tier check, so it can turn up at every level, even 0 or
        // 50.
        if (r < 20) {
            record.helmetHat = NPCHelmet::Eyepatch;
        } else if (tier == Tier::Novice) {
            record.helmetHat = u <= 0.35f   ? NPCHelmet::FeatheraBlue
                               : u <= 0.75f ? NPCHelmet::FeatheraGreen
                                            : NPCHelmet::HatGreen;
        } else if (const Helms* row = rowOf(kHelms, tier)) {
            record.helmetHat = u <= 0.5f ? row->first : row->second;
        }
    }
    if (leveledWeapon) {
        const int w = dice.range(1, 30);
        // Up to 10 is a sword, 11 to 20 an axe and anything higher a mace; at level 20 a roll of
        // 14 gives the steel axe.
        if (const Arms* row = rowOf(kArms, weaponTier(level))) {
            record.weapon = w <= 10 ? row->sword : w <= 20 ? row->axe : row->mace;
        }
    }
    if (leveledShield) {
        if (const Arms* row = rowOf(kArms, weaponTier(level))) {
            record.shield = row->shield;
        }
    }
    // This has to follow the helmet block, which would otherwise put a helmet back on. It also
    // clears headgear set by the level content, and it draws nothing when the switch is off.
    if (randomHelmOnOff && roll() >= 75) {
        record.helmetHat = NPCHelmet::None;
    }
}

void GenericNpcRandomizer::describe(engine::Schema<GenericNpcRandomizer>& s) {
    s.field<&GenericNpcRandomizer::randomRace>()
        .field<&GenericNpcRandomizer::randomHair>()
        .field<&GenericNpcRandomizer::randomBeard>()
        .field<&GenericNpcRandomizer::randomHelmOnOff>()
        .field<&GenericNpcRandomizer::leveledHelm>()
        .field<&GenericNpcRandomizer::leveledArmor>()
        .field<&GenericNpcRandomizer::leveledWeapon>()
        .field<&GenericNpcRandomizer::leveledShield>()
        .field<&GenericNpcRandomizer::npc>()
        .runtime()
        .field<&GenericNpcRandomizer::playerLvl>()
        .runtime()
        .op("GenerateNPCRandomStuff", &GenericNpcRandomizer::GenerateNPCRandomStuff);
    Level::neededBy(s);
}

} // namespace game
