// Content loading: how long a level's scene file takes from disk to woken nodes (the loading
// screen waits for it), and how fast a prefab template is copied (spawning happens mid-frame).
#include "engine/content/ContentLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldValue.h"
#include "game/GameComponents.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace engine;

// Stand-ins for the game's components, with the kinds of fields a level sets most.
struct Marker : Component {
    int hits = 0;
    static void describe(Schema<Marker>& s) { s.field("hits", &Marker::hits); }
};

struct Prop : Component {
    int count = 0;
    float speed = 0;
    std::string label;
    vec3 offset{0};
    Color tint{1};
    Ref<Node> next;
    Ref<Marker> marker;
    static void describe(Schema<Prop>& s) {
        s.field("count", &Prop::count)
            .field("speed", &Prop::speed)
            .field("label", &Prop::label)
            .field("offset", &Prop::offset)
            .field("tint", &Prop::tint)
            .field("next", &Prop::next)
            .field("marker", &Prop::marker);
    }
};

// A content folder of its own under $TMPDIR, so the figures include reading a real file.
class BenchContent {
public:
    BenchContent() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nc-content-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            root_ = pattern;
        }
    }
    ~BenchContent() {
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    BenchContent(const BenchContent&) = delete;
    BenchContent& operator=(const BenchContent&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

std::unique_ptr<Engine> makeEngine(const BenchContent& content) {
    auto engine =
        std::make_unique<Engine>(EngineOptions{.contentRoot = content.root(), .echoLog = false});
    engine->registry().add<Prop>();
    engine->registry().add<Marker>();
    return engine;
}

// A prop node: a Prop whose references point at a sibling, found through `parentPath`.
std::string propNode(const std::string& parentPath, int index, int siblings) {
    const std::string next = parentPath + "/Prop " + std::to_string((index + 1) % siblings);
    return R"({"name": "Prop )" + std::to_string(index) + R"(", "position": [)" +
           std::to_string(index) + R"(, 0, 1.5], "rotation": [0, 45, 0], "components": [
             {"type": "Prop", "count": 3, "speed": 2.5, "label": "crate", "offset": [1, 2, 3],
              "tint": [1, 0.5, 0.25], "next": ")" +
           next + R"(", "marker": ")" + next + R"("},
             {"type": "Marker", "hits": 1}]})";
}

// Rooms of a root and 19 props (20 nodes each): half written out, half instances of a room
// prefab.
void writeLevel(const BenchContent& content, int rooms) {
    constexpr int kProps = 19;
    std::string prefabChildren;
    for (int p = 0; p < kProps; ++p) {
        prefabChildren += (p ? "," : "") + propNode(".", p, kProps);
    }
    content.write("prefabs/room.json",
                  R"({"root": {"name": "Room", "children": [)" + prefabChildren + "]}}");
    std::string nodes;
    for (int r = 0; r < rooms; ++r) {
        const std::string name = "Room " + std::to_string(r);
        nodes += r ? ",\n" : "";
        if (r % 2) {
            nodes += R"({"prefab": "prefabs/room.json", "name": ")" + name + R"(", "position": [)" +
                     std::to_string(r * 10) + R"(, 0, 0]})";
            continue;
        }
        std::string children;
        for (int p = 0; p < kProps; ++p) {
            children += (p ? "," : "") + propNode(name, p, kProps);
        }
        nodes += R"({"name": ")" + name + R"(", "children": [)" + children + "]}";
    }
    content.write("scenes/level.json", R"({"fixedRate": 50, "nodes": [)" + nodes + "]}");
}

