#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Schema.h"

namespace engine {

// Draws a mesh at its node with one material: a built-in shape, or a model file when `model`
// is set (the model wins). Shapes are one unit across, centred on the node; the plane lies in
// x and z, ten units across, the quad in x and y facing backwards (towards -z).
class MeshRenderer final : public Component {
public:
    enum class Primitive {
        None = 0,
        Cube = 1,
        Sphere = 2,
        Capsule = 3,
        Cylinder = 4,
        Plane = 5,
        Quad = 6
    };
    friend constexpr auto enumNames(Primitive) {
        return enumNameTable<Primitive>({{"None", Primitive::None},
                                         {"Cube", Primitive::Cube},
                                         {"Sphere", Primitive::Sphere},
                                         {"Capsule", Primitive::Capsule},
                                         {"Cylinder", Primitive::Cylinder},
                                         {"Plane", Primitive::Plane},
                                         {"Quad", Primitive::Quad}});
    }

    Primitive primitive = Primitive::None;
    AssetPath model;
    // The material: a colour multiplying the texture, and the texture's repeat and shift.
    Color color{1};
    AssetPath texture;
    vec2 textureTiling{1};
    vec2 textureOffset{0};
    bool castShadows = true;
    bool receiveShadows = true;
    // Hidden renderers keep their node and component running, they are only not drawn.
    bool visible = true;

    bool hasMesh() const { return !model.empty() || primitive != Primitive::None; }

    static void describe(Schema<MeshRenderer>& s) {
        s.field<&MeshRenderer::primitive>()
            .field<&MeshRenderer::model>()
            .field<&MeshRenderer::color>()
            .field<&MeshRenderer::texture>()
            .field<&MeshRenderer::textureTiling>()
            .field<&MeshRenderer::textureOffset>()
            .field<&MeshRenderer::castShadows>()
            .field<&MeshRenderer::receiveShadows>()
            .field<&MeshRenderer::visible>();
    }
};

} // namespace engine
