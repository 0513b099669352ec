#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Light;
} // namespace engine

namespace game {

// A window's light. Lit: its light on and, with `swapObjects`, `objectOn` shown and `objectOff`
// hidden, else its own dark pane hidden; unlit: the reverse. A window lit from outside alone
// flickers between the two every frame (a guttering lamp seen through the glass); every other
// setting keeps it lit. A window with no setting at all starts dark until its first frame.
class TheLighter final : public engine::Component {
public:
    bool windowLightupInside = false;
    bool windowLightupOutside = true;
    bool swapObjects = false;
    engine::Ref<engine::Node> objectOn;
    engine::Ref<engine::Node> objectOff;

    void awake() override;
    void update() override;

    bool lit() const { return lit_; }

    static void describe(engine::Schema<TheLighter>& s);

private:
    void show(bool lit);

    // The first light at or below its node.
    engine::Ref<engine::Light> light0;
    bool lit_ = false;
};

} // namespace game
