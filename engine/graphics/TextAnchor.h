/*
 * Nine anchor points on a grid of three rows by three columns, paired with their spellings for
 * code that reads or writes them by name.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

namespace engine {

// Where text sits in its box, or which point of the text its node's position is.
enum class TextAnchor {
    // The values run row by row from the top, so value / 3 is the row and value % 3 the column:
    // LowerCenter is 7, row 2, column 1.
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// The unnamed parameter only selects this overload by its type.
constexpr auto enumNames(TextAnchor) {
    return enumNameTable<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                      {"UpperCenter", TextAnchor::UpperCenter},
                                      {"UpperRight", TextAnchor::UpperRight},
                                      {"MiddleLeft", TextAnchor::MiddleLeft},
                                      {"MiddleCenter", TextAnchor::MiddleCenter},
                                      {"MiddleRight", TextAnchor::MiddleRight},
                                      {"LowerLeft", TextAnchor::LowerLeft},
                                      {"LowerCenter", TextAnchor::LowerCenter},
                                      {"LowerRight", TextAnchor::LowerRight}});
}

} // namespace engine
