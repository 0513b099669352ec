#pragma once

namespace engine {

// How a push given to a rigid body is read.
enum class ForceMode {
    Force,          // newtons, acting over the next physics step only: dv = F / m * dt
    Impulse,        // newton-seconds, changing the velocity at once: dv = J / m
    Acceleration,   // like Force, but regardless of mass: dv = a * dt
    VelocityChange, // like Impulse, but regardless of mass: dv = v
};

} // namespace engine
