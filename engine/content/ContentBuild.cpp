/*
 * Turns scene and prefab files into nodes in two passes. The first makes nodes and components and
 * queues their field values; the second reads those values, by which time the nodes they may refer
 * to exist. Validators run last, over complete components. A scene goes through beginScene() and
 * then buildSome() until it returns false, so the work can be spread over many calls; a prefab is
 * built in one go by buildTemplate(). Faults are gathered rather than stopping the build, but a
 * single one makes it discard what it made.
 */
#include "engine/content/ContentBuild.h"

#include "engine/content/JsonPointer.h"

#include "engine/content/JsonReader.h"
#include "engine/content/ObjectReader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldValue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<std::string_view, 11> kNodeKeys = {
    "name",  "tag",        "layer",    "active", "position", "rotation",
    "scale", "components", "children", "prefab", "overrides"};
// Compared with a node's keys, "name", "prefab", "children" and "overrides" are left out: an
// override changes nodes that are there, and neither renames them nor adds to them.
constexpr std::array<std::string_view, 7> kOverrideKeys = {
    "active", "tag", "layer", "position", "rotation", "scale", "components"};

template <std::size_t N> std::string listOf(const std::array<std::string_view, N>& keys) {
    std::string out;
    for (std::string_view key : keys) {
        out += out.empty() ? "" : ", ";
        out += key;
    }
    return out;
}

// Names are path segments: a reference could never reach a node whose name has a slash.
std::string nameFault(const Json& name) {
    if (!name.is_string()) {
        return "expected a node name, got " + detail::jsonKind(name);
    }
    const auto& text = name.get_ref<const std::string&>();
    if (text.empty()) {
        return "a node name cannot be empty";
    }
    if (text.find('/') != std::string::npos) {
        return "node name " + inQuotes(text) + " cannot contain /";
    }
    return {};
}

// A node whose own description is broken still gets built, so that the faults of everything
// below it are found too; the file is refused anyway.
std::string usableName(const Json& json) {
    const auto name = json.find("name");
    return name != json.end() && nameFault(*name).empty() ? name->get<std::string>()
                                                          : std::string("?");
}

} // namespace

ContentBuild::ContentBuild(Engine& engine)
    : engine_(engine), scene_(engine.scene()), assets_(engine.contentRoot()) {}

ContentBuild::~ContentBuild() = default;

// ---------------------------------------------------------------------------------------------
// Entry points

bool ContentBuild::buildScene(const std::filesystem::path& file, const Json* parsed) {
    // Runs the same steps as a build in slices, with a deadline that never comes, so the two ways
    // cannot give different scenes.
    bool more = beginScene(file, parsed);
    while (more) {
        more = buildSome(std::chrono::steady_clock::time_point::max());
    }
    return succeeded();
}

// Opens the file and finds its list of nodes, but builds none of them. True means that buildSome()
// has to be called until it returns false; false means that the build has already ended in failure
// and finishScene() has run.
bool ContentBuild::beginScene(const std::filesystem::path& file, const Json* parsed) {
    topFile_ = file.string();
    const Document& doc = document(file, realPath(file), parsed);
    sceneFile_ = &doc.name;
    // A copy, because buildSome() still passes the name to slice() after the documents, and with
    // them the string `sceneFile_` points to, have been let go.
    sceneFileName_ = doc.name;
    step_ = Step::Nodes;
    deferChildren_ = true;
    if (doc.json) {
        // Run inside slice() so that an exception while the list is looked up becomes an error
        // too; `sceneNodes_` then stays unset and the build ends just below.
        slice(doc.name, [&] { sceneNodes_ = sceneNodes(doc.name, *doc.json); });
    }
    if (!sceneNodes_) {
        step_ = Step::Done;
        finishScene();
        return false;
    }
    sceneRootCount_ = sceneNodes_->size();
    return true;
}

