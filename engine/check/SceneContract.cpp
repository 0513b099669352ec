/*
 * Holds a built scene to the look-ups that its component types declare. check() walks each root
 * depth first, checkNode() goes through the needs of each component it meets, and checkNeed()
 * turns a need that is not met into one error with the node's path and the component's type.
 * Animator parameters take a longer way through parameterFault(), which loads the controller file
 * and keeps it for the next question. Nodes are only read here, so the scene may still be staged.
 */
#include "engine/check/SceneContract.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/reflect/ComponentType.h"
#include "engine/reflect/SceneNeed.h"

#include <string_view>

namespace engine {
namespace {

// A node as Scene::find finds it, over the roots given rather than the scene's own, so that a
// staged scene can be checked before it is woken.
const Node* findFromRoots(const std::vector<Node*>& roots, std::string_view path) {
    if (path.empty()) {
        return nullptr;
    }
    // A slash makes the first segment a root's name: "/Player/Camera" and "Player/Camera" both
    // look for "Camera" from the root "Player". Without a slash the name may belong to a node at
    // any depth.
    if (path.find('/') != std::string_view::npos) {
        if (path.front() == '/') {
            path.remove_prefix(1);
        }
        const std::size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (const Node* root : roots) {
            if (root->name() == rootName) {
                // Roots may share a name, so a root that lacks the rest of the path does not end
                // the search; the next one of that name is tried.
                if (const Node* found = root->findChild(rest)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Each root is compared and then searched to its full depth before the next one, so a deep
    // match under the first root comes before a second root of that name.
    for (const Node* root : roots) {
        if (root->name() == path) {
            return root;
        }
        if (const Node* found = root->findDescendant(path)) {
            return found;
        }
    }
    return nullptr;
}

// Tag look-ups see only active nodes. Staged nodes are all inactive in the hierarchy until they
// are committed, so activity is judged by each node's own flag along the way down.
bool hasActiveTag(const Node& node, std::string_view tag) {
    // An inactive node hides its whole subtree, even children whose own flag is set, as they would
    // not be active in the hierarchy either.
    if (!node.activeSelf()) {
        return false;
    }
    if (node.compareTag(tag)) {
        return true;
    }
    for (const auto& child : node.children()) {
        if (hasActiveTag(*child, tag)) {
            return true;
        }
    }
    return false;
}

// Compares exact type names, so a component of a type derived from the wanted one does not count.
// With `anywhereBelow` the children are searched depth first, and inactive nodes count too.
bool holdsComponent(const Node& node, std::string_view type, bool anywhereBelow) {
    for (const auto& component : node.components()) {
        if (component->type().name() == type) {
            return true;
        }
    }
    if (anywhereBelow) {
        for (const auto& child : node.children()) {
            if (holdsComponent(*child, type, true)) {
                return true;
            }
        }
    }
    return false;
}

// Joins names for a message: one gives "A", two give "A" or "B", three give "A", "B" or "C", each
// in quotes.
std::string alternatives(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            out += i + 1 == names.size() ? " or " : ", ";
        }
        out += inQuotes(names[i]);
    }
    return out;
}

} // namespace

// What one run of check() carries through the recursion. The references are to the arguments of
// check(), so a Walk must not outlive that call.
struct SceneContract::Walk {
    const std::string& file;
    const std::vector<Node*>& roots;
    std::vector<ContentError> errors;
};

SceneContract::SceneContract(std::filesystem::path contentRoot)
    : contentRoot_(std::move(contentRoot)) {}

// Defined here, where AnimatorController is a complete type; the header only declares it, and
// destroying the unique_ptrs of the cache needs the full definition.
SceneContract::~SceneContract() = default;

std::vector<ContentError> SceneContract::check(const std::string& file,
                                               const std::vector<Node*>& roots) {
    Walk walk{file, roots, {}};
    for (const Node* root : roots) {
        checkNode(walk, *root, root->name());
    }
    return std::move(walk.errors);
}

// Visits inactive nodes as well. `path` grows by a name at each level, so a component T on child
// "Door" of root "Level" is reported at "Level/Door (T)".
void SceneContract::checkNode(Walk& walk, const Node& node, const std::string& path) {
    for (const auto& component : node.components()) {
        const ComponentType& type = component->type();
        for (const SceneNeed& need : type.needs()) {
            checkNeed(walk, *component, need, path + " (" + type.name() + ")");
        }
    }
    for (const auto& child : node.children()) {
        checkNode(walk, *child, path + "/" + child->name());
    }
}

// Each case leaves `fault` empty when the need is met and says what is missing otherwise. The
// need's own explanation is added at the end, and only to a fault, so a new case has just to fill
// in `fault`.
void SceneContract::checkNeed(Walk& walk, const Component& component, const SceneNeed& need,
                              const std::string& where) {
    std::string fault;
    switch (need.kind) {
    case SceneNeed::Kind::Node:
        if (!findFromRoots(walk.roots, need.path)) {
            fault = "no node " + inQuotes(need.path);
        }
        break;
    case SceneNeed::Kind::Child:
        // An empty path is refused here, whereas the Component need below takes it to mean the
        // component's own node.
        if (need.path.empty() || !component.node().findChild(need.path)) {
            fault = "no child " + inQuotes(need.path);
        }
        break;
    case SceneNeed::Kind::Tag: {
        bool found = false;
        for (const Node* root : walk.roots) {
            found = found || hasActiveTag(*root, need.path);
        }
        if (!found) {
            fault = "no active node tagged " + inQuotes(need.path);
        }
        break;
    }
    case SceneNeed::Kind::Component: {
        const Node& own = component.node();
        const Node* at = need.path.empty() ? &own : own.findChild(need.path);
        const std::string shown =
            need.path.empty() ? std::string("its own node") : inQuotes(need.path);
        if (!at) {
            fault = "no child " + shown;
        } else if (!holdsComponent(*at, need.component, need.anywhereBelow)) {
            fault =
                "no " + need.component + (need.anywhereBelow ? " on or below " : " on ") + shown;
        }
        break;
    }
    case SceneNeed::Kind::OwnTag: {
        // One matching tag is enough; the message names the tag the node has and the ones it could
        // have had.
        bool tagged = false;
        for (const std::string& tag : need.tags) {
            tagged = tagged || component.node().compareTag(tag);
        }
        if (!tagged) {
            fault =
                "tagged " + inQuotes(component.node().tag()) + ", not " + alternatives(need.tags);
        }
        break;
    }
    case SceneNeed::Kind::ChildAt:
        if (!component.node().child(static_cast<std::size_t>(need.index))) {
            fault = "no child at position " + std::to_string(need.index);
        }
        break;
    case SceneNeed::Kind::Parameter: {
        // The same path is read in two ways: from the component's own node downwards, or from the
        // scene's roots. `shown` follows that choice, so that an empty path below the own node
        // reads as words rather than as empty quotes.
        const Node* at = need.belowOwnNode ? component.node().findChild(need.path)
                                           : findFromRoots(walk.roots, need.path);
        const std::string shown = need.belowOwnNode && need.path.empty()
                                      ? std::string("its own node")
                                      : inQuotes(need.path);
        fault = parameterFault(at, shown, need);
        break;
    }
    }
    if (!fault.empty() && !need.what.empty()) {
        fault += ", " + need.what;
    }
    if (!fault.empty()) {
        walk.errors.push_back({walk.file, "", where + ": " + fault});
    }
}

// Returns an empty string when the need is met. `presence` matters for a missing node or a missing
// Animator alone: unless it is Required, those two pass. Once an Animator is found, a missing
// controller, an unreadable one, or a parameter that is absent or of another kind is a fault
// either way.
std::string SceneContract::parameterFault(const Node* at, const std::string& shown,
                                          const SceneNeed& need) {
    const bool required = need.presence == AnimatorPresence::Required;
    if (!at) {
        return required ? (need.belowOwnNode ? "no child " : "no node ") + shown : std::string();
    }
    const Animator* animator = at->getComponent<Animator>();
    if (!animator) {
        return required ? "no Animator on " + shown : std::string();
    }
    const std::string wanted = std::string(parameterKindName(need.parameterKind)) + " parameter " +
                               inQuotes(need.parameter);
    if (animator->controller.empty()) {
        return "the Animator on " + shown + " has no controller, so no " + wanted;
    }
    const std::string& file = animator->controller.path;
    const AnimatorController* data = controller(file);
    if (!data) {
        // The controller's own check says what is wrong with it.
        return "the Animator on " + shown + " plays " + file + ", which cannot be read";
    }
    const int index = data->findParameter(need.parameter);
    if (index < 0) {
        return "the Animator on " + shown + " (" + file + ") has no " + wanted;
    }
    // The index may be used for the look-up only now that a negative one, meaning not found, has
    // been turned away.
    const ParameterKind kind = data->parameters[static_cast<std::size_t>(index)].kind;
    if (kind != need.parameterKind) {
        return "the Animator on " + shown + " (" + file + ") has " + inQuotes(need.parameter) +
               " as a " + parameterKindName(kind) + " parameter, not a " +
               parameterKindName(need.parameterKind);
    }
    return {};
}

const AnimatorController* SceneContract::controller(const std::string& path) {
    auto it = controllers_.find(path);
    // A refused file is stored as a null pointer, so it is not read again for the next animator
    // that plays it. Its errors are dropped here; the caller reports just that the file cannot be
    // read. The pointer handed out belongs to the cache and lives as long as this object.
    if (it == controllers_.end()) {
        std::vector<ContentError> ignored;
        it = controllers_
                 .emplace(path, AnimatorControllerReader::readFile(contentRoot_ / path, ignored))
                 .first;
    }
    return it->second.get();
}

} // namespace engine
