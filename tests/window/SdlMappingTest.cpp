#include "engine/render/SdlMapping.h"

#include <gtest/gtest.h>

namespace {

using engine::ControllerAxis;
using engine::Key;
using engine::SdlMapping;

TEST(SdlMapping, KeysByTheirPlaceOnTheKeyboard) {
    // SDL's scancodes are the USB keyboard usages.
    const std::pair<int, Key> keys[] = {
        {4, Key::A},           {29, Key::Z},           {30, Key::Digit1},   {38, Key::Digit9},
        {39, Key::Digit0},     {40, Key::Enter},       {41, Key::Escape},   {42, Key::Backspace},
        {44, Key::Space},      {58, Key::F1},          {69, Key::F12},      {79, Key::Right},
        {82, Key::Up},         {89, Key::Keypad1},     {98, Key::Keypad0},  {224, Key::LeftControl},
        {225, Key::LeftShift}, {229, Key::RightShift}, {226, Key::LeftAlt}, {53, Key::Grave},
    };
    for (const auto& [code, key] : keys) {
        EXPECT_EQ(SdlMapping::key(code), key) << "scancode " << code;
    }
    EXPECT_FALSE(SdlMapping::key(0));
    EXPECT_FALSE(SdlMapping::key(300));
}

TEST(SdlMapping, ControllerButtonsAndAxesInTheGamesNumbering) {
    // SDL's order: A B X Y Back Guide Start LS RS LB RB Up Down Left Right Misc Paddles Touchpad.
    const int game[] = {0, 1, 2, 3, 6, 10, 7, 8, 9, 4, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (int sdl = 0; sdl < 20; ++sdl) {
        EXPECT_EQ(SdlMapping::controllerButton(sdl), game[sdl]) << "SDL button " << sdl;
    }
    EXPECT_FALSE(SdlMapping::controllerButton(20)); // the touch pad's click has no number
    EXPECT_FALSE(SdlMapping::controllerButton(-1));

    EXPECT_EQ(SdlMapping::controllerAxis(1), ControllerAxis::LeftY);
    EXPECT_EQ(SdlMapping::controllerAxis(5), ControllerAxis::RightTrigger);
    EXPECT_FALSE(SdlMapping::controllerAxis(6));
    // Sticks up are positive in the game, triggers run 0..1.
    EXPECT_FLOAT_EQ(SdlMapping::axisValue(ControllerAxis::LeftY, -32768), 1);
    EXPECT_FLOAT_EQ(SdlMapping::axisValue(ControllerAxis::RightY, 32767), -1);
    EXPECT_FLOAT_EQ(SdlMapping::axisValue(ControllerAxis::LeftX, 32767), 1);
    EXPECT_FLOAT_EQ(SdlMapping::axisValue(ControllerAxis::LeftTrigger, -100), 0);
    EXPECT_NEAR(SdlMapping::axisValue(ControllerAxis::RightTrigger, 16384), 0.5f, 1e-3f);
}

} // namespace
