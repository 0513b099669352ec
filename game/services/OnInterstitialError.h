#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// Beside an interstitial: an advert that could not be loaded or shown is simply not seen, and
// play goes on. Its handler answers the advert's failure so that the failure is no content
// fault.
class OnInterstitialError final : public engine::Component {
public:
    void InterstitialFailed() {}

    static void describe(engine::Schema<OnInterstitialError>& s) {
        s.op("InterstitialFailed", &OnInterstitialError::InterstitialFailed);
    }
};

} // namespace game
