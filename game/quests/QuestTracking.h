#pragma once

#include "game/core/GameManager.h"

#include <string>

namespace game {

// The quest the player tracks, kept in the game-wide state behind its operations: the quest
// log's rows and the HUD's marker go through these two, which track nothing without a game
// manager.
inline std::string trackedQuestId(const GameManager* gm) {
    return gm ? gm->trackedQuest() : std::string();
}

inline void trackQuestId(GameManager* gm, std::string id) {
    if (gm) {
        gm->trackQuest(std::move(id));
    }
}

} // namespace game
