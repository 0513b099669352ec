#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/LookupRecorder.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/ComponentType.h"
#include "engine/reflect/SceneNeed.h"
#include "game/app/GameEngine.h"
#include "game/core/Level.h"
#include "game/items/Item.h"
#include "game/items/Slot.h"
#include "game/items/UIAttributesDisplay.h"
#include "game/items/WeightedInventory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

using engine::LookupRecorder;
using Lookup = LookupRecorder::Lookup;

std::string fromRoot(std::string path) {
    if (!path.empty() && path.front() == '/') {
        path.erase(0, 1);
    }
    return path;
}

// What a scene declares it holds: the needs of every component in it, active or not, and the
// level's roles that a level may lack.
struct Declared {
    std::set<std::string> nodes; // names and paths from a root
    std::set<std::string> tags;
    std::set<std::pair<std::string, std::string>> children; // (node path, child path)
    std::set<std::string> itemModels; // children named by the items, below the gear holders

    void addNode(const engine::Node& node) {
        for (const auto& component : node.components()) {
            for (const engine::SceneNeed& need : component->type().needs()) {
                addNeed(node.path(), need);
            }
            if (const auto* item = dynamic_cast<const game::Item*>(component.get())) {
                itemModels.insert(item->itemGOName);
            }
            // An animator's controller file names the children its tracks move (a door's
            // hinges).
            if (const auto* animator = dynamic_cast<const engine::Animator*>(component.get())) {
                for (const engine::AnimatedValue& value : animator->animatedValues()) {
                    if (!value.target.empty()) {
                        children.insert({node.path(), value.target});
                    }
                }
            }
        }
        for (const auto& child : node.children()) {
            addNode(*child);
        }
    }

    void addNeed(const std::string& at, const engine::SceneNeed& need) {
        using Kind = engine::SceneNeed::Kind;
        const bool below =
            need.kind == Kind::Child || (need.kind == Kind::Parameter && need.belowOwnNode);
        if (need.kind == Kind::Tag) {
            tags.insert(need.path);
        } else if (below) {
            children.insert({at, need.path});
        } else {
            nodes.insert(fromRoot(need.path));
        }
    }

    void addOptionalRoles() {
        for (const auto table : {game::Level::roles(), game::Level::hudParts()}) {
            for (const game::LevelSlot& slot : table) {
                if (slot.found == game::LevelSlot::Found::ByTag) {
                    tags.insert(slot.path);
                } else {
                    nodes.insert(game::Level::scenePath(slot));
                }
            }
        }
    }

    bool covers(const Lookup& lookup) const {
        switch (lookup.kind) {
        case Lookup::Kind::Find:
            return nodes.count(fromRoot(lookup.path)) > 0;
        case Lookup::Kind::Tag:
            return tags.count(lookup.path) > 0;
        case Lookup::Kind::Child:
            return children.count({lookup.from, lookup.path}) > 0 ||
                   nodes.count(lookup.from + "/" + lookup.path) > 0 ||
                   itemModels.count(lookup.path) > 0;
        }
        return false;
    }
};

std::string shown(const Lookup& lookup) {
    switch (lookup.kind) {
    case Lookup::Kind::Find:
        return "find \"" + lookup.path + "\"";
    case Lookup::Kind::Tag:
        return "tag \"" + lookup.path + "\"";
    case Lookup::Kind::Child:
        return lookup.from + ": child \"" + lookup.path + "\"";
    }
    return {};
}

class LevelLookupsTest : public ::testing::TestWithParam<const char*> {};

// Each shipped scene played headless as the game plays it, with the walk that picks things up,
// then with every item carried and used: every node, child and tag the game asked for is one
// its content declares, a role of the level or a need of a component there, so the content
// check would have reported it missing. A look-up spelled only in code fails here.
TEST_P(LevelLookupsTest, EveryLookUpOfAPlayedSceneIsDeclared) {
    const std::filesystem::path content = std::filesystem::path(NC_SOURCE_DIR) / "content";
    game::GameEngineOptions options{.engine = {.contentRoot = content, .echoLog = false},
                                    .inputScript = content / "input" / "sandbox-walk.jsonl",
                                    .navigation = false};
    const std::unique_ptr<engine::Engine> made = game::makeGameEngine(options);
    engine::Engine& engine = *made;

    LookupRecorder recorder;
    engine.scene().recordLookups(&recorder);
    ASSERT_TRUE(engine.scenes().loadBuildList());
    ASSERT_TRUE(engine.scenes().loadNow(GetParam()).empty());
    const auto frames = [&engine](int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.step(1.0f / 60);
        }
    };
    frames(400);
    // Then every item of the level is carried and used, and the attribute changes shown and
    // hidden again, so the rules of the bag, the slots and the gear look up what they use.
    game::Level* level = game::Level::in(engine.scene());
    ASSERT_TRUE(level);
    engine::Node* screen = level->hud(game::HudPart::InventoryScreen);
    auto* bag = screen ? screen->getComponent<game::WeightedInventory>() : nullptr;
    ASSERT_TRUE(bag);
    for (game::Item* item : engine.scene().findComponents<game::Item>()) {
        bag->AddItemToInventory(&item->node());
        frames(1);
    }
    for (std::size_t used = 0; used < 40 && !bag->itemSlots.empty(); ++used) {
        const std::size_t index = used % bag->itemSlots.size();
        if (game::Slot* slot = bag->itemSlots[index].get()) {
            slot->UseItem();
        }
        frames(2);
    }
    if (auto* shown = engine.scene().findComponent<game::UIAttributesDisplay>()) {
        shown->AttackMOD();
        shown->ArmorMOD();
        shown->HealthMOD();
    }
    frames(240);
    engine.scene().recordLookups(nullptr);

    Declared declared;
    for (const auto& root : engine.scene().roots()) {
        declared.addNode(*root);
    }
    declared.addOptionalRoles();
    std::set<std::string> undeclared;
    for (const Lookup& lookup : recorder.lookups()) {
        if (!declared.covers(lookup)) {
            undeclared.insert(shown(lookup));
        }
    }
    EXPECT_FALSE(recorder.lookups().empty());
    std::string listed;
    for (const std::string& line : undeclared) {
        listed += line + "\n";
    }
    EXPECT_EQ(listed, "");
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, LevelLookupsTest,
                         ::testing::Values("chapter1", "chapter2", "sandbox", "arena"),
                         [](const auto& scene) { return std::string(scene.param); });

} // namespace
