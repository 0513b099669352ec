/*
 * Rebuilds the on-screen and in-world user interface each frame as an OpenSceneGraph tree. sync
 * works out which widget is hovered, pressed, selected or edited, puts these in a Walk with the
 * target group, and sends the canvases in sorted order through visit. visit goes depth first,
 * turning images and texts into geodes appended to the group, so the order of children is the
 * order of drawing. Geodes, texts and clip groups are cached per component and updated in place,
 * while the groups that hold them are emptied and refilled. The caret and the focus frame are
 * single shared geodes, rewritten when needed.
 */
#include "engine/render/CanvasLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameView.h"
#include "engine/render/OsgMath.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderState.h"
#include "engine/render/TextStyle.h"
#include "engine/render/UiFill.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <osg/BlendFunc>
#include <osg/Depth>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <typeinfo>

namespace engine {

namespace {

// How a widget's image looks while the player works it (multiplying its colour).
const Color kHighlighted{0.88f, 0.88f, 0.88f, 1};
const Color kPressed{0.7f, 0.7f, 0.7f, 1};
// The halved alpha also makes a disabled widget's image more transparent, on top of darkening it.
const Color kDisabled{0.7f, 0.7f, 0.7f, 0.5f};

// Starts with nothing to draw. The layout made here (Vec3 positions, Vec2 coordinates on unit 0,
// one overall colour, one triangle list) is what setTriangles casts to without checking, so the
// two must change together.
osg::ref_ptr<osg::Geometry> dynamicQuads() {
    osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
    g->setDataVariance(osg::Object::DYNAMIC);
    g->setUseDisplayList(false);
    g->setUseVertexBufferObjects(true);
    g->setVertexArray(new osg::Vec3Array);
    g->setTexCoordArray(0, new osg::Vec2Array, osg::Array::BIND_PER_VERTEX);
    g->setColorArray(new osg::Vec4Array(1), osg::Array::BIND_OVERALL);
    g->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 0, 0));
    return g;
}

// Replaces the whole content of a geometry made by dynamicQuads. Points and uvs must be equally
// long, since the count drawn comes from the points alone; empty lists leave a geometry that draws
// nothing.
void setTriangles(osg::Geometry& g, const std::vector<osg::Vec3>& points,
                  const std::vector<osg::Vec2>& uvs, const osg::Vec4& color) {
    auto* v = static_cast<osg::Vec3Array*>(g.getVertexArray());
    auto* t = static_cast<osg::Vec2Array*>(g.getTexCoordArray(0));
    auto* c = static_cast<osg::Vec4Array*>(g.getColorArray());
    v->assign(points.begin(), points.end());
    t->assign(uvs.begin(), uvs.end());
    (*c)[0] = color;
    // Without the dirty calls the buffers already uploaded would go on being drawn with their old
    // content.
    v->dirty();
    t->dirty();
    c->dirty();
    auto* draw = static_cast<osg::DrawArrays*>(g.getPrimitiveSet(0));
    draw->setCount(static_cast<GLsizei>(v->size()));
    draw->dirty();
    // The bound is cached and used for culling, so a widget that moved could vanish if the old one
    // were kept.
    g.dirtyBound();
}

// Screen units per layout unit, taken as the length of the transformed x axis so that rotation
// does not affect it: a quarter turn at double size gives the column (0, 2) and a scale of 2.
// Height is assumed to scale alike.
float placementScale(const UiPlacement& p) {
    return glm::length(vec2(p.toScreen[0][0], p.toScreen[0][1]));
}

// What two rectangles share; a rectangle with no area when they do not meet.
Rect overlap(const Rect& a, const Rect& b) {
    // Clamping hi to lo keeps the size from going negative: spans 0..10 and 20..30 give lo 20 and
    // hi 20, hence a width of 0.
    const vec2 lo = glm::max(a.min(), b.min());
    const vec2 hi = glm::max(glm::min(a.max(), b.max()), lo);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool empty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

// Climbs from the node hit to the nearest one with a Selectable, itself included, so that pointing
// at a button's label counts as pointing at the button. A null node gives null.
const Node* selectableAt(const Node* node) {
    for (; node; node = node->parent()) {
        if (node->getComponent<Selectable>()) {
            return node;
        }
    }
    return nullptr;
}

} // namespace

