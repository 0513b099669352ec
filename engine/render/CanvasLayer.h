#pragma once

#include "engine/render/ComponentNodes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/MatrixTransform>
#include <osg/Scissor>
#include <osg/ref_ptr>
#include <osgText/Text>

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Application;
class Engine;
class Input;
class InputField;
class RenderAssets;
class UiSystem;
struct DrawList;
struct FrameView;

// The widgets of every canvas: screen-space canvases over the world in order of their
// sortingOrder, laid out in screen pixels from their reference resolution; world-space ones
// as panels in the world. Inside a canvas, later siblings and children draw over what comes
// before them, as they take the pointer first. Images show their sprite (or white) in their
// colour, cut by their fill; texts are set in their font (DejaVu Sans unless one is given).
// Buttons, sliders and fields are drawn through their images and texts, tinted while the
// pointer is over them or presses them, while selected and while not interactable; the selected
// one, when it can be worked, is also framed in its selected colour over its children; a field
// being edited shows a blinking caret after its text. The content of a scroll view on a
// screen-space canvas is cut to the view's viewport by a scissor rectangle, and its widgets that
// lie wholly outside it are not drawn at all.
class CanvasLayer {
public:
    CanvasLayer(Engine& engine, RenderAssets& assets);
    // Under the screen's overlay camera, in pixels from the bottom left.
    osg::Group* screenRoot() const { return screen_.get(); }
    // Under the world.
    osg::Group* worldRoot() const { return world_.get(); }
    void sync(const DrawList& list, const FrameView& view);
    std::size_t drawn() const { return drawn_; }

private:
    struct ImageEntry {
        osg::ref_ptr<osg::Geode> geode;
        osg::ref_ptr<osg::Geometry> geometry;
        std::string texture = "\n";
    };
    struct TextEntry {
        osg::ref_ptr<osg::Geode> geode;
        osg::ref_ptr<osgText::Text> text;
        std::string shown;
        std::string font = "\n";
        float size = -1;
        unsigned resolution = 0;
        float spacing = -1;
        float width = -1;
        int alignment = -1;
        osg::Vec4 color{-1, -1, -1, -1};
        osg::Vec3 position;
        float turn = 0;
    };
    struct CanvasEntry {
        osg::ref_ptr<osg::MatrixTransform> transform;
    };
    struct ClipEntry {
        osg::ref_ptr<osg::Group> group;
        osg::ref_ptr<osg::Scissor> scissor;
    };
    struct Walk {
        osg::Group* into;
        const DrawList& list;
        const FrameView& view;
        const Node* hovered;
        const Node* pressed;
        const Node* selected;
        const InputField* editing;
        bool onScreen;
        // The screen rectangle the widgets below are cut to, inside a scroll view.
        std::optional<Rect> clip;
    };

    void visit(Walk& w, const Node& node, const UiPlacement& placement);
    void visitClipped(Walk& w, const ScrollRect& view, const Node& content,
                      const UiPlacement& placement);
    void drawImage(Walk& w, const Image& image, const UiPlacement& placement, const Color& tint);
    void drawText(Walk& w, const Text& text, const UiPlacement& placement);
    void drawCaret(Walk& w, const TextEntry& entry, const Text& text);
    void drawFocusFrame(Walk& w, const UiPlacement& placement, const Color& color);
    Color tintOf(const Walk& w, const Node& node) const;

    // Found as the window opens; each may be missing.
    const UiSystem* ui_;
    const Input* input_;
    const Application* application_;
    RenderAssets& assets_;
    osg::ref_ptr<osg::Group> screen_;
    osg::ref_ptr<osg::Group> world_;
    ComponentNodes<Canvas, CanvasEntry> canvases_;
    ComponentNodes<Image, ImageEntry> images_;
    ComponentNodes<Text, TextEntry> texts_;
    ComponentNodes<ScrollRect, ClipEntry> clips_;
    osg::ref_ptr<osg::Geode> caret_;
    osg::ref_ptr<osg::Geometry> caretQuad_;
    osg::ref_ptr<osg::Geode> focusFrame_;
    osg::ref_ptr<osg::Geometry> focusQuads_;
    std::size_t drawn_ = 0;
};

} // namespace engine
