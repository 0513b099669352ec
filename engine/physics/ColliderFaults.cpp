/*
 * Formats numbers for fault messages through a default stream, so 2 reads "2" where std::to_string
 * gives "2.000000".
 */
#include "engine/physics/ColliderFaults.h"

#include <sstream>

namespace engine {

std::string numberText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string vectorText(const vec3& value) {
    return "(" + numberText(value.x) + ", " + numberText(value.y) + ", " + numberText(value.z) +
           ")";
}

} // namespace engine
