#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Ray.h"
#include "engine/graphics/Rect.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {

// A view into the world from its node: it looks along the node's forward axis with the node's
// up as up. The window backend renders every enabled camera on an active node, in order of
// `depth` (lower first, so a higher depth draws over a lower one).
class Camera final : public Component {
public:
    enum class ClearFlags { Skybox = 0, SolidColor = 1, Depth = 2, Nothing = 3 };
    friend constexpr auto enumNames(ClearFlags) {
        return enumNameTable<ClearFlags>({{"Skybox", ClearFlags::Skybox},
                                          {"SolidColor", ClearFlags::SolidColor},
                                          {"Depth", ClearFlags::Depth},
                                          {"Nothing", ClearFlags::Nothing}});
    }

    // Vertical field of view in degrees, for a perspective camera.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    // Half the view's height in world units, for an orthographic camera.
    float orthographicSize = 5;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;
    // The layers drawn, one bit per layer (all by default).
    int cullingMask = -1;
    // The part of the screen drawn into, as fractions of its width and height.
    Rect viewport{0, 0, 1, 1};
    // The render target drawn into instead of the screen, by name; empty for the screen.
    std::string targetTexture;
    // A shader that replaces every material's while this camera draws; empty for none.
    std::string replacementShader;

    // The viewport in screen pixels, and its width over its height.
    Rect pixelRect() const;
    float aspect() const;

    // A world point as seen by this camera: x and y in screen pixels from the bottom left, z
    // the distance in front of the camera along its forward axis (negative behind it).
    vec3 worldToScreenPoint(const vec3& world) const;
    // The inverse: the world point at screen position (x, y) and distance z in front.
    vec3 screenToWorldPoint(const vec3& screen) const;
    // The ray from the camera's near plane through a screen position, into the world.
    Ray screenPointToRay(const vec2& screen) const;

    static void describe(Schema<Camera>& s);

private:
    // The view through the viewport: x and y from -1 to 1 at its edges.
    vec2 toViewport(const vec2& screen) const;
    vec2 halfExtentAtDistance(float distance) const;
};

} // namespace engine