CanvasLayer::CanvasLayer(Engine& engine, RenderAssets& assets)
    : ui_(engine.service<UiSystem>()), input_(engine.service<Input>()),
      application_(engine.service<Application>()), assets_(assets), screen_(new osg::Group),
      world_(new osg::Group) {
    screen_->setName("screen canvases");
    world_->setName("world canvases");
    osg::StateSet* s = world_->getOrCreateStateSet();
    RenderState::unlit(*s);
    // Panels in the world can be seen from behind as well.
    s->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
    s->setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA),
                            osg::StateAttribute::ON);
    // In the world, panels are hidden by what stands before them but not by each other: their
    // widgets lie in one plane and draw in their order.
    s->setAttributeAndModes(new osg::Depth(osg::Depth::LEQUAL, 0, 1, false),
                            osg::StateAttribute::ON);
    // OpenSceneGraph puts opaque things in bin 0 and transparent ones in bin 10, so bin 20 draws
    // after both; traversal order keeps the widgets in the order visit added them instead of
    // sorting them.
    s->setRenderBinDetails(20, "TraversalOrderBin", osg::StateSet::OVERRIDE_RENDERBIN_DETAILS);

    caretQuad_ = dynamicQuads();
    caret_ = new osg::Geode;
    caret_->addDrawable(caretQuad_);
    caret_->getOrCreateStateSet()->setTextureAttributeAndModes(0, assets_.white(),
                                                               osg::StateAttribute::ON);
    focusQuads_ = dynamicQuads();
    focusFrame_ = new osg::Geode;
    focusFrame_->addDrawable(focusQuads_);
    focusFrame_->getOrCreateStateSet()->setTextureAttributeAndModes(0, assets_.white(),
                                                                    osg::StateAttribute::ON);
    // Matches drawFocusFrame, which multiplies the colour by its alpha before storing it.
    RenderState::blendPremultiplied(*focusFrame_->getOrCreateStateSet());
}

// Looks only at the node's own Selectable, so images on child nodes keep their colour. The order
// of the tests is the priority: disabled, pressed, selected, hovered. A selected button under the
// pointer thus shows its selected colour, and the pressed one while the mouse button is down.
Color CanvasLayer::tintOf(const Walk& w, const Node& node) const {
    const Selectable* s = node.getComponent<Selectable>();
    if (!s) {
        return Color(1);
    }
    if (!s->isInteractable()) {
        return kDisabled;
    }
    // A pressed node is also the hovered one, so this test has to come before the hover test.
    if (&node == w.pressed) {
        return kPressed;
    }
    // The selected element stands out from a mere hover, for a player without a pointer.
    if (&node == w.selected) {
        return s->selectedColor;
    }
    if (&node == w.hovered) {
        return kHighlighted;
    }
    return Color(1);
}

