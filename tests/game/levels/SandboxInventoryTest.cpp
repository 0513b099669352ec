#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameEngine.h"
#include "game/items/Item.h"
#include "game/items/Slot.h"
#include "game/items/WeightedInventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace engine;

// Half a pixel of rounding either way is no fault.
constexpr float kSlack = 1;

bool inside(const Rect& r, const Rect& bounds) {
    return r.min().x >= bounds.min().x - kSlack && r.max().x <= bounds.max().x + kSlack &&
           r.min().y >= bounds.min().y - kSlack && r.max().y <= bounds.max().y + kSlack;
}

// The sandbox on the real content at 1280 x 720, stepped once.
struct Sandbox {
    std::unique_ptr<Engine> engine;
    Input* input = nullptr;
    UiSystem* ui = nullptr;
    game::WeightedInventory* bag = nullptr;
    Node* panel = nullptr;

    Sandbox() {
        engine = game::makeGameEngine(
            {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false}});
        if (!engine->scenes().loadBuildList() || !engine->scenes().loadNow("sandbox").empty()) {
            throw std::runtime_error("the sandbox does not load");
        }
        step();
        input = engine->service<Input>();
        ui = engine->service<UiSystem>();
        panel = engine->scene().find("_UICanvasGame/InventoryScreen/InventoryScrollRect");
        bag = engine->scene()
                  .find("_UICanvasGame/InventoryScreen")
                  ->getComponent<game::WeightedInventory>();
        if (!input || !ui || !panel || !bag) {
            throw std::runtime_error("the sandbox has no inventory");
        }
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(1.0f / 60);
        }
    }
    void tap(Key key) {
        input->pressKey(key);
        step();
        input->releaseKey(key);
        step();
    }
    void click(vec2 at, MouseButton button) {
        input->movePointer(at);
        input->pointerButton(button, true);
        step();
        input->pointerButton(button, false);
        step();
    }
    Rect panelRect() const { return panel->getComponent<RectTransform>()->screenRect(); }
    static Rect rectOf(const game::Slot& slot) {
        return slot.getComponent<RectTransform>()->screenRect();
    }
    game::Slot& slot(std::size_t i) const {
        if (i >= bag->itemSlots.size() || !bag->itemSlots[i]) {
            throw std::runtime_error("no slot " + std::to_string(i));
        }
        return *bag->itemSlots[i].get();
    }
    ScrollRect& view() const {
        if (auto* v = panel->getComponent<ScrollRect>()) {
            return *v;
        }
        throw std::runtime_error("the inventory's row is in no scroll view");
    }
    static game::Item& itemOf(const game::Slot& s) {
        if (game::Item* item = s.itemInSlot.get()) {
            return *item;
        }
        throw std::runtime_error("a slot shows no item");
    }
    bool inView(const game::Slot& s) const {
        return inside(rectOf(s), view().viewportScreenRect());
    }
    // Slides the row so that slot i starts 30 units before the window's left edge, and gives
    // the point 10 pixels inside the slot's right edge, where it shows.
    vec2 cutByTheLeftEdge(std::size_t i) {
        view().setOffset({108.8f * static_cast<float>(i) + 30, 0});
        step();
        const Rect r = rectOf(slot(i));
        return {r.max().x - 10, r.center().y};
    }
};

// Everything lying about carried (but food and keys, which are used as soon as their slot
// shows), and the inventory opened by its key, which frees the pointer.
struct FullBag : Sandbox {
    FullBag() {
        for (game::Item* item : engine->scene().findComponents<game::Item>()) {
            if (item->type != game::ItemType::Food && item->type != game::ItemType::Key) {
                bag->AddItemToInventory(&item->node());
            }
        }
        tap(Key::I);
    }
};

