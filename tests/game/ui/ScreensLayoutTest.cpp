#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameEngine.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Half a pixel of rounding either way is no fault; a widget a whole pixel out is seen.
constexpr float kSlack = 1;

// The shipped game canvas on a screen of the given size, every screen closed as a level starts.
struct ShippedCanvas {
    std::unique_ptr<Engine> engine;
    Node* canvas = nullptr;

    ShippedCanvas(int width, int height) {
        engine = game::makeGameEngine(
            {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false},
             .screenWidth = width,
             .screenHeight = height});
        std::vector<ContentError> errors;
        Node* prefab = ContentLoader(*engine).loadTemplate("prefabs/ui/GameCanvas.json", errors);
        if (!prefab || !errors.empty()) {
            throw std::runtime_error("prefabs/ui/GameCanvas.json is refused");
        }
        canvas = &engine->scene().instantiate(*prefab);
        engine->step(1.0f / 60);
    }
};

bool inside(const Rect& widget, const Rect& panel) {
    return widget.min().x >= panel.min().x - kSlack && widget.min().y >= panel.min().y - kSlack &&
           widget.max().x <= panel.max().x + kSlack && widget.max().y <= panel.max().y + kSlack;
}

// Every shown widget with a rectangle of its own below `screen` (the panel excepted), against
// the panel's rectangle. A text without a rectangle is placed by its parent's and has no extent
// to check.
void expectInsidePanel(const Node& screen, const Node& panel, const std::string& size) {
    const auto* panelRect = panel.getComponent<RectTransform>();
    ASSERT_TRUE(panelRect) << panel.path() << " has no rectangle";
    const Rect bounds = panelRect->screenRect();
    std::vector<const Node*> open{&screen};
    while (!open.empty()) {
        const Node* node = open.back();
        open.pop_back();
        for (const auto& child : node->children()) {
            if (child->activeInHierarchy()) {
                open.push_back(child.get());
            }
        }
        const auto* rt = node->getComponent<RectTransform>();
        if (node == &panel || !rt) {
            continue;
        }
        const Rect r = rt->screenRect();
        EXPECT_TRUE(inside(r, bounds))
            << node->path() << " at " << size << ": [" << r.min().x << ", " << r.min().y << "]-["
            << r.max().x << ", " << r.max().y << "] leaves its panel [" << bounds.min().x << ", "
            << bounds.min().y << "]-[" << bounds.max().x << ", " << bounds.max().y << "]";
    }
}

TEST(ScreensLayout, EveryScreenKeepsItsWidgetsInsideItsPanelAtFourByThreeAndWideSizes) {
    struct Size {
        int width;
        int height;
    };
    const Size sizes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1440}};
    struct Screen {
        const char* opens;  // the node the screen's key shows
        const char* screen; // what is laid out when it is open
        const char* panel;  // the rectangle everything below must keep to
    };
    const Screen screens[] = {
        {"InventoryScreen/InventoryScrollRect", "InventoryScreen/InventoryScrollRect",
         "InventoryScreen/InventoryScrollRect"},
        {"Sheet", "Sheet", "Sheet/Skills"},
    };
    for (const Size& size : sizes) {
        const std::string named = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (const Screen& s : screens) {
            ShippedCanvas level(size.width, size.height);
            Node& opens = gametest::must(level.canvas->findChild(s.opens));
            opens.setActive(true);
            level.engine->step(1.0f / 60);
            const Node& panel = gametest::must(level.canvas->findChild(s.panel));
            ASSERT_TRUE(panel.activeInHierarchy()) << s.panel;
            expectInsidePanel(gametest::must(level.canvas->findChild(s.screen)), panel, named);
        }
    }
}

} // namespace
