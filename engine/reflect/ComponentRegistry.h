#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentCatalog.h"
#include "engine/reflect/ComponentType.h"
#include "engine/reflect/DeclaredName.h"
#include "engine/reflect/Schema.h"

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
concept Describable = requires(Schema<T>& s) {
    T::describe(s);
};

// A type whose content name is not its class name says so: static constexpr std::string_view
// kTypeName = "...";
template <class T>
concept NamesItsType = requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

// The name content knows T by: the one it declares, else its class name without namespaces.
template <class T> constexpr std::string_view declaredTypeName() {
    if constexpr (NamesItsType<T>) {
        return T::kTypeName;
    } else {
        return typeNameOf<T>();
    }
}

template <class T>
concept Validatable = requires(const T& component, std::vector<std::string>& faults) {
    T::validate(component, faults);
};

// Every component type the content may name, by name and by C++ type. Each subsystem has one
// registration function that adds its types, so the registry reads as the game's vocabulary.
class ComponentRegistry : public ComponentCatalog {
public:
    ComponentRegistry();
    ~ComponentRegistry() override;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Registers T under `name`; its describe(Schema<T>&) lists fields and operations, and an
    // optional validate(const T&, std::vector<std::string>& faults) checks what was read.
    template <class T> ComponentType& add(std::string name) {
        auto create = [] { return std::unique_ptr<Component>(new T()); };
        ComponentType& type = insert(
            std::make_unique<ComponentType>(std::move(name), std::type_index(typeid(T)),
                                            std::move(create), hooksOf<T>(), hookCallsOf<T>()));
        if constexpr (Describable<T>) {
            Schema<T> schema(type);
            T::describe(schema);
        }
        if constexpr (Validatable<T>) {
            type.setValidator([](const Component& c, std::vector<std::string>& faults) {
                T::validate(static_cast<const T&>(c), faults);
            });
        }
        return type;
    }

    // Registers T under the name it declares (declaredTypeName): registry.add<Door>().
    template <class T> ComponentType& add() { return add<T>(std::string(declaredTypeName<T>())); }

    const ComponentType* find(std::string_view name) const;
    // The registered type for adding to its description after registration (a contract the
    // game holds a type to); nullptr for a name not registered.
    ComponentType* findToExtend(std::string_view name);
    const ComponentType* find(const std::type_info& type) const override;
    // The registered type, or one made on the spot (named after the C++ type, with no fields)
    // for a component that code adds without registering it.
    const ComponentType& typeFor(const std::type_info& type, std::uint8_t hooks,
                                 const HookCalls& calls) override;
    std::vector<std::string> names() const;

    const std::string& nameOf(const ComponentType& type) const override { return type.name(); }
    std::uint8_t hooks(const ComponentType& type) const override { return type.hooks(); }
    const HookCalls& calls(const ComponentType& type) const override { return type.calls(); }
    ComponentKey key(const ComponentType& type) const override { return type.key(); }
    std::unique_ptr<Component> create(const ComponentType& type) const override {
        return type.create();
    }
    void copyFields(const ComponentType& type, Component& to, const Component& from,
                    const CopyMap& map) const override;
    const OpInfo* op(const ComponentType& type, std::string_view name) const override {
        return type.op(name);
    }

private:
    ComponentType& insert(std::unique_ptr<ComponentType> type);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

} // namespace engine