// Does at least one piece of work on each call, even when the deadline has passed, so repeated
// calls always get on. The clock is looked at between pieces, and a piece is not split: a large
// prefab instance can overrun the deadline. Returns true while work is left.
bool ContentBuild::buildSome(std::chrono::steady_clock::time_point deadline) {
    if (step_ == Step::Done) {
        return false;
    }
    slice(sceneFileName_, [&] {
        do {
            if (step_ == Step::Nodes) {
                if (!childJobs_.empty()) {
                    // Moved out and popped before it is built, as buildNode() may push the node's
                    // own children onto the same list and so move its elements in memory.
                    const ChildJob job = std::move(childJobs_.back());
                    childJobs_.pop_back();
                    ++childrenBuilt_;
                    buildNode(*job.json, job.pointer, {Place::Child, job.parent}, job.scope, false);
                } else if (nextRoot_ < sceneNodes_->size()) {
                    const Scope scope{sceneFile_, nullptr, &sceneChain_};
                    const std::size_t i = nextRoot_++;
                    if (Node* root = buildNode((*sceneNodes_)[i], pointerChild("/nodes", i),
                                               {Place::Staged, nullptr}, scope, false)) {
                        roots_.push_back(root);
                    }
                } else {
                    // Reached when no root and no child is left to build. Field values wait for
                    // this, so a path in the first node may name a node at the end of the file.
                    step_ = Step::Fields;
                }
            } else if (step_ == Step::Fields) {
                // A field that names a prefab builds it, so each field is a piece.
                if (!pending_.empty()) {
                    readField();
                } else {
                    // Reading a field can queue more of them, so the checks begin when the queue
                    // is found empty and not after some number counted beforehand.
                    step_ = Step::Checks;
                }
            } else if (step_ == Step::Checks) {
                if (checksDone_ < checked_.size()) {
                    std::vector<std::string> faults;
                    validateOne(checked_[checksDone_++], faults);
                } else {
                    // These lists hold pointers to file names inside the documents, so they are
                    // emptied before the next step starts to free the documents.
                    checked_.clear();
                    checkedAt_.clear();
                    unreadable_.clear();
                    step_ = Step::Release;
                }
            } else if (!documents_.empty()) {
                // The files read are let go of one a piece: a large one takes a while to free.
                documents_.erase(documents_.begin());
            } else {
                provided_.clear();
                step_ = Step::Done;
            }
        } while (step_ != Step::Done && std::chrono::steady_clock::now() < deadline);
    });
    // Left until the batch is closed: finishScene() may discard the nodes, and guarded() keeps the
    // same order for prefabs.
    if (step_ == Step::Done) {
        finishScene();
        return false;
    }
    return true;
}

float ContentBuild::progress() const {
    if (sceneDone_) {
        return 1;
    }
    // Building the nodes is most of the work; reading the fields and the checks the rest.
    // The nodes known so far: the file's roots and the children met on the way.
    const std::size_t nodesKnown = sceneRootCount_ + childrenBuilt_ + childJobs_.size();
    // With 4 roots of which 2 are begun, 3 children built and 3 waiting, 5 of 10 known nodes are
    // done, which shows as 0.35. The total grows as nodes bring in their children, so the figure
    // can drop for a while. Nodes inside a prefab instance are not counted.
    const float nodes = nodesKnown == 0 ? 1.0f
                                        : static_cast<float>(nextRoot_ + childrenBuilt_) /
                                              static_cast<float>(nodesKnown);
    const float fields =
        fieldsRead_ + pending_.size() == 0
            ? 1.0f
            : static_cast<float>(fieldsRead_) / static_cast<float>(fieldsRead_ + pending_.size());
    const float checks =
        checked_.empty() ? 1.0f
                         : static_cast<float>(checksDone_) / static_cast<float>(checked_.size());
    switch (step_) {
    case Step::Nodes:
        return 0.7f * nodes;
    case Step::Fields:
        return 0.7f + 0.25f * fields;
    case Step::Checks:
        return 0.95f + 0.04f * checks;
    case Step::Release:
        return 0.99f;
    case Step::Done:
        break;
    }
    return 1;
}

// Marks the end for progress(), which gives 1 after a failure as well; whether the scene can be
// used has to be asked separately.
void ContentBuild::finishScene() {
    sceneDone_ = true;
    if (!errors_.empty()) {
        discard();
    }
}

// Hands over a file read ahead of time. `real` must be the path with its links followed, since
// document() looks it up by that; a second call for the same path replaces the first.
void ContentBuild::provide(const std::filesystem::path& real, ReadFile file) {
    provided_.insert_or_assign(real, std::move(file));
}

// Runs one stretch of a scene build inside a batch. An exception becomes an error and ends the
// build, where guarded() would go on to discard; here that is left to finishScene().
template <class Fn> void ContentBuild::slice(const std::string& file, Fn&& fn) {
    // Nothing may awake while the file is half built; a fault anywhere undoes all of it.
    scene_.beginBatch();
    try {
        fn();
    } catch (const std::exception& e) {
        error(file, "", std::string("cannot be built: ") + e.what());
        step_ = Step::Done;
    }
    scene_.endBatch({});
}

Node* ContentBuild::buildTemplate(const std::filesystem::path& file, const Json* parsed) {
    topFile_ = file.string();
    const std::filesystem::path real = realPath(file);
    const Document& doc = document(file, real, parsed);
    if (!doc.json) {
        return nullptr;
    }
    Node* root = nullptr;
    // When guarded() fails it has discarded the nodes, so `root` would point at a node that is
    // gone; null is returned in its place.
    return guarded(doc.name, [&] { root = buildTemplateDocument(doc, real); }) ? root : nullptr;
}

template <class Fn> bool ContentBuild::guarded(const std::string& file, Fn&& fn) {
    // Nothing may awake while the file is half built; a fault anywhere undoes all of it.
    scene_.beginBatch();
    try {
        fn();
        // The order matters: fields are read once the nodes are there, and the validators see
        // components whose values, references included, have been filled in.
        readFields();
        validateComponents();
    } catch (const std::exception& e) {
        error(file, "", std::string("cannot be built: ") + e.what());
    }
    scene_.endBatch({});
    if (!errors_.empty()) {
        discard();
        return false;
    }
    return true;
}

