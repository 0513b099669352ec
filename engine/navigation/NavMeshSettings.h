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
        s.field<&NavMeshSettings::agentRadius>()
            .field<&NavMeshSettings::agentHeight>()
            .field<&NavMeshSettings::maxClimb>()
            .field<&NavMeshSettings::maxSlope>()
            .field<&NavMeshSettings::cellSize>()
            .field<&NavMeshSettings::cellHeight>()
            .field<&NavMeshSettings::tileSize>();
    }
};

} // namespace engine
