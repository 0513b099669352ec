/*
 * Gives the content tests a temporary content folder, an engine that reads from it and two
 * component types for files to name. ContentWorld ties these together: the folder is made first,
 * the engine is pointed at it and the types are registered before a test loads anything.
 * ContentFixture is the same world as a test fixture, while a test that needs a fresh world for
 * each case creates a ContentWorld itself.
 */
#pragma once

#include "engine/content/ContentError.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace contenttest {

using namespace engine;

enum class Mood { Calm = 0, Wary = 1, Angry = 2 };
// The argument is unused and serves to select this overload by type. Names and numbers in content
// are both matched against this table, so 2 means Angry and 7 is refused.
constexpr auto enumNames(Mood) {
    return enumNameTable<Mood>(
        {{"Calm", Mood::Calm}, {"Wary", Mood::Wary}, {"Angry", Mood::Angry}});
}

struct Target : Component {
    int hits = 0;
    static void describe(Schema<Target>& s) { s.field("hits", &Target::hits); }
};

// Has a field of every kind content can set, and notes what it saw when it awoke: a loaded
// component must find its fields, references included, already set.
struct Probe : Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    vec3 offset{0};
    Color tint{0};
    Mood mood = Mood::Calm;
    AssetPath sprite;
    Ref<Node> node;
    Ref<Target> target;
    std::vector<Ref<Node>> nodes;

    // Not listed in describe, so content cannot set these two and they show just what awake
    // recorded.
    int awakes = 0;
    bool nodeSetOnAwake = false;
    void awake() override {
        ++awakes;
        // Noted at this moment because a reference filled in after awake would look the same once
        // the load is over.
        nodeSetOnAwake = static_cast<bool>(node);
    }

    static void describe(Schema<Probe>& s) {
        s.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("flag", &Probe::flag)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("tint", &Probe::tint)
            .field("mood", &Probe::mood)
            .field("sprite", &Probe::sprite)
            .field("node", &Probe::node)
            .field("target", &Probe::target)
            .field("nodes", &Probe::nodes);
    }
};

// A content folder of its own under $TMPDIR, removed with everything in it.
class ScratchContent {
public:
    ScratchContent() {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string, and it holds the real folder name afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nc-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        }
        base_ = pattern;
        root_ = base_ / "content";
        std::filesystem::create_directories(root_);
    }
    ~ScratchContent() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(base_, error);
    }
    // A copy would remove the same folder a second time, possibly while the first is still in use.
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    // The content folder, and the folder that holds it (for things that must lie outside).
    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& outside() const { return base_; }

    // Missing folders are created and an existing file is replaced. The path is not checked, so
    // "../outside.json" lands beside the content folder, still inside the part that is removed.
    std::filesystem::path write(const std::string& relative, std::string_view text) const {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return file;
    }

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
};

// A scratch engine over a scratch content folder with the test component types registered.
struct ContentWorld {
    // Must stay declared before the engine: makeEngine reads its root during construction, and
    // members are destroyed in reverse, so the engine goes before its folder does.
    ScratchContent content;
    std::unique_ptr<Engine> engine = makeEngine();

    std::unique_ptr<Engine> makeEngine() const {
        auto made = std::make_unique<Engine>(
            EngineOptions{.contentRoot = content.root(), .echoLog = false});
        made->registry().add<Probe>();
        made->registry().add<Target>();
        return made;
    }

    Scene& scene() { return engine->scene(); }
    std::filesystem::path write(const std::string& relative, std::string_view text) {
        return content.write(relative, text);
    }
    std::string fileName(const std::string& relative) const {
        return (content.root() / relative).string();
    }
};

struct ContentFixture : ContentWorld, ::testing::Test {};

inline std::string joined(const std::vector<ContentError>& errors) {
    std::string out;
    for (const ContentError& e : errors) {
        out += e.text() + "\n";
    }
    return out;
}

} // namespace contenttest
