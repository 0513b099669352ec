#pragma once

// Content faults are shared with the scene manager, which reports a scene that cannot load.
#include "engine/core/ContentError.h"
