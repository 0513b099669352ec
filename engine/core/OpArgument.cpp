/*
 * Names the argument kinds and fits a given argument to the kind an operation takes. Conversion
 * goes by the alternative the variant holds now, and `out` is written only on success, so a
 * refused argument leaves the caller's value as it was.
 */
#include "engine/core/OpArgument.h"

namespace engine {

const char* opArgumentKindName(OpArgumentKind kind) {
    switch (kind) {
    case OpArgumentKind::None:
        return "no argument";
    case OpArgumentKind::Int:
        return "int";
    case OpArgumentKind::Float:
        return "float";
    case OpArgumentKind::String:
        return "string";
    case OpArgumentKind::Node:
        return "node";
    }
    return "?";
}

bool convertOpArgument(const OpArgument& given, OpArgumentKind wanted, OpArgument& out) {
    switch (wanted) {
    // An operation that takes nothing accepts whatever was given and drops it.
    case OpArgumentKind::None:
        out = std::monostate{};
        return true;
    case OpArgumentKind::Int:
        if (const int* i = std::get_if<int>(&given)) {
            out = *i;
            return true;
        }
        return false;
    case OpArgumentKind::Float:
        if (const float* f = std::get_if<float>(&given)) {
            out = *f;
            return true;
        }
        // The one widening allowed: an int 3 becomes 3.0f. The reverse is refused, so 3.0f never
        // serves where an int is wanted.
        if (const int* i = std::get_if<int>(&given)) {
            out = static_cast<float>(*i);
            return true;
        }
        return false;
    case OpArgumentKind::String:
        if (const std::string* s = std::get_if<std::string>(&given)) {
            out = *s;
            return true;
        }
        return false;
    case OpArgumentKind::Node:
        // A null node counts as no node and is refused, so a successful conversion yields a
        // non-null pointer.
        if (Node* const* n = std::get_if<Node*>(&given); n && *n) {
            out = *n;
            return true;
        }
        return false;
    }
    return false;
}

} // namespace engine
