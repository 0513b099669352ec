/*
 * Owns the node tree and carries its components through awake, enable, start, the per-frame passes
 * and destruction. A component enters the lists in registerComponent and leaves them in forget; in
 * between, refreshRuns decides whether the passes call it. While a batch is open no awake or
 * onEnable runs, so a tree can be built and filled in before endBatch wakes it. Destruction comes
 * in two steps: destroy marks and queues, and flushDestroyed later runs the hooks and frees. Flags
 * on each component keep the hooks paired and stop them from running twice, whatever order the
 * calls come in.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentCatalog.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LookupRecorder.h"
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace engine {
namespace {

// A rule that throws must not take the frame down with it: the fault goes to the log and the
// frame goes on, as it would for any other component.
template <class Fn> void guarded(Log& log, Component& c, const char* hook, Fn&& fn) {
    // Callers set their flags before coming here, so a hook that throws counts as having run and
    // is not tried again.
    try {
        fn();
    } catch (const std::exception& e) {
        log.error(std::string(hook) + " of " + c.typeName() + " on " + c.node().path() +
                  " failed: " + e.what());
    }
}

} // namespace

// The two holders are kept outside roots_, so searches by name or tag and nodeCount, which start
// from the roots, do not reach what hangs below them. Nodes made under a holder take over its
// isTemplate_ mark in createNode.
Scene::Scene(Engine& engine) : engine_(engine) {
    templateHolder_ = std::make_unique<Node>(*this, "templates");
    templateHolder_->activeSelf_ = false;
    templateHolder_->isTemplate_ = true;
    stagingHolder_ = std::make_unique<Node>(*this, "staging");
    stagingHolder_->activeSelf_ = false;
    stagingHolder_->isTemplate_ = true;
}

// Clearing the trees here, in the body, means the nodes go while the scene's other members still
// exist, whatever order those are declared in.
Scene::~Scene() {
    // Teardown of the whole world: no hooks run, the objects just go.
    roots_.clear();
    templateHolder_.reset();
    stagingHolder_.reset();
}

void Scene::setIdentity(std::string name, int buildIndex) {
    name_ = std::move(name);
    buildIndex_ = buildIndex;
}

Node& Scene::createNode(std::string name, Node* parent) {
    noteStructureChange();
    auto node = std::make_unique<Node>(*this, std::move(name));
    // The reference stays good after the move below: ownership passes to a list, but the node
    // itself does not move in memory, even when that list grows.
    Node& n = *node;
    n.parent_ = parent;
    if (parent) {
        n.isTemplate_ = parent->isTemplate_;
        // A node is active in the hierarchy only when it and its parent both are; a root has just
        // its own switch to go by.
        n.activeInHierarchy_ = parent->activeInHierarchy_ && n.activeSelf_;
        parent->children_.push_back(std::move(node));
    } else {
        n.activeInHierarchy_ = n.activeSelf_;
        roots_.push_back(std::move(node));
    }
    return n;
}

Node& Scene::createTemplate(std::string name) {
    Node& n = createNode(std::move(name), templateHolder_.get());
    return n;
}

// Staged nodes wait under their holder until commitStaged makes them roots or discard removes them
// without running hooks.
Node& Scene::createStaged(std::string name) {
    return createNode(std::move(name), stagingHolder_.get());
}

// The batch stays open until the last root has moved, so the first awake already finds the whole
// group in place among the roots.
void Scene::commitStaged(const std::vector<Node*>& roots) {
    beginBatch();
    for (Node* root : roots) {
        root->setParent(nullptr, false);
    }
    endBatch(roots);
}

void Scene::discard(Node& node) {
    destroyNow(node);
}

// Only the sign of the change counts: a positive one adds a single use, anything else takes one
// away. Entries go when they reach zero, so the map holds just the names in use, and taking away
// an unknown name does nothing.
void Scene::countName(const std::string& name, int change) {
    if (change > 0) {
        ++nameCounts_[name];
        return;
    }
    const auto it = nameCounts_.find(name);
    if (it != nameCounts_.end() && --it->second == 0) {
        nameCounts_.erase(it);
    }
}

Node* Scene::find(std::string_view nameOrPath) const {
    // Recorded ahead of the early returns, so lookups that find nothing are noted too.
    if (recorder_) {
        recorder_->record(LookupRecorder::Lookup::Kind::Find, nullptr, nameOrPath);
    }
    if (nameOrPath.empty()) {
        return nullptr;
    }
    // The node sought carries the path's last name.
    const std::size_t lastSlash = nameOrPath.rfind('/');
    // For "World/Room/Door" this is "Door"; without a slash it is the whole text. A path ending in
    // a slash leaves it empty, and the shortcut below is then skipped.
    const std::string_view last =
        lastSlash == std::string_view::npos ? nameOrPath : nameOrPath.substr(lastSlash + 1);
    // A name that no node bears is answered here, without walking the tree.
    if (!last.empty() && !someNodeIsNamed(last)) {
        return nullptr;
    }
    if (nameOrPath.find('/') != std::string_view::npos) {
        // A leading slash changes nothing: "/World/Door" and "World/Door" both split into the root
        // "World" and the rest "Door". A single "/World" still takes this branch, so it matches
        // roots only, while plain "World" may match at any depth.
        if (nameOrPath.front() == '/') {
            nameOrPath.remove_prefix(1);
        }
        const std::size_t slash = nameOrPath.find('/');
        const std::string_view rootName = nameOrPath.substr(0, slash);
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        // Several roots may share a name, so a root that lacks the rest of the path does not end
        // the search.
        for (const auto& root : roots_) {
            if (root->name() == rootName && !root->destroyPending()) {
                if (Node* found = root->childAt(rest)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Each root is tried together with its descendants before the next one, so a deep match under
    // an early root wins over a later root of that name.
    for (const auto& root : roots_) {
        if (root->destroyPending()) {
            continue;
        }
        if (root->name() == nameOrPath) {
            return root.get();
        }
        if (Node* found = root->findDescendant(nameOrPath)) {
            return found;
        }
    }
    return nullptr;
}

namespace {
// Collects a parent before its children, and takes inactive nodes and those awaiting destruction
// as well; the callers sift them out.
void gatherTagged(Node& node, std::string_view tag, std::vector<Node*>& found) {
    if (node.compareTag(tag)) {
        found.push_back(&node);
    }
    for (const auto& child : node.children()) {
        gatherTagged(*child, tag, found);
    }
}
} // namespace

// Keeps one list per tag and walks the tree again only when structureStamp_ has moved on since
// that list was filled. The result refers to the kept list, so a later call for the same tag may
// refill it under whoever still holds it.
const std::vector<Node*>& Scene::tagged(std::string_view tag) const {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) {
        it = tagged_.emplace(std::string(tag), Tagged{}).first;
    }
    Tagged& kept = it->second;
    if (kept.stamp != structureStamp_) {
        kept.stamp = structureStamp_;
        kept.nodes.clear();
        for (const auto& root : roots_) {
            gatherTagged(*root, tag, kept.nodes);
        }
    }
    return kept.nodes;
}

Node* Scene::findWithTag(std::string_view tag) const {
    if (recorder_) {
        recorder_->record(LookupRecorder::Lookup::Kind::Tag, nullptr, tag);
    }
    for (Node* n : tagged(tag)) {
        // Tested at each lookup because the kept list holds nodes whatever their state: one
        // switched off since the list was filled is still in it.
        if (n->activeInHierarchy() && !n->destroyPending()) {
            return n;
        }
    }
    return nullptr;
}

// Returns a list of its own, so the caller may create or destroy nodes while walking it.
std::vector<Node*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Node*> found;
    for (Node* n : tagged(tag)) {
        if (n->activeInHierarchy() && !n->destroyPending()) {
            found.push_back(n);
        }
    }
    return found;
}

// First half of a copy: makes the nodes and bare components, and notes in the map which copy
// stands for which original. Field values wait for instantiateWith, because a field may refer to a
// node or component that has not been copied yet.
Node& Scene::copyTree(const Node& original, Node* parent, CopyMap& map,
                      std::vector<std::pair<Component*, const Component*>>& pairs) {
    Node& copy = createNode(original.name_, parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    // Worked out again because createNode did so before activeSelf_ was taken from the original.
    copy.activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && copy.activeSelf_;
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    map.add(&original, &copy);
    for (const auto& c : original.components_) {
        // What is already marked for destruction is left out of the copy, here and among the
        // children below.
        if (c->destroyPending()) {
            continue;
        }
        std::unique_ptr<Component> fresh = engine_.catalog().create(c->type());
        if (!fresh) {
            continue;
        }
        Component& made = copy.attach(std::move(fresh), c->type());
        // The batch opened by instantiateWith keeps hooks back, so the switch is in place before
        // anything could be enabled by it.
        made.enabled_ = c->enabled_;
        map.add(c.get(), &made);
        pairs.emplace_back(&made, c.get());
    }
    for (const auto& child : original.children_) {
        if (!child->destroyPending()) {
            copyTree(*child, &copy, map, pairs);
        }
    }
    return copy;
}

namespace {

// Counts components and nodes awaiting destruction too, which copyTree skips, so the totals may
// exceed what gets copied but do not fall short.
void countSubtree(const Node& node, std::size_t& nodes, std::size_t& components) {
    ++nodes;
    components += node.components().size();
    for (const auto& child : node.children()) {
        countSubtree(*child, nodes, components);
    }
}

} // namespace

Node& Scene::instantiateWith(const Node& original, Node* parent, bool keepLocal,
                             const vec3* position, const quat* rotation) {
    const vec3 worldPosition = original.position();
    const quat worldRotation = original.rotation();
    // The copy map is sized for the whole subtree at once: grown as it fills, a copy of
    // thousands of nodes spends most of its time rehashing.
    std::size_t nodes = 0;
    std::size_t components = 0;
    countSubtree(original, nodes, components);
    CopyMap map;
    map.reserve(nodes + components);
    std::vector<std::pair<Component*, const Component*>> pairs;
    pairs.reserve(components);
    // Opened before the first node is made, so that no awake sees a component whose fields are
    // still unset.
    beginBatch();
    Node& copy = copyTree(original, parent, map, pairs);
    // A copy of "Lamp" is called "Lamp(Clone)"; the nodes below it keep their names.
    copy.setName(original.name_ + "(Clone)");
    // The map is complete by now, so a reference from one part of the tree to another can be
    // turned to the copy, even when its target was made later.
    for (auto& [made, from] : pairs) {
        engine_.catalog().copyFields(from->type(), *made, *from, map);
    }
    // Position and rotation come as a pair: rotation is read whenever position is given, so it
    // must not be null then.
    if (position) {
        copy.setPosition(*position);
        copy.setRotation(*rotation);
    } else if (!keepLocal) {
        // copyTree copied local values, which mean something else under another parent. An
        // original at local x 1 below a plain parent at x 10 stands at 11, and its copy at the
        // root is put at 11 rather than at 1.
        copy.setPosition(worldPosition);
        copy.setRotation(worldRotation);
    }
    endBatch({&copy});
    return copy;
}

Node& Scene::instantiate(const Node& original) {
    return instantiateWith(original, nullptr, false, nullptr, nullptr);
}

// Keeps the local pose, so the copy sits relative to its new parent as the original did to its
// own.
Node& Scene::instantiate(const Node& original, Node* parent) {
    return instantiateWith(original, parent, true, nullptr, nullptr);
}

Node& Scene::instantiate(const Node& original, const vec3& position, const quat& rotation,
                         Node* parent) {
    return instantiateWith(original, parent, false, &position, &rotation);
}

void Scene::endBatch(const std::vector<Node*>& newRoots) {
    // Only the outermost batch wakes anything. What an inner batch made is woken when it lies
    // under a root handed to the outer call.
    if (--batchDepth_ > 0) {
        return;
    }
    for (Node* root : newRoots) {
        wake(*root);
    }
}

void Scene::wake(Node& node) {
    // Stops for the whole subtree, since nothing below an inactive node can be active.
    if (!node.activeInHierarchy_) {
        return;
    }
    activate(node);
    // Read by index because an awake may add children and so move the list's storage. Parents wake
    // before their children.
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        wake(*node.children_[i]);
    }
}

// Enters a component in the lists by type, by key and by hook, then starts its life at once if no
// batch is open and its node is active. Otherwise activate does that later. Every list joined here
// has to be left in forget.
void Scene::registerComponent(Component& c) {
    all_.add(c);
    // typeid gives the most derived type, so a component is filed under its own class and not
    // under its bases.
    byType_.try_emplace(std::type_index(typeid(c)), kTypeSlot).first->second.add(c);
    if (const ComponentKey key = engine_.catalog().key(c.type())) {
        byKey_.try_emplace(std::type_index(typeid(c)), kTypeSlot).first->second.add(c, key(c));
    }
    const std::uint8_t hooks = engine_.catalog().hooks(c.type());
    const HookCalls& calls = engine_.catalog().calls(c.type());
    if (hooks & kHookUpdate) {
        updaters_.add(c, calls.update);
    }
    if (hooks & kHookFixedUpdate) {
        fixedUpdaters_.add(c, calls.fixedUpdate);
    }
    if (hooks & kHookLateUpdate) {
        lateUpdaters_.add(c, calls.lateUpdate);
    }
    Node& n = *c.node_;
    if (!inBatch() && n.activeInHierarchy_) {
        // Set before the call, so that an awake which leads back here or to activate does not run
        // twice.
        c.awoken_ = true;
        guarded(engine_.log(), c, "awake", [&] { c.awake(); });
        // Asked again after awake, which may have disabled the component, switched its node off or
        // destroyed it.
        if (c.enabled_ && !c.enableCalled_ && n.activeInHierarchy_ && !c.destroyPending_) {
            c.enableCalled_ = true;
            guarded(engine_.log(), c, "onEnable", [&] { c.onEnable(); });
            queueStart(c);
        }
    }
}

// For use after the number has changed: it reads the new one and refiles the component. The type
// must keep a key and have a list already, or at() throws.
void Scene::rekey(Component& c) {
    if (const ComponentKey key = engine_.catalog().key(c.type())) {
        byKey_.at(std::type_index(typeid(c))).move(c, key(c));
    }
}

Component* Scene::nextWithKey(const std::type_info& type, int key, const Component* after,
                              bool includeInactive) const {
    const auto index = byKey_.find(std::type_index(type));
    if (index == byKey_.end()) {
        // Asking by a number the type does not keep would find nothing, silently.
        const ComponentCatalog& catalog = engine_.catalog();
        const ComponentType* known = catalog.find(type);
        if (!known || !catalog.key(*known)) {
            throw std::logic_error(std::string(known ? catalog.nameOf(*known) : type.name()) +
                                   " keeps no number to look up by");
        }
        return nullptr; // none of that type was made yet
    }
    Component* found = nullptr;
    // The callback asks for more only while nothing has been found, so unsuitable components are
    // passed over and the first suitable one ends the walk.
    index->second.forEachAfter(key, after, [&](Component& c) {
        if (isFound(c, includeInactive)) {
            found = &c;
        }
        return found == nullptr;
    });
    return found;
}

void Scene::queueStart(Component& c) {
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        // The place is remembered so that forget can blank this entry without searching the queue.
        c.pendingStartIndex_ = pendingStart_.size();
        pendingStart_.push_back(&c);
    }
}

void Scene::refreshRuns(Component& c) {
    const std::uint8_t hooks = engine_.catalog().hooks(c.type());
    if ((hooks & kHookAll) == 0) {
        return;
    }
    // All four conditions must hold. A component that is enabled but not started yet gives false,
    // which keeps its update from coming before its start. Whatever changes one of these must call
    // this again, since the passes look only at the stored result.
    const bool runs = c.started_ && c.enabled_ && !c.destroyPending_ && c.node_->activeInHierarchy_;
    if (hooks & kHookUpdate) {
        updaters_.setRuns(c, runs);
    }
    if (hooks & kHookFixedUpdate) {
        fixedUpdaters_.setRuns(c, runs);
    }
    if (hooks & kHookLateUpdate) {
        lateUpdaters_.setRuns(c, runs);
    }
}

void Scene::activate(Node& node) {
    // The node has just become active in the hierarchy (or wakes with its batch).
    for (const auto& c : node.components_) {
        // Done even inside a batch, as it calls no hooks; endBatch comes back through wake for the
        // rest.
        refreshRuns(*c);
    }
    if (inBatch()) {
        return;
    }
    // Read by index because a hook may attach components to this node. The node's state is tested
    // for each one, since an earlier component's hook may have switched it off.
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& c = *node.components_[i];
        if (c.destroyPending_ || !node.activeInHierarchy_) {
            continue;
        }
        if (!c.awoken_) {
            c.awoken_ = true;
            guarded(engine_.log(), c, "awake", [&] { c.awake(); });
        }
        if (c.enabled_ && !c.enableCalled_ && node.activeInHierarchy_) {
            c.enableCalled_ = true;
            guarded(engine_.log(), c, "onEnable", [&] { c.onEnable(); });
            queueStart(c);
        }
    }
}

void Scene::deactivate(Node& node) {
    for (const auto& c : node.components_) {
        refreshRuns(*c);
    }
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& c = *node.components_[i];
        // Only a component that had its onEnable gets an onDisable. Clearing the flag lets
        // onEnable come again at the next activation.
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            guarded(engine_.log(), c, "onDisable", [&] { c.onDisable(); });
        }
    }
}

void Scene::runStarts() {
    // Index loop: a start may create components that start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        if (!pendingStart_[i]) {
            continue; // removed before its start came
        }
        Component& c = *pendingStart_[i];
        // Cleared before the test below: a component that is off at this moment loses its place,
        // and must be able to queue again at its next onEnable.
        c.startQueued_ = false;
        if (!c.started_ && c.enabled_ && c.node_->activeInHierarchy_ && !c.destroyPending_) {
            // Marked as started before the call, so the component is set to run in the passes even
            // if its start throws.
            c.started_ = true;
            refreshRuns(c);
            guarded(engine_.log(), c, "start", [&] { c.start(); });
        }
    }
    pendingStart_.clear();
}

namespace {
// The pass reads its list in order, but the components it calls lie scattered over the heap;
// with many thousands of them none stays in cache from one frame to the next, so the pass asks
// for those that will run some steps ahead of calling them: the line where the type's own
// fields begin, which also holds the component's node. A cheap hook takes a couple of
// nanoseconds while a far component, on a page of its own, takes well over a hundred to
// arrive, so the pass asks a long way ahead.
constexpr std::size_t kComponentAhead = 128;
} // namespace

void Scene::runPass(const ComponentList& list, void (Component::*hook)(), const char* name) {
    Log& log = engine_.log();
    // Components created during the pass wait for their start next frame; the list may grow
    // under the pass, so it is read by index.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // With 1000 entries, step 0 asks for entry 128, and from step 872 on there is nothing left
        // ahead to ask for.
        if (i + kComponentAhead < count && list.runs(i + kComponentAhead)) {
            const Component* ahead = list[i + kComponentAhead];
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + sizeof(Component) - 1);
            if (!list.call(i + kComponentAhead)) {
                __builtin_prefetch(ahead); // a virtual call reads the type's table first
            }
        }
        // Read at the moment of the call, so a component disabled or destroyed earlier in this
        // pass is skipped.
        if (list.runs(i)) {
            Component* c = list[i];
            if (auto* call = list.call(i)) {
                guarded(log, *c, name, [c, call] { call(*c); });
            } else {
                // The pointer names a virtual method, so the type's own override is what runs.
                guarded(log, *c, name, [c, hook] { (c->*hook)(); });
            }
        }
    }
}

void Scene::runUpdates() {
    runPass(updaters_, &Component::update, "update");
}
void Scene::runFixedUpdates() {
    runPass(fixedUpdaters_, &Component::fixedUpdate, "fixedUpdate");
}
void Scene::runLateUpdates() {
    runPass(lateUpdaters_, &Component::lateUpdate, "lateUpdate");
}

// Only marks and queues: the node and everything under it stay in memory until flushDestroyed. As
// the mark covers the subtree, asking again for the node or for something below it is ignored.
void Scene::destroy(Node& node) {
    if (node.destroyPending_) {
        return;
    }
    markDestroyed(node);
    noteStructureChange();
    destroyedNodes_.push_back(&node);
}

void Scene::markDestroyed(Node& node) {
    node.destroyPending_ = true;
    for (const auto& c : node.components_) {
        // The mark must come before refreshRuns, which reads it to take the component out of the
        // passes at once.
        c->destroyPending_ = true;
        refreshRuns(*c);
    }
    for (const auto& child : node.children_) {
        markDestroyed(*child);
    }
}

void Scene::destroy(Component& component) {
    if (component.destroyPending_) {
        return;
    }
    component.destroyPending_ = true;
    refreshRuns(component);
    destroyedComponents_.push_back(&component);
}

// A component may be reached twice, once by itself and once through its node, or through both a
// child and its parent. The flag lets the hooks run a single time. One that never awoke gets no
// onDestroy.
void Scene::runDestroyHooks(Component& c) {
    if (c.destroyHooksRun_) {
        return;
    }
    c.destroyHooksRun_ = true;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        guarded(engine_.log(), c, "onDisable", [&] { c.onDisable(); });
    }
    if (c.awoken_) {
        guarded(engine_.log(), c, "onDestroy", [&] { c.onDestroy(); });
    }
    // Comes after the hooks, so whatever they scheduled for this component is stopped as well.
    engine_.scheduler().stopAll(c);
}

// A node's components come before its children, and the lists are read by index because hooks may
// add to them.
void Scene::runDestroyHooks(Node& node) {
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        runDestroyHooks(*node.components_[i]);
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        runDestroyHooks(*node.children_[i]);
    }
}

// Undoes registerComponent and has to run while the component is still whole, since both typeid
// and the catalogue's lookups need it. The lists must hold it already: at() throws for a type
// never registered.
void Scene::forget(Component& c) {
    all_.remove(c);
    byType_.at(std::type_index(typeid(c))).remove(c);
    if (engine_.catalog().key(c.type())) {
        byKey_.at(std::type_index(typeid(c))).remove(c);
    }
    const std::uint8_t hooks = engine_.catalog().hooks(c.type());
    if (hooks & kHookUpdate) {
        updaters_.remove(c);
    }
    if (hooks & kHookFixedUpdate) {
        fixedUpdaters_.remove(c);
    }
    if (hooks & kHookLateUpdate) {
        lateUpdaters_.remove(c);
    }
    if (c.startQueued_) {
        // Blanked rather than erased: runStarts may be walking the queue, and the places
        // remembered by later components must stay true.
        pendingStart_[c.pendingStartIndex_] = nullptr;
    }
    // Needed here too, because destroyNow comes this way without running the destroy hooks.
    engine_.scheduler().stopAll(c);
}

void Scene::flushDestroyed() {
    // Hooks may destroy more; go on until nothing is left to remove.
    while (!destroyedNodes_.empty() || !destroyedComponents_.empty()) {
        std::vector<Component*> components;
        // The queues are emptied by swapping, so a destroy asked for by a hook goes into the fresh
        // ones and does not grow the lists being walked.
        components.swap(destroyedComponents_);
        std::vector<Node*> nodes;
        nodes.swap(destroyedNodes_);

        // All hooks of the round run before anything is freed, so a hook can still reach the other
        // objects that are going.
        for (Component* c : components) {
            runDestroyHooks(*c);
        }
        for (Node* n : nodes) {
            runDestroyHooks(*n);
        }
        for (Component* c : components) {
            if (c->node_->destroyPending_) {
                continue; // goes with its node
            }
            forget(*c);
            auto& list = c->node_->components_;
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
        }
        // Decide before freeing anything: a node whose parent goes too is freed with it.
        std::erase_if(nodes, [](Node* n) { return n->parent_ && n->parent_->destroyPending_; });
        // Each owner's list is swept once, however many of its nodes go: destroying many
        // siblings in one frame stays linear.
        std::vector<std::vector<std::unique_ptr<Node>>*> owners;
        for (Node* n : nodes) {
            // Takes the whole subtree out of the lists while its components still exist; freeing
            // the node afterwards takes its children along.
            forgetSubtree(*n);
            auto* owner = n->parent_ ? &n->parent_->children_ : &roots_;
            if (std::find(owners.begin(), owners.end(), owner) == owners.end()) {
                owners.push_back(owner);
            }
        }
        for (auto* owner : owners) {
            std::erase_if(*owner, [](const auto& owned) { return owned->destroyPending_; });
        }
    }
    // Compacted once after the last round, not at each removal.
    all_.compact();
    updaters_.compact();
    fixedUpdaters_.compact();
    lateUpdaters_.compact();
    for (auto& [type, list] : byType_) {
        list.compact();
    }
}

// Removes a node at once and without hooks. The reference is dead on return, so the components are
// forgotten before the owner lets go of the node.
void Scene::destroyNow(Node& node) {
    noteStructureChange();
    forgetSubtree(node);
    auto& owner = node.parent_ ? node.parent_->children_ : roots_;
    std::erase_if(owner, [&](const auto& owned) { return owned.get() == &node; });
}

void Scene::forgetSubtree(Node& node) {
    // No component hook is called and nothing is freed here, so the order of the walk does not
    // matter and the child lists hold still.
    std::vector<Node*> stack{&node};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (const auto& c : n->components_) {
            forget(*c);
        }
        for (const auto& child : n->children_) {
            stack.push_back(child.get());
        }
    }
}

// Only a root's own mark decides whether its tree stays; marks further down are not looked at.
// Staged nodes are left alone.
void Scene::unloadAllButKept(const std::vector<Node*>& keptTemplates) {
    for (const auto& root : roots_) {
        if (!root->keptAcrossLoads_) {
            // Only marks the tree, so roots_ keeps its contents while the loop walks it; the
            // removal waits for the flush at the end.
            destroy(*root);
        }
    }
    for (const auto& t : templateHolder_->children_) {
        if (std::find(keptTemplates.begin(), keptTemplates.end(), t.get()) == keptTemplates.end()) {
            destroy(*t);
        }
    }
    flushDestroyed();
}

// Counts what stands under the roots, including inactive nodes and those awaiting destruction, but
// not templates or staged nodes.
std::size_t Scene::nodeCount() const {
    std::size_t count = 0;
    std::vector<const Node*> stack;
    for (const auto& root : roots_) {
        stack.push_back(root.get());
    }
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        ++count;
        for (const auto& child : n->children_) {
            stack.push_back(child.get());
        }
    }
    return count;
}

} // namespace engine
