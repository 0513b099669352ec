#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Input;
}

namespace game {

// Turns the model shown in the armoury: dragged with the pointer it follows the drag, and left
// alone it spins slowly about its forward axis.
class ViewItem final : public engine::Component {
public:
    // Degrees per pixel dragged, and per frame left alone.
    float sensitivity = 0.4f;
    bool counterclockwise = false;

    void start() override;
    void update() override;

    static void describe(engine::Schema<ViewItem>& s) {
        s.field<&ViewItem::sensitivity>().field<&ViewItem::counterclockwise>();
    }

private:
    engine::vec2 mouseReference{0};
    engine::vec2 mouseOffset{0};
    engine::vec3 rotation{0};
    engine::Input* input = nullptr;
};

} // namespace game
