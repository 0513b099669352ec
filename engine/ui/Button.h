#pragma once

#include "engine/ui/BoundOperation.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

// A widget that calls its bound operations when the player clicks it with the primary button
// or confirms it while it is selected (the user interface hands a confirm on as a click); a
// button that is not interactable does nothing.
class Button final : public Selectable {
public:
    std::vector<BoundOperation> onClick;

    // As a click: calls onClick when interactable.
    void press();

    void onPointerClick(const PointerEvent& event) override;

    static void describe(Schema<Button>& s);
};

} // namespace engine