// Items are nodes: levels of 10 to 1,000 rooms (200 to 20,000 nodes).
void loadSceneNodes(benchmark::State& state) {
    const auto rooms = static_cast<int>(state.range(0));
    BenchContent content;
    writeLevel(content, rooms);
    auto engine = makeEngine(content);
    ContentLoader loader(*engine);
    std::int64_t nodes = 0;
    for (auto _ : state) {
        const SceneLoadResult result = loader.loadScene("scenes/level.json");
        if (!result.ok()) {
            state.SkipWithError(result.errors.front().text().c_str());
            break;
        }
        state.PauseTiming();
        nodes = static_cast<std::int64_t>(engine->scene().nodeCount());
        engine->scene().unloadAllButKept();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nodes);
    state.SetComplexityN(nodes);
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(loadSceneNodes)
    ->ArgName("rooms")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// A prefab of `groups` groups of 6 props (1 + 7 x groups nodes, 2 + 14 x groups components), its
// references inside itself.
void writeSpawnable(const BenchContent& content, int groupCount) {
    std::string groups;
    for (int g = 0; g < groupCount; ++g) {
        std::string props;
        for (int p = 0; p < 6; ++p) {
            props += (p ? "," : "") + propNode("./Group " + std::to_string(g), p, 6);
        }
        groups += (g ? "," : "") + std::string(R"({"name": "Group )") + std::to_string(g) +
                  R"(", "components": [{"type": "Marker"}, {"type": "Marker"}], "children": [)" +
                  props + "]}";
    }
    content.write("prefabs/spawnable.json",
                  R"({"root": {"name": "Spawnable", "components": [{"type": "Marker"},
                      {"type": "Prop", "next": "./Group 0", "marker": "./Group 0"}],
                      "children": [)" +
                      groups + "]}}");
}

// Items are the copy's nodes: prefabs of 8 to 7,001 nodes (7 groups make the usual 50).
void copyTemplateNodes(benchmark::State& state) {
    BenchContent content;
    writeSpawnable(content, static_cast<int>(state.range(0)));
    auto engine = makeEngine(content);
    std::vector<ContentError> errors;
    Node* prefab = ContentLoader(*engine).loadTemplate("prefabs/spawnable.json", errors);
    if (!prefab) {
        state.SkipWithError(errors.empty() ? "not built" : errors.front().text().c_str());
        return;
    }
    Scene& scene = engine->scene();
    const auto nodes = static_cast<std::int64_t>(1 + 7 * state.range(0));
    for (auto _ : state) {
        Node& copy = scene.instantiate(*prefab);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        state.counters["components"] = static_cast<double>(scene.componentCount()) / 2;
        copy.destroy();
        scene.flushDestroyed();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nodes);
    state.SetComplexityN(nodes);
}
BENCHMARK(copyTemplateNodes)
    ->ArgName("groups")
    ->Arg(1)
    ->Arg(7)
    ->Arg(70)
    ->Arg(1000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

// A level strewn with N loose items, each a node with the item record, a prop and a marker,
// numbered apart but for one clash in ten, so that the set-up's identifier repair draws now and
// then. Each item meets only the items holding its number, so the repair grows no faster than
// the items do. Each item also looks up "[Player]" by name at set-up: where the level has no
// player, or has it last, every look-up walks the whole level; `playerFirst` puts it first.
void writeItems(const BenchContent& content, int count, bool playerFirst = false) {
    std::string nodes = playerFirst ? R"({"name": "[Player]"})" : "";
    for (int i = 0; i < count; ++i) {
        const int id = i % 10 == 9 ? i - 1 : i;
        nodes += (nodes.empty() ? "" : ",\n") + std::string(R"({"name": "Item )") +
                 std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
                 R"(, 0, 0], "components": [
                   {"type": "Item", "itemId": )" +
                 std::to_string(id) + R"(, "itemName": "Iron Sword", "itemType": 0,
                    "powerScore": 10, "health": 60, "vendorPrice": 5, "itemWeight": 10,
                    "maxStackSize": 1, "currentStackSize": 1},
                   {"type": "Prop", "count": 1, "label": "loot"}, {"type": "Marker"}]})";
    }
    content.write("scenes/items.json", R"({"nodes": [)" + nodes + "]}");
}

void loadSceneWithItems(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    BenchContent content;
    writeItems(content, count, state.range(1) != 0);
    auto engine = makeEngine(content);
    game::registerGameComponents(engine->registry());
    ContentLoader loader(*engine);
    for (auto _ : state) {
        const SceneLoadResult result = loader.loadScene("scenes/items.json");
        if (!result.ok()) {
            state.SkipWithError(result.errors.front().text().c_str());
            break;
        }
        state.PauseTiming();
        engine->scene().unloadAllButKept();
        state.ResumeTiming();
    }
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Second argument 1: the player comes first in the level.
BENCHMARK(loadSceneWithItems)
    ->ArgsProduct({{10, 100, 1000, 3000}, {0, 1}})
    ->ArgNames({"", "playerFirst"})
    ->Unit(benchmark::kMillisecond);

} // namespace