// Updates the image's cached quad and appends it to the current group. The texture is bound again
// only when the path changes, but the triangles are rebuilt on each call.
void CanvasLayer::drawImage(Walk& w, const Image& image, const UiPlacement& placement,
                            const Color& tint) {
    const Sprite& sprite = image.activeSprite();
    ImageEntry& e = images_.touch(image, w.view.frame, [] {
        ImageEntry made;
        made.geode = new osg::Geode;
        made.geometry = dynamicQuads();
        made.geode->addDrawable(made.geometry);
        RenderState::blendPremultiplied(*made.geode->getOrCreateStateSet());
        return made;
    });
    // A new entry holds a newline as its path, which differs even from an empty path, so the first
    // call binds a texture in that case too.
    if (sprite.texture.path != e.texture) {
        e.texture = sprite.texture.path;
        e.geode->getOrCreateStateSet()->setTextureAttributeAndModes(
            0, sprite.empty() ? assets_.white() : assets_.texture(sprite.texture, false),
            osg::StateAttribute::ON);
    }
    // The sprite's region of its texture.
    vec2 uvMin{0};
    vec2 uvSize{1};
    vec2 pixels{1};
    if (const osg::Image* picture = sprite.empty() ? nullptr : assets_.image(sprite.texture)) {
        const vec2 size(static_cast<float>(picture->s()), static_cast<float>(picture->t()));
        pixels = size;
        // A rect without area means the whole picture. Otherwise pixels become fractions: a 32 by
        // 32 region at (64, 0) of a 128 by 64 texture gives uvMin (0.5, 0) and uvSize (0.25, 0.5).
        if (sprite.rect.width > 0 && sprite.rect.height > 0) {
            uvMin = vec2(sprite.rect.x, sprite.rect.y) / size;
            uvSize = vec2(sprite.rect.width, sprite.rect.height) / size;
            pixels = sprite.rect.size();
        }
    }
    Rect r = placement.rect;
    if (image.preserveAspect && !sprite.empty() && r.width > 0 && r.height > 0) {
        const float spriteAspect = pixels.x / std::max(pixels.y, 1e-6f);
        // Fits the sprite inside the rectangle and centres it. A 200 by 100 sprite in a 100 by 100
        // rectangle has aspect 2 against 1, so it becomes 50 high and moves up by 25; a sprite
        // narrower than the rectangle is reduced in width instead.
        if (spriteAspect > r.width / r.height) {
            const float h = r.width / spriteAspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        } else {
            const float wd = r.height * spriteAspect;
            r = {r.x + (r.width - wd) * 0.5f, r.y, wd, r.height};
        }
    }
    // The points are fractions of the rectangle. Each one gives both a position and a texture
    // coordinate, so a partial fill cuts the picture off rather than squeezing it.
    const std::vector<vec2> cut = UiFill::triangles(image.fillMethod, image.fillOrigin,
                                                    image.fillClockwise, image.fillAmount());
    std::vector<osg::Vec3> points;
    std::vector<osg::Vec2> uvs;
    points.reserve(cut.size());
    uvs.reserve(cut.size());
    for (const vec2& u : cut) {
        const vec2 at = placement.toScreenPoint({r.x + u.x * r.width, r.y + u.y * r.height});
        points.push_back({at.x, at.y, 0});
        uvs.push_back(toOsg(uvMin + u * uvSize));
    }
    // The canvas alpha joins before the premultiplying below, so that it dims the colour too: (1,
    // 0.5, 0) at alpha 0.5 is stored as (0.5, 0.25, 0, 0.5).
    const Color c = image.color * tint * Color(1, 1, 1, w.list.alphaOf(image.node()));
    // The picture's colour is premultiplied; so is the tint that scales it.
    setTriangles(*e.geometry, points, uvs, toOsg(Color(vec3(c) * c.w, c.w)));
    w.into->addChild(e.geode);
    ++drawn_;
}

