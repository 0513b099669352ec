#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace game {

// A trigger in a level that opens an armoury entry when reached, then goes.
class UnlockItem final : public engine::Component {
public:
    // The entry's name, which is its stored key.
    std::string itemName;

    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<UnlockItem>& s) { s.field<&UnlockItem::itemName>(); }
};

} // namespace game
