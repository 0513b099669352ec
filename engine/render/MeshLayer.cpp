/*
 * Keeps one transform per mesh renderer in the scene graph and brings it up to date each frame.
 * sync() touches the entry of each mesh to draw, made by make() the first time, and update()
 * compares it with what was last applied, so shapes, textures and blending state are set again
 * just when they change; colour, tiling and matrix are written every time. Entries that were not
 * touched are hidden or removed by the sweep at the end.
 */
#include "engine/render/MeshLayer.h"

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/OsgMath.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderState.h"
#include "engine/render/Shapes.h"

namespace engine {

MeshLayer::MeshLayer(RenderAssets& assets, const Shapes& shapes)
    : assets_(assets), shapes_(shapes), root_(new osg::Group) {
    root_->setName("meshes");
}

MeshLayer::Entry MeshLayer::make() {
    Entry e;
    e.transform = new osg::MatrixTransform;
    // Tells OpenSceneGraph that this node changes between frames, so its optimizer and threaded
    // drawing must not treat it as fixed.
    e.transform->setDataVariance(osg::Object::DYNAMIC);
    osg::StateSet* s = e.transform->getOrCreateStateSet();
    e.color = new osg::Uniform("uColor", osg::Vec4(1, 1, 1, 1));
    e.texTransform = new osg::Uniform("uTexTransform", osg::Vec4(1, 1, 0, 0));
    s->addUniform(e.color);
    s->addUniform(e.texTransform);
    root_->addChild(e.transform);
    return e;
}

void MeshLayer::update(Entry& e, const MeshRenderer& mesh, float alpha) {
    const bool useModel = !mesh.model.empty();
    // A model takes precedence over the primitive. If no shape comes back the transform stays
    // empty, and none is asked for again until the primitive or the model's path changes.
    if (mesh.primitive != e.primitive || mesh.model.path != e.model) {
        e.primitive = mesh.primitive;
        e.model = mesh.model.path;
        e.transform->removeChildren(0, e.transform->getNumChildren());
        if (osg::Node* shape = useModel ? assets_.model(mesh.model) : shapes_.get(mesh.primitive)) {
            e.transform->addChild(shape);
        }
    }
    osg::StateSet* s = e.transform->getStateSet();
    // Repeated only when tiled or shifted: a picture drawn once is clamped at its edges, so a
    // cut-out's clear edge never picks up the far edge's colour as a thin line.
    const bool repeat = mesh.textureTiling != vec2(1) || mesh.textureOffset != vec2(0);
    if (mesh.texture.path != e.texture || repeat != e.repeat) {
        e.texture = mesh.texture.path;
        e.repeat = repeat;
        if (mesh.texture.empty()) {
            s->removeTextureAttribute(0, osg::StateAttribute::TEXTURE);
        } else {
            // The renderer's texture wins over a model's own.
            s->setTextureAttributeAndModes(0, assets_.texture(mesh.texture, repeat),
                                           osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
        }
    }
    // An animated alpha scales the renderer's own: 0.8 times 0.5 draws at 0.4.
    const Color c{mesh.color.x, mesh.color.y, mesh.color.z, mesh.color.w * alpha};
    e.color->set(toOsg(c));
    e.texTransform->set(osg::Vec4(mesh.textureTiling.x, mesh.textureTiling.y, mesh.textureOffset.x,
                                  mesh.textureOffset.y));
    const int transparent = c.w < 0.999f ? 1 : 0;
    // `e.transparent` starts at -1, which matches neither value, so the first update sets the
    // blending state.
    if (transparent != e.transparent) {
        e.transparent = transparent;
        if (transparent) {
            RenderState::premultiplied(*s, false);
        } else {
            RenderState::opaque(*s);
        }
    }
}

void MeshLayer::sync(const DrawList& list, const FrameView& view) {
    drawn_ = 0;
    for (const Placed<MeshRenderer>& p : list.meshes) {
        MeshRenderer& mesh = *p.component;
        if (!mesh.visible || !mesh.hasMesh()) {
            continue;
        }
        Entry& e = entries_.touch(mesh, view.frame, [this] { return make(); });
        update(e, mesh, list.alphaOf(mesh.node()));
        e.transform->setMatrix(toOsg(p.world));
        // One bit per layer, so layer 3 gives mask 8; this also shows again an entry the sweep had
        // hidden.
        e.transform->setNodeMask(1u << static_cast<unsigned>(mesh.node().layer()));
        ++drawn_;
    }
    entries_.sweep(
        view.frame, [](Entry& e) { e.transform->setNodeMask(0); },
        [this](Entry& e) { root_->removeChild(e.transform); });
}

} // namespace engine
