#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>
#include <vector>

namespace game {

// A chest, barrel or sack of the level: its label, and what the content put in it. Once the
// list is empty the label says so.
class Container final : public engine::Component {
public:
    std::string containerName;
    std::vector<engine::Ref<engine::Node>> itemsInContainer;

    void start() override;
    // The label is rebuilt from the one it woke with, so " (Empty)" is added once only.
    void update() override;

    static void describe(engine::Schema<Container>& s);

private:
    std::string containerNameStored;
};

} // namespace game
