#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// A volume slider from 0.1 to 2 across x 100..500, its change bound to an operation that takes
// the value; a fill and a handle inside it.
struct VolumeSlider : UiFixture {
    VolumeSlider() {
        Canvas& c = canvas();
        receiver = &scene().createNode("settings").addComponent<Receiver>();
        Image& track = image("slider", c.node(), {300, 100}, {400, 20});
        slider = &track.node().addComponent<Slider>();
        slider->minValue = 0.1f;
        slider->maxValue = 2;
        slider->onValueChanged.push_back(BoundOperation::to(*receiver, "TakeValue"));
        fill = &widget("fill", track.node(), {0, 0}, {0, 0});
        handle = &widget("handle", track.node(), {0, 0}, {20, 20});
        slider->fillRect = fill;
        slider->handleRect = handle;
    }
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    Slider* slider = nullptr;
};

TEST_F(VolumeSlider, ChangesReachTheBoundOperationWithTheValue) {
    struct Case {
        bool wholeNumbers;
        float set;
        float value;
    };
    const Case cases[] = {
        {false, 1.5f, 1.5f}, {false, 5, 2},   {false, -3, 0.1f}, {false, 0.1f, 0.1f},
        {true, 1.4f, 1},     {true, 1.6f, 2}, {true, 0.1f, 1},   {true, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << (c.wholeNumbers ? " whole" : ""));
        slider->wholeNumbers = c.wholeNumbers;
        slider->setValueWithoutNotify(1.0f);
        receiver->values.clear();
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        const std::vector<float> expected =
            c.value == 1.0f ? std::vector<float>{} : std::vector<float>{c.value};
        EXPECT_EQ(receiver->values, expected) << "a change calls once; no change, never";
    }
}

TEST_F(VolumeSlider, ThePointerAndTheKeysMoveIt) {
    ui->pointerDown({400, 100}); // three quarters along
    EXPECT_NEAR(slider->value(), 0.1f + 0.75f * 1.9f, 1e-5f);
    EXPECT_EQ(ui->selected(), &slider->node());
    ui->pointerMove({50, 100}); // dragged off the left end
    EXPECT_FLOAT_EQ(slider->value(), 0.1f);
    ui->pointerUp({50, 100});
    ui->pointerMove({300, 100}); // no longer held
    EXPECT_FLOAT_EQ(slider->value(), 0.1f);

    ui->keyPressed(UiKey::Right);
    EXPECT_NEAR(slider->value(), 0.29f, 1e-5f);
    ASSERT_EQ(receiver->values.size(), 3u);
    EXPECT_NEAR(receiver->values.back(), 0.29f, 1e-5f);

    // The fill covers the part up to the value and the handle sits at its end.
    slider->setValue(0.1f + 0.25f * 1.9f);
    EXPECT_NEAR(fill->anchorMax.x, 0.25f, 1e-5f);
    EXPECT_EQ(fill->anchorMin, vec2(0));
    EXPECT_NEAR(handle->anchorMin.x, 0.25f, 1e-5f);
    EXPECT_NEAR(handle->anchorMax.x, 0.25f, 1e-5f);

    slider->interactable = false;
    ui->pointerDown({500, 100});
    EXPECT_NEAR(slider->value(), 0.1f + 0.25f * 1.9f, 1e-5f);
}

TEST_F(VolumeSlider, ALoadedOrNarrowedValueReadsWithinTheRange) {
    slider->setValueWithoutNotify(1.8f);
    slider->maxValue = 1; // the content or the game narrows the range afterwards
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
    slider->minValue = slider->maxValue = 1;
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
    EXPECT_TRUE(receiver->values.empty());
}

} // namespace
} // namespace uitest
