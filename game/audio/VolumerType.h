#pragma once

#include "engine/reflect/EnumNames.h"

namespace game {

// Which mixer group a source's level belongs to.
enum class VolumerType : int {
    Effects = 0,
    Music = 1,
};

constexpr auto enumNames(VolumerType) {
    return engine::enumNameTable<VolumerType>(
        {{"Effects", VolumerType::Effects}, {"Music", VolumerType::Music}});
}

} // namespace game
