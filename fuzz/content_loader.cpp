// Fuzzes the content reader and the loader with arbitrary bytes as a scene or prefab file, on a
// scratch engine whose content folder holds a few prefabs (one of them a cycle) and an asset, so
// that instances, references and asset checks are reached. Built by hand, against the engine's
// libraries compiled for coverage (the linker takes only the parts the loader needs):
//   CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DBUILD_TESTING=OFF -DNC_BENCHMARKS=OFF
//       -DCMAKE_BUILD_TYPE=RelWithDebInfo
//       -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined"
//   cmake --build build/fuzz --target engine_assembly
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -DGLM_FORCE_XYZW_ONLY
//       -DGLM_ENABLE_EXPERIMENTAL -I. fuzz/content_loader.cpp -Wl,--start-group
//       build/fuzz/engine/libengine_*.a -Wl,--end-group -lsqlite3 -o build/fuzz/content_loader
//   build/fuzz/content_loader -max_len=4096 CORPUS_DIR
#include "engine/content/ContentBuild.h"
#include "engine/content/JsonReader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using namespace engine;

struct FuzzTarget : Component {
    int hits = 0;
    static void describe(Schema<FuzzTarget>& s) { s.field("hits", &FuzzTarget::hits); }
};

struct FuzzProbe : Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    vec3 offset{0};
    Color tint{1};
    AssetPath sprite;
    Ref<Node> node;
    Ref<FuzzTarget> target;
    std::vector<Ref<Node>> nodes;
    static void describe(Schema<FuzzProbe>& s) {
        s.field("count", &FuzzProbe::count)
            .field("speed", &FuzzProbe::speed)
            .field("flag", &FuzzProbe::flag)
            .field("label", &FuzzProbe::label)
            .field("offset", &FuzzProbe::offset)
            .field("tint", &FuzzProbe::tint)
            .field("sprite", &FuzzProbe::sprite)
            .field("node", &FuzzProbe::node)
            .field("target", &FuzzProbe::target)
            .field("nodes", &FuzzProbe::nodes);
    }
};

// The content folder every run reads, made once and removed when the fuzzer exits.
class FuzzContent {
public:
    FuzzContent() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nc-content-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            root_ = pattern;
        }
        write("sprites/a.png", "png");
        write("prefabs/p.json", R"({"root": {"name": "P", "components": [
            {"type": "Probe", "node": "./C", "target": "./C"}],
            "children": [{"name": "C", "components": [{"type": "Target", "hits": 1}]}]}})");
        write("prefabs/a.json",
              R"({"root": {"name": "A", "children": [{"prefab": "prefabs/b.json"}]}})");
        write("prefabs/b.json",
              R"({"root": {"name": "B", "children": [{"prefab": "prefabs/a.json"}]}})");
    }
    ~FuzzContent() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    FuzzContent(const FuzzContent&) = delete;
    FuzzContent& operator=(const FuzzContent&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    void write(const std::string& relative, std::string_view text) const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    std::filesystem::path root_;
};

const std::filesystem::path& contentRoot() {
    static const FuzzContent content;
    return content.root();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<ContentError> errors;
    const std::optional<Json> json = JsonReader::parse(bytes, "fuzz.json", errors);
    if (!json) {
        return 0;
    }
    // A fresh engine each run, so that a crash replays from its input alone.
    Engine engine(EngineOptions{.contentRoot = contentRoot(), .echoLog = false});
    engine.registry().add<FuzzProbe>("Probe");
    engine.registry().add<FuzzTarget>("Target");
    {
        ContentBuild build(engine);
        if (build.buildScene(contentRoot() / "scenes/fuzz.json", &*json)) {
            engine.scene().commitStaged(build.roots());
            engine.step(0.02f);
            for (Node* root : build.roots()) {
                engine.scene().instantiate(*root);
            }
        }
    }
    ContentBuild build(engine);
    if (Node* made = build.buildTemplate(contentRoot() / "prefabs/fuzz.json", &*json)) {
        engine.scene().instantiate(*made);
        engine.step(0.02f);
    }
    return 0;
}
