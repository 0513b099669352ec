#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace game {

// Places the entry chosen in an armoury carousel in a level: `items` lines up index for index
// with that carousel's entries.
class LoadItem final : public engine::Component {
public:
    int managerIndex = 0;
    engine::Ref<engine::Node> itemPosition;
    std::vector<engine::Ref<engine::Node>> items;

    // The copy placed at set-up, while it lives.
    engine::Node* placed() const { return placed_.get(); }

    void start() override;

    static void describe(engine::Schema<LoadItem>& s) {
        s.field<&LoadItem::managerIndex>()
            .field<&LoadItem::itemPosition>()
            .field<&LoadItem::items>();
    }

private:
    engine::Ref<engine::Node> placed_;
};

} // namespace game
