#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Schema.h"

namespace engine {

class Camera;

// The root of a tree of widgets. A screen-space canvas covers the screen; its widgets are laid
// out in canvas units, which are screen pixels divided by the scale factor, so a layout made
// for the reference resolution keeps its proportions on any screen. A world-space canvas is a
// flat panel placed in the world by its node (a health bar over a character's head); its own
// RectTransform gives its size.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
    friend constexpr auto enumNames(RenderMode) {
        return enumNameTable<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                          {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                          {"WorldSpace", RenderMode::WorldSpace}});
    }
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    friend constexpr auto enumNames(ScaleMode) {
        return enumNameTable<ScaleMode>({{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                         {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    vec2 referenceResolution{1920, 1080};
    // With ScaleWithScreenSize: 0 follows the screen's width, 1 its height, and values between
    // blend the two.
    float matchWidthOrHeight = 0.5f;
    // With ConstantPixelSize: canvas units per pixel are 1 / scaleFactor.
    float scaleFactor = 1;
    // Among screen-space canvases, a higher order draws over a lower one and takes the pointer
    // first.
    int sortingOrder = 0;
    // The camera of a ScreenSpaceCamera or WorldSpace canvas.
    Ref<Camera> worldCamera;
    // A canvas of the touch controls' own widgets: hidden, and letting the pointer through,
    // while the screen shows no touch controls. Its nodes keep their active state either way,
    // as the game keeps switching them.
    bool touchControlsOnly = false;

    // Screen pixels per canvas unit for the engine's screen, or for a given screen size.
    float effectiveScale() const;
    float effectiveScaleFor(const vec2& screenSize) const;
    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // Active and enabled, and not a touch-controls canvas while the touch controls are off.
    bool isShown() const;
    // A canvas below another one is laid out as part of it; only the outermost is a root.
    bool isRoot() const;

    static void describe(Schema<Canvas>& s);
};

} // namespace engine
