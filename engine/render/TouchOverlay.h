#pragma once

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/ref_ptr>
#include <osgText/Text>

#include <vector>

namespace engine {

class RenderAssets;
class TouchControls;

// Draws the touch-controls kit over everything: the joystick's ring and knob, and the round
// buttons with their labels, brighter while held.
class TouchOverlay {
public:
    explicit TouchOverlay(RenderAssets& assets);
    osg::Group* root() const { return root_.get(); }
    void sync(const TouchControls& controls);

private:
    struct Disc {
        osg::ref_ptr<osg::Geode> geode;
        osg::ref_ptr<osg::Geometry> geometry;
        void place(const osg::Vec2& centre, float radius, const osg::Vec4& color);
    };
    Disc disc(osg::Texture2D* texture);

    RenderAssets& assets_;
    osg::ref_ptr<osg::Group> root_;
    Disc ring_;
    Disc knob_;
    std::vector<Disc> buttons_;
    std::vector<osg::ref_ptr<osgText::Text>> labels_;
};

} // namespace engine
