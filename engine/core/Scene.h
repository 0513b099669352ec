#pragma once

#include "engine/core/ComponentList.h"
#include "engine/core/KeyIndex.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class CopyMap;
class Engine;
class LookupRecorder;

// The world of nodes the frame runs: the loaded scene's nodes plus those kept across loads.
// Owns every node (through the roots) and knows every live component, in the order they were
// created, which is the order of their per-frame steps.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    // The name of the active scene ("sandbox"), empty before the first load.
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    void setIdentity(std::string name, int buildIndex);

    Node& createNode(std::string name, Node* parent = nullptr);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }

    // A node by name anywhere in the scene, or by slash path from a root ("[Player]/FPCameraGO");
    // active or not, because the game activates nodes it has just looked up. Templates are not
    // part of the scene and are never found.
    Node* find(std::string_view nameOrPath) const;
    // Tag look-ups see only active nodes, as a tag marks what is in play.
    Node* findWithTag(std::string_view tag) const;
    std::vector<Node*> findAllWithTag(std::string_view tag) const;
    // A number that changes whenever a look-up by name, path or tag may answer otherwise: a
    // node added or removed, renamed, re-tagged, moved to another parent or among its
    // siblings. Whoever remembers that a look-up found nothing asks again only once it moved.
    std::uint64_t structureStamp() const { return structureStamp_; }
    // The same for nodes turned on or off, which the tag look-ups see.
    std::uint64_t activityStamp() const { return activityStamp_; }
    // While a recorder is handed in, every find, findWithTag and Node::findChild asked of this
    // scene is noted in it; nullptr stops. The recorder must outlive its use.
    void recordLookups(LookupRecorder* recorder) { recorder_ = recorder; }
    LookupRecorder* lookupRecorder() const { return recorder_; }
    // Components by type over the whole scene, in creation order; on active nodes only unless
    // asked. A final type is looked for among the components of that type alone, so that a
    // look-up that runs for every one of many items stays cheap.
    template <class T> T* findComponent(bool includeInactive = false) const;
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const;
    // For a final type with a key (ComponentType::key): the first of its components after
    // `after` in creation order (from the first when null) that holds `key`, on active nodes
    // only unless asked. Walks only the holders of that number.
    template <class T>
    T* findComponentWithKey(int key, const Component* after = nullptr,
                            bool includeInactive = false) const;
    // A keyed component's number has changed: it is filed anew.
    void rekey(Component& component);

    // Copies a node with its children and components (fields through their schemas; references
    // into the copied subtree point at the copy). The copy is named original.name + "(Clone)".
    // At the scene root, where the original is in the world:
    Node& instantiate(const Node& original);
    // Under `parent`, with the original's local transform:
    Node& instantiate(const Node& original, Node* parent);
    // At a world position and rotation, under `parent` if given:
    Node& instantiate(const Node& original, const vec3& position, const quat& rotation,
                      Node* parent = nullptr);

    // Destruction happens at the end of the frame; until then the object stays usable.
    void destroy(Node& node);
    void destroy(Component& component);

    // Templates: nodes held for copying (prefabs named by content), never active or found.
    Node& createTemplate(std::string name);

    // Loading: nodes are built off-stage (inactive, never found, not awoken) and then either
    // committed (moved to the scene root and woken together, after every field is set) or
    // discarded at once without any hook, as a broken file is refused as a whole.
    Node& createStaged(std::string name);
    void commitStaged(const std::vector<Node*>& roots);
    void discard(Node& node);

    // Creating many nodes at once (loading, copying): components are made and their fields set
    // before any of them awakes. wake() then runs awake/onEnable over the new subtrees.
    void beginBatch() { ++batchDepth_; }
    void endBatch(const std::vector<Node*>& newRoots);
    bool inBatch() const { return batchDepth_ > 0; }

    std::size_t nodeCount() const;
    std::size_t componentCount() const { return all_.live(); }

    // Frame phases, run by the engine.
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();
    // Removes what was destroyed this frame.
    void flushDestroyed();
    // Destroys every node not kept across loads, and every template but `keptTemplates` (those
    // the incoming scene refers to), at once: the frame is over.
    void unloadAllButKept(const std::vector<Node*>& keptTemplates = {});

    // Used by Node and Component.
    void registerComponent(Component& component);
    void queueStart(Component& component);
    void activate(Node& node);
    void deactivate(Node& node);
    // Something that decides whether the component runs in its passes has changed: its
    // enabled flag, its start, its destruction or its node's activation.
    void refreshRuns(Component& component);

