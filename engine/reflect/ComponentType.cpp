/*
 * Stores what a component type's description adds to it and answers lookups from it. Names are
 * searched in the order they were added, so of two equal names the first wins.
 */
#include "engine/reflect/ComponentType.h"

#include "engine/core/Component.h"

namespace engine {

ComponentType::ComponentType(std::string name, std::type_index type,
                             std::function<std::unique_ptr<Component>()> create, std::uint8_t hooks,
                             HookCalls calls)
    : name_(std::move(name)), type_(type), create_(std::move(create)), hooks_(hooks),
      calls_(calls) {}

// Null when the type has no factory, the case canCreate() reports beforehand.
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
            // Points into the vector itself, so a later addOp may move the entry; a field's
            // pointer survives addField.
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

} // namespace engine