// The real canvas lays the slot of a carried item out inside the inventory's panel, where the
// player can click it.
TEST(SandboxInventoryTest, ACarriedItemsSlotLiesInsideTheOpenPanel) {
    Sandbox level;
    level.bag->AddItemToInventory(level.engine->scene().find("PotionRegenerateHealth50"));
    level.panel->setActive(true);
    level.step();
    ASSERT_EQ(level.bag->itemSlots.size(), 1u);
    const Rect shown = Sandbox::rectOf(level.slot(0));
    EXPECT_GT(shown.width, 20);
    EXPECT_TRUE(inside(shown, level.panelRect()));
}

// About ten slots fit the panel: the rest wait past its edge, neither drawn there (see the
// window's tests of a scroll view) nor taking the pointer, until the wheel or a drag slides
// them in. The last one slides in no further than the window's edge.
TEST(SandboxInventoryTest, AFullRowSlidesByTheWheelAndByADragAndItsHiddenSlotsTakeNoClicks) {
    FullBag level;
    ASSERT_TRUE(level.panel->activeInHierarchy());
    const std::size_t count = level.bag->itemSlots.size();
    ASSERT_GT(count, 12u);
    ASSERT_TRUE(level.inView(level.slot(0)));
    const game::Slot& hidden = level.slot(11);
    EXPECT_FALSE(inside(Sandbox::rectOf(hidden), level.panelRect()));
    const vec2 hiddenAt = Sandbox::rectOf(hidden).center();
    EXPECT_EQ(level.ui->raycast(hiddenAt), nullptr);
    level.click(hiddenAt, MouseButton::Right);
    EXPECT_EQ(level.bag->itemSlots.size(), count) << "nothing was dropped";

    const vec2 middle = level.panelRect().center();
    level.input->movePointer(middle);
    level.input->scroll({0, -1});
    level.step();
    const float perNotch = level.view().offset().x;
    EXPECT_NEAR(perNotch, 108.8f, 0.01f) << "a slot's width and gap per notch";
    level.input->scroll({0, -100});
    level.step();
    const Rect window = level.view().viewportScreenRect();
    const Rect last = Sandbox::rectOf(level.slot(count - 1));
    EXPECT_NEAR(last.max().x, window.max().x, kSlack) << "the end meets the window's edge";
    EXPECT_TRUE(inside(last, level.panelRect()));
    EXPECT_FALSE(level.inView(level.slot(0)));

    // Held on a slot and pulled to the right, the row follows, and the slot is not used.
    std::vector<bool> worn;
    for (std::size_t i = 0; i < count; ++i) {
        worn.push_back(Sandbox::itemOf(level.slot(i)).equiped);
    }
    const float before = level.view().offset().x;
    const vec2 from = Sandbox::rectOf(level.slot(count - 3)).center();
    level.input->movePointer(from);
    level.input->pointerButton(MouseButton::Left, true);
    level.step();
    for (int i = 1; i <= 10; ++i) {
        level.input->movePointer(from + vec2(30.0f * static_cast<float>(i), 0));
        level.step();
    }
    level.input->pointerButton(MouseButton::Left, false);
    level.step();
    const float canvasUnitsPerPixel = 1080.0f / 720.0f;
    EXPECT_NEAR(level.view().offset().x, before - 300 * canvasUnitsPerPixel, 0.5f);
    ASSERT_EQ(level.bag->itemSlots.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(Sandbox::itemOf(level.slot(i)).equiped, worn[i]) << "slot " << i << " was used";
    }
}

