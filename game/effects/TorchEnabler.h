#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Animator;
} // namespace engine

namespace game {

// Starts its torch's flicker animation (the first animator at or below its node, disabled in
// the content so that it waits) after a random 0.1 to 1.4 s of game time, so that neighbouring
// torches never flicker in step.
class TorchEnabler final : public engine::Component {
public:
    static constexpr float kShortestWait = 0.1f;
    static constexpr float kLongestWait = 1.4f;

    void start() override;

    static void describe(engine::Schema<TorchEnabler>& s);

private:
    engine::Sequence EnableAfter(float seconds);

    engine::Ref<engine::Animator> TorchAnim;
};

} // namespace game
