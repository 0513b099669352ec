/*
 * Remembers the starting label and, while the item list is empty, rebuilds the shown label from
 * that copy every frame.
 */
#include "game/items/Container.h"

namespace game {

void Container::start() {
    containerNameStored = containerName;
}

void Container::update() {
    if (itemsInContainer.empty()) {
        containerName = containerNameStored + " (Empty)";
    }
}

void Container::describe(engine::Schema<Container>& s) {
    s.field<&Container::containerName>().field<&Container::itemsInContainer>();
}

} // namespace game
