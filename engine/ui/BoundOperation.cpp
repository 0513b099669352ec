/*
 * Turns the bound operations of widgets from content into calls on components, and back into
 * content. Reading fills a fresh BoundOperation, then checks its operation and argument against
 * the components the target has at that moment. At run time invokeAll walks a copy of the event's
 * list, and invoke looks the components up again by type name, as the node may have changed since
 * reading. Both sides share one rule: a component name picks the first component of that type,
 * while an empty name takes in each component that has the operation.
 */
#include "engine/ui/BoundOperation.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentType.h"
#include "engine/reflect/ContentJson.h"

#include <limits>

namespace engine {

namespace {

// A node the map has a copy of is replaced by that copy; another node is kept. So a button copied
// together with its menu targets the copied menu, while a target outside the copied nodes stays
// the original.
Node* mapped(const Ref<Node>& from, const CopyMap& map) {
    Object* copy = map.find(from.get());
    return copy ? static_cast<Node*>(copy) : from.get();
}

// The kind follows from the JSON value alone. Whether it suits the operation is left to
// checkArgument, because the target and operation may not have been read yet.
bool readArgument(BoundOperation& out, const Json& v, ContentContext& context) {
    if (v.is_null()) {
        out.argumentKind = OpArgumentKind::None;
        return true;
    }
    if (v.is_number_integer()) {
        // Non-negative and negative integers are stored apart, so each is compared in its own
        // 64-bit type: read as signed, 18446744073709551615 would become -1 and pass. A value such
        // as 3000000000 is above 2147483647 and is refused rather than wrapped.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                   : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                      v.get<std::int64_t>() > std::numeric_limits<int>::max())) {
            context.fail("argument " + v.dump() + " is out of range");
            return false;
        }
        out.setArgument(v.get<int>());
        return true;
    }
    // Integers have returned above, so 2 is bound as an int and 2.0 as a float.
    if (v.is_number()) {
        out.setArgument(v.get<float>());
        return true;
    }
    if (v.is_string()) {
        out.setArgument(v.get<std::string>());
        return true;
    }
    // The object must hold "node" and nothing else; with a second key it falls through to the
    // failure below.
    if (v.is_object() && v.size() == 1 && v.contains("node")) {
        Node* node = context.resolveNode(ContentJson::view(v["node"]));
        if (!node) {
            return false;
        }
        out.argumentKind = OpArgumentKind::Node;
        out.nodeArgument = node;
        return true;
    }
    context.fail("expected an argument (a number, a string or {\"node\": path}), got " +
                 detail::jsonKind(v));
    return false;
}

// A binding without an argument passes, since the widget's value is known only at the call. The
// converted value is a trial and is dropped: the binding keeps the kind it was written with.
bool checkArgument(const BoundOperation& b, const Component& c, const OpInfo& op,
                   ContentContext& context) {
    OpArgument converted;
    if (b.hasArgument() && !convertOpArgument(b.argument(), op.argument, converted)) {
        context.fail("operation \"" + b.operation + "\" of " + c.type().name() + " takes " +
                     opArgumentKindName(op.argument) + ", not the " +
                     opArgumentKindName(b.argumentKind) + " bound to it");
        return false;
    }
    return true;
}

// Content names an operation that must exist where it points, so that a misspelt name is found
// when the file is read rather than when the player presses the button.
bool checkTarget(const BoundOperation& b, ContentContext& context) {
    // Needs a target that is set; read returns before this call when there is none.
    const Node& node = *b.target;
    if (!b.component.empty()) {
        for (const auto& c : node.components()) {
            if (c->type().name() != b.component) {
                continue;
            }
            const OpInfo* op = c->type().op(b.operation);
            if (!op) {
                context.fail(b.component + " has no operation \"" + b.operation + "\"");
                return false;
            }
            // The first component of the named type settles the check, as invoke calls just one
            // component when a name is given.
            return checkArgument(b, *c, *op, context);
        }
        context.fail("node " + node.path() + " has no " + b.component);
        return false;
    }
    bool found = false;
    for (const auto& c : node.components()) {
        if (const OpInfo* op = c->type().op(b.operation)) {
            // Without a component name invoke calls each component that has the operation, so each
            // must accept the argument; one mismatch refuses the binding.
            if (!checkArgument(b, *c, *op, context)) {
                return false;
            }
            found = true;
        }
    }
    if (!found) {
        context.fail("no component of " + node.path() + " has an operation \"" + b.operation +
                     "\"");
    }
    return found;
}

} // namespace

