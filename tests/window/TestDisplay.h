#pragma once

#include <optional>
#include <string>

namespace windowtest {

// A display for the window tests: the one in DISPLAY when there is one, otherwise a private
// Xvfb server on a free display number, which then serves the rest of the test process (SDL
// keeps its connection to the display from one window to the next) and ends with it. Drawing
// is done in software (Mesa's llvmpipe) on a server of our own, so the pictures are the same on
// every machine.
class TestDisplay {
public:
    TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    // Why there is no display (Xvfb is not installed, it would not start); empty when there is.
    const std::string& unavailable() const { return unavailable_; }

private:
    std::string unavailable_;
};

} // namespace windowtest
