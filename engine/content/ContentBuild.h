#pragma once

#include "engine/content/AssetPaths.h"
#include "engine/content/ContentError.h"
#include "engine/content/ObjectReader.h"
#include "engine/reflect/ContentJson.h"
#include "engine/reflect/FieldInfo.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Component;
class Engine;
class Node;
class Scene;

// One reading of a content file into the scene. Nodes are built off-stage first; fields are set
// in a second pass, once every node of the file exists, so a reference may point forward. A file
// with any fault leaves nothing behind, and every fault is kept, not just the first.
class ContentBuild final : public ContentContext {
public:
    // Prefabs inside prefabs deeper than this are a runaway, not a design.
    static constexpr int kMaxPrefabNesting = 32;

    explicit ContentBuild(Engine& engine);
    ~ContentBuild() override;
    ContentBuild(const ContentBuild&) = delete;
    ContentBuild& operator=(const ContentBuild&) = delete;

    // Builds the scene file `file` (opened as given, unless its bytes were already `parsed`)
    // into staged roots. Call once.
    bool buildScene(const std::filesystem::path& file, const Json* parsed = nullptr);
    // Builds the prefab file `file` as a template; nullptr when refused.
    Node* buildTemplate(const std::filesystem::path& file, const Json* parsed = nullptr);

    // The scene file a piece at a time: beginScene reads it (or takes the `parsed` bytes), and
    // each buildSome builds pieces (a root of the file with all below it, a few fields, a few
    // checks) until `deadline` passes, at least one. Both return true while there is more to
    // do; the scene then ends as buildScene ends it, staged whole or refused whole.
    bool beginScene(const std::filesystem::path& file, const Json* parsed = nullptr);
    bool buildSome(std::chrono::steady_clock::time_point deadline);
    bool succeeded() const { return sceneDone_ && errors_.empty(); }
    // The share of the scene's pieces built, 0 to 1.
    float progress() const;
    // A file read ahead, off the main thread: the build takes it in place of reading `real`.
    struct ReadFile {
        std::string name; // as faults name it
        std::optional<Json> json;
        std::vector<ContentError> faults;
    };
    void provide(const std::filesystem::path& real, ReadFile file);
    // Where a file really is, as the build files what it has read.
    static std::filesystem::path realPath(const std::filesystem::path& file);

    const std::vector<Node*>& roots() const { return roots_; }
    // Every template the build made (prefabs named by reference values included).
    const std::vector<Node*>& templates() const { return templates_; }
    float fixedRate() const { return fixedRate_; }
    std::vector<ContentError> takeErrors() { return std::move(errors_); }
    // Removes everything the build made, at once and without hooks (a checker's scratch run).
    void discard();

    Node* resolveNode(const ContentValue& reference) override;
    bool checkAsset(const std::string& path) override;
    void fail(std::string fault) override;

private:
    struct Document {
        std::string name;
        const Json* json = nullptr; // null when the file could not be read
        std::optional<Json> owned;
    };
    struct Link {
        std::filesystem::path real;
        std::string name;
    };
    // What the JSON being read belongs to.
    struct Scope {
        const std::string* file = nullptr;
        Node* relativeRoot = nullptr; // what "./" means here
        std::vector<Link>* chain = nullptr;
    };
    enum class Place { Staged, Template, Child };
    struct Target {
        Place place;
        Node* parent = nullptr;
    };
    // A component whose type checks its values once they are read, and where it was described.
    struct Checked {
        Component* component;
        const std::string* file;
        std::string pointer;
    };
    struct PendingField {
        Component* component;
        const FieldInfo* field;
        const Json* value;
        const std::string* file;
        std::string pointer;
        Node* relativeRoot;
    };

    template <class Fn> bool guarded(const std::string& file, Fn&& fn);
    template <class Fn> void slice(const std::string& file, Fn&& fn);
    void finishScene();
    void error(const std::string& file, std::string pointer, std::string fault);
    // An object of `file` whose faults are reported through error().
    ObjectReader objectOf(const Json& object, const std::string& file, const std::string& pointer);
    void at(const std::string& file, const std::string& pointer, Node* relativeRoot);

