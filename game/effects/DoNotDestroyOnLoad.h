#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/reflect/Schema.h"

namespace game {

// Its node outlives the scene: it stays when the next scene loads.
class DoNotDestroyOnLoad final : public engine::Component {
public:
    void start() override { node().keepAcrossLoads(); }

    static void describe(engine::Schema<DoNotDestroyOnLoad>&) {}
};

} // namespace game
