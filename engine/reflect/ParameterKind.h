#pragma once

namespace engine {

// The kinds of value an animator parameter holds.
enum class ParameterKind { Bool, Float, Int, Trigger };

const char* parameterKindName(ParameterKind kind);

} // namespace engine
