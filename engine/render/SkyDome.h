#pragma once

#include "engine/core/Math.h"

#include <osg/Geometry>
#include <osg/ref_ptr>

namespace engine {

// The sky a Skybox camera clears to: a sphere around the camera shaded from the zenith colour
// down to the horizon's and, below it, to a darker ground haze. Drawn first and behind
// everything, whatever its size.
class SkyDome {
public:
    SkyDome();
    osg::Geometry* geometry() const { return geometry_.get(); }
    void setColors(const Color& zenith, const Color& horizon);

private:
    osg::ref_ptr<osg::Geometry> geometry_;
    std::vector<float> heights_;
    Color zenith_{-1};
    Color horizon_{-1};
};

} // namespace engine
