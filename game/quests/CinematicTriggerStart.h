#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// The box volume that starts the cinematic of its node when the player walks into it.
class CinematicTriggerStart final : public engine::Component {
public:
    void awake() override;
    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<CinematicTriggerStart>& s);
};

} // namespace game
