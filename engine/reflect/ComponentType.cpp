#include "engine/reflect/ComponentType.h"

#include "engine/core/Component.h"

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

ComponentType::ComponentType(std::string name, std::type_index type,
                             std::function<std::unique_ptr<Component>()> create, std::uint8_t hooks,
                             HookCalls calls)
    : name_(std::move(name)), type_(type), create_(std::move(create)), hooks_(hooks),
      calls_(calls) {}

std::unique_ptr<Component> ComponentType::create() const {
    return create_ ? create_() : nullptr;
}

const FieldInfo* ComponentType::field(std::string_view name) const {
    for (const auto& f : fields_) {
        if (f->name() == name) {
            return f.get();
        }
    }
    return nullptr;
}

const OpInfo* ComponentType::op(std::string_view name) const {
    for (const auto& o : ops_) {
        if (o.name == name) {
            return &o;
        }
    }
    return nullptr;
}

void ComponentType::addField(std::unique_ptr<FieldInfo> field) {
    fields_.push_back(std::move(field));
}

void ComponentType::addOp(OpInfo op) {
    ops_.push_back(std::move(op));
}

void ComponentType::validate(const Component& component, std::vector<std::string>& faults) const {
    if (validator_) {
        validator_(component, faults);
    }
}

bool convertOpArgument(const OpArgument& given, OpArgumentKind wanted, OpArgument& out) {
    switch (wanted) {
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
        if (Node* const* n = std::get_if<Node*>(&given); n && *n) {
            out = *n;
            return true;
        }
        return false;
    }
    return false;
}

} // namespace engine
