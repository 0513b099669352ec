#pragma once

#include <string>
#include <variant>

namespace engine {

class Node;

// The argument of an operation bound by name (a button's click, an animation event, a
// repeating call): none, or one int, float, string or node.
using OpArgument = std::variant<std::monostate, int, float, std::string, Node*>;

enum class OpArgumentKind { None, Int, Float, String, Node };

const char* opArgumentKindName(OpArgumentKind kind);

// Converts an argument to what an operation takes: an int serves where a float is asked.
// Returns false when it cannot.
bool convertOpArgument(const OpArgument& given, OpArgumentKind wanted, OpArgument& out);

} // namespace engine