// Undoes the build but keeps its errors for the caller. The queues go first because they point at
// components of the nodes about to be discarded, and `templatesByFile_` is emptied so that no
// later reference is given a discarded node. A second call finds empty lists and does nothing.
void ContentBuild::discard() {
    pending_.clear();
    checked_.clear();
    checkedAt_.clear();
    unreadable_.clear();
    for (Node* root : roots_) {
        scene_.discard(*root);
    }
    for (Node* made : templates_) {
        scene_.discard(*made);
    }
    roots_.clear();
    templates_.clear();
    templatesByFile_.clear();
}

// ---------------------------------------------------------------------------------------------
// Faults

ObjectReader ContentBuild::objectOf(const Json& object, const std::string& file,
                                    const std::string& pointer) {
    // The reader keeps a reference to `file` for reporting, so it must not outlive the string
    // passed in; the callers here use it within one statement.
    return ObjectReader(object, pointer, [this, &file](const std::string& at, std::string fault) {
        error(file, at, std::move(fault));
    });
}

void ContentBuild::error(const std::string& file, std::string pointer, std::string fault) {
    ContentError e{file, std::move(pointer), std::move(fault)};
    // A prefab placed a hundred times has its faults once.
    if (errorTexts_.insert(e.text()).second) {
        errors_.push_back(std::move(e));
    }
}

// Sets the place that fail() reports at, for code that is handed this object as its context and
// knows no file or pointer. It also clears `currentValue_`, so a caller that needs that value sets
// it afterwards.
void ContentBuild::at(const std::string& file, const std::string& pointer, Node* relativeRoot) {
    currentFile_ = &file;
    currentPointer_ = pointer;
    currentRelativeRoot_ = relativeRoot;
    currentValue_ = nullptr;
}

void ContentBuild::fail(std::string fault) {
    error(currentFile_ ? *currentFile_ : topFile_, currentPointer_, std::move(fault));
}

// ---------------------------------------------------------------------------------------------
// Files

ContentBuild::Document& ContentBuild::document(const std::filesystem::path& file,
                                               const std::filesystem::path& real,
                                               const Json* parsed) {
    // Documents are kept by real path, so two spellings of one file, or a link to it, share a
    // single parse. A file that could not be read is kept as well, with null JSON, and is not
    // tried again.
    auto it = documents_.find(real);
    if (it != documents_.end()) {
        return *it->second;
    }
    auto doc = std::make_unique<Document>();
    doc->name = file.string();
    // The sources are tried in order: JSON the caller has parsed, a file read ahead through
    // provide(), and last the disk, after the check for links out of the content folder. Parsed
    // JSON is borrowed and not copied, so the caller must keep it until the build is done.
    if (parsed) {
        doc->json = parsed;
    } else if (auto ahead = provided_.find(real); ahead != provided_.end()) {
        doc->owned = std::move(ahead->second.json);
        doc->json = doc->owned ? &*doc->owned : nullptr;
        for (ContentError& e : ahead->second.faults) {
            error(e.file, std::move(e.pointer), std::move(e.fault));
        }
        provided_.erase(ahead);
    } else if (std::string leaves = assets_.leavesContent(file); !leaves.empty()) {
        doc->json = nullptr;
        error(doc->name, "", std::move(leaves));
    } else {
        std::vector<ContentError> faults;
        doc->owned = JsonReader::readFile(file, faults);
        doc->json = doc->owned ? &*doc->owned : nullptr;
        for (ContentError& e : faults) {
            error(e.file, std::move(e.pointer), std::move(e.fault));
        }
    }
    // Each document sits behind its own pointer, so its address holds while the map grows. Scopes,
    // queued fields and checks rely on that, as they keep pointers to its name and JSON.
    return *documents_.emplace(real, std::move(doc)).first->second;
}

std::filesystem::path ContentBuild::realPath(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path real =
        std::filesystem::weakly_canonical(std::filesystem::absolute(file, error), error);
    // If the links cannot be followed, the path tidied as text still serves as a key for the file.
    return error ? file.lexically_normal() : real;
}

std::string ContentBuild::chainName(const std::filesystem::path& real,
                                    const std::string& fallback) const {
    // Gives cycle messages the short path under the content folder, or the fallback for a file
    // that lies outside it.
    std::string name = assets_.contentRelative(real);
    return name.empty() ? fallback : name;
}

// ---------------------------------------------------------------------------------------------
// The first pass: nodes and components

const Json* ContentBuild::sceneNodes(const std::string& file, const Json& json) {
    if (!json.is_object()) {
        error(file, "", "expected a scene {\"nodes\": [...]}, got " + detail::jsonKind(json));
        return nullptr;
    }
    objectOf(json, file, "").onlyKeys({"nodes", "fixedRate"}, "a scene has nodes and fixedRate");
    if (const auto rate = json.find("fixedRate"); rate != json.end()) {
        // A bad rate is recorded, and the node list is still looked for, so one run shows the
        // faults of both. Zero and negative numbers are refused along with other kinds of value.
        if (rate->is_number() && std::isfinite(rate->get<double>()) && rate->get<double>() > 0) {
            fixedRate_ = rate->get<float>();
        } else {
            error(file, "/fixedRate",
                  "expected a positive number of physics steps per second, got " +
                      (rate->is_number() ? rate->dump() : detail::jsonKind(*rate)));
        }
    }
    const auto nodes = json.find("nodes");
    if (nodes == json.end()) {
        error(file, "", "a scene needs \"nodes\": [...]");
        return nullptr;
    }
    if (!nodes->is_array()) {
        error(file, "/nodes", "expected a list of nodes, got " + detail::jsonKind(*nodes));
        return nullptr;
    }
    return &*nodes;
}

