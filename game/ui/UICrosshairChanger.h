#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Image;
}

namespace game {

// What the crosshair tells the player they aim at.
enum class CrosshairState {
    Normal = 0,
    Talk = 1,
    Open = 2,
    Loot = 3,
    Mount = 4,
    Read = 5,
    Info = 6
};
constexpr auto enumNames(CrosshairState) {
    return engine::enumNameTable<CrosshairState>({{"Normal", CrosshairState::Normal},
                                                  {"Talk", CrosshairState::Talk},
                                                  {"Open", CrosshairState::Open},
                                                  {"Loot", CrosshairState::Loot},
                                                  {"Mount", CrosshairState::Mount},
                                                  {"Read", CrosshairState::Read},
                                                  {"Info", CrosshairState::Info}});
}

// The crosshair, on the game canvas's "Crosshair": the picture of what is aimed at, red while
// the player commits a crime. What sets the state and the crime is the level's business; the
// crosshair only shows them.
class UICrosshairChanger final : public engine::Component {
public:
    CrosshairState crosshairState = CrosshairState::Normal;
    engine::Sprite normalSp;
    engine::Sprite talkSp;
    engine::Sprite openSp;
    engine::Sprite lootSp;
    engine::Sprite mountSp;
    engine::Sprite readSp;
    engine::Sprite infoSp;
    bool commitCrime = false;

    void start() override;
    void update() override;

    static void describe(engine::Schema<UICrosshairChanger>& s);

private:
    const engine::Sprite* pictureOf(CrosshairState state) const;

    engine::Ref<engine::Image> img;
};

} // namespace game
