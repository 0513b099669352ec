#pragma once

#include "engine/platform/Application.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

class Engine;
struct PlatformConfig;

// The application on a desktop system. Only the game's own pages are opened (the https
// addresses of the platform configuration and what lies below them); any other address is
// refused with a warning. Addresses go to the opener program (xdg-open unless
// configured otherwise) as its one argument, started directly with no shell in between, so
// nothing in an address is ever run as a command. The opener runs on its own; it is waited
// for without blocking at the start of each frame, and a failure is logged.
//
// Reachability is the configured value (changeable for tests and for the player who plays
// offline); the local application asks no host on the network.
class LocalApplication final : public Application {
public:
    LocalApplication(Engine& engine, const PlatformConfig& config);
    ~LocalApplication() override;
    LocalApplication(const LocalApplication&) = delete;
    LocalApplication& operator=(const LocalApplication&) = delete;

    void quit() override;
    bool openUrl(std::string_view address) override;
    bool openStorePage() override;
    NetworkReachability internetReachability() const override { return reachability_; }
    void setInternetReachability(NetworkReachability reachability) { reachability_ = reachability; }

    PointerLock pointerLock() const override { return pointerLock_; }
    void setPointerLock(PointerLock lock) override { pointerLock_ = lock; }
    bool pointerVisible() const override { return pointerVisible_; }
    void setPointerVisible(bool visible) override { pointerVisible_ = visible; }

    const std::string& opener() const { return opener_; }
    void setOpener(std::string program) { opener_ = std::move(program); }
    // Openers started and not yet seen to end.
    std::size_t runningOpeners() const { return openers_.size(); }
    // Blocks until every opener has ended (tests, and a quit that wants the page opened).
    void waitForOpeners();

    void sampleInput() override;

private:
    struct Opener {
        pid_t pid;
        std::string address;
    };
    // Handles an opener that has ended with wait status `status`.
    void ended(const Opener& opener, int status);

    Engine& engine_;
    std::string opener_;
    std::string storeUrl_;
    std::vector<std::string> addresses_;
    NetworkReachability reachability_;
    PointerLock pointerLock_ = PointerLock::None;
    bool pointerVisible_ = true;
    std::vector<Opener> openers_;
};

} // namespace engine
