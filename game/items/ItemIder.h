#pragma once

#include "engine/core/Component.h"

namespace game {

// A marker some item content still carries. The identifier repair it stood for is part of the
// item's own set-up, so it has nothing to do.
class ItemIder final : public engine::Component {};

} // namespace game