Node* ContentBuild::buildTemplateDocument(const Document& doc, const std::filesystem::path& real) {
    const Json* root = prefabRoot(doc);
    if (!root) {
        templatesByFile_[real] = nullptr;
        return nullptr;
    }
    // The chain starts with the file itself, so a prefab that places itself is found at its first
    // instance. It is a local that the scopes point to; that works because children from prefab
    // files are built at once and never put off until after this call.
    std::vector<Link> chain{{real, chainName(real, doc.name)}};
    const Scope scope{&doc.name, nullptr, &chain};
    Node* made = buildNode(*root, "/root", {Place::Template, nullptr}, scope, true);
    // A null result is stored too, so a broken prefab is not built again for each reference.
    // Fields that refer to this very file are read in the second pass and by then find this entry.
    templatesByFile_[real] = made;
    return made;
}

const Json* ContentBuild::prefabRoot(const Document& doc) {
    const Json& json = *doc.json;
    if (!json.is_object()) {
        error(doc.name, "", "expected a prefab {\"root\": {...}}, got " + detail::jsonKind(json));
        return nullptr;
    }
    objectOf(json, doc.name, "").onlyKeys({"root"}, "a prefab has root");
    const auto root = json.find("root");
    if (root == json.end()) {
        error(doc.name, "", "a prefab needs \"root\": {...}");
        return nullptr;
    }
    return &*root;
}

Node& ContentBuild::makeNode(std::string name, Target target) {
    switch (target.place) {
    case Place::Staged:
        return scene_.createStaged(std::move(name));
    case Place::Template: {
        Node& made = scene_.createTemplate(std::move(name));
        // Templates are remembered here for discard(). Staged roots are added to `roots_` by
        // buildSome(), and a child goes with the root above it.
        templates_.push_back(&made);
        return made;
    }
    case Place::Child:
        break;
    }
    return scene_.createNode(std::move(name), target.parent);
}

// Works in a fixed order: the node or instance, its own keys, its components, its children, and
// the overrides last, as these may name children that were just added. Null is returned only when
// the JSON is not an object; other faults still yield a node, so that what lies below it is
// checked.
Node* ContentBuild::buildNode(const Json& json, const std::string& pointer, Target target,
                              Scope scope, bool fileRoot) {
    const std::string& file = *scope.file;
    if (!json.is_object()) {
        error(file, pointer, "expected a node {\"name\": ...}, got " + detail::jsonKind(json));
        return nullptr;
    }
    objectOf(json, file, pointer)
        .onlyKeys(kNodeKeys, "a node has " + listOf(kNodeKeys), "node key");
    const bool instance = json.contains("prefab");
    Node* node = nullptr;
    if (instance) {
        node = buildInstance(json, pointer, target, scope);
        // Inside an instance "./" is the instance's root, whatever file holds the text.
        scope.relativeRoot = node;
    } else {
        if (!json.contains("name")) {
            error(file, pointer, "a node needs a \"name\" (or a \"prefab\")");
        }
        node = &makeNode(usableName(json), target);
        // From here down "./" means this root. `scope` is a copy, so the change reaches this node
        // and those below it but not the caller's siblings. Plain nodes of a scene file have no
        // such root.
        if (fileRoot) {
            scope.relativeRoot = node;
        }
    }
    // For an instance this writes over what the prefab's root had set, so a "position" beside
    // "prefab" wins over the one inside the prefab file.
    applyNodeKeys(*node, json, pointer, scope, false);

    if (const auto components = json.find("components"); components != json.end()) {
        const std::string listPointer = pointerChild(pointer, "components");
        if (!components->is_array()) {
            error(file, listPointer,
                  "expected a list of components, got " + detail::jsonKind(*components));
        } else {
            for (std::size_t i = 0; i < components->size(); ++i) {
                buildComponent(*node, (*components)[i], pointerChild(listPointer, i), scope);
            }
        }
    }
    if (const auto children = json.find("children"); children != json.end()) {
        const std::string listPointer = pointerChild(pointer, "children");
        if (!children->is_array()) {
            error(file, listPointer,
                  "expected a list of nodes, got " + detail::jsonKind(*children));
        } else if (deferChildren_ && !instance && scope.file == sceneFile_) {
            // Overrides (which may name these children) belong to instances alone, so a plain
            // node of the scene file may have its children built later.
            for (std::size_t i = children->size(); i-- > 0;) {
                childJobs_.push_back({&(*children)[i], pointerChild(listPointer, i), node, scope});
            }
        } else {
            for (std::size_t i = 0; i < children->size(); ++i) {
                // Children of an instance, and those inside prefab files, are built before this
                // call returns: overrides may name them, and the prefab chain is right only while
                // the file is being built.
                buildNode((*children)[i], pointerChild(listPointer, i), {Place::Child, node}, scope,
                          false);
            }
        }
    }
    if (const auto overrides = json.find("overrides"); overrides != json.end()) {
        if (instance) {
            applyOverrides(*node, *overrides, pointerChild(pointer, "overrides"), scope);
        } else {
            error(file, pointerChild(pointer, "overrides"), "overrides belong beside a \"prefab\"");
        }
    }
    return node;
}

