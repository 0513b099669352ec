#pragma once

#include <functional>
#include <string>
#include <variant>

namespace engine {

class Component;
class Node;

// The argument of an operation bound by name (a button's click, an animation event, a
// repeating call): none, or one int, float, string or node.
using OpArgument = std::variant<std::monostate, int, float, std::string, Node*>;

enum class OpArgumentKind { None, Int, Float, String, Node };

const char* opArgumentKindName(OpArgumentKind kind);

// Converts an argument to what an operation takes: an int serves where a float is asked.
// Returns false when it cannot.
bool convertOpArgument(const OpArgument& given, OpArgumentKind wanted, OpArgument& out);

// An operation of a component type that content can bind by name.
struct OpInfo {
    std::string name;
    OpArgumentKind argument = OpArgumentKind::None;
    std::function<void(Component&, const OpArgument&)> invoke;
};

} // namespace engine
