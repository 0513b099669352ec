#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {

// Numbers as the physics components' content faults show them: "0.5", "(1, 0, 2)".
std::string numberText(float value);
std::string vectorText(const vec3& value);

} // namespace engine
