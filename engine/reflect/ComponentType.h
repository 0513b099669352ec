#pragma once

#include "engine/reflect/FieldInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

class Component;
class Node;

// The argument of an operation bound by name (a button's click, an animation event, a
// repeating call): none, or one int, float, string or node.
using OpArgument = std::variant<std::monostate, int, float, std::string, Node*>;

enum class OpArgumentKind { None, Int, Float, String, Node };

const char* opArgumentKindName(OpArgumentKind kind);

// An operation of a component type that content can bind by name.
struct OpInfo {
    std::string name;
    OpArgumentKind argument = OpArgumentKind::None;
    std::function<void(Component&, const OpArgument&)> invoke;
};

// A component type as the engine knows it: its name in content files, how to make one, its
// fields and its bindable operations. Filled by the type's describe(Schema<T>&).
class ComponentType {
public:
    ComponentType(std::string name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> create);

    const std::string& name() const { return name_; }
    std::type_index typeIndex() const { return type_; }
    bool canCreate() const { return static_cast<bool>(create_); }
    std::unique_ptr<Component> create() const;

    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;
    const std::vector<OpInfo>& ops() const { return ops_; }
    const OpInfo* op(std::string_view name) const;

    void addField(std::unique_ptr<FieldInfo> field);
    void addOp(OpInfo op);

private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> create_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<OpInfo> ops_;
};

// Converts an argument to what an operation takes: an int serves where a float is asked.
// Returns false when it cannot.
bool convertOpArgument(const OpArgument& given, OpArgumentKind wanted, OpArgument& out);

} // namespace engine
