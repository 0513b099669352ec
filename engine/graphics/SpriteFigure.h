#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/FigurePose.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/reflect/Schema.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
struct AnimatorController;

// A person or beast drawn as a stack of sprite sheets (body, outfit, hair, headwear, weapon,
// shield), each a sprite renderer that faces the camera. Every sheet has the same grid: one
// strip of frames per pose, from the top: idle, walk, attack, gethit, dead. Each frame after the
// updates the figure reads its body's animator, picks the pose and the frame within its strip,
// and points every layer's sprite at that cell, so the layers always move together whatever
// texture each one shows.
//
// Idle, walking and attacking loop; a flinch and a death play once and hold their last frame;
// walking backwards plays the walking strip from its end. A change of pose starts its strip
// from the first frame.
class SpriteFigure final : public Component {
public:
    // The node whose animator drives the figure; empty: this node.
    Ref<Node> body;
    // The layers it moves; empty: every sprite renderer on this node and below it.
    std::vector<Ref<SpriteRenderer>> layers;
    // One cell of the sheets, in pixels.
    vec2 cellSize{64, 128};
    int framesPerStrip = 6;
    float framesPerSecond = 10;

    static constexpr int kStrips = 5;

    static void describe(Schema<SpriteFigure>& s) {
        s.field<&SpriteFigure::body>()
            .field<&SpriteFigure::layers>()
            .field<&SpriteFigure::cellSize>()
            .field<&SpriteFigure::framesPerStrip>()
            .field<&SpriteFigure::framesPerSecond>()
            .field<&SpriteFigure::pose>()
            .runtime()
            .field<&SpriteFigure::poseTime>()
            .runtime();
    }

    // Moves the figure on by `seconds` in `next`; a new pose starts from its first frame.
    void show(FigurePose next, float seconds);
    FigurePose currentPose() const { return pose; }
    // The strip (0 at the top of the sheet) and the frame within it now showing.
    int strip() const;
    int frame() const;
    // That cell in a sheet's pixels, from the sheet's lower-left corner as sprites count.
    Rect cell() const;
    // What the body's animator says now; all false without one.
    FigureCues cues() const;

    void lateUpdate() override;

    FigurePose pose = FigurePose::Idle;
    float poseTime = 0;

private:
    void applyTo(SpriteRenderer& layer) const;
    Animator* bodyAnimator() const;

    // The names of the cues, in the order of FigureCues.
    static constexpr std::array<std::string_view, 5> kCueNames{"walk", "walk_back", "attack",
                                                               "gethit", "dead"};
    // What the figure last found of its body's animator, so that a frame asks it only for the
    // values: the animator on the body node, and which cues the playing controller holds as
    // parameters.
    mutable Ref<Animator> animator_;
    mutable const Node* animatorOn_ = nullptr;
    mutable const AnimatorController* cuesOf_ = nullptr;
    mutable std::array<bool, kCueNames.size()> cueIsParameter_{};
};

} // namespace engine
