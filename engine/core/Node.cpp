/*
 * Keeps a tree in which parents own their children, and derives active state, world transforms,
 * paths and component calls from it. Setting a local transform value only raises a stamp; world()
 * compares stamps up the parent chain and recomputes what is out of date. Activity travels the
 * other way: refreshActive carries a change down to the children and tells the scene. Changes of
 * name, tag, parent or sibling order are reported to the scene as structure changes.
 */
#include "engine/core/Node.h"

#include "engine/core/ComponentCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LookupRecorder.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// The scene's count for a name goes up here and down in the destructor, so the scene has to
// outlive its nodes.
Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    scene_->countName(name_, +1);
}

Node::~Node() {
    // Children first, so that a component never outlives the node it points at.
    children_.clear();
    components_.clear();
    scene_->countName(name_, -1);
}

void Node::setName(std::string name) {
    // The old name is counted out before the assignment overwrites it, which keeps the counts
    // balanced.
    scene_->countName(name_, -1);
    name_ = std::move(name);
    scene_->countName(name_, +1);
    scene_->noteStructureChange();
}

void Node::setTag(std::string tag) {
    tag_ = std::move(tag);
    scene_->noteStructureChange();
}

void Node::setLayer(int layer) {
    // Out-of-range layers are pulled to the nearest end: 40 becomes 31 and -1 becomes 0.
    layer_ = std::clamp(layer, 0, 31);
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    scene_->noteActivityChange();
    // A root has no parent to ask, so it counts as having an active one unless it is a template.
    // Under an inactive parent only the node's own flag changes, and refreshActive returns early.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : !isTemplate_);
}

void Node::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this node only through activeInHierarchy_, so when it stays the same the
    // walk can stop here.
    if (now == activeInHierarchy_) {
        return;
    }
    // Stored before the scene is told, so that code run by the change already sees the new state.
    // The loop below reads the member again for each child, so it also follows a change made
    // meanwhile.
    activeInHierarchy_ = now;
    if (now) {
        scene_->activate(*this);
    } else {
        scene_->deactivate(*this);
    }
    // Index loop: a hook may add or move children.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->refreshActive(activeInHierarchy_);
    }
}

vec3 Node::localEulerAngles() const {
    return eulerFromQuat(localRotation_);
}
void Node::setLocalEulerAngles(const vec3& degrees) {
    localRotation_ = quatFromEuler(degrees);
    ++localStamp_;
}

glm::mat4 Node::localMatrix() const {
    // Scaling the columns of the rotation gives translation * rotation * scale: a point is scaled
    // first, then turned, then moved.
    glm::mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = vec4(localPosition_, 1);
    return m;
}

// The same products, in the same order, as working them out from the root on every call: the
// cache changes how often they are computed, never their values.
const Node::WorldCache& Node::world() const {
    const WorldCache* above = parent_ ? &parent_->world() : nullptr;
    // A parent's stamp is at least 1 once world() has run on it, so 0 can stand for no parent. On
    // a fresh root localStamp_ is 1 and localSeen 0, so the first call computes and the stamp
    // becomes 1. A fresh child then finds 1 against its parentSeen of 0 and computes too; a second
    // call finds both equal and returns the cache.
    const std::uint64_t parentStamp = above ? above->stamp : 0;
    if (world_.localSeen == localStamp_ && world_.parentSeen == parentStamp) {
        return world_;
    }
    if (above) {
        world_.matrix = above->matrix * localMatrix();
        world_.rotation = glm::normalize(above->rotation * localRotation_);
        // Multiplied axis by axis, without regard to rotation. A turned child under an uneven
        // scale is skewed, and only the matrix holds that.
        world_.scale = above->scale * localScale_;
    } else {
        world_.matrix = localMatrix();
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    world_.localSeen = localStamp_;
    world_.parentSeen = parentStamp;
    world_.inverseValid = false;
    ++world_.stamp;
    return world_;
}

glm::mat4 Node::localToWorldMatrix() const {
    return world().matrix;
}

glm::mat4 Node::worldToLocalMatrix() const {
    const WorldCache& w = world();
    // The inverse is computed on first request and kept until world() next recomputes the matrix
    // and clears the flag.
    if (!w.inverseValid) {
        world_.inverse = glm::inverse(w.matrix);
        world_.inverseValid = true;
    }
    return world_.inverse;
}

vec3 Node::position() const {
    // Goes through the parent's matrix, so reading the position does not bring this node's own
    // cache up to date.
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Node::setPosition(const vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    ++localStamp_;
}

quat Node::rotation() const {
    return parent_ ? world().rotation : localRotation_;
}

void Node::setRotation(const quat& q) {
    // World rotation is the parent's times the local one, so the local one is the parent's inverse
    // times the wanted rotation.
    localRotation_ =
        glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * glm::normalize(q) : q);
    ++localStamp_;
}

vec3 Node::eulerAngles() const {
    return eulerFromQuat(rotation());
}
void Node::setEulerAngles(const vec3& degrees) {
    setRotation(quatFromEuler(degrees));
}

vec3 Node::lossyScale() const {
    return parent_ ? world().scale : localScale_;
}

vec3 Node::transformPoint(const vec3& p) const {
    return vec3(localToWorldMatrix() * vec4(p, 1));
}

vec3 Node::inverseTransformPoint(const vec3& p) const {
    return vec3(worldToLocalMatrix() * vec4(p, 1));
}

vec3 Node::inverseTransformDirection(const vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Node::translate(const vec3& delta, Space space) {
    // Self turns the delta but does not scale it: on a node of scale 2, a delta of length 1 still
    // moves it 1 unit in the world.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Node::rotate(const vec3& eulerDegrees, Space space) {
    const quat r = quatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the node's own axes, on the left about the world's.
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * r);
    } else {
        setRotation(r * rotation());
    }
}

