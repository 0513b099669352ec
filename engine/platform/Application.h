#pragma once

#include "engine/core/EngineService.h"
#include "engine/platform/NetworkReachability.h"

#include <string_view>

namespace engine {

enum class PointerLock { None, Locked, Confined };

// The application as the platform runs it: quitting, opening an address in the system's
// browser (the store page), the network, and the pointer's lock and visibility, which the
// window applies.
class Application : public EngineService {
public:
    // The local and the online backends are both found as this interface.
    using ServiceKey = Application;
    static constexpr const char* kServiceName = "application";

    // The frame loop ends after the current frame.
    virtual void quit() = 0;
    // Opens an http(s) address with the system's opener; false (with a warning) when the
    // address is refused or the opener cannot be started.
    virtual bool openUrl(std::string_view address) = 0;
    // Opens the game's page in the application store (the rating buttons); false (with a
    // warning) when no store address is configured or it cannot be opened.
    virtual bool openStorePage() = 0;
    virtual NetworkReachability internetReachability() const = 0;

    virtual PointerLock pointerLock() const = 0;
    virtual void setPointerLock(PointerLock lock) = 0;
    virtual bool pointerVisible() const = 0;
    virtual void setPointerVisible(bool visible) = 0;
};

} // namespace engine
