#pragma once

#include <string>

namespace engine {

// One stored setting as the store lists it; a key holds either an integer or a float.
struct SettingsEntry {
    std::string key;
    bool isFloat = false;
    int intValue = 0;
    float floatValue = 0.0f;
};

} // namespace engine