// Compares each property with the last value applied and calls the osgText setter only on a
// change, because these setters can make the text lay out its glyphs again. A new property needs
// its own remembered value in TextEntry.
void CanvasLayer::drawText(Walk& w, const Text& text, const UiPlacement& placement) {
    TextEntry& e = texts_.touch(text, w.view.frame, [] {
        TextEntry made;
        made.geode = new osg::Geode;
        made.text = TextStyle::make();
        made.geode->addDrawable(made.text);
        return made;
    });
    osgText::Text& t = *e.text;
    const float scale = placementScale(placement);
    const float size = static_cast<float>(std::max(text.fontSize, 1)) * scale;
    if (text.font.path != e.font) {
        e.font = text.font.path;
        t.setFont(assets_.font(text.font));
    }
    if (size != e.size) {
        e.size = size;
        t.setCharacterSize(size);
    }
    // Glyphs drawn at about their size on screen stay sharp; panels in the world get a fixed one.
    const Canvas* canvas = nullptr;
    // The nearest canvas at or above the text decides.
    for (const Node* n = &text.node(); n && !canvas; n = n->parent()) {
        canvas = n->getComponent<Canvas>();
    }
    const bool inWorld = canvas && !canvas->isScreenSpace();
    const unsigned resolution =
        inWorld ? 48u : static_cast<unsigned>(std::clamp(std::lround(size), 8l, 160l));
    if (resolution != e.resolution) {
        e.resolution = resolution;
        t.setFontResolution(resolution, resolution);
    }
    if (text.lineSpacing != e.spacing) {
        e.spacing = text.lineSpacing;
        // osgText counts spacing as an extra share of the character height, so 1 becomes 0 and 1.5
        // becomes 0.5. The floor of -0.9 keeps lines from collapsing onto each other at 0.
        t.setLineSpacing(std::max(text.lineSpacing - 1.0f, -0.9f));
    }
    const float width = placement.rect.width * scale;
    // Changes of up to half a unit are ignored to spare new layouts. The comparison is with the
    // last width applied, so a slow drift still gets through once it adds up.
    if (std::abs(width - e.width) > 0.5f) {
        e.width = width;
        // osgText takes a maximum width of 0 as no limit, hence the minimum of 1.
        t.setMaximumWidth(std::max(width, 1.0f));
    }
    if (static_cast<int>(text.alignment) != e.alignment) {
        e.alignment = static_cast<int>(text.alignment);
        t.setAlignment(TextStyle::alignment(text.alignment));
    }
    const osg::Vec2 a = TextStyle::anchorPoint(text.alignment);
    const Rect& r = placement.rect;
    // The anchor is a fraction of the rectangle and has to agree with the alignment set above, as
    // osgText places the text relative to this point.
    const vec2 at = placement.toScreenPoint({r.x + a.x() * r.width, r.y + a.y() * r.height});
    const osg::Vec3 position(at.x, at.y, 0);
    if (position != e.position) {
        e.position = position;
        t.setPosition(position);
    }
    // The angle of the transformed x axis: the column (0, 2) gives a quarter turn.
    const float turn = std::atan2(placement.toScreen[0][1], placement.toScreen[0][0]);
    if (turn != e.turn) {
        e.turn = turn;
        t.setRotation(osg::Quat(turn, osg::Vec3(0, 0, 1)));
    }
    // Unlike an image's, this colour is not premultiplied: only its alpha is scaled. The widget's
    // tint is not applied to texts.
    const osg::Vec4 color =
        toOsg(Color(vec3(text.color), text.color.w * w.list.alphaOf(text.node())));
    if (color != e.color) {
        e.color = color;
        t.setColor(color);
    }
    if (text.text != e.shown) {
        e.shown = text.text;
        t.setText(text.text, osgText::String::ENCODING_UTF8);
    }
    w.into->addChild(e.geode);
    ++drawn_;
    // Comes after the setters, since the caret is placed by the text's updated bounds, and after
    // addChild, so that it draws over the text.
    if (w.editing && w.editing->textComponent.get() == &text) {
        drawCaret(w, e, text);
    }
}

void CanvasLayer::drawCaret(Walk& w, const TextEntry& entry, const Text& text) {
    // Half a second on, half a second off.
    if (std::fmod(w.view.realTime, 1.0f) >= 0.5f) {
        return;
    }
    const osgText::Text& t = *entry.text;
    const float h = entry.size;
    // With no text to measure, the caret stands at the anchor point, centred on it in height.
    float x = entry.position.x();
    float y = entry.position.y() - h * 0.5f;
    if (!entry.shown.empty()) {
        const osg::BoundingBox box = t.getBoundingBox();
        if (box.valid()) {
            // A small gap after the right edge: 1.6 for a character size of 20.
            x = box.xMax() + h * 0.08f;
            y = box.yMin();
        }
    }
    // Half the caret's width, so it is never thinner than 2: size 20 gives 1.2 each side, size 10
    // would give 0.6 and is raised to 1.
    const float half = std::max(1.0f, h * 0.06f);
    const std::vector<osg::Vec3> points{{x - half, y, 0},     {x + half, y, 0},
                                        {x + half, y + h, 0}, {x - half, y, 0},
                                        {x + half, y + h, 0}, {x - half, y + h, 0}};
    const std::vector<osg::Vec2> uvs(points.size(), osg::Vec2(0.5f, 0.5f));
    setTriangles(*caretQuad_, points, uvs, toOsg(text.color));
    w.into->addChild(caret_);
}