// The arrow keys and the pad's d-pad move the selection along the row (the first key starting it
// at the first slot), and the row follows; a slot
// clicked at the window's edge comes fully into view, and after the row is rebuilt the slot of
// the same entry (or the one that took its place) is selected and in view.
TEST(SandboxInventoryTest, TheSlotInUseStaysInView) {
    FullBag level;
    const std::size_t count = level.bag->itemSlots.size();
    ASSERT_EQ(level.ui->selected(), nullptr);
    level.tap(Key::Right);
    ASSERT_EQ(level.ui->selected(), &level.slot(0).node()) << "the first key starts the row";
    for (std::size_t i = 1; i < count; ++i) {
        level.tap(Key::Right);
    }
    ASSERT_EQ(level.ui->selected(), &level.slot(count - 1).node());
    EXPECT_TRUE(level.inView(level.slot(count - 1)));
    for (int i = 0; i < 12; ++i) {
        level.input->controllerButton(13, true); // the d-pad's left
        level.step();
        level.input->controllerButton(13, false);
        level.step();
    }
    ASSERT_EQ(level.ui->selected(), &level.slot(count - 13).node());
    EXPECT_TRUE(level.inView(level.slot(count - 13)));
    EXPECT_GT(level.view().offset().x, 0);

    // A potion cut by the window's left edge, clicked where it shows, is drunk: the row is
    // built again, and the slot that takes its place is selected and shows whole.
    // The first slot of an item of that type, or the row's length.
    const auto first = [&](game::ItemType type) {
        std::size_t i = 0;
        while (i < level.bag->itemSlots.size() && Sandbox::itemOf(level.slot(i)).type != type) {
            ++i;
        }
        return i;
    };
    const std::size_t potion = first(game::ItemType::Potion);
    ASSERT_LT(potion, count);
    const vec2 showing = level.cutByTheLeftEdge(potion);
    ASSERT_FALSE(level.inView(level.slot(potion)));
    const Node* drunk = &level.slot(potion).node();
    level.click(showing, MouseButton::Left);
    ASSERT_EQ(level.bag->itemSlots.size(), count - 1) << "the potion was drunk";
    const Node* selected = level.ui->selected();
    ASSERT_NE(selected, drunk);
    ASSERT_EQ(selected, &level.slot(potion).node());
    EXPECT_TRUE(level.inView(level.slot(potion)));

    // A weapon clicked there goes on without a new row, and shows whole all the same.
    const std::size_t weapon = first(game::ItemType::Weapon);
    ASSERT_LT(weapon, count - 1);
    const vec2 cut = level.cutByTheLeftEdge(weapon);
    ASSERT_FALSE(level.inView(level.slot(weapon)));
    const Node* sword = &level.slot(weapon).node();
    level.click(cut, MouseButton::Left);
    ASSERT_EQ(&level.slot(weapon).node(), sword);
    EXPECT_TRUE(Sandbox::itemOf(level.slot(weapon)).equiped);
    EXPECT_TRUE(level.inView(level.slot(weapon)));

    // Dropped by a right click at the window's right edge, the entry goes; the one after it,
    // now in its place, shows whole.
    level.view().setOffset({0, 0});
    level.step();
    std::size_t edge = 0;
    while (level.inView(level.slot(edge))) {
        ++edge;
    }
    const Rect atEdge = Sandbox::rectOf(level.slot(edge));
    const Node* next = &Sandbox::itemOf(level.slot(edge + 1)).node();
    level.click({atEdge.min().x + 10, atEdge.center().y}, MouseButton::Right);
    ASSERT_EQ(&Sandbox::itemOf(level.slot(edge)).node(), next);
    EXPECT_TRUE(level.inView(level.slot(edge)));
}

// A slot chosen without the pointer (the keys or the pad's stick move the selection) is used by
// confirming it: Enter puts the weapon on, the pad's A takes it off again.
TEST(SandboxInventoryTest, TheSelectedSlotIsUsedByEnterAndByThePadsA) {
    FullBag level;
    game::Slot* weaponSlot = nullptr;
    for (const auto& ref : level.bag->itemSlots) {
        game::Slot* s = ref.get();
        if (s && s->itemInSlot && s->itemInSlot->type == game::ItemType::Weapon) {
            weaponSlot = s;
            break;
        }
    }
    ASSERT_NE(weaponSlot, nullptr);
    level.ui->setSelected(&weaponSlot->node());
    level.tap(Key::Enter);
    EXPECT_TRUE(weaponSlot->wearingThisItem);
    // The slot's own animation plays the use and ends it.
    auto* animator = weaponSlot->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    level.step(12);
    EXPECT_FALSE(animator->getBool("slot_use"));
    level.input->controllerButton(0, true);
    level.step();
    level.input->controllerButton(0, false);
    level.step();
    EXPECT_FALSE(weaponSlot->wearingThisItem);
}

} // namespace
