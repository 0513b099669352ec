/*
 * Sums frame times on every sync while shown, and about four times a second turns the sums into
 * averages, rewrites the text and lays out the panel behind it. Hiding works through the root's
 * node mask, and sync returns at once while hidden. Layout is in screen pixels with y upwards, and
 * is redone together with the text, so a new screen size shows at the next refresh.
 */
#include "engine/render/StatsOverlay.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/TextStyle.h"

#include <cstdio>

namespace engine {

StatsOverlay::StatsOverlay(RenderAssets& assets) : root_(new osg::Group) {
    root_->setName("frame times");
    panel_ = new osg::Geometry;
    panel_->setDataVariance(osg::Object::DYNAMIC);
    panel_->setUseDisplayList(false);
    // The four corners are placeholders until sync first writes them.
    panel_->setVertexArray(new osg::Vec3Array(4));
    osg::ref_ptr<osg::Vec4Array> c = new osg::Vec4Array;
    c->push_back({0.02f, 0.03f, 0.05f, 0.7f});
    panel_->setColorArray(c, osg::Array::BIND_OVERALL);
    panel_->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
    osg::ref_ptr<osg::Geode> back = new osg::Geode;
    back->addDrawable(panel_);
    back->getOrCreateStateSet()->setTextureAttributeAndModes(0, assets.white(),
                                                             osg::StateAttribute::ON);
    text_ = TextStyle::make();
    text_->setFont(assets.font({}));
    text_->setAlignment(osgText::Text::LEFT_TOP);
    text_->setColor({0.85f, 1.0f, 0.85f, 1});
    osg::ref_ptr<osg::Geode> front = new osg::Geode;
    front->addDrawable(text_);
    // The panel goes in before the text that is read on top of it.
    root_->addChild(back);
    root_->addChild(front);
    root_->setNodeMask(0);
}

void StatsOverlay::setShown(bool shown) {
    shown_ = shown;
    root_->setNodeMask(shown ? ~0u : 0u);
    // A negative since_ makes the next sync refresh at once instead of waiting out the quarter
    // second.
    since_ = -1;
}

void StatsOverlay::sync(const FrameTimes& times, const DrawCounts& counts, double now,
                        float screenWidth, float screenHeight, bool touchControls) {
    if (!shown_) {
        return;
    }
    // Summed before the time check, so that frames between refreshes count in the average too. It
    // also makes frames_ at least 1 by the time it divides.
    sum_.frame += times.frame;
    sum_.simulation += times.simulation;
    sum_.draw += times.draw;
    ++frames_;
    if (since_ >= 0 && now - since_ < 0.25) {
        return;
    }
    since_ = now;
    const double n = frames_;
    // Seconds to milliseconds: 15 frames totalling 0.25 s give 16.67 ms, or 60 fps.
    const double frame = sum_.frame / n * 1000;
    char buffer[512];
    // Each specifier must match its field's type: %zu needs size_t and %d needs int.
    std::snprintf(buffer, sizeof buffer,
                  "frame       %6.2f ms  (%.0f fps)\n"
                  "simulation  %6.2f ms\n"
                  "draw        %6.2f ms\n"
                  "nodes %zu   agents %zu\n"
                  "meshes %zu   sprites %zu   particles %zu\n"
                  "widgets %zu   lights %d   cameras %d",
                  frame, frame > 0 ? 1000.0 / frame : 0.0, sum_.simulation / n * 1000,
                  sum_.draw / n * 1000, counts.nodes, counts.agents, counts.meshes, counts.sprites,
                  counts.particles, counts.widgets, counts.lights, counts.cameras);
    sum_ = {};
    frames_ = 0;

    // A screen 1080 high gives size 22.5, a panel 472.5 by 166.5 and its top at 180. Below a
    // height of 624 the size stays at 13.
    const float size = std::max(13.0f, screenHeight / 48.0f);
    text_->setCharacterSize(size);
    text_->setFontResolution(static_cast<unsigned>(size), static_cast<unsigned>(size));
    const float margin = size * 0.6f;
    const float w = size * 21;
    const float h = size * 7.4f;
    // At the lower left, where the game's HUD leaves room (its bars and panels are at the top),
    // unless the touch controls' joystick is there.
    const float top = std::min(margin + h, screenHeight - margin);
    const float left = touchControls ? std::max(margin, (screenWidth - w) / 2) : margin;
    text_->setPosition({left + margin, top - margin, 0});
    text_->setText(buffer);
    auto* v = static_cast<osg::Vec3Array*>(panel_->getVertexArray());
    (*v)[0] = {left, top - h, 0};
    (*v)[1] = {left + w, top - h, 0};
    (*v)[2] = {left + w, top, 0};
    (*v)[3] = {left, top, 0};
    v->dirty();
    // The bounding box is cached, so moving the corners calls for a new one.
    panel_->dirtyBound();
}

} // namespace engine
