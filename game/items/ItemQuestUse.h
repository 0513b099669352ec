#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/items/QuestItemWhat.h"

namespace game {

class FirstPersonCameraLook;
class FirstPersonPlayer;

// A quest item's effect while it is worn (its item's `effectScript`; the equipment starts and
// ends it). The amulet slows the world to half speed while the player's own movement and look
// are sped up by as much, so only the world is slowed.
class ItemQuestUse final : public engine::Component {
public:
    QuestItemWhat thisIs = QuestItemWhat::UtalirsAmulet;

    void start() override;

    void QuestItemUsageEffect();
    // Back to normal time.
    void QuestItemUneqipReset();

    static void describe(engine::Schema<ItemQuestUse>& s);

private:
    void findPlayer();
    void setPace(float worldScale, float playerFactor);

    engine::Ref<engine::Node> playerGo;
    engine::Ref<FirstPersonPlayer> fpsPlayer;
    engine::Ref<FirstPersonCameraLook> fpsCamera;
};

} // namespace game
