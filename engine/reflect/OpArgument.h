#pragma once

// Operation arguments are shared with the scene, which calls operations by name.
#include "engine/core/OpArgument.h"