    Document& document(const std::filesystem::path& file, const std::filesystem::path& real,
                       const Json* parsed);
    std::string chainName(const std::filesystem::path& real, const std::string& fallback) const;

    // The scene's list of nodes, once its top level is checked; nullptr when it has none.
    const Json* sceneNodes(const std::string& file, const Json& document);
    Node* buildTemplateDocument(const Document& document, const std::filesystem::path& real);
    const Json* prefabRoot(const Document& document);
    Node* buildNode(const Json& json, const std::string& pointer, Target target, Scope scope,
                    bool fileRoot);
    Node* buildInstance(const Json& json, const std::string& pointer, Target target,
                        const Scope& scope);
    Node& makeNode(std::string name, Target target);
    void applyNodeKeys(Node& node, const Json& json, const std::string& pointer, const Scope& scope,
                       bool isOverride);
    void buildComponent(Node& node, const Json& json, const std::string& pointer,
                        const Scope& scope);
    void applyOverrides(Node& instance, const Json& json, const std::string& pointer,
                        const Scope& scope);
    void queueField(Component& component, const FieldInfo& field, const Json& value,
                    const std::string& pointer, const Scope& scope);
    void readFields();
    void readField();
    void validateComponents();
    void validateOne(const Checked& c, std::vector<std::string>& faults);

    Node* walk(Node* from, std::string_view path, std::string_view whole, std::string& fault) const;
    Node* findRoot(std::string_view name, std::string_view whole, std::string& fault) const;
    Node* resolvePath(std::string_view path);
    Node* templateFor(const Json& prefabPath);

    Engine& engine_;
    Scene& scene_;
    AssetPaths assets_;
    bool inBatch_ = false;
    std::string topFile_;
    std::map<std::filesystem::path, std::unique_ptr<Document>> documents_;
    std::map<std::filesystem::path, Node*> templatesByFile_;
    std::vector<Node*> roots_;
    std::vector<Node*> templates_;
    std::deque<PendingField> pending_;
    std::vector<Checked> checked_;
    // Where each checked component is in checked_: an override moves its place, and a scene of
    // a thousand NPCs must not look through the others' for it.
    std::unordered_map<const Component*, std::size_t> checkedAt_;
    std::unordered_set<const Component*> unreadable_; // a field of it could not be read
    float fixedRate_ = 0;
    // The scene being built a piece at a time.
    enum class Step { Nodes, Fields, Checks, Release, Done };
    Step step_ = Step::Done;
    bool sceneDone_ = false;
    const std::string* sceneFile_ = nullptr;
    const Json* sceneNodes_ = nullptr;
    std::size_t nextRoot_ = 0;
    std::size_t sceneRootCount_ = 0;
    std::vector<Link> sceneChain_;
    // Nodes of the scene file waiting to be built, the next on top: a node of the file itself
    // leaves its children here, so that a root holding a thousand of them is built a child at
    // a time, in the order the whole file would be.
    struct ChildJob {
        const Json* json;
        std::string pointer;
        Node* parent;
        Scope scope;
    };
    std::vector<ChildJob> childJobs_;
    std::size_t childrenBuilt_ = 0;
    bool deferChildren_ = false;
    std::string sceneFileName_;
    std::size_t fieldsRead_ = 0;
    std::size_t checksDone_ = 0;
    std::map<std::filesystem::path, ReadFile> provided_;
    std::vector<ContentError> errors_;
    std::unordered_set<std::string> errorTexts_;
    // Where fail() places a fault: the value being read.
    const std::string* currentFile_ = nullptr;
    std::string currentPointer_;
    Node* currentRelativeRoot_ = nullptr;
    const Json* currentValue_ = nullptr;
};

} // namespace engine