// Four bands just outside the widget's rectangle, a few screen pixels wide, so that the focus
// shows on a dark widget as well as on a light one.
void CanvasLayer::drawFocusFrame(Walk& w, const UiPlacement& placement, const Color& color) {
    constexpr float kPixels = 3;
    const float scale = placementScale(placement);
    // The bands are built in layout units and scaled by toScreenPoint, so the thickness is divided
    // first: at scale 2, 1.5 units become 3 pixels. A scale of 0 must not be divided by.
    const float t = scale > 0 ? kPixels / scale : kPixels;
    const Rect& r = placement.rect;
    const vec2 lo = r.min() - vec2(t);
    const vec2 hi = r.max() + vec2(t);
    // The side bands stop short of the other two, so a translucent colour is not blended twice at
    // the corners. A 100 by 40 widget with t of 3 gets two bands of 106 by 3 and two of 3 by 40.
    const Rect bands[] = {{lo.x, lo.y, hi.x - lo.x, t},
                          {lo.x, hi.y - t, hi.x - lo.x, t},
                          {lo.x, lo.y + t, t, hi.y - lo.y - 2 * t},
                          {hi.x - t, lo.y + t, t, hi.y - lo.y - 2 * t}};
    std::vector<osg::Vec3> points;
    for (const Rect& b : bands) {
        const vec2 corners[] = {
            placement.toScreenPoint(b.min()), placement.toScreenPoint({b.max().x, b.min().y}),
            placement.toScreenPoint(b.max()), placement.toScreenPoint({b.min().x, b.max().y})};
        for (const int i : {0, 1, 2, 0, 2, 3}) {
            points.push_back({corners[i].x, corners[i].y, 0});
        }
    }
    const std::vector<osg::Vec2> uvs(points.size(), osg::Vec2(0.5f, 0.5f));
    // w.selected is not null here: visit calls this only for the node that equals it.
    const float alpha = color.w * w.list.alphaOf(*w.selected);
    setTriangles(*focusQuads_, points, uvs, toOsg(Color(vec3(color) * alpha, alpha)));
    w.into->addChild(focusFrame_);
}

// Draws a node's own components, then its children, then its focus frame. An inactive node, or one
// about to be destroyed, takes its whole subtree with it.
void CanvasLayer::visit(Walk& w, const Node& node, const UiPlacement& placement) {
    if (!node.activeSelf() || node.destroyPending()) {
        return;
    }
    // Inside a scroll view, what lies wholly outside its viewport would be cut away entirely.
    const bool seen = !w.clip || !empty(overlap(placement.bounds(), *w.clip));
    // Being outside the clip skips only this node's own drawing. The children are still visited,
    // as they may reach into the clip where their parent does not.
    for (const auto& owned : node.components()) {
        const Component* c = owned.get();
        if (!seen || !c->enabled() || c->destroyPending()) {
            continue;
        }
        // typeid matches the exact class, so a class derived from Image or Text is not drawn by
        // these branches.
        if (typeid(*c) == typeid(Image)) {
            drawImage(w, static_cast<const Image&>(*c), placement, tintOf(w, node));
        } else if (typeid(*c) == typeid(Text)) {
            drawText(w, static_cast<const Text&>(*c), placement);
        }
    }
    // A scissor rectangle is in the screen's pixels: a panel in the world is not cut.
    const ScrollRect* view = w.onScreen ? node.getComponent<ScrollRect>() : nullptr;
    for (const auto& child : node.children()) {
        const UiPlacement at = UiLayout::childPlacement(placement, *child);
        // Only the children the scroll view says it clips go through the scissor; its others draw
        // as usual.
        if (view && view->clips(*child)) {
            visitClipped(w, *view, *child, at);
        } else {
            visit(w, *child, at);
        }
    }
    // Done after the children so that the frame lies over them.
    if (&node == w.selected && seen) {
        if (const Selectable* s = node.getComponent<Selectable>(); s && s->highlighted()) {
            drawFocusFrame(w, placement, s->selectedColor);
        }
    }
}

