#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentCatalog.h"
#include "engine/core/OpArgument.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/SceneNeed.h"

#include <cstdint>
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

// A component type as the engine knows it: its name in content files, how to make one, its
// fields and its bindable operations. Filled by the type's describe(Schema<T>&).
class ComponentType {
public:
    ComponentType(std::string name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> create, std::uint8_t hooks = 0xff,
                  HookCalls calls = {});

    const std::string& name() const { return name_; }
    std::type_index typeIndex() const { return type_; }
    bool canCreate() const { return static_cast<bool>(create_); }
    // The per-frame hooks (ComponentHooks) the type overrides.
    std::uint8_t hooks() const { return hooks_; }
    const HookCalls& calls() const { return calls_; }
    std::unique_ptr<Component> create() const;

    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;
    const std::vector<OpInfo>& ops() const { return ops_; }
    const OpInfo* op(std::string_view name) const;

    void addField(std::unique_ptr<FieldInfo> field);
    void addOp(OpInfo op);

    // What the type looks up in the scene and cannot do without (see SceneNeed).
    const std::vector<SceneNeed>& needs() const { return needs_; }
    void addNeed(SceneNeed need) { needs_.push_back(std::move(need)); }

    // Checks that go beyond each field's type (a size that must be positive, a file that must
    // parse), run by the content loader once every field of the component is read. Each fault
    // is one line of text; none means the component is fine.
    using Validator = std::function<void(const Component&, std::vector<std::string>&)>;
    void setValidator(Validator validator) { validator_ = std::move(validator); }
    bool hasValidator() const { return static_cast<bool>(validator_); }
    void validate(const Component& component, std::vector<std::string>& faults) const;

    // A whole number each component of the type keeps and the scene files it under (an item's
    // identifier), so that finding the components holding a number walks only those. The
    // type's setter tells the scene of every change (Scene::rekey).
    using Key = ComponentKey;
    void setKey(Key getter) { key_ = getter; }
    Key key() const { return key_; }

private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> create_;
    std::uint8_t hooks_;
    HookCalls calls_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<OpInfo> ops_;
    std::vector<SceneNeed> needs_;
    Validator validator_;
    Key key_ = nullptr;
};

} // namespace engine
