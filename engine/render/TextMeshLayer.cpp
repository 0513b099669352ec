/*
 * Keeps one transform with one osgText object per text component and updates them from the draw
 * list. Each entry remembers the values last given to its text, and sync passes on only those that
 * differ, since changing a text's properties can make osgText lay out its glyphs again. The matrix
 * and node mask are written each time. Components that are invisible or empty are passed over
 * before their entry is touched, and sweep then hides or detaches nodes by frame number.
 */
#include "engine/render/TextMeshLayer.h"

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/OsgMath.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderState.h"
#include "engine/render/TextStyle.h"
#include "engine/render/ViewMath.h"

namespace engine {

TextMeshLayer::TextMeshLayer(RenderAssets& assets) : assets_(assets), root_(new osg::Group) {
    root_->setName("text meshes");
    osg::StateSet* s = root_->getOrCreateStateSet();
    RenderState::unlit(*s);
    s->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
    RenderState::transparent(*s, false);
}

TextMeshLayer::Entry TextMeshLayer::make() {
    Entry e;
    e.transform = new osg::MatrixTransform;
    e.transform->setDataVariance(osg::Object::DYNAMIC);
    e.text = TextStyle::make();
    // Glyphs are rasterised at 48 by 48 texels, whatever size the text has in the world.
    e.text->setFontResolution(48, 48);
    // Text standing in the world is read against whatever lies behind it: a thin dark outline
    // keeps it legible on a white wall as on a night sky.
    e.text->setBackdropType(osgText::Text::OUTLINE);
    // A fraction of the character size, so the outline grows with the letters.
    e.text->setBackdropOffset(0.06f);
    e.transform->addChild(e.text);
    root_->addChild(e.transform);
    return e;
}

void TextMeshLayer::sync(const DrawList& list, const FrameView& view) {
    for (const Placed<TextMesh>& p : list.texts) {
        TextMesh& tm = *p.component;
        if (!tm.visible || tm.text.empty()) {
            continue;
        }
        Entry& e = entries_.touch(tm, view.frame, [this] { return make(); });
        osgText::Text& t = *e.text;
        if (tm.font.path != e.font) {
            e.font = tm.font.path;
            t.setFont(assets_.font(tm.font));
        }
        // A fontSize of 28 doubles characterSize, since 28 / 14 = 2; zero or less leaves it as it
        // is.
        const float size =
            tm.characterSize *
            (tm.fontSize > 0 ? static_cast<float>(tm.fontSize) / kFontOwnSize : 1.0f);
        if (size != e.size) {
            e.size = size;
            t.setCharacterSize(size);
        }
        if (tm.lineSpacing != e.spacing) {
            e.spacing = tm.lineSpacing;
            // osgText counts the extra gap between lines, where the component counts the whole
            // step: 1.0 becomes 0 and 1.5 becomes 0.5. The cache holds the component's value.
            t.setLineSpacing(tm.lineSpacing - 1.0f);
        }
        if (static_cast<int>(tm.anchor) != e.anchor) {
            e.anchor = static_cast<int>(tm.anchor);
            t.setAlignment(TextStyle::alignment(tm.anchor));
        }
        // The node's alpha is folded in before comparing, so a fade reaches the text even when
        // tm.color stays the same. The outline follows at three quarters of that alpha: 0.8 gives
        // 0.6.
        const osg::Vec4 color = toOsg(Color(vec3(tm.color), tm.color.w * list.alphaOf(tm.node())));
        if (color != e.color) {
            e.color = color;
            t.setColor(color);
            t.setBackdropColor({0.04f, 0.03f, 0.03f, color.a() * 0.75f});
        }
        // An entry starts with an empty string and empty texts were skipped above, so a new
        // entry's first text is sure to be set.
        if (tm.text != e.shown) {
            e.shown = tm.text;
            t.setText(tm.text, osgText::String::ENCODING_UTF8);
        }
        // Turned to the camera about the world's up axis, as a sprite is, so that a line is
        // never read backwards from behind; the node's scale still sizes it.
        const vec3 position = p.position();
        const vec3 scale{glm::length(vec3(p.world[0])), glm::length(vec3(p.world[1])),
                         glm::length(vec3(p.world[2]))};
        e.transform->setMatrix(toOsg(glm::translate(glm::mat4(1), position) *
                                     glm::mat4_cast(ViewMath::faceCamera(position, view.eye)) *
                                     glm::scale(glm::mat4(1), scale)));
        // The layer's bit, for layers 0..31, also shows a node again after sweep's first callback
        // has hidden it.
        e.transform->setNodeMask(1u << static_cast<unsigned>(tm.node().layer()));
    }
    entries_.sweep(
        view.frame, [](Entry& e) { e.transform->setNodeMask(0); },
        [this](Entry& e) { root_->removeChild(e.transform); });
}

} // namespace engine
