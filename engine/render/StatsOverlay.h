#pragma once

#include "engine/render/FrameTimes.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/ref_ptr>
#include <osgText/Text>

namespace engine {

class RenderAssets;

// The frame-time overlay (F3): the frame, simulation and draw times, averaged over a quarter
// of a second so that they can be read, and what the frame held: nodes, navigation agents,
// meshes, sprites, particles, widgets, lights and cameras.
class StatsOverlay {
public:
    explicit StatsOverlay(RenderAssets& assets);
    osg::Group* root() const { return root_.get(); }
    void setShown(bool shown);
    bool shown() const { return shown_; }
    // `now` in seconds; the text changes at most four times a second. With the on-screen touch
    // controls shown the overlay sits at the lower middle, clear of the joystick at the lower
    // left and the buttons at the lower right.
    void sync(const FrameTimes& times, const DrawCounts& counts, double now, float screenWidth,
              float screenHeight, bool touchControls);

private:
    osg::ref_ptr<osg::Group> root_;
    osg::ref_ptr<osg::Geometry> panel_;
    osg::ref_ptr<osgText::Text> text_;
    bool shown_ = false;
    double since_ = -1;
    FrameTimes sum_;
    int frames_ = 0;
};

} // namespace engine
