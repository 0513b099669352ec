#pragma once

#include <cstddef>

namespace engine {

// Where a service takes part in the frame. `Engine::step` runs each service hook phase by
// phase in this order (and, within a phase, in the order the services were added), so the
// order of the frame is decided here and not by whoever assembles the engine.
enum class Phase : std::size_t {
    Input,      // devices and scripted input are sampled first: the frame sees one snapshot
    Ui,         // the screen and the widgets, which take the pointer once input has sampled
    Physics,    // the fixed steps
    Navigation, // agents move their nodes ...
    Animation,  // ... before the animators pose them
    Audio,      // sources advance by unscaled time
    Platform,   // application, store services, adverts, languages
    Drawing,    // the window, last
};

inline constexpr std::size_t kPhaseCount = static_cast<std::size_t>(Phase::Drawing) + 1;

} // namespace engine
