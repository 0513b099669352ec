#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/reflect/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Two clicks on the same node closer together than this are a double click.
constexpr float kMultiClickSeconds = 0.5f;
// A press that moves further than this, in pixels, is a drag: a hand's tremble is still a click.
constexpr float kDragPixels = 8;
// Further than any screen is wide: what cannot be reached comes after all that can.
constexpr float kHiddenCost = 1e6f;

// A handler that throws must not take the input down with it: the fault goes to the log.
template <class Fn> void guarded(Log& log, Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log.error(std::string(hook) + " of " + c.type().name() + " on " + c.node().path() +
                  " failed: " + e.what());
    }
}

bool takesPointer(const Node& node, const UiPlacement& placement, const vec2& position) {
    for (const auto& c : node.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->raycastTarget && g->isDrawn() && placement.contains(position)) {
            return true;
        }
    }
    return false;
}

// Depth first in drawing order, so the last node found is the top-most.
void findTopmost(Node& node, const UiPlacement& placement, const vec2& position, Node*& found) {
    if (!node.activeInHierarchy() || node.destroyPending()) {
        return;
    }
    if (const Canvas* nested = node.getComponent<Canvas>(); nested && !nested->enabled()) {
        return;
    }
    if (takesPointer(node, placement, position)) {
        found = &node;
    }
    const ScrollRect* view = node.getComponent<ScrollRect>();
    for (const auto& child : node.children()) {
        // Content slid out of its viewport is not there to be clicked.
        if (view && view->clips(*child) && !view->viewportContains(position)) {
            continue;
        }
        findTopmost(*child, UiLayout::childPlacement(placement, *child), position, found);
    }
}

// The scroll view a node is in (its own included), up to its root canvas.
ScrollRect* scrollViewAt(Node& node) {
    for (Node* n = &node; n; n = n->parent()) {
        if (ScrollRect* view = n->getComponent<ScrollRect>(); view && view->isActiveAndEnabled()) {
            return view;
        }
        if (const Canvas* c = n->getComponent<Canvas>(); c && c->isRoot()) {
            break;
        }
    }
    return nullptr;
}

// The screen-space root canvases in scene order, depth first. Whatever is below a canvas belongs
// to it, nested canvases included, and a disabled canvas hides all of it.
void collectCanvases(Node& node, std::vector<Canvas*>& out) {
    if (!node.activeInHierarchy() || node.destroyPending()) {
        return;
    }
    if (Canvas* c = node.getComponent<Canvas>()) {
        if (c->isShown() && c->isScreenSpace()) {
            out.push_back(c);
        }
        return;
    }
    for (const auto& child : node.children()) {
        collectCanvases(*child, out);
    }
}

} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

std::size_t UiSystem::index(PointerEvent::Button button) {
    return static_cast<std::size_t>(button);
}

void UiSystem::setSelected(Node* node) {
    Node* before = selected_.get();
    if (before == node) {
        return;
    }
    selected_ = node;
    if (before) {
        if (Selectable* s = before->getComponent<Selectable>()) {
            guarded(engine_.log(), *s, "onDeselect", [&] { s->onDeselect(); });
        }
    }
    if (node) {
        if (Selectable* s = node->getComponent<Selectable>()) {
            guarded(engine_.log(), *s, "onSelect", [&] { s->onSelect(); });
        }
    }
}

Node* UiSystem::raycast(const vec2& position) const {
    const vec2 screen = Screen::sizeOf(engine_);
    std::vector<Canvas*> canvases;
    for (const auto& root : engine_.scene().roots()) {
        collectCanvases(*root, canvases);
    }
    // Higher orders are on top; of equal orders the later canvas in the scene draws last.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Node* found = nullptr;
        findTopmost((*it)->node(), UiLayout::canvasPlacement(**it, screen), position, found);
        if (found) {
            return found;
        }
    }
    return nullptr;
}

Node* UiSystem::clickTarget(Node& hit) const {
    for (Node* n = &hit; n; n = n->parent()) {
        if (n->getComponent<Selectable>()) {
            return n;
        }
        if (const Canvas* c = n->getComponent<Canvas>(); c && c->isRoot()) {
            break;
        }
    }
    return &hit;
}

void UiSystem::pointerDown(const vec2& position, PointerEvent::Button button) {
    Node* hit = raycast(position);
    Node* target = hit ? clickTarget(*hit) : nullptr;
    presses_[index(button)] = {target, true, position, position};
    if (button != PointerEvent::Button::Left) {
        return;
    }
    Selectable* widget = target ? target->getComponent<Selectable>() : nullptr;
    if (!widget || !widget->isInteractable()) {
        setSelected(nullptr);
        return;
    }
    setSelected(target);
    const PointerEvent event{button, position, 1};
    guarded(engine_.log(), *widget, "onPointerDown", [&] { widget->onPointerDown(event); });
}

void UiSystem::pointerMove(const vec2& position) {
    Press& press = presses_[index(PointerEvent::Button::Left)];
    Node* node = press.down ? press.node.get() : nullptr;
    if (!node) {
        return;
    }
    Selectable* widget = node->getComponent<Selectable>();
    if (widget && widget->takesDrags()) {
        if (widget->isInteractable()) {
            guarded(engine_.log(), *widget, "onDrag", [&] { widget->onDrag(position); });
        }
        return;
    }
    if (!press.dragged) {
        ScrollRect* view = scrollViewAt(*node);
        if (!view || glm::length(position - press.from) < kDragPixels) {
            return;
        }
        press.dragging = view;
        press.dragged = true;
    }
    if (ScrollRect* view = press.dragging.get()) {
        view->drag(position - press.last);
    }
    press.last = position;
}