// Unlike read, this checks neither the operation nor the argument. The binding holds the node and
// the type name, not the component itself, so with two components of one type on the node invoke
// picks the first, whichever was passed here.
BoundOperation BoundOperation::to(Component& target, std::string operation,
                                  const OpArgument& argument) {
    BoundOperation b;
    b.target = &target.node();
    b.component = target.type().name();
    b.operation = std::move(operation);
    b.setArgument(argument);
    return b;
}

OpArgument BoundOperation::argument() const {
    switch (argumentKind) {
    case OpArgumentKind::Int:
        return intArgument;
    case OpArgumentKind::Float:
        return floatArgument;
    case OpArgumentKind::String:
        return stringArgument;
    case OpArgumentKind::Node:
        // Null once the node is gone; invoke tests for that before it asks for the argument.
        return nodeArgument.get();
    case OpArgumentKind::None:
        break;
    }
    return {};
}

void BoundOperation::setArgument(const OpArgument& argument) {
    // Reset first, so that an argument of none of the kinds below unbinds the old one. Values of
    // the other kinds stay in their fields, but argument() reads only the one argumentKind names.
    argumentKind = OpArgumentKind::None;
    if (const int* i = std::get_if<int>(&argument)) {
        argumentKind = OpArgumentKind::Int;
        intArgument = *i;
    } else if (const float* f = std::get_if<float>(&argument)) {
        argumentKind = OpArgumentKind::Float;
        floatArgument = *f;
    } else if (const std::string* s = std::get_if<std::string>(&argument)) {
        argumentKind = OpArgumentKind::String;
        stringArgument = *s;
    } else if (Node* const* n = std::get_if<Node*>(&argument)) {
        // A null node still counts as a bound argument: invoke warns and skips the call instead of
        // passing the widget's value.
        argumentKind = OpArgumentKind::Node;
        nodeArgument = *n;
    }
}

bool BoundOperation::invoke(Log& log, std::string_view source, const OpArgument& value) const {
    Node* node = target.get();
    if (!node) {
        log.warning(std::string(source) + ": the target of " + operation +
                    " no longer exists; skipped");
        return false;
    }
    // Tested apart from hasArgument(), which stays true here; the operation is skipped rather than
    // called with a null node.
    if (argumentKind == OpArgumentKind::Node && !nodeArgument) {
        log.warning(std::string(source) + ": the node argument of " + operation +
                    " no longer exists; skipped");
        return false;
    }
    const OpArgument given = hasArgument() ? argument() : value;
    // The handlers may add components to the node; walk a copy of the list.
    std::vector<Component*> components;
    for (const auto& c : node->components()) {
        // Components waiting to be destroyed are passed over, so when the first of two of the
        // named type is on its way out, the second is called.
        if (!c->destroyPending() && (component.empty() || c->type().name() == component)) {
            components.push_back(c.get());
        }
    }
    if (!component.empty()) {
        if (components.empty()) {
            log.warning(std::string(source) + ": " + node->path() + " has no " + component +
                        " for " + operation + "; skipped");
            return false;
        }
        return components.front()->call(operation, given);
    }
    bool called = false;
    for (Component* c : components) {
        if (c->type().op(operation)) {
            // The call stands before the || so that it runs for each component; the other way
            // round, the first success would keep the later ones from being called.
            called = c->call(operation, given) || called;
        }
    }
    if (!called) {
        log.warning(std::string(source) + ": no component of " + node->path() +
                    " has an operation " + operation + "; skipped");
    }
    return called;
}

