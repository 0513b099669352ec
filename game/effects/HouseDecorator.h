#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace game {

// What a house may be furnished with and where: the mount points on the floor and the walls and
// the templates of the pieces. The level content furnishes the house; this only holds the list.
class HouseDecorator final : public engine::Component {
public:
    engine::Ref<engine::Node> decorationHolder;
    std::vector<engine::Ref<engine::Node>> furnitureMountPoints;
    std::vector<engine::Ref<engine::Node>> wallMountPoints;
    engine::Ref<engine::Node> carpetTemplate;
    std::vector<engine::Ref<engine::Node>> furnitureTemplates;
    std::vector<engine::Ref<engine::Node>> wallFurnitureTemplates;
    int furnitureDecorated = 0;

    static void describe(engine::Schema<HouseDecorator>& s) {
        using H = HouseDecorator;
        s.field<&H::decorationHolder>()
            .field<&H::furnitureMountPoints>()
            .field<&H::wallMountPoints>()
            .field<&H::carpetTemplate>()
            .field<&H::furnitureTemplates>()
            .field<&H::wallFurnitureTemplates>()
            .field<&H::furnitureDecorated>();
    }

private:
    [[maybe_unused]] int bedCount = 0;
    [[maybe_unused]] int fireplaceCount = 0;
    [[maybe_unused]] int tableCount = 0;
};

} // namespace game