Node* ContentBuild::buildInstance(const Json& json, const std::string& pointer, Target target,
                                  const Scope& scope) {
    const std::string& file = *scope.file;
    const std::string prefabPointer = pointerChild(pointer, "prefab");
    const Json& prefab = json["prefab"];
    // Each failure below returns a bare node in place of the instance, since buildNode() uses the
    // result without a test and goes on to check the other keys.
    auto placeholder = [&] { return &makeNode(usableName(json), target); };
    if (!prefab.is_string()) {
        error(file, prefabPointer, "expected a prefab file path, got " + detail::jsonKind(prefab));
        return placeholder();
    }
    const std::string& path = prefab.get_ref<const std::string&>();
    const AssetPaths::Resolved resolved = assets_.resolve(path, "prefab file");
    if (!resolved.ok()) {
        error(file, prefabPointer, resolved.fault);
        return placeholder();
    }
    std::vector<Link>& chain = *scope.chain;
    // Links are compared by real path, so a symbolic link cannot hide a cycle. If a.json places
    // b.json and that places a.json, the message runs a -> b -> a, starting at the first file that
    // repeats.
    const auto seen = std::find_if(chain.begin(), chain.end(),
                                   [&](const Link& link) { return link.real == resolved.real; });
    if (seen != chain.end()) {
        std::string cycle = "prefab cycle: ";
        for (auto it = seen; it != chain.end(); ++it) {
            cycle += it->name + " -> ";
        }
        error(file, prefabPointer, cycle + chainName(resolved.real, path));
        return placeholder();
    }
    // Tested before the new link is added, so the chain never holds more than kMaxPrefabNesting
    // files.
    if (static_cast<int>(chain.size()) >= kMaxPrefabNesting) {
        error(file, prefabPointer,
              "prefabs nested deeper than " + std::to_string(kMaxPrefabNesting) + " levels");
        return placeholder();
    }
    const Document& doc = document(resolved.file, resolved.real, nullptr);
    const Json* root = doc.json ? prefabRoot(doc) : nullptr;
    if (!root) {
        return placeholder();
    }
    // The chain holds just the files now open above this node. The pop below has to match this
    // push, or a prefab placed twice side by side would be taken for a cycle.
    chain.push_back({resolved.real, chainName(resolved.real, path)});
    const Scope prefabScope{&doc.name, nullptr, scope.chain};
    // The target is passed on as it is: the prefab's root becomes the staged root, template or
    // child that the instance stands for, with no extra node in between.
    Node* made = buildNode(*root, "/root", target, prefabScope, true);
    chain.pop_back();
    return made ? made : placeholder();
}

void ContentBuild::applyNodeKeys(Node& node, const Json& json, const std::string& pointer,
                                 const Scope& scope, bool isOverride) {
    const std::string& file = *scope.file;
    for (const auto& [key, value] : json.items()) {
        const std::string here = pointerChild(pointer, key);
        // readFloats() is given this object and no place, so the place is set for each key. Keys
        // that have no branch below are passed over; the callers have already checked the names.
        at(file, here, scope.relativeRoot);
        if (key == "name" && !isOverride) {
            if (std::string fault = nameFault(value); !fault.empty()) {
                error(file, here, std::move(fault));
            } else {
                node.setName(value.get<std::string>());
            }
        } else if (key == "tag") {
            if (!value.is_string()) {
                error(file, here, "expected a tag name, got " + detail::jsonKind(value));
            } else {
                node.setTag(value.get<std::string>());
            }
        } else if (key == "layer") {
            // The number is read as 64 bits before it is narrowed to int, so a huge value cannot
            // wrap into the range. An unsigned value beyond the signed range turns negative and is
            // refused as well.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
                value.get<std::int64_t>() > 31) {
                error(file, here,
                      "expected a layer from 0 to 31, got " +
                          (value.is_number() ? value.dump() : detail::jsonKind(value)));
            } else {
                node.setLayer(value.get<int>());
            }
        } else if (key == "active") {
            if (!value.is_boolean()) {
                error(file, here, "expected a bool, got " + detail::jsonKind(value));
            } else {
                node.setActive(value.get<bool>());
            }
        } else if (key == "position" || key == "rotation") {
            float v[3];
            // When the reading fails, the node keeps the value it had, from its creation or from
            // the prefab.
            if (detail::readFloats(ContentJson::view(value), v, 3, *this)) {
                if (key == "position") {
                    node.setLocalPosition({v[0], v[1], v[2]});
                } else {
                    node.setLocalRotation(quatFromEuler({v[0], v[1], v[2]}));
                }
            }
        } else if (key == "scale") {
            float v[3];
            // A single number scales the three axes alike: 2 means (2, 2, 2). It is tested after
            // the conversion to float, as 1e300 is finite as a double but not as a float.
            if (value.is_number()) {
                v[0] = v[1] = v[2] = value.get<float>();
                if (std::isfinite(v[0])) {
                    node.setLocalScale(vec3(v[0]));
                } else {
                    error(file, here, "scale is not a finite number");
                }
            } else if (detail::readFloats(ContentJson::view(value), v, 3, *this)) {
                node.setLocalScale({v[0], v[1], v[2]});
            }
        }
    }
}