void BoundOperation::invokeAll(const std::vector<BoundOperation>& event, const Component& widget,
                               std::string_view eventName, const OpArgument& value) {
    if (event.empty()) {
        return;
    }
    const std::string source =
        widget.type().name() + " " + widget.node().path() + " " + std::string(eventName);
    // An operation may change the list it was called from (a menu rebinding its buttons).
    const std::vector<BoundOperation> calls = event;
    // The result is ignored, so an entry that is skipped does not hold back those after it.
    for (const BoundOperation& b : calls) {
        b.invoke(widget.log(), source, value);
    }
}

// Everything is read into a local binding that is moved to `out` at the end, so a refused one
// leaves `out` untouched. The loop goes on after a bad key, so one pass can report several
// mistakes.
bool FieldValue<BoundOperation>::read(BoundOperation& out, const ContentValue& content,
                                      ContentContext& context) {
    const Json& v = ContentJson::json(content);
    if (!v.is_object()) {
        context.fail("expected a bound operation {\"target\", \"operation\", ...}, got " +
                     detail::jsonKind(v));
        return false;
    }
    BoundOperation b;
    bool ok = true;
    for (const auto& [key, value] : v.items()) {
        if (key == "target") {
            // `ok` comes last in the && so that the value is read even after an earlier failure.
            ok = FieldValue<Ref<Node>>::read(b.target, ContentJson::view(value), context) && ok;
        } else if (key == "component") {
            ok =
                FieldValue<std::string>::read(b.component, ContentJson::view(value), context) && ok;
        } else if (key == "operation") {
            ok =
                FieldValue<std::string>::read(b.operation, ContentJson::view(value), context) && ok;
        } else if (key == "argument") {
            ok = readArgument(b, value, context) && ok;
        } else {
            context.fail("unknown key \"" + key +
                         "\" of a bound operation (expected target, component, operation, "
                         "argument)");
            ok = false;
        }
    }
    if (!v.contains("target") || !v.contains("operation")) {
        context.fail("a bound operation needs a \"target\" and an \"operation\"");
        return false;
    }
    // The key can be present and still give no node. If nothing has failed so far, the reason has
    // to be reported here.
    if (!b.target) {
        if (ok) {
            context.fail("a bound operation needs a target node");
        }
        return false;
    }
    // The target check waits until the loop is done, as it needs all the keys together and they
    // may come in any order.
    if (!ok || !checkTarget(b, context)) {
        return false;
    }
    out = std::move(b);
    return true;
}

void FieldValue<BoundOperation>::write(const BoundOperation& v, ContentWriter out) {
    Json& j = ContentJson::json(out);
    // Has to come before the members are written, as the assignment replaces whatever the value
    // held.
    j = Json::object();
    FieldValue<Ref<Node>>::write(v.target, out.member("target"));
    if (!v.component.empty()) {
        j["component"] = v.component;
    }
    j["operation"] = v.operation;
    switch (v.argumentKind) {
    case OpArgumentKind::Int:
        j["argument"] = v.intArgument;
        break;
    case OpArgumentKind::Float:
        FieldValue<float>::write(v.floatArgument, out.member("argument"));
        break;
    case OpArgumentKind::String:
        j["argument"] = v.stringArgument;
        break;
    case OpArgumentKind::Node:
        FieldValue<Ref<Node>>::write(v.nodeArgument, out.member("argument").member("node"));
        break;
    case OpArgumentKind::None:
        break;
    }
}

// The assignment leaves both references at the original nodes, so the mapping must follow it.
void FieldValue<BoundOperation>::copy(BoundOperation& to, const BoundOperation& from,
                                      const CopyMap& map) {
    to = from;
    to.target = mapped(from.target, map);
    to.nodeArgument = mapped(from.nodeArgument, map);
}

} // namespace engine
