#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "engine/ui/Image.h"

namespace game {

// The loading screen's bar: filled by how far the scene loading in the background has come,
// full once it is staged and waits to swap in (progress 0.9). With no load under way it stays
// where it was, so the screen never flickers back to empty as the scenes swap.
class LoadingProgress final : public engine::Component {
public:
    engine::Ref<engine::Image> bar;

    // The share of the bar shown, 0 to 1.
    float filled() const { return filled_; }

    void update() override;

    static void describe(engine::Schema<LoadingProgress>& s) {
        s.field<&LoadingProgress::bar>().property("filled", &LoadingProgress::filled).runtime();
    }

private:
    float filled_ = 0;
};

} // namespace game
