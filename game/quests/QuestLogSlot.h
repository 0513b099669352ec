#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class GameManager;
class QuestBase;

// One row of the quest log: the quest's name, date and description, and a tick while the
// player tracks it. A tap on the row tracks its quest, or untracks it when it is the tracked
// one.
class QuestLogSlot final : public engine::Component {
public:
    bool trackThisQuest = false;
    engine::Ref<engine::Node> checkmarkerTracking;
    engine::Ref<engine::Text> questNameTxt;
    engine::Ref<engine::Text> dateQuestTakenTxt;
    engine::Ref<engine::Text> questDescriptionTxt;

private:
    engine::Ref<engine::Image> img;

public:
    std::string questName;
    std::string questId;
    std::string dateQuestTaken;
    std::string questDescription;
    engine::Ref<QuestBase> questInSlot;

private:
    engine::Ref<GameManager> gm;

public:
    void ActivateThisQuest();

    void start() override;
    void update() override;
    void onPointerClick(const engine::PointerEvent& event) override;

    static void describe(engine::Schema<QuestLogSlot>& s);
};

} // namespace game
