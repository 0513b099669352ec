#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace game {

class GameManager;

// The HUD's arrow to the tracked quest's current target: a node below the player turns to face
// the target, and the arrow rolls by that node's bearing; the map marker stands on the target.
// Both show only while there is a target to point at; without a map marker the arrow does
// nothing at all.
class QuestMarkerUI final : public engine::Component {
public:
    engine::Ref<engine::Node> questTracker;
    engine::Ref<engine::Node> playerTransform;
    engine::Ref<engine::Node> questTarget;
    // The last bearing, in degrees.
    float questMarker = 0;
    float markerPosition = 0;

private:
    float degreeOffset = 0;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<GameManager> gm;
    engine::Ref<engine::Node> questsHolder;

public:
    engine::Ref<engine::Node> overworldMapQuestTrackerGo;

    void start() override;
    void update() override;

    static void describe(engine::Schema<QuestMarkerUI>& s);

private:
    void followTrackedQuest(const std::string& trackedId);

    // The arrow's own picture, shown only while there is a target.
    engine::Ref<engine::Image> image_;
};

} // namespace game
