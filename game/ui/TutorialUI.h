#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Node;
}

namespace game {

class PlayerStats;

// The level's tutorial hints: each panel shows once in a level, for `tutorialTime` seconds of
// game time, when the level first reports what it teaches; health and stamina running low
// report themselves. Nothing is remembered past the level. Several hints may be up at once.
class TutorialUI final : public engine::Component {
public:
    float tutorialTime = 0;

    // 0 until the hint has been started, then 1.
    int movingTutShown = 0;
    int interactTutShown = 0;
    int inventTutShown = 0;
    int wepMechTutShown = 0;
    // No level event shows the map's hint yet; its panel waits for one.
    int mapTutShown = 0;
    int staminaTutShown = 0;
    int healthTutShown = 0;
    int weightTutShown = 0;
    int craftingTutShown = 0;
    int crimeTutShown = 0;

    engine::Ref<engine::Node> movingTut;
    engine::Ref<engine::Node> interactTut;
    engine::Ref<engine::Node> inventTut;
    engine::Ref<engine::Node> wepMechTut;
    engine::Ref<engine::Node> mapTut;
    engine::Ref<engine::Node> staminaTut;
    engine::Ref<engine::Node> healthTut;
    engine::Ref<engine::Node> weightTut;
    engine::Ref<engine::Node> craftingTut;
    engine::Ref<engine::Node> crimeTut;

    engine::Ref<PlayerStats> pcStats;

    // Bound to the level's events; each shows its hint the first time only.
    void ShowMovingTutorial();
    void ShowInteractTutorial();
    void ShowCrimeTutorial();
    void ShowWeaponTutorial();
    void ShowWeightTutorial();
    void ShowCraftingTutorial();
    void ShowInventoryTutorial();

    // A hint at or below this much health or stamina.
    static constexpr int kLowVital = 9;

    void start() override;
    void lateUpdate() override;

    static void describe(engine::Schema<TutorialUI>& s);

private:
    void show(int& shown, const engine::Ref<engine::Node>& panel);
    engine::Sequence ShowTutorialMessage(engine::Ref<engine::Node> message);
};

} // namespace game
