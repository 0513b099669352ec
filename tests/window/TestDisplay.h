#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace windowtest {

// A display for the window tests: the one in DISPLAY when there is one, otherwise a private
// Xvfb server on a free display number, stopped when this goes. Drawing is done in software
// (Mesa's llvmpipe) on a server of our own, so the pictures are the same on every machine.
class TestDisplay {
public:
    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    // Why there is no display (Xvfb is not installed, it would not start); empty when there is.
    const std::string& unavailable() const { return unavailable_; }

private:
    pid_t server_ = -1;
    std::string unavailable_;
};

} // namespace windowtest
