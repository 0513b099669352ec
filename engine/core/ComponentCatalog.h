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

// What nodes and scenes ask of component types: their names, hooks and operations, how to make
// and copy one. The types themselves, with their schemas, are kept by the ComponentRegistry
// above the scene, so the scene works with them without knowing how they are described.
class ComponentCatalog {
public:
    virtual ~ComponentCatalog() = default;

    // The registered type of a C++ type, or one made on the spot for a component that code adds
    // without registering it.
    virtual const ComponentType& typeFor(const std::type_info& type, std::uint8_t hooks) = 0;
    virtual const std::string& nameOf(const ComponentType& type) const = 0;
    // The per-frame hooks (ComponentHooks) the type overrides.
    virtual std::uint8_t hooks(const ComponentType& type) const = 0;
    // A new component of the type; null for a type content cannot make (one never registered).
    virtual std::unique_ptr<Component> create(const ComponentType& type) const = 0;
    // Copies every described field of `from` onto `to`, references pointed through `map`.
    virtual void copyFields(const ComponentType& type, Component& to, const Component& from,
                            const CopyMap& map) const = 0;
    virtual const OpInfo* op(const ComponentType& type, std::string_view name) const = 0;
};

} // namespace engine
