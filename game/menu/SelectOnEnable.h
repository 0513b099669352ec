#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace engine {
class UiSystem;
}

namespace game {

// The widget a screen starts at: when its node shows and nothing that shows is selected, it
// becomes the selected element, so that the keyboard and the controller work the screen from
// there without a pointer.
class SelectOnEnable final : public engine::Component {
public:
    void awake() override;
    void onEnable() override;

    static void describe(engine::Schema<SelectOnEnable>&) {}

private:
    engine::UiSystem* ui_ = nullptr;
};

} // namespace game