void Node::lookAt(const vec3& worldTarget, const vec3& worldUp) {
    const vec3 direction = worldTarget - position();
    // This is a squared length, so the limit is a distance of 0.000001. A target closer than that
    // gives no usable direction, and the rotation is left alone.
    if (glm::dot(direction, direction) > 1e-12f) {
        setRotation(lookRotation(direction, worldUp));
    }
}

bool Node::isChildOf(const Node& ancestor) const {
    // Starts at the parent, so a node is not its own child; setParent tests for that case
    // separately.
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == &ancestor) {
            return true;
        }
    }
    return false;
}

void Node::setParent(Node* parent, bool keepWorld) {
    if (parent == parent_) {
        return;
    }
    // Without this check the node would be owned from within its own subtree, and the parent walks
    // would never end.
    if (parent == this || (parent && parent->isChildOf(*this))) {
        throw std::logic_error("cannot move node " + path() + " under its own descendant");
    }
    // Read before the move, while the old parent still determines them.
    const vec3 worldPosition = position();
    const quat worldRotation = rotation();
    const vec3 worldScale = lossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& n) { return n.get() == this; });
    // Ownership is taken out of the slot first, because erasing a slot that still held the node
    // would destroy it.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);

    parent_ = parent;
    // The new parent's stamp may happen to equal the old one's, so the node's own stamp has to
    // change for world() to notice the move.
    ++localStamp_;
    scene_->noteStructureChange();
    auto& to = parent ? parent->children_ : scene_->roots_;
    to.push_back(std::move(self));
    setTemplateFlag(parent ? parent->isTemplate_ : false);

    if (keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // Divides the parent's scale out again: a world scale of 6 under a parent of 2 gives a
        // local 3. Where the parent's scale is 0, the world value is used undivided.
        const vec3 parentScale = parent ? parent->lossyScale() : vec3(1);
        setLocalScale(vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    // Comes last, so that hooks run by a change of activity see the new parent, the template flag
    // and the final pose.
    refreshActive(parent ? parent->activeInHierarchy_ : !isTemplate_);
}

void Node::setTemplateFlag(bool isTemplate) {
    isTemplate_ = isTemplate;
    for (const auto& c : children_) {
        c->setTemplateFlag(isTemplate);
    }
}

Node* Node::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int Node::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Node::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int current = siblingIndex();
    const int last = static_cast<int>(list.size()) - 1;
    index = std::clamp(index, 0, last);
    if (current < 0 || current == index) {
        return;
    }
    std::unique_ptr<Node> self = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    // The index is the final position, counted after the removal: in A B C D, moving A to 2 gives
    // B C A D.
    list.insert(list.begin() + index, std::move(self));
    // The first of two nodes of a name is the one found.
    scene_->noteStructureChange();
}

