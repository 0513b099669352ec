#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// The first scene's one job: once what it made to keep across loads has woken (the
// achievements reporter), it hands over to the main menu.
class BootLoader final : public engine::Component {
public:
    // The build index loaded next.
    int nextScene = 1;

    void start() override;

    static void describe(engine::Schema<BootLoader>& s) { s.field<&BootLoader::nextScene>(); }
};

} // namespace game
