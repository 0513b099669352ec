#pragma once

#include "game/core/GameManager.h"

#include <string>

namespace game {

// The quest the player tracks, kept in the game-wide state: the quest log's rows and the HUD's
// marker read and write it only through these two, so the state may later hide it behind
// operations of its own. Without a game manager nothing is tracked.
inline std::string trackedQuestId(const GameManager* gm) {
    return gm ? gm->trackingQuestId : std::string();
}

inline void trackQuestId(GameManager* gm, std::string id) {
    if (gm) {
        gm->trackingQuestId = std::move(id);
    }
}

} // namespace game