void ContentBuild::buildComponent(Node& node, const Json& json, const std::string& pointer,
                                  const Scope& scope) {
    const std::string& file = *scope.file;
    if (!json.is_object()) {
        error(file, pointer, "expected a component {\"type\": ...}, got " + detail::jsonKind(json));
        return;
    }
    const auto typeName = json.find("type");
    if (typeName == json.end()) {
        error(file, pointer, "a component needs a \"type\"");
        return;
    }
    if (!typeName->is_string()) {
        error(file, pointerChild(pointer, "type"),
              "expected a component type name, got " + detail::jsonKind(*typeName));
        return;
    }
    const ComponentType* type = engine_.registry().find(typeName->get<std::string>());
    if (!type || !type->canCreate()) {
        error(file, pointerChild(pointer, "type"),
              "unknown component type " + inQuotes(typeName->get<std::string>()));
        return;
    }
    // From here on the component exists whatever its fields turn out to be; a bad field adds an
    // error and the remaining ones are still looked at.
    Component& component = node.addComponent(*type);
    if (type->hasValidator()) {
        // Stores a position and not a pointer, as `checked_` moves its elements when it grows. The
        // size before the push is the position the new entry gets: 0 for the first.
        checkedAt_.emplace(&component, checked_.size());
        checked_.push_back({&component, &file, pointer});
    }
    for (const auto& [key, value] : json.items()) {
        const std::string here = pointerChild(pointer, key);
        if (key == "type") {
            continue;
        }
        if (key == "enabled") {
            if (value.is_boolean()) {
                component.setEnabled(value.get<bool>());
            } else {
                error(file, here, "expected a bool, got " + detail::jsonKind(value));
            }
        } else if (const FieldInfo* field = type->field(key)) {
            // The value is not read yet, as it may name a node that has still to be built.
            queueField(component, *field, value, here, scope);
        } else {
            error(file, here, "unknown field " + inQuotes(key) + " of " + type->name());
        }
    }
}

void ContentBuild::applyOverrides(Node& instance, const Json& json, const std::string& pointer,
                                  const Scope& scope) {
    const std::string& file = *scope.file;
    if (!json.is_object()) {
        error(file, pointer,
              "expected an object from node paths to overrides, got " + detail::jsonKind(json));
        return;
    }
    for (const auto& [path, values] : json.items()) {
        const std::string here = pointerChild(pointer, path);
        std::string_view relative = path;
        if (relative == "." || relative.starts_with("./")) {
            // Removing the dot turns "./Door" into "/Door", and walk() skips the empty segment in
            // front. "." becomes an empty path, which leads to the instance itself.
            relative.remove_prefix(1);
        }
        std::string fault;
        Node* target = walk(&instance, relative, path, fault);
        if (!target) {
            // A fault in one override ends that entry alone; the other paths are still applied and
            // checked.
            error(file, here, "override of a missing node: " + fault);
            continue;
        }
        if (!values.is_object()) {
            error(file, here, "expected an object of overrides, got " + detail::jsonKind(values));
            continue;
        }
        objectOf(values, file, here)
            .onlyKeys(kOverrideKeys, "an override has " + listOf(kOverrideKeys), "override key");
        applyNodeKeys(*target, values, here, scope, true);
        const auto components = values.find("components");
        if (components == values.end()) {
            continue;
        }
        const std::string componentsPointer = pointerChild(here, "components");
        if (!components->is_object()) {
            error(file, componentsPointer,
                  "expected an object from component types to fields, got " +
                      detail::jsonKind(*components));
            continue;
        }
        for (const auto& [typeName, fields] : components->items()) {
            const std::string typePointer = pointerChild(componentsPointer, typeName);
            const ComponentType* type = engine_.registry().find(typeName);
            if (!type || !type->canCreate()) {
                error(file, typePointer, "unknown component type " + inQuotes(typeName));
                continue;
            }
            Component* component = nullptr;
            for (const auto& c : target->components()) {
                // With several components of one type on a node, the first that is not about to be
                // destroyed takes the override.
                if (&c->type() == type && !c->destroyPending()) {
                    component = c.get();
                    break;
                }
            }
            if (!component) {
                error(file, typePointer,
                      "node " + target->path() + " has no " + typeName + " to override");
                continue;
            }
            if (!fields.is_object()) {
                error(file, typePointer,
                      "expected an object of fields, got " + detail::jsonKind(fields));
                continue;
            }
            // A fault of the overridden values is the override's, not the prefab's.
            if (const auto at = checkedAt_.find(component); at != checkedAt_.end()) {
                checked_[at->second].file = &file;
                checked_[at->second].pointer = typePointer;
            }
            for (const auto& [name, value] : fields.items()) {
                if (name == "enabled") {
                    if (value.is_boolean()) {
                        component->setEnabled(value.get<bool>());
                    } else {
                        error(file, pointerChild(typePointer, name),
                              "expected a bool, got " + detail::jsonKind(value));
                    }
                } else if (const FieldInfo* field = type->field(name)) {
                    // Queued behind the prefab's own value for the same field, which was added
                    // while the instance was built. The queue is read from the front, so the
                    // override is written last and wins; with nested instances the outermost one
                    // does.
                    queueField(*component, *field, value, pointerChild(typePointer, name), scope);
                } else {
                    error(file, pointerChild(typePointer, name),
                          "unknown field " + inQuotes(name) + " of " + type->name());
                }
            }
        }
    }
}

