#pragma once

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBakeSettings.h"
#include "engine/reflect/Schema.h"

namespace engine {

// Placed once in a level: the agent size and the voxel resolution its navigation mesh is baked
// with. A level without one bakes with the defaults of NavMeshBakeSettings.
class NavMeshSettings : public Component {
public:
    float agentRadius = NavMeshBakeSettings{}.agentRadius;
    float agentHeight = NavMeshBakeSettings{}.agentHeight;
    float maxClimb = NavMeshBakeSettings{}.maxClimb;
    float maxSlope = NavMeshBakeSettings{}.maxSlope;
    float cellSize = NavMeshBakeSettings{}.cellSize;
    float cellHeight = NavMeshBakeSettings{}.cellHeight;
    int tileSize = NavMeshBakeSettings{}.tileSize;

    NavMeshBakeSettings bakeSettings() const {
        return {agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight, tileSize};
    }

    static void describe(Schema<NavMeshSettings>& s) {
        s.field("agentRadius", &NavMeshSettings::agentRadius)
            .field("agentHeight", &NavMeshSettings::agentHeight)
            .field("maxClimb", &NavMeshSettings::maxClimb)
            .field("maxSlope", &NavMeshSettings::maxSlope)
            .field("cellSize", &NavMeshSettings::cellSize)
            .field("cellHeight", &NavMeshSettings::cellHeight)
            .field("tileSize", &NavMeshSettings::tileSize);
    }
};

} // namespace engine
