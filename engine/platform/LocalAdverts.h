#pragma once

#include "engine/platform/Adverts.h"
#include "engine/platform/DeferredCalls.h"

#include <array>
#include <optional>

namespace engine {

class Engine;
struct PlatformConfig;

// What the window draws while an advert shows: a countdown in place of the video.
struct AdvertOverlay {
    AdvertKind kind = AdvertKind::Interstitial;
    float duration = 0;
    float secondsLeft = 0;
};

// Adverts without a network: loading succeeds (or fails, when told to) on the next frame, and
// showing puts up a countdown overlay that runs on real time, so it also runs out while the
// game is paused. At its end a rewarded video grants its reward and then closes; an
// interstitial just closes. The player may close the overlay early, which forfeits the reward.
class LocalAdverts final : public Adverts {
public:
    LocalAdverts(Engine& engine, const PlatformConfig& config);

    void load(AdvertKind kind, AdvertHandlers handlers) override;
    void show(AdvertKind kind, AdvertHandlers handlers) override;
    bool isLoaded(AdvertKind kind) const override { return loaded_[index(kind)]; }

    // Loads fail from now on (no network, nothing to show).
    void setFail(bool fail) { fail_ = fail; }
    const std::optional<AdvertOverlay>& overlay() const { return overlay_; }
    // The player closes the advert before its end.
    void closeOverlay();

    // Delivers the events of earlier frames, then runs the overlay's countdown.
    void sampleInput() override;

private:
    static std::size_t index(AdvertKind kind) { return kind == AdvertKind::Rewarded ? 1 : 0; }
    void failLater(const AdvertHandlers& handlers, std::string reason);
    // The countdown has run out: the advert was watched to the end.
    void finish();

    Engine& engine_;
    DeferredCalls events_;
    bool fail_;
    std::array<float, 2> durations_;
    std::array<bool, 2> loaded_{};
    std::optional<AdvertOverlay> overlay_;
    AdvertHandlers showing_;
};

} // namespace engine