void ContentBuild::queueField(Component& component, const FieldInfo& field, const Json& value,
                              const std::string& pointer, const Scope& scope) {
    // Read-only values and runtime state belong to the game's rules, never to a file.
    if (field.runtime() || !field.settable()) {
        error(*scope.file, pointer,
              "field " + inQuotes(field.name()) + " of " + component.type().name() +
                  (field.runtime() ? " is runtime state" : " is read-only"));
        return;
    }
    // The entry points into the document's JSON and name rather than copying them, so the
    // documents have to stay until the queue is empty.
    pending_.push_back({&component, &field, &value, scope.file, pointer, scope.relativeRoot});
}

// ---------------------------------------------------------------------------------------------
// The second pass: field values, references among them

void ContentBuild::readFields() {
    // Reading a reference to a prefab builds it, which queues that prefab's own fields.
    while (!pending_.empty()) {
        readField();
    }
}

void ContentBuild::readField() {
    // Taken off the queue before it is read, since reading a prefab reference adds that prefab's
    // fields to the same queue.
    const PendingField f = std::move(pending_.front());
    pending_.pop_front();
    ++fieldsRead_;
    at(*f.file, f.pointer, f.relativeRoot);
    // Comes after at(), which clears it. resolveNode() uses it to tell which element of a list is
    // being read.
    currentValue_ = f.value;
    try {
        if (!f.field->read(*f.component, ContentJson::view(*f.value), *this)) {
            // Remembered so that validateOne() passes the component over: a value that was not
            // taken in could otherwise bring a second, misleading fault.
            unreadable_.insert(f.component);
        }
    } catch (const std::exception& e) {
        unreadable_.insert(f.component);
        fail(std::string("cannot be read: ") + e.what());
    }
}

void ContentBuild::validateComponents() {
    // One list serves for all the components; validateOne() empties it before each use.
    std::vector<std::string> faults;
    for (const Checked& c : checked_) {
        validateOne(c, faults);
    }
    checked_.clear();
    checkedAt_.clear();
    unreadable_.clear();
}

void ContentBuild::validateOne(const Checked& c, std::vector<std::string>& faults) {
    // Its values are not what the file says; the field's own fault is the one to fix.
    if (unreadable_.count(c.component)) {
        return;
    }
    faults.clear();
    c.component->type().validate(*c.component, faults);
    for (std::string& fault : faults) {
        error(*c.file, c.pointer, std::move(fault));
    }
}

Node* ContentBuild::walk(Node* from, std::string_view path, std::string_view whole,
                         std::string& fault) const {
    // Starts at `from`, which is also the answer for an empty path. Empty segments are skipped, so
    // "/Door//Handle" is the same as "Door/Handle". On failure `fault` is filled in and null
    // returned; `whole` is there for the message, as `path` is used up on the way.
    Node* current = from;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        Node* next = nullptr;
        for (const auto& c : current->children()) {
            if (c->name() != segment || c->destroyPending()) {
                continue;
            }
            // All the children are looked at even after a match, because two live ones of the same
            // name make the path ambiguous, and that is refused rather than settled by order.
            if (next) {
                fault = "ambiguous path " + inQuotes(whole) + ": two nodes named " +
                        inQuotes(segment) + " under " + current->path();
                return nullptr;
            }
            next = c.get();
        }
        if (!next) {
            fault = "unresolved reference " + inQuotes(whole) + ": no node named " +
                    inQuotes(segment) + " under " + current->path();
            return nullptr;
        }
        current = next;
    }
    return current;
}

