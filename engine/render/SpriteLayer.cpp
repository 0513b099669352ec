/*
 * Keeps one transform node per sprite renderer and brings it up to date from the draw list each
 * time sync runs. An entry is made on first use, hangs the shared unit quad under its own matrix,
 * and carries its own colour and texture transform as uniforms; state common to all sprites sits
 * on the root. After the loop, sweep deals with entries by frame number, hiding or detaching their
 * nodes through the two callbacks.
 */
#include "engine/render/SpriteLayer.h"

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/OsgMath.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderState.h"
#include "engine/render/Shapes.h"
#include "engine/render/ViewMath.h"

#include <glm/gtc/matrix_transform.hpp>
#include <osg/Geode>

#include <algorithm>
#include <cmath>

namespace engine {

SpriteLayer::SpriteLayer(RenderAssets& assets, const Shapes& shapes)
    : assets_(assets), shapes_(shapes), root_(new osg::Group) {
    root_->setName("sprites");
    osg::StateSet* s = root_->getOrCreateStateSet();
    s->addUniform(new osg::Uniform("uFlat", true));
    s->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
    RenderState::premultiplied(*s, true);
}

vec4 SpriteLayer::uvTransform(const SpriteRenderer& sprite, const vec2& textureSize,
                              std::optional<int> frame) {
    vec2 tiling = sprite.textureTiling;
    vec2 offset = sprite.textureOffset;
    // A frame replaces the sprite's own offset, while the tiling gives the size of a cell. With
    // tiling (0.25, 0.5) the sheet has 4 columns and 2 rows, so frame 6 is column 2, row 1, at
    // offset (0.5, 0.5). Frames past the end wrap round and negative ones become 0.
    if (frame && tiling.x > 0 && tiling.y > 0) {
        const int columns = std::max(1, static_cast<int>(std::lround(1.0f / tiling.x)));
        const int rows = std::max(1, static_cast<int>(std::lround(1.0f / tiling.y)));
        const int cell = std::max(0, *frame) % (columns * rows);
        offset = {static_cast<float>(cell % columns) / static_cast<float>(columns),
                  static_cast<float>(cell / columns) / static_cast<float>(rows)};
    }
    // A flip runs the quad's coordinate from 1 to 0 instead.
    vec2 scale = tiling;
    if (sprite.flipX) {
        offset.x += tiling.x;
        scale.x = -tiling.x;
    }
    if (sprite.flipY) {
        offset.y += tiling.y;
        scale.y = -tiling.y;
    }
    // Tiling and offset so far are fractions of the region, and are now mapped into the whole
    // texture. A 32 by 32 region at (64, 0) in a 128 by 64 texture starts at (0.5, 0) and spans
    // (0.25, 0.5). A region without area means the whole texture.
    const Rect& r = sprite.sprite.rect;
    const vec2 size = glm::max(textureSize, vec2(1));
    const bool whole = r.width <= 0 || r.height <= 0;
    const vec2 regionMin = whole ? vec2(0) : vec2(r.x, r.y) / size;
    const vec2 regionSize = whole ? vec2(1) : vec2(r.width, r.height) / size;
    return {scale * regionSize, regionMin + offset * regionSize};
}

SpriteLayer::Entry SpriteLayer::make() {
    Entry e;
    e.transform = new osg::MatrixTransform;
    e.transform->setDataVariance(osg::Object::DYNAMIC);
    e.transform->addChild(shapes_.unitQuad());
    // Creating the state set here lets sync call getStateSet() without a null check.
    osg::StateSet* s = e.transform->getOrCreateStateSet();
    e.color = new osg::Uniform("uColor", osg::Vec4(1, 1, 1, 1));
    e.texTransform = new osg::Uniform("uTexTransform", osg::Vec4(1, 1, 0, 0));
    s->addUniform(e.color);
    s->addUniform(e.texTransform);
    root_->addChild(e.transform);
    return e;
}

void SpriteLayer::sync(const DrawList& list, const FrameView& view) {
    drawn_ = 0;
    for (const Placed<SpriteRenderer>& p : list.sprites) {
        SpriteRenderer& sr = *p.component;
        if (!sr.visible || sr.sprite.empty()) {
            continue;
        }
        Entry& e = entries_.touch(sr, view.frame, [this] { return make(); });
        const bool repeat = sr.textureTiling != vec2(1) || sr.textureOffset != vec2(0);
        // The texture is bound again only when its path or its need to repeat changes; the
        // uniforms and matrix below are set on each sync.
        if (sr.sprite.texture.path != e.texture || repeat != e.repeat) {
            e.texture = sr.sprite.texture.path;
            e.repeat = repeat;
            e.transform->getStateSet()->setTextureAttributeAndModes(
                0, assets_.texture(sr.sprite.texture, repeat), osg::StateAttribute::ON);
        }
        const osg::Image* image = assets_.image(sr.sprite.texture);
        const vec2 textureSize = image ? vec2(image->s(), image->t()) : vec2(100);
        const Rect& r = sr.sprite.rect;
        const vec2 pixels = r.width > 0 && r.height > 0 ? vec2(r.width, r.height) : textureSize;
        // Pixels become world units: 64 by 128 pixels at 32 per unit make a quad of 2 by 4. The
        // lower bound keeps a zero pixelsPerUnit from dividing by zero.
        const vec2 size = pixels / std::max(sr.sprite.pixelsPerUnit, 1e-6f);
        const Node& node = sr.node();
        e.texTransform->set(toOsg(uvTransform(sr, textureSize, list.frameOf(node))));
        e.color->set(toOsg(Color(vec3(sr.color), sr.color.w * list.alphaOf(node))));

        const vec3 position = p.position();
        // Only the lengths of the node's x and y axes are kept, as its rotation gives way to
        // facing the camera.
        const vec3 scale{glm::length(vec3(p.world[0])), glm::length(vec3(p.world[1])), 1};
        vec3 toEye = view.eye - position;
        const float distance = glm::length(toEye);
        toEye = distance > 1e-6f ? toEye / distance : vec3(0);
        const vec3 placedAt = position + toEye * (static_cast<float>(sr.sortingOrder) * kLayerStep);
        // Read from the last factor up: the pivot moves to the origin, then the quad is sized,
        // turned and placed. A pivot of (0.5, 0) therefore stands the picture's bottom middle on
        // the node.
        const glm::mat4 m =
            glm::translate(glm::mat4(1), placedAt) *
            glm::mat4_cast(ViewMath::faceCamera(position, view.eye)) *
            glm::scale(glm::mat4(1), vec3(scale.x * size.x, scale.y * size.y, 1)) *
            glm::translate(glm::mat4(1), vec3(-sr.sprite.pivot.x, -sr.sprite.pivot.y, 0));
        e.transform->setMatrix(toOsg(m));
        // One bit per layer, so the layer must lie in 0..31. It is set again on each sync because
        // sweep's first callback clears it.
        e.transform->setNodeMask(1u << static_cast<unsigned>(node.layer()));
        ++drawn_;
    }
    entries_.sweep(
        view.frame, [](Entry& e) { e.transform->setNodeMask(0); },
        [this](Entry& e) { root_->removeChild(e.transform); });
}

} // namespace engine