private:
    friend class Node;
    void noteStructureChange() { ++structureStamp_; }
    void noteActivityChange() { ++activityStamp_; }
    // Every node, wherever it is (templates too), counts under its name while it exists.
    void countName(const std::string& name, int change);
    bool someNodeIsNamed(std::string_view name) const { return nameCounts_.contains(name); }
    template <class Fn> void forEachComponent(bool includeInactive, Fn&& fn) const {
        forEachIn(all_, includeInactive, fn);
    }
    template <class Fn>
    static void forEachIn(const ComponentList& list, bool includeInactive, Fn&& fn);
    static bool isFound(const Component& c, bool includeInactive) {
        return !c.destroyPending() && !c.node().isTemplate() &&
               (includeInactive || c.node().activeInHierarchy());
    }
    Component* nextWithKey(const std::type_info& type, int key, const Component* after,
                           bool includeInactive) const;
    // Calls fn(T&) for the live components of exactly type T; fn returns false to stop.
    template <class T, class Fn> void forEachOfType(bool includeInactive, Fn&& fn) const;
    Node& copyTree(const Node& original, Node* parent, CopyMap& map,
                   std::vector<std::pair<Component*, const Component*>>& pairs);
    Node& instantiateWith(const Node& original, Node* parent, bool keepLocal, const vec3* position,
                          const quat* rotation);
    void runPass(const ComponentList& list, void (Component::*hook)(), const char* name);
    void destroyNow(Node& node);
    void forgetSubtree(Node& node);
    void markDestroyed(Node& node);
    void runDestroyHooks(Node& node);
    void runDestroyHooks(Component& component);
    void forget(Component& component);
    void wake(Node& node);

    Engine& engine_;
    std::string name_;
    int buildIndex_ = -1;
    std::vector<std::unique_ptr<Node>> roots_;
    std::unique_ptr<Node> templateHolder_;
    std::unique_ptr<Node> stagingHolder_;
    // Every live component, and those of each per-frame pass, in creation order.
    ComponentList all_{0};
    ComponentList updaters_{1};
    ComponentList fixedUpdaters_{2};
    ComponentList lateUpdaters_{3};
    // The live components of each type, for the look-ups of final types.
    static constexpr int kTypeSlot = 4;
    std::unordered_map<std::type_index, ComponentList> byType_;
    // The components of the keyed types, by the number each holds.
    std::unordered_map<std::type_index, KeyIndex> byKey_;
    std::vector<Component*> pendingStart_;
    std::vector<Node*> destroyedNodes_;
    std::vector<Component*> destroyedComponents_;
    int batchDepth_ = 0;
    LookupRecorder* recorder_ = nullptr;
    std::uint64_t structureStamp_ = 1;
    std::uint64_t activityStamp_ = 1;
    // How many nodes carry each name: a look-up of a name that no node has (an optional node
    // the level lacks, asked for by every NPC as it wakes) answers without a walk.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> nameCounts_;
    // Every node of a tag asked for, active or not, in the order a walk of the scene meets them,
    // as of the structure stamp it was gathered at: the tag look-ups run every frame for every
    // NPC, and walk the scene only once its nodes have changed.
    struct Tagged {
        std::uint64_t stamp = 0;
        std::vector<Node*> nodes;
    };
    const std::vector<Node*>& tagged(std::string_view tag) const;
    mutable std::unordered_map<std::string, Tagged, NameHash, std::equal_to<>> tagged_;
};

template <class Fn>
void Scene::forEachIn(const ComponentList& list, bool includeInactive, Fn&& fn) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && isFound(*c, includeInactive)) {
            if (!fn(*c)) {
                return;
            }
        }
    }
}

template <class T, class Fn> void Scene::forEachOfType(bool includeInactive, Fn&& fn) const {
    const auto list = byType_.find(std::type_index(typeid(T)));
    if (list != byType_.end()) {
        // The list holds components made as T: their type is exactly T.
        forEachIn(list->second, includeInactive,
                  [&](Component& c) { return fn(static_cast<T&>(c)); });
    }
}

template <class T> T* Scene::findComponent(bool includeInactive) const {
    T* found = nullptr;
    if constexpr (std::is_final_v<T>) {
        forEachOfType<T>(includeInactive, [&](T& t) {
            found = &t;
            return false;
        });
    } else {
        forEachComponent(includeInactive, [&](Component& c) {
            found = dynamic_cast<T*>(&c);
            return found == nullptr;
        });
    }
    return found;
}

template <class T>
T* Scene::findComponentWithKey(int key, const Component* after, bool includeInactive) const {
    static_assert(std::is_final_v<T>, "a keyed look-up is for components made as exactly T");
    return static_cast<T*>(nextWithKey(typeid(T), key, after, includeInactive));
}

template <class T> std::vector<T*> Scene::findComponents(bool includeInactive) const {
    std::vector<T*> found;
    if constexpr (std::is_final_v<T>) {
        forEachOfType<T>(includeInactive, [&](T& t) {
            found.push_back(&t);
            return true;
        });
    } else {
        forEachComponent(includeInactive, [&](Component& c) {
            if (T* t = dynamic_cast<T*>(&c)) {
                found.push_back(t);
            }
            return true;
        });
    }
    return found;
}

} // namespace engine