Node* ContentBuild::findRoot(std::string_view name, std::string_view whole,
                             std::string& fault) const {
    // The roots of this file, and the nodes kept from earlier loads: whatever else is in the
    // scene now goes when this file's scene takes its place.
    Node* found = nullptr;
    int count = 0;
    // Both groups add to one count, so a name used by a root of this file and by a kept node is
    // ambiguous; neither hides the other.
    for (Node* root : roots_) {
        if (root->name() == name) {
            found = found ? found : root;
            ++count;
        }
    }
    for (const auto& root : scene_.roots()) {
        if (root->keptAcrossLoads() && !root->destroyPending() && root->name() == name) {
            found = found ? found : root.get();
            ++count;
        }
    }
    if (count > 1) {
        fault = "ambiguous path " + inQuotes(whole) + ": two nodes named " + inQuotes(name) +
                " at the top of the scene";
        return nullptr;
    }
    if (!found) {
        fault = "unresolved reference " + inQuotes(whole) + ": no node named " + inQuotes(name) +
                " at the top of the scene";
    }
    return found;
}

Node* ContentBuild::resolveNode(const ContentValue& value) {
    const Json& reference = ContentJson::json(value);
    // A reference inside a list is placed at its element.
    const std::string fieldPointer = currentPointer_;
    // The element is found by its address and not by its value, as a list may hold the same path
    // twice. For the third element the pointer gets "/2" at its end. A value that is not a direct
    // element keeps the field's own place.
    if (currentValue_ && currentValue_->is_array() && &reference != currentValue_) {
        for (std::size_t i = 0; i < currentValue_->size(); ++i) {
            if (&(*currentValue_)[i] == &reference) {
                currentPointer_ = pointerChild(fieldPointer, i);
                break;
            }
        }
    }
    Node* found = nullptr;
    if (reference.is_string()) {
        found = resolvePath(reference.get_ref<const std::string&>());
    } else if (reference.is_object() && reference.contains("prefab")) {
        if (reference.size() == 1) {
            found = templateFor(reference["prefab"]);
        } else {
            fail("a prefab reference is {\"prefab\": path} and nothing else");
        }
    } else {
        fail("expected a node path or {\"prefab\": path}, got " + detail::jsonKind(reference));
    }
    // Put back so that whatever the field reports next is placed at the field, or starts afresh
    // for the next element.
    currentPointer_ = fieldPointer;
    return found;
}

Node* ContentBuild::resolvePath(std::string_view path) {
    std::string fault;
    Node* found = nullptr;
    // Two kinds of path: "./Arm/Hand" starts at the root of the prefab or instance, while
    // "Door/Handle" and "/Door/Handle" both start at a root of the scene.
    if (path == "." || path.starts_with("./")) {
        if (!currentRelativeRoot_) {
            fail("reference " + inQuotes(path) +
                 " starts at a prefab's root, and there is none here; start from a scene root "
                 "instead");
            return nullptr;
        }
        found = walk(currentRelativeRoot_, path.substr(1), path, fault);
    } else {
        std::string_view rest = path;
        if (rest.starts_with('/')) {
            rest.remove_prefix(1);
        }
        const std::size_t slash = rest.find('/');
        const std::string_view rootName = rest.substr(0, slash);
        // Catches "", "/" and a path that begins with two slashes, none of which names a root.
        if (rootName.empty()) {
            fail("empty node path");
            return nullptr;
        }
        if (Node* root = findRoot(rootName, path, fault)) {
            found = walk(root, slash == std::string_view::npos ? "" : rest.substr(slash + 1), path,
                         fault);
        }
    }
    if (!found) {
        // `fault` has been filled in by walk() or findRoot(), whichever gave up; here it gets the
        // place of the field being read.
        fail(std::move(fault));
    }
    return found;
}

Node* ContentBuild::templateFor(const Json& prefab) {
    if (!prefab.is_string()) {
        fail("expected a prefab file path, got " + detail::jsonKind(prefab));
        return nullptr;
    }
    const AssetPaths::Resolved resolved =
        assets_.resolve(prefab.get_ref<const std::string&>(), "prefab file");
    if (!resolved.ok()) {
        fail(resolved.fault);
        return nullptr;
    }
    // A known null means the prefab failed earlier and its faults are already recorded, so the
    // reference gives null without a further error.
    if (const auto known = templatesByFile_.find(resolved.real); known != templatesByFile_.end()) {
        return known->second;
    }
    // Building it moves the place of faults; the field that asked goes on reading afterwards.
    const std::string* file = currentFile_;
    const std::string pointer = currentPointer_;
    Node* relativeRoot = currentRelativeRoot_;
    const Json* value = currentValue_;
    const Document& doc = document(resolved.file, resolved.real, nullptr);
    Node* made = doc.json ? buildTemplateDocument(doc, resolved.real) : nullptr;
    // Also covers a file that could not be read, for which buildTemplateDocument() did not run and
    // so stored nothing.
    templatesByFile_[resolved.real] = made;
    at(file ? *file : topFile_, pointer, relativeRoot);
    // Set after at(), which clears it; without this, later elements of a list of prefabs would
    // lose their place in fault messages.
    currentValue_ = value;
    return made;
}

// Reports at the place of the field being read. resolve() keeps its answer, but fail() is called
// each time, so each field that names a missing file gets its own error.
bool ContentBuild::checkAsset(const std::string& path) {
    const AssetPaths::Resolved& resolved = assets_.resolve(path);
    if (!resolved.ok()) {
        fail(resolved.fault);
    }
    return resolved.ok();
}

} // namespace engine
