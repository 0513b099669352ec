/*
 * Keeps a small scene graph of textured quads and text labels in step with the touch controls. The
 * constructor builds the joystick's ring and knob; each sync shows or hides the graph by node
 * mask, gives the quads fresh vertices and colours, and adds a quad and a label for every button
 * beyond those built before. Quads and labels are paired with the controls' buttons by index and
 * are hidden, not removed, when buttons go away, so the two vectors must grow together. Positions
 * are pixels, so the root belongs under a projection of one unit per pixel.
 */
#include "engine/render/TouchOverlay.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/RenderState.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TouchControls.h"

namespace engine {

// The radius is half the quad's side: centre (100, 80) and radius 50 span (50, 30) to (150, 130).
// The corners must keep the order of the texture coordinates set in disc().
void TouchOverlay::Disc::place(const osg::Vec2& centre, float radius, const osg::Vec4& color) {
    osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
    for (const osg::Vec2& corner :
         {osg::Vec2(-1, -1), osg::Vec2(1, -1), osg::Vec2(1, 1), osg::Vec2(-1, 1)}) {
        const osg::Vec2 p = centre + corner * radius;
        v->push_back({p.x(), p.y(), 0});
    }
    geometry->setVertexArray(v);
    osg::ref_ptr<osg::Vec4Array> c = new osg::Vec4Array;
    // The disc pictures are premultiplied: so is the colour that scales them.
    c->push_back({color.r() * color.a(), color.g() * color.a(), color.b() * color.a(), color.a()});
    geometry->setColorArray(c, osg::Array::BIND_OVERALL);
    geometry->dirtyBound();
}

TouchOverlay::TouchOverlay(RenderAssets& assets) : assets_(assets), root_(new osg::Group) {
    root_->setName("touch controls");
    ring_ = disc(assets_.ring());
    knob_ = disc(assets_.disc());
    root_->addChild(ring_.geode);
    root_->addChild(knob_.geode);
}

// Leaves four zero vertices and a transparent colour, so the quad shows nothing until place() has
// run.
TouchOverlay::Disc TouchOverlay::disc(osg::Texture2D* texture) {
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    g->setDataVariance(osg::Object::DYNAMIC);
    g->setUseDisplayList(false);
    g->setUseVertexBufferObjects(true);
    g->setVertexArray(new osg::Vec3Array(4));
    osg::ref_ptr<osg::Vec2Array> uv = new osg::Vec2Array;
    for (const osg::Vec2& p :
         {osg::Vec2(0, 0), osg::Vec2(1, 0), osg::Vec2(1, 1), osg::Vec2(0, 1)}) {
        uv->push_back(p);
    }
    g->setTexCoordArray(0, uv, osg::Array::BIND_PER_VERTEX);
    g->setColorArray(new osg::Vec4Array(1), osg::Array::BIND_OVERALL);
    g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(g);
    geode->getOrCreateStateSet()->setTextureAttributeAndModes(0, texture, osg::StateAttribute::ON);
    RenderState::blendPremultiplied(*geode->getOrCreateStateSet());
    return {geode, g};
}

void TouchOverlay::sync(const TouchControls& controls) {
    // A zero mask keeps the whole graph out of traversal; its contents go stale meanwhile and are
    // refreshed by the next enabled sync.
    root_->setNodeMask(controls.enabled() ? ~0u : 0u);
    if (!controls.enabled()) {
        return;
    }
    const bool stick = !controls.joystickName().empty();
    ring_.geode->setNodeMask(stick ? ~0u : 0u);
    knob_.geode->setNodeMask(stick ? ~0u : 0u);
    const float held = controls.joystickHeld() ? 0.55f : 0.35f;
    const vec2 centre = controls.joystickCentre();
    const vec2 knob = controls.knob();
    ring_.place({centre.x, centre.y}, controls.joystickRadius(), {1, 1, 1, held});
    knob_.place({knob.x, knob.y}, controls.joystickRadius() * 0.42f, {1, 1, 1, held + 0.1f});

    const auto& buttons = controls.buttons();
    while (buttons_.size() < buttons.size()) {
        buttons_.push_back(disc(assets_.disc()));
        osg::ref_ptr<osgText::Text> label = TextStyle::make();
        label->setFont(assets_.font({}));
        label->setAlignment(osgText::Text::CENTER_CENTER);
        labels_.push_back(label);
        osg::ref_ptr<osg::Geode> text = new osg::Geode;
        text->addDrawable(label);
        // The label goes in after its disc, so that drawing in traversal order puts the text on
        // top.
        root_->addChild(buttons_.back().geode);
        root_->addChild(text);
    }
    // Walks the quads built, not the buttons given, to reach the surplus ones and hide them.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (i >= buttons.size()) {
            buttons_[i].geode->setNodeMask(0);
            labels_[i]->setText("");
            continue;
        }
        const TouchControls::Button& b = buttons[i];
        buttons_[i].geode->setNodeMask(~0u);
        buttons_[i].place({b.centre.x, b.centre.y}, b.radius,
                          b.held ? osg::Vec4(1, 0.85f, 0.6f, 0.6f)
                                 : osg::Vec4(0.1f, 0.1f, 0.12f, 0.45f));
        osgText::Text& label = *labels_[i];
        // A radius of 50 gives 21 pixels; a radius of 20 would give 8.4 and is raised to 10.
        const float size = std::max(b.radius * 0.42f, 10.0f);
        if (label.getCharacterHeight() != size) {
            label.setCharacterSize(size);
            label.setFontResolution(static_cast<unsigned>(size), static_cast<unsigned>(size));
        }
        label.setPosition({b.centre.x, b.centre.y, 0});
        label.setColor({1, 1, 1, 0.9f});
        // Text is laid out again when set, so an unchanged label is left alone.
        if (label.getText().createUTF8EncodedString() != b.label) {
            label.setText(b.label, osgText::String::ENCODING_UTF8);
        }
    }
}

} // namespace engine
