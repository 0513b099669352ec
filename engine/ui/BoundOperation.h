#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldValue.h"
#include "engine/reflect/OpArgument.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Log;

// One entry of a widget's event (a button's click, a slider's change): an operation of a
// component on a target node, called by name. The target is held by reference, so a target
// destroyed since is skipped with a warning rather than reached through a dangling pointer.
struct BoundOperation {
    Ref<Node> target;
    // The component type by its content name; empty: every component of the target that has
    // the operation.
    std::string component;
    std::string operation;
    // The argument bound with the operation. Without one, an operation that takes an argument
    // gets the widget's own value (the slider's value, the input field's text).
    OpArgumentKind argumentKind = OpArgumentKind::None;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    Ref<Node> nodeArgument;

    // A binding made in code: `operation` of `target`'s type on its node.
    static BoundOperation to(Component& target, std::string operation,
                             const OpArgument& argument = {});

    bool hasArgument() const { return argumentKind != OpArgumentKind::None; }
    OpArgument argument() const;
    void setArgument(const OpArgument& argument);

    // Calls the operation with its bound argument, or with `value` when it has none. `source`
    // names the widget and event in warnings. False when nothing was called.
    bool invoke(Log& log, std::string_view source, const OpArgument& value = {}) const;

    // Calls every entry of an event in order.
    static void invokeAll(const std::vector<BoundOperation>& event, const Component& widget,
                          std::string_view eventName, const OpArgument& value = {});
};

// In content: {"target": "[Canvas]/Menu", "component": "UIManager", "operation": "SpeedUpTime",
// "argument": 2}. The argument is a number, a string or {"node": path}; "component" and
// "argument" may be left out. The target must have such a component and operation, and a bound
// argument must suit the operation, or the file is refused.
template <> struct FieldValue<BoundOperation> {
    static std::string typeName() { return "bound operation"; }
    static bool read(BoundOperation& out, const ContentValue& v, ContentContext& context);
    static void write(const BoundOperation& v, ContentWriter out);
    static void copy(BoundOperation& to, const BoundOperation& from, const CopyMap& map);
};

} // namespace engine
