#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"
#include "game/menu/MenuPaths.h"

#include <string>

namespace game {

// The armoury's play button: the armoury's screen gives way to the loading screen, and the
// chapters' carousel loads the chapter it shows.
class MenuButtonPlay final : public engine::Component {
public:
    void PlayGame();

    static void describe(engine::Schema<MenuButtonPlay>& s) {
        s.op("PlayGame", &MenuButtonPlay::PlayGame)
            .needsNode(std::string(paths::kArmouryManager), "the armoury's carousels");
    }
};

} // namespace game
