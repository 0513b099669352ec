#pragma once

#include "tests/engine/core/Fixture.h"

#include "engine/graphics/GraphicsComponents.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace uitest {

using namespace engine;

// What a look-up found, failing the test when it found nothing.
template <class T> T& must(T* found) {
    if (!found) {
        throw std::runtime_error("a look-up found nothing");
    }
    return *found;
}

// Notes every click its node receives.
struct ClickLog : Component {
    std::vector<PointerEvent> clicks;
    void onPointerClick(const PointerEvent& event) override { clicks.push_back(event); }
};

// Operations for widgets to bind, noting what they were called with.
struct Receiver : Component {
    int presses = 0;
    std::vector<float> values;
    std::vector<std::string> texts;
    void Pressed() { ++presses; }
    void TakeValue(float v) { values.push_back(v); }
    void TakeText(std::string t) { texts.push_back(std::move(t)); }
    static void describe(Schema<Receiver>& s) {
        s.op("Pressed", &Receiver::Pressed)
            .op("TakeValue", &Receiver::TakeValue)
            .op("TakeText", &Receiver::TakeText);
    }
};

// An engine with the widget types, a 1920 x 1080 screen and the user-interface service.
struct UiWorld : enginetest::EngineFixture {
    UiWorld() {
        registerUiComponents(engine->registry());
        registerGraphicsComponents(engine->registry());
        engine->registry().add<Receiver>();
        screen = &engine->addService(Phase::Ui, std::make_unique<Screen>(1920, 1080));
        ui = &engine->addService(Phase::Ui, std::make_unique<UiSystem>(*engine));
    }

    // A screen-space canvas laid out for 1920 x 1080.
    Canvas& canvas(const std::string& name = "Canvas") {
        return scene().createNode(name).addComponent<Canvas>();
    }

    // A widget of `size` whose centre is at `center` in canvas units from the parent's
    // lower-left corner (anchors and pivot there).
    RectTransform& widget(const std::string& name, Node& parent, vec2 center, vec2 size) {
        Node& n = scene().createNode(name, &parent);
        auto& rt = n.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = vec2(0);
        rt.pivot = vec2(0.5f);
        rt.sizeDelta = size;
        rt.setAnchoredPosition(center);
        return rt;
    }
    Image& image(const std::string& name, Node& parent, vec2 center, vec2 size = {100, 100}) {
        return widget(name, parent, center, size).node().addComponent<Image>();
    }

    Screen* screen = nullptr;
    UiSystem* ui = nullptr;
    Receiver* receiver = nullptr;
};

struct UiFixture : UiWorld, ::testing::Test {};

} // namespace uitest
