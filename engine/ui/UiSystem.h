#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineService.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiKey.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

class Engine;
class Node;
class ScrollRect;

// The user interface's share of input: the selected element, pointer presses and clicks
// routed to the widgets of the screen-space canvases, and typed text and keys for the selected
// widget. The input service (or a test) tells it what the player did; it acts at once.
//
// A click goes to the top-most raycast target under the pointer: canvases of higher
// sortingOrder first, and inside a canvas later siblings and children over what comes before
// them; inactive nodes, disabled graphics and those that are not raycast targets let it
// through. From that target the click rises to the nearest widget node (a button, a slider, a
// field), so that a button's label passes its clicks to the button. It is a click when the
// button goes up over the node it went down on; every enabled component of that node then has
// its onPointerClick called with the button.
//
// The content of a scroll view (ScrollRect) takes the pointer only inside the view's viewport.
// The wheel slides the scroll view under the pointer; so does dragging: a press that moves
// further than a few pixels, on anything but a widget that takes drags itself (a slider),
// drags the scroll view it is in and is no longer a click.
class UiSystem final : public EngineService {
public:
    static constexpr const char* kServiceName = "user interface";

    explicit UiSystem(Engine& engine);

    // The element keys and typed text go to; nullptr when nothing is selected. Any node may
    // be selected; a widget on it is told (an input field starts or ends its editing).
    Node* selected() const { return selected_.get(); }
    void setSelected(Node* node);

    // The pointer, in screen pixels from the bottom left. Pressing the primary button selects
    // the widget under it, or nothing.
    void pointerDown(const vec2& position,
                     PointerEvent::Button button = PointerEvent::Button::Left);
    void pointerMove(const vec2& position);
    void pointerUp(const vec2& position, PointerEvent::Button button = PointerEvent::Button::Left);
    // A press and release at one place.
    void click(const vec2& position, PointerEvent::Button button = PointerEvent::Button::Left);
    // The wheel turned by `notches` (x to the right, y away from the player) with the pointer
    // at `position`.
    void scroll(const vec2& position, const vec2& notches);

    // Text typed on a keyboard (UTF-8), for the selected input field.
    void typeText(std::string_view text);
    // A key for the selected widget; arrow keys it does not use move the selection to the
    // nearest widget in that direction, and a confirm it does not use is a click on it with the
    // primary button, heard by every enabled component of its node. With nothing selected on the
    // screen they select the widget nearest the screen's top left of those that show where they
    // are.
    void keyPressed(UiKey key);
    // Whether "back" (Escape, the pad's B) belongs to the widgets this frame: the selected
    // widget takes every key (an input field being edited, a key being captured), the input
    // service is capturing a key for a rebind, or a widget used this frame's cancel (a field
    // ended its editing with it). What closes a screen or pauses on back asks this first.
    bool backTaken() const;

    // The node of the top-most raycast target under a screen point, or nullptr.
    Node* raycast(const vec2& position) const;
    bool isPointerOverUi(const vec2& position) const { return raycast(position) != nullptr; }

    void sceneUnloading() override;

private:
    struct Press {
        Ref<Node> node;
        bool down = false;
        vec2 from{0};
        vec2 last{0};
        // Set once the press drags a scroll view; it is then no click.
        Ref<ScrollRect> dragging;
        bool dragged = false;
    };
    Node* clickTarget(Node& hit) const;
    void deliverClick(Node& node, const PointerEvent& event);
    void navigate(UiKey key);
    static std::size_t index(PointerEvent::Button button);

    Engine& engine_;
    Ref<Node> selected_;
    std::array<Press, 3> presses_;
    Ref<Node> lastClicked_;
    PointerEvent::Button lastButton_ = PointerEvent::Button::Left;
    float lastClickTime_ = 0;
    int clickCount_ = 0;
    std::int64_t cancelTakenFrame_ = -1;
};

} // namespace engine
