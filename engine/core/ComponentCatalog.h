#pragma once

#include "engine/core/OpArgument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Component;
class ComponentType;
class CopyMap;
struct HookCalls;

// The number a type files its components under in the scene (see Schema::key); null for a type
// that keeps none.
using ComponentKey = int (*)(const Component&);

// What nodes and scenes ask of component types: their names, hooks and operations, how to make
// and copy one. The types themselves, with their schemas, are kept by the ComponentRegistry
// above the scene, so the scene works with them without knowing how they are described.
class ComponentCatalog {
public:
    virtual ~ComponentCatalog() = default;

    // The registered type of a C++ type, or one made on the spot for a component that code adds
    // without registering it.
    virtual const ComponentType& typeFor(const std::type_info& type, std::uint8_t hooks,
                                         const HookCalls& calls) = 0;
    // The registered type of a C++ type; null for one never registered or made.
    virtual const ComponentType* find(const std::type_info& type) const = 0;
    virtual const std::string& nameOf(const ComponentType& type) const = 0;
    // The per-frame hooks (ComponentHooks) the type overrides.
    virtual std::uint8_t hooks(const ComponentType& type) const = 0;
    // The type's own update, fixedUpdate and lateUpdate, called without a virtual call.
    virtual const HookCalls& calls(const ComponentType& type) const = 0;
    virtual ComponentKey key(const ComponentType& type) const = 0;
    // A new component of the type; null for a type content cannot make (one never registered).
    virtual std::unique_ptr<Component> create(const ComponentType& type) const = 0;
    // Copies every described field of `from` onto `to`, references pointed through `map`.
    virtual void copyFields(const ComponentType& type, Component& to, const Component& from,
                            const CopyMap& map) const = 0;
    virtual const OpInfo* op(const ComponentType& type, std::string_view name) const = 0;
};

} // namespace engine
