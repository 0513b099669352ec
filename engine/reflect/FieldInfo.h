#pragma once

#include "engine/core/CopyMap.h"
#include "engine/reflect/ContentValue.h"

#include <string>
#include <string_view>

namespace engine {

class Component;
class Node;
class Object;

// What a field needs from the content loader while it reads its value.
class ContentContext {
public:
    virtual ~ContentContext() = default;
    // The node a reference names: a slash path, or {"prefab": "prefabs/x.json"} for a template.
    // nullptr after reporting why it could not be resolved.
    virtual Node* resolveNode(const ContentValue& reference) = 0;
    // Checks an asset path (relative, under content/, existing); false after reporting why.
    virtual bool checkAsset(const std::string& path) = 0;
    // Reports a fault of the value being read.
    virtual void fail(std::string fault) = 0;
};

// One field of a component type, type-erased: read from content, written for probes, copied.
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    const std::string& name() const { return name_; }
    // The value type as content authors see it ("int", "float", "node", "list of string", ...).
    virtual std::string typeName() const = 0;
    // Sets the field from a content value; false after context.fail() when it does not fit.
    virtual bool read(Component& component, const ContentValue& value,
                      ContentContext& context) const = 0;
    virtual void write(const Component& component, ContentWriter out) const = 0;
    virtual void copy(Component& to, const Component& from, const CopyMap& map) const = 0;
    // False for a value the game shows but only its own rules change (a getter-only property).
    virtual bool settable() const { return true; }

    // Runtime state is what the game works out as it plays (what is worn, counters, computed
    // scores): content may not set it, a copy starts without it, probes still read it.
    bool runtime() const { return runtime_; }
    void markRuntime() { runtime_ = true; }

private:
    std::string name_;
    bool runtime_ = false;
};

} // namespace engine
