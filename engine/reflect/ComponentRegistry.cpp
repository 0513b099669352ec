/*
 * Owns the component types and indexes them by name and by C++ type. insert() enters a type in
 * both indexes, while typeFor() makes one on first sight and enters it by type alone. The indexes
 * hold raw pointers to objects owned through types_, which stay where they are as that vector
 * grows.
 */
#include "engine/reflect/ComponentRegistry.h"

#include <cxxabi.h>
#include <stdexcept>

namespace engine {
namespace {
std::string demangle(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle() returns a buffer from malloc, hence std::free as the deleter. If it fails,
    // the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
} // namespace

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

ComponentType& ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
    // Tested before anything is stored, so a throw leaves the registry unchanged.
    if (byName_.count(type->name())) {
        throw std::logic_error("component type " + type->name() + " registered twice");
    }
    ComponentType* raw = type.get();
    types_.push_back(std::move(type));
    byName_.emplace(raw->name(), raw);
    // Assigned rather than emplaced: if typeFor() made an entry for this type earlier, lookups by
    // type now give the registered one. The earlier object stays in types_, so references to it
    // remain valid.
    byType_[raw->typeIndex()] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

ComponentType* ComponentRegistry::findToExtend(std::string_view name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second;
}

// `hooks` and `calls` matter only on first sight; for a known type they are ignored.
const ComponentType& ComponentRegistry::typeFor(const std::type_info& type, std::uint8_t hooks,
                                                const HookCalls& calls) {
    if (const ComponentType* known = find(type)) {
        return *known;
    }
    auto made = std::make_unique<ComponentType>(demangle(type), std::type_index(type), nullptr,
                                                hooks, calls);
    ComponentType* raw = made.get();
    types_.push_back(std::move(made));
    // Not listed by name: content cannot name a type that was never registered.
    byType_[raw->typeIndex()] = raw;
    return *raw;
}

void ComponentRegistry::copyFields(const ComponentType& type, Component& to, const Component& from,
                                   const CopyMap& map) const {
    for (const auto& field : type.fields()) {
        // A copy starts its own runtime state afresh.
        if (!field->runtime()) {
            field->copy(to, from, map);
        }
    }
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : byName_) {
        out.push_back(name);
    }
    return out;
}

} // namespace engine
