#pragma once

#include "engine/core/EngineService.h"

#include <functional>
#include <string>

namespace engine {

enum class AdvertKind { Interstitial, Rewarded };

// What the game wants to hear about one request. Events arrive on the main loop in a later
// frame, never inside the call; handlers that touch the scene should hold Refs.
struct AdvertHandlers {
    std::function<void()> loaded;
    // The advert could not be loaded or shown; the reason is for the log.
    std::function<void(const std::string& reason)> failed;
    std::function<void()> opened;
    // A rewarded video was watched to the end; comes before `closed`.
    std::function<void()> rewarded;
    std::function<void()> closed;
};

// The advertising service: an advert is loaded, then shown once; showing needs a loaded advert
// of its kind and uses it up.
class Adverts : public EngineService {
public:
    // The local and the online backends are both found as this interface.
    using ServiceKey = Adverts;
    static constexpr const char* kServiceName = "adverts";

    virtual void load(AdvertKind kind, AdvertHandlers handlers) = 0;
    virtual void show(AdvertKind kind, AdvertHandlers handlers) = 0;
    virtual bool isLoaded(AdvertKind kind) const = 0;

    void loadInterstitial(AdvertHandlers handlers = {}) {
        load(AdvertKind::Interstitial, std::move(handlers));
    }
    void showInterstitial(AdvertHandlers handlers = {}) {
        show(AdvertKind::Interstitial, std::move(handlers));
    }
    void loadRewarded(AdvertHandlers handlers = {}) {
        load(AdvertKind::Rewarded, std::move(handlers));
    }
    void showRewarded(AdvertHandlers handlers = {}) {
        show(AdvertKind::Rewarded, std::move(handlers));
    }
};

} // namespace engine
