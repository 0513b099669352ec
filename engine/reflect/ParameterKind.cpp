/*
 * Gives a parameter kind its lower-case word, and "?" for a value that is none of the four
 * enumerators.
 */
#include "engine/reflect/ParameterKind.h"

namespace engine {

const char* parameterKindName(ParameterKind kind) {
    switch (kind) {
    case ParameterKind::Bool:
        return "bool";
    case ParameterKind::Float:
        return "float";
    case ParameterKind::Int:
        return "int";
    case ParameterKind::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace engine
