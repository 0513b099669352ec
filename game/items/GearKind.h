#pragma once

#include "game/items/ItemType.h"

#include <array>
#include <cstddef>
#include <optional>

namespace game {

// The kinds of gear the player wears, one of each at a time. The shield and the torch share the
// off hand.
enum class GearKind { Weapon, Shield, Torch, Head, Chest, Necklace, Missile };

inline constexpr std::array<GearKind, 7> kGearKinds = {
    GearKind::Weapon, GearKind::Shield,   GearKind::Torch,  GearKind::Head,
    GearKind::Chest,  GearKind::Necklace, GearKind::Missile};

constexpr std::size_t gearIndex(GearKind kind) {
    return static_cast<std::size_t>(kind);
}

// The kind an item of that type is worn as; none for what is used up or only carried.
constexpr std::optional<GearKind> gearKindOf(ItemType type) {
    switch (type) {
    case ItemType::Weapon:
        return GearKind::Weapon;
    case ItemType::Shield:
        return GearKind::Shield;
    case ItemType::Torch:
        return GearKind::Torch;
    case ItemType::Helmet:
        return GearKind::Head;
    case ItemType::Chest:
        return GearKind::Chest;
    case ItemType::Necklace:
        return GearKind::Necklace;
    case ItemType::Missile:
        return GearKind::Missile;
    default:
        return std::nullopt;
    }
}

} // namespace game
