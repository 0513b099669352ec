#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {
class Application;
class Input;
} // namespace engine

namespace game {

// A screen of the in-game canvas (the inventory, the character sheet) that an input button
// opens and closes; Escape closes it too (see BackButton). While any such screen is open the
// pointer is free, to click its widgets; while none is, the pointer is locked so that the mouse
// turns the view (unless the on-screen touch controls are shown: then the mouse works them and
// stays free).
class ScreenToggle final : public engine::Component {
public:
    // The input button, as the bindings name it ("Inventory").
    std::string button;
    engine::Ref<engine::Node> screen;

    void start() override;
    void update() override;

    void Toggle();
    bool isOpen() const;
    // Whether any screen of the scene is open: its clicks are for its widgets, not the weapons.
    static bool anyOpen(const engine::Scene& scene);

    static void describe(engine::Schema<ScreenToggle>& s);

private:
    void lockPointerUnlessAScreenIsOpen();

    const engine::Input* input_ = nullptr;
    engine::Application* application_ = nullptr; // none: the pointer is not ours to lock
    // Whether a screen was open when the pointer was last freed or locked.
    bool pointerFreedForScreen_ = false;
};

} // namespace game