// Draws the content under a group of its own that carries the scissor. Returning early on an empty
// cut leaves the view's entry untouched this frame, and the sweep in sync then empties its group.
void CanvasLayer::visitClipped(Walk& w, const ScrollRect& view, const Node& content,
                               const UiPlacement& placement) {
    Rect cut = view.viewportScreenRect();
    if (w.clip) {
        // OpenGL has one scissor rectangle, and an inner one replaces the outer, so a nested view
        // has to be narrowed here by hand.
        cut = overlap(cut, *w.clip);
    }
    if (empty(cut)) {
        return;
    }
    ClipEntry& e = clips_.touch(view, w.view.frame, [] {
        ClipEntry made;
        made.group = new osg::Group;
        made.scissor = new osg::Scissor;
        made.group->getOrCreateStateSet()->setAttributeAndModes(made.scissor,
                                                                osg::StateAttribute::ON);
        return made;
    });
    // The group is kept between frames and still holds the last frame's widgets.
    e.group->removeChildren(0, e.group->getNumChildren());
    // Rounded to whole pixels the same way on every side, so that two views side by side
    // neither overlap nor leave a gap.
    const long x0 = std::lround(cut.x);
    const long y0 = std::lround(cut.y);
    // Edges are rounded, not widths: a cut from 10.4 to 30.8 covers 10 to 31, and a neighbour
    // starting at 30.8 starts at 31 too.
    const long x1 = std::lround(cut.x + cut.width);
    const long y1 = std::lround(cut.y + cut.height);
    e.scissor->setScissor(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                          static_cast<int>(y1 - y0));
    w.into->addChild(e.group);
    // Working on a copy leaves the caller's group and clip as they were for the siblings that
    // follow.
    Walk inside = w;
    inside.into = e.group.get();
    inside.clip = cut;
    visit(inside, content, placement);
}

// Call once per frame with a new view.frame, the stamp by which the caches tell used entries from
// unused ones.
void CanvasLayer::sync(const DrawList& list, const FrameView& view) {
    drawn_ = 0;
    const UiSystem* ui = ui_;
    const Input* input = input_;
    const Application* app = application_;
    // While the pointer is locked nothing is hovered or pressed. Without an Application it counts
    // as free.
    const bool pointerFree = !app || app->pointerLock() == PointerLock::None;
    const Node* hovered = nullptr;
    const Node* pressed = nullptr;
    if (ui && input && pointerFree) {
        hovered = selectableAt(ui->raycast(input->pointerPosition()));
        if (input->getMouseButton(MouseButton::Left)) {
            pressed = hovered;
        }
    }
    const Node* selected = ui ? ui->selected() : nullptr;
    const InputField* editing = selected ? selected->getComponent<InputField>() : nullptr;
    // A field that is selected but not focused shows no caret.
    if (editing && !editing->isFocused()) {
        editing = nullptr;
    }

    std::vector<Canvas*> order = list.canvases;
    // A stable sort on a copy: canvases with the same sortingOrder keep the order of the list.
    std::stable_sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    // Emptying the roots destroys no cached node, since the entries hold references of their own.
    screen_->removeChildren(0, screen_->getNumChildren());
    world_->removeChildren(0, world_->getNumChildren());
    for (Canvas* canvas : order) {
        if (!canvas->isShown()) {
            continue;
        }
        CanvasEntry& e = canvases_.touch(*canvas, view.frame, [] {
            CanvasEntry made;
            made.transform = new osg::MatrixTransform;
            made.transform->setDataVariance(osg::Object::DYNAMIC);
            return made;
        });
        e.transform->removeChildren(0, e.transform->getNumChildren());
        const Node& node = canvas->node();
        if (canvas->isScreenSpace()) {
            // Placements on a screen canvas are already in screen pixels; those of a world canvas
            // are in its local units and need the node's matrix.
            e.transform->setMatrix(osg::Matrixd::identity());
            screen_->addChild(e.transform);
        } else {
            e.transform->setMatrix(toOsg(node.localToWorldMatrix()));
            // The layer becomes one bit, layer 5 giving 32, so cameras can leave the panel out by
            // their cull mask. The layer must lie in 0 to 31.
            e.transform->setNodeMask(1u << static_cast<unsigned>(node.layer()));
            world_->addChild(e.transform);
        }
        Walk w{e.transform.get(),       list,        view, hovered, pressed, selected, editing,
               canvas->isScreenSpace(), std::nullopt};
        const UiPlacement placement = UiLayout::canvasPlacement(*canvas, view.screenSize);
        visit(w, node, placement);
    }
    auto nothing = [](auto&) {};
    // The sweeps must follow the walk, when everything drawn this frame has been touched.
    canvases_.sweep(view.frame, nothing, nothing);
    images_.sweep(view.frame, nothing, nothing);
    texts_.sweep(view.frame, nothing, nothing);
    // A view not drawn this frame lets go of what it held, which now hangs elsewhere.
    clips_.sweep(
        view.frame, [](ClipEntry& e) { e.group->removeChildren(0, e.group->getNumChildren()); },
        nothing);
}

} // namespace engine
