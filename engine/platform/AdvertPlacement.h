#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Adverts.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {

// An advert placed in a scene (the interstitial at breaks, a rewarded-video button). It loads
// its advert when it wakes and shows it on ShowAdvert; the service's events call operations,
// named in the content, on the components of `eventTarget` (this node when empty), as a
// button's click does: `onRewarded` for a video watched to the end, `onFailed` when the advert
// could not be loaded or shown, `onClosed` when it went away, `onLoaded` when it is ready.
// ShowAdvert while the placement's own advert is still loading shows it once it has loaded (a
// button pressed the moment it appears); with `reloadAfterClose` the next advert loads as soon
// as the one shown has gone, so the button works again, even after a video closed early.
class AdvertPlacement : public Component {
public:
    bool rewarded = false; // a rewarded video; otherwise an interstitial
    bool loadOnStart = true;
    bool reloadAfterClose = false;
    Ref<Node> eventTarget;
    std::string onLoaded;
    std::string onFailed;
    std::string onRewarded;
    std::string onClosed;

    static void describe(Schema<AdvertPlacement>& s);

    void LoadAdvert();
    void ShowAdvert();
    bool isLoaded() const;

    void awake() override;

private:
    Adverts* adverts_ = nullptr; // none: a placement shows nothing and says so when used

    // Raises one of the placement's events while it lives, then takes the placement's own step
    // for it (`then`, when given).
    class Event {
    public:
        Event(AdvertPlacement& placement, std::string AdvertPlacement::*operation,
              void (AdvertPlacement::*then)() = nullptr);
        void operator()() const;

    private:
        Ref<AdvertPlacement> placement_;
        std::string AdvertPlacement::*operation_;
        void (AdvertPlacement::*then_)();
    };
    void loadedNow();
    void failedNow();
    void closedNow();

    bool loading_ = false;
    bool showWhenLoaded_ = false;

    // The service, or nullptr after a warning.
    Adverts* adverts() const;
    AdvertKind kind() const;
    AdvertHandlers handlers();
    // Calls `operation` on the target's components; a name nobody answers is a content fault.
    void raise(const std::string& operation);
};

} // namespace engine
