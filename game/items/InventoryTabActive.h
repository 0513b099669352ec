#pragma once

namespace game {

// The inventory screen's tab; there is only the one that shows every entry.
enum class InventoryTabActive {
    TabAll = 0,
};

} // namespace game
