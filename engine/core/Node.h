#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OpArgument.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
class ComponentType;
struct HookCalls;
class Scene;
struct Collision;
struct PointerEvent;

enum class Space { Self, World };

// A node of the scene: a name, a tag, a layer, an active flag, a transform, ordered children
// and components. Nodes are owned by their parent (roots by the scene) and die only at the end
// of a frame; hold a Ref<Node> across frames.
class Node final : public Object {
public:
    Node(Scene& scene, std::string name);
    ~Node() override;

    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    // The node's own flag, and whether it and every ancestor are active. Activating runs the
    // set-up hooks of the components that become active; deactivating runs their onDisable.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // True once destruction has been asked for; the node goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    bool keptAcrossLoads() const { return keptAcrossLoads_; }
    // A template node (a prefab held for copying) is never active and never found by look-ups.
    bool isTemplate() const { return isTemplate_; }

    // Transform. Local values are relative to the parent; world values to the scene.
    // World values are worked out from the parents on first use after a change anywhere above
    // and kept until the next: setting a local value costs nothing for the subtree below.
    const vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const vec3& p) {
        localPosition_ = p;
        ++localStamp_;
    }
    const quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const quat& q) {
        localRotation_ = glm::normalize(q);
        ++localStamp_;
    }
    const vec3& localScale() const { return localScale_; }
    void setLocalScale(const vec3& s) {
        localScale_ = s;
        ++localStamp_;
    }
    vec3 localEulerAngles() const;
    void setLocalEulerAngles(const vec3& degrees);

    vec3 position() const;
    void setPosition(const vec3& p);
    quat rotation() const;
    void setRotation(const quat& q);
    vec3 eulerAngles() const;
    void setEulerAngles(const vec3& degrees);
    vec3 lossyScale() const;

    vec3 forward() const { return rotation() * kForward; }
    vec3 right() const { return rotation() * kRight; }
    vec3 up() const { return rotation() * kUp; }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    // A number that changes whenever the node's world position, rotation or scale may have (its
    // own local values or an ancestor's were set, or it moved to another parent); equal stamps
    // mean the same world values. For those who keep a copy of the pose, such as the physics.
    std::uint64_t worldStamp() const { return world().stamp; }

    // Points go through position, rotation and scale; directions through rotation only.
    vec3 transformPoint(const vec3& p) const;
    vec3 inverseTransformPoint(const vec3& p) const;
    vec3 transformDirection(const vec3& d) const { return rotation() * d; }
    vec3 inverseTransformDirection(const vec3& d) const;

    void translate(const vec3& delta, Space space = Space::Self);
    void rotate(const vec3& eulerDegrees, Space space = Space::Self);
    void lookAt(const vec3& worldTarget, const vec3& worldUp = kUp);

    // Hierarchy.
    Node* parent() const { return parent_; }
    // Moves the node under `parent` (nullptr: to the scene root). With `keepWorld` the node stays
    // where it is in the world; otherwise its local values are kept.
    void setParent(Node* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Node& ancestor) const;
    // The slash path from the scene root, for messages.
    std::string path() const;

    // The node at a slash path below this one ("FPCameraGO/FPCamera"), active or not; the first
    // child of a name wins when names repeat. Empty path: this node.
    Node* findChild(std::string_view path) const;
    // The first node of that name anywhere below this one, depth first.
    Node* findDescendant(std::string_view name) const;

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T, class... Args> T& addComponent(Args&&... args);
    Component& addComponent(const ComponentType& type);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // This node first, then its descendants depth first; inactive nodes are skipped unless asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This node first, then its ancestors.
    template <class T> T* getComponentInParent() const;

    // Calls the operation on every component of this node that has it (an animation event, a
    // message); returns how many did.
    int callOnComponents(std::string_view operation, const OpArgument& argument = {});

    // Handlers, delivered to the components of this node. Physics events reach disabled
    // components too, so a component can enable itself in response; a pointer click reaches
    // only enabled ones. A component destroyed this frame hears nothing more.
    void dispatchTriggerEnter(Node& other);
    void dispatchTriggerExit(Node& other);
    void dispatchCollisionEnter(const Collision& collision);
    void dispatchPointerClick(const PointerEvent& event);

    // Destroys the node, its children and their components at the end of the frame.
    void destroy();
    // Keeps this node (moved to the scene root) when another scene loads.
    void keepAcrossLoads();

private:
    friend class Scene;
    // findChild without telling the scene's lookup recorder: the scene's own look-ups are
    // recorded once, as asked.
    Node* childAt(std::string_view path) const;
    Component& attach(std::unique_ptr<Component> component, const std::type_info& type,
                      std::uint8_t hooks, const HookCalls& calls);
    Component& attach(std::unique_ptr<Component> component, const ComponentType& type);
    void refreshActive(bool parentActive);
    void setTemplateFlag(bool isTemplate);
    template <class Fn> void forEachInChildren(bool includeInactive, Fn&& fn) const;
    template <class Fn> void forEachLiveComponent(bool enabledOnly, const char* hook, Fn&& fn);

    // The world transform as last worked out, and the stamps it was worked out from.
    // The stamps come first: a read that finds the values current touches nothing else.
    struct WorldCache {
        std::uint64_t stamp = 0;
        std::uint64_t localSeen = 0;
        std::uint64_t parentSeen = 0;
        bool inverseValid = false;
        quat rotation = glm::identity<quat>();
        vec3 scale{1};
        glm::mat4 matrix{1};
        glm::mat4 inverse{1};
    };
    const WorldCache& world() const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool keptAcrossLoads_ = false;
    bool isTemplate_ = false;
    vec3 localPosition_{0};
    quat localRotation_ = glm::identity<quat>();
    vec3 localScale_{1};
    Node* parent_ = nullptr;
    // Counts changes of the local values and of the parent; the cache starts out of date.
    std::uint64_t localStamp_ = 1;
    mutable WorldCache world_;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args> T& Node::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "a component derives from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T&>(attach(std::move(component), typeid(T), hooksOf<T>(), hookCallsOf<T>()));
}

template <class T> T* Node::getComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) {
            return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> Node::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) {
            found.push_back(t);
        }
    }
    return found;
}

template <class Fn> void Node::forEachInChildren(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    if (!fn(*this)) {
        return;
    }
    for (const auto& child : children_) {
        child->forEachInChildren(includeInactive, fn);
    }
}

template <class T> T* Node::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    forEachInChildren(includeInactive, [&](const Node& n) {
        if (!found) {
            found = n.getComponent<T>();
        }
        return !found;
    });
    return found;
}

template <class T> std::vector<T*> Node::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    forEachInChildren(includeInactive, [&](const Node& n) {
        for (T* t : n.getComponents<T>()) {
            found.push_back(t);
        }
        return true;
    });
    return found;
}

template <class T> T* Node::getComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (T* t = n->getComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

} // namespace engine

namespace engine {
template <class T> T* Component::getComponent() const {
    return node_->getComponent<T>();
}
} // namespace engine
