#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// The inventory screen's tab; there is only the one that shows every entry.
enum class InventoryTabActive {
    TabAll = 0,
};

constexpr auto enumNames(InventoryTabActive) {
    return engine::enumNameTable<InventoryTabActive>({{"TabAll", InventoryTabActive::TabAll}});
}

} // namespace game
