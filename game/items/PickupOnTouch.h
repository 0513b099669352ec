#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace game {

// Lets a thing the pickup ray does not take (a purse, a plant) be taken by walking into it: when
// the player enters the node's trigger volume, the named operation of the node is called. It
// answers only while the node keeps the tag it woke with, so a gathered plant (untagged until it
// has grown back) is not gathered again.
class PickupOnTouch final : public engine::Component {
public:
    // An operation of a component on this node: "PickupCoinBag", "PickupIngredient".
    std::string operation;

    void start() override;
    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<PickupOnTouch>& s);

private:
    std::string takenWhileTagged;
};

} // namespace game