std::string Node::path() const {
    // A template's path starts at the template, not at the holder that keeps it out of play.
    const bool parentIsHolder = parent_ && parent_->isTemplate_ && !parent_->parent_;
    return parent_ && !parentIsHolder ? parent_->path() + "/" + name_ : name_;
}

Node* Node::findChild(std::string_view path) const {
    if (LookupRecorder* recorder = scene_->lookupRecorder()) {
        recorder->record(LookupRecorder::Lookup::Kind::Child, this, path);
    }
    return childAt(path);
}

Node* Node::childAt(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "A//B/" finds the same node as "A/B".
        if (segment.empty()) {
            continue;
        }
        const Node* next = nullptr;
        for (const auto& c : current->children_) {
            // A child waiting for destruction is passed over, so a later sibling of the same name
            // can be found in its place.
            if (c->name_ == segment && !c->destroyPending_) {
                next = c.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<Node*>(current);
}

Node* Node::findDescendant(std::string_view name) const {
    // A match below the first child wins over the second child itself. A child waiting for
    // destruction hides its whole subtree.
    for (const auto& c : children_) {
        if (c->destroyPending_) {
            continue;
        }
        if (c->name_ == name) {
            return c.get();
        }
        if (Node* found = c->findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

Component& Node::addComponent(const ComponentType& type) {
    const ComponentCatalog& catalog = scene_->engine().catalog();
    std::unique_ptr<Component> component = catalog.create(type);
    if (!component) {
        throw std::logic_error("component type " + catalog.nameOf(type) +
                               " cannot be created by name");
    }
    return attach(std::move(component), type);
}

Component& Node::attach(std::unique_ptr<Component> component, const std::type_info& type,
                        std::uint8_t hooks, const HookCalls& calls) {
    return attach(std::move(component), scene_->engine().catalog().typeFor(type, hooks, calls));
}

Component& Node::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& c = *component;
    // The node and type are set, and the component is in the list, before the scene registers it.
    // The reference c survives the move, since only the pointer to the component changes hands.
    c.node_ = this;
    c.type_ = &type;
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
    return c;
}

template <class Fn> void Node::forEachLiveComponent(bool enabledOnly, const char* hook, Fn&& fn) {
    // Index loop: a handler may add components to this node.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // This refers to the component itself, not to its slot, so it stays valid when a handler
        // makes the vector grow.
        Component& c = *components_[i];
        if (c.destroyPending() || (enabledOnly && !c.enabled())) {
            continue;
        }
        // One receiver that throws must not keep the event from the others, as with the hooks.
        try {
            fn(c);
        } catch (const std::exception& e) {
            scene_->engine().log().error(std::string(hook) + " of " + c.typeName() + " on " +
                                         path() + " failed: " + e.what());
        }
    }
}

int Node::callOnComponents(std::string_view operation, const OpArgument& argument) {
    int called = 0;
    // A string_view need not end in a null character, so a copy supplies the C string for the
    // error message.
    const std::string hook(operation);
    forEachLiveComponent(false, hook.c_str(), [&](Component& c) {
        const OpInfo* op = scene_->engine().catalog().op(c.type(), operation);
        OpArgument converted;
        // A component counts only when its type has the operation and the argument converts to
        // what that takes; others are passed over silently.
        if (op && convertOpArgument(argument, op->argument, converted)) {
            ++called; // counted before the call: one that throws still heard it
            op->invoke(c, converted);
        }
    });
    return called;
}

void Node::dispatchTriggerEnter(Node& other) {
    forEachLiveComponent(false, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(other); });
}

void Node::dispatchTriggerExit(Node& other) {
    forEachLiveComponent(false, "onTriggerExit", [&](Component& c) { c.onTriggerExit(other); });
}

void Node::dispatchCollisionEnter(const Collision& collision) {
    forEachLiveComponent(false, "onCollisionEnter",
                         [&](Component& c) { c.onCollisionEnter(collision); });
}

void Node::dispatchPointerClick(const PointerEvent& event) {
    forEachLiveComponent(true, "onPointerClick", [&](Component& c) { c.onPointerClick(event); });
}

void Node::destroy() {
    scene_->destroy(*this);
}

void Node::keepAcrossLoads() {
    // A child is owned by its parent and would be destroyed with it, so it becomes a root first,
    // keeping its world pose.
    if (parent_) {
        setParent(nullptr, true);
    }
    keptAcrossLoads_ = true;
}

} // namespace engine
