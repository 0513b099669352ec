#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Schema.h"

namespace engine {

// A light at its node: directional lights shine along the node's forward axis from infinitely
// far; point lights from the node's position up to `range`; spot lights in a cone of
// `spotAngle` degrees around the forward axis. Switched off by disabling the component.
class Light final : public Component {
public:
    enum class Type { Directional = 0, Point = 1, Spot = 2 };
    friend constexpr auto enumNames(Type) {
        return enumNameTable<Type>(
            {{"Directional", Type::Directional}, {"Point", Type::Point}, {"Spot", Type::Spot}});
    }
    enum class Shadows { None = 0, Hard = 1, Soft = 2 };
    friend constexpr auto enumNames(Shadows) {
        return enumNameTable<Shadows>(
            {{"None", Shadows::None}, {"Hard", Shadows::Hard}, {"Soft", Shadows::Soft}});
    }

    // Named so as not to hide Component::type(), the component's own type.
    Type lightType = Type::Point;
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;
    Color color{1};
    Shadows shadows = Shadows::None;

    static void describe(Schema<Light>& s) {
        s.field<&Light::lightType>()
            .field<&Light::intensity>()
            .field<&Light::range>()
            .field<&Light::spotAngle>()
            .field<&Light::color>()
            .field<&Light::shadows>();
    }
};

} // namespace engine