void UiSystem::pointerUp(const vec2& position, PointerEvent::Button button) {
    Press press = std::exchange(presses_[index(button)], Press{});
    Node* pressed = press.down ? press.node.get() : nullptr;
    if (!pressed || press.dragged) {
        return;
    }
    Node* hit = raycast(position);
    if (!hit || clickTarget(*hit) != pressed) {
        return;
    }
    const float now = engine_.time().unscaledTime();
    const bool again = lastClicked_ == pressed && lastButton_ == button &&
                       now - lastClickTime_ <= kMultiClickSeconds;
    clickCount_ = again ? clickCount_ + 1 : 1;
    lastClicked_ = pressed;
    lastButton_ = button;
    lastClickTime_ = now;
    deliverClick(*pressed, PointerEvent{button, position, clickCount_});
}

void UiSystem::click(const vec2& position, PointerEvent::Button button) {
    pointerDown(position, button);
    pointerUp(position, button);
}

void UiSystem::scroll(const vec2& position, const vec2& notches) {
    Node* hit = raycast(position);
    if (ScrollRect* view = hit ? scrollViewAt(*hit) : nullptr) {
        view->scrollWheel(notches);
    }
}

void UiSystem::deliverClick(Node& node, const PointerEvent& event) {
    // A handler may add components to the node; destruction waits for the end of the frame,
    // so the pointers stay good while the click goes round.
    std::vector<Component*> handlers;
    for (const auto& c : node.components()) {
        handlers.push_back(c.get());
    }
    for (Component* c : handlers) {
        if (c->isActiveAndEnabled()) {
            guarded(engine_.log(), *c, "onPointerClick", [&] { c->onPointerClick(event); });
        }
    }
}

void UiSystem::typeText(std::string_view text) {
    Node* node = selected();
    InputField* field = node ? node->getComponent<InputField>() : nullptr;
    if (field) {
        guarded(engine_.log(), *field, "typeText", [&] { field->type(text); });
    }
}

void UiSystem::keyPressed(UiKey key) {
    Node* node = selected();
    Selectable* widget = node ? node->getComponent<Selectable>() : nullptr;
    if (widget && widget->isInteractable()) {
        bool used = false;
        const bool capturing = widget->capturesKeys();
        guarded(engine_.log(), *widget, "onKey", [&] { used = widget->onKey(key); });
        // A widget that takes every key keeps the cancel even when it does nothing with it.
        if (used || (capturing && key == UiKey::Cancel)) {
            if (key == UiKey::Cancel) {
                cancelTakenFrame_ = engine_.time().frameCount();
            }
            return;
        }
        // Confirming the selected widget is clicking it, so that whatever acts on its clicks (a
        // button, an inventory slot beside it) acts for a keyboard or a controller too.
        if (key == UiKey::Submit) {
            const auto placement = UiLayout::placementOf(*node);
            const vec2 at =
                placement ? placement->toScreenPoint(placement->rect.center()) : vec2(0);
            deliverClick(*node, PointerEvent{PointerEvent::Button::Left, at, 1});
            return;
        }
    }
    if (key == UiKey::Up || key == UiKey::Down || key == UiKey::Left || key == UiKey::Right) {
        navigate(key);
    }
}

bool UiSystem::backTaken() const {
    if (cancelTakenFrame_ == engine_.time().frameCount()) {
        return true;
    }
    if (const Input* input = engine_.service<Input>(); input && input->capturesThisFrame()) {
        return true;
    }
    const Node* node = selected();
    const Selectable* widget = node ? node->getComponent<Selectable>() : nullptr;
    return widget && widget->isInteractable() && widget->capturesKeys();
}

void UiSystem::navigate(UiKey key) {
    Node* from = selected();
    const auto start =
        from && from->activeInHierarchy() ? UiLayout::placementOf(*from) : std::nullopt;
    // Without a selection on the screen, a direction starts at the screen's top left.
    const vec2 origin =
        start ? start->toScreenPoint(start->rect.center()) : vec2(0, Screen::sizeOf(engine_).y);
    const vec2 direction = key == UiKey::Up     ? vec2(0, 1)
                           : key == UiKey::Down ? vec2(0, -1)
                           : key == UiKey::Left ? vec2(-1, 0)
                                                : vec2(1, 0);
    Node* best = nullptr;
    float bestCost = 0;
    for (Selectable* s : engine_.scene().findComponents<Selectable>()) {
        if (&s->node() == from || !s->isInteractable()) {
            continue;
        }
        const Canvas* canvas = nullptr;
        const auto placement = UiLayout::placementOf(s->node(), &canvas);
        // Widgets of a hidden canvas (touch controls that are off) are not there to move to.
        if (!placement || !canvas->isScreenSpace() || !canvas->isShown()) {
            continue;
        }
        const vec2 at = placement->toScreenPoint(placement->rect.center());
        const vec2 offset = at - origin;
        float cost = 0;
        if (start) {
            const float along = glm::dot(offset, direction);
            if (along <= 0) {
                continue;
            }
            // Straight ahead is preferred to nearer but off to the side.
            cost = along + 2.0f * glm::length(offset - along * direction);
        } else {
            // The nearest, of those the pointer reaches where they are: a widget slid out of
            // its scroll view or covered by another is one to move to, not to start at.
            Node* hit = raycast(at);
            const bool shows = hit && clickTarget(*hit) == &s->node();
            cost = glm::length(offset) + (shows ? 0.0f : kHiddenCost);
        }
        if (!best || cost < bestCost) {
            best = &s->node();
            bestCost = cost;
        }
    }
    if (best) {
        setSelected(best);
    }
}

void UiSystem::sceneUnloading() {
    presses_ = {};
    selected_.reset();
    lastClicked_.reset();
}

} // namespace engine
