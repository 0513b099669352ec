#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "engine/ui/Canvas.h"

namespace game {

// Makes its canvas scale with the screen, whatever the canvas was saved with: the layout is
// drawn for the canvas's reference resolution and keeps its proportions on any phone.
class uGUIHandleCanvas final : public engine::Component {
public:
    void start() override;

    static void describe(engine::Schema<uGUIHandleCanvas>& s) {
        s.field<&uGUIHandleCanvas::scaler>().runtime();
    }

private:
    engine::Ref<engine::Canvas> scaler;
};

} // namespace game
