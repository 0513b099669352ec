#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/FieldValue.h"
#include "engine/reflect/Schema.h"

namespace game {

// Which material an effect mesh wears, and whether it goes first among the mesh's materials;
// read by the level content, it does nothing itself.
class ME_MeshMaterialEffect final : public engine::Component {
public:
    engine::AssetPath Material;
    bool IsFirstMaterial = false;

    static void describe(engine::Schema<ME_MeshMaterialEffect>& s) {
        s.field<&ME_MeshMaterialEffect::Material>()
            .field<&ME_MeshMaterialEffect::IsFirstMaterial>();
    }
};

} // namespace game
