/*
 * Copies the node matching a carousel's stored choice into the level when it starts; if the
 * position, the list or the chosen slot is empty, it logs a warning and places nothing.
 */
#include "game/armoury/LoadItem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/settings/Settings.h"
#include "game/core/StoredKeys.h"

#include <algorithm>

namespace game {

void LoadItem::start() {
    engine::Node* at = itemPosition.get();
    // The list must have an entry before the clamp below. With both missing, the message names the
    // position.
    if (items.empty() || !at) {
        log().warning("LoadItem on " + node().path() + " has no " +
                      (at ? "items to place" : "position to place its item at"));
        return;
    }
    // A choice stored by a longer carousel, or by hand, is held inside this list.
    const int stored = settings().getInt(keys::selectedItem(managerIndex));
    // With 3 items, a stored 5 becomes 2.
    const auto index =
        static_cast<std::size_t>(std::clamp(stored, 0, static_cast<int>(items.size()) - 1));
    engine::Node* chosen = items[index].get();
    if (!chosen) {
        log().warning("LoadItem on " + node().path() + " has no item at " + std::to_string(index));
        return;
    }
    placed_ = &scene().instantiate(*chosen, at->position(), at->rotation(), at);
}

} // namespace game
