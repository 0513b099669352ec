/*
 * Redraws the crosshair image from two public values on every frame: the state selects the sprite
 * and the crime flag selects the tint. Whoever sets them needs no further call; the change shows
 * at the next update().
 */
#include "game/ui/UICrosshairChanger.h"

#include "engine/ui/Image.h"

namespace game {

void UICrosshairChanger::start() {
    img = getComponent<engine::Image>();
}

// Returns the address of a member, so the pointer is good only as long as this component. There is
// no default case, which lets the compiler warn when a new state has no picture.
const engine::Sprite* UICrosshairChanger::pictureOf(CrosshairState state) const {
    switch (state) {
    case CrosshairState::Normal:
        return &normalSp;
    case CrosshairState::Talk:
        return &talkSp;
    case CrosshairState::Open:
        return &openSp;
    case CrosshairState::Loot:
        return &lootSp;
    case CrosshairState::Mount:
        return &mountSp;
    case CrosshairState::Read:
        return &readSp;
    case CrosshairState::Info:
        return &infoSp;
    }
    return nullptr;
}

void UICrosshairChanger::update() {
    engine::Image* image = img.get();
    if (!image) {
        return;
    }
    // Green and blue share one factor: 0 gives (1, 0, 0), pure red, and 1 gives white, which
    // leaves the sprite's own colours unchanged.
    const float c = commitCrime ? 0.0f : 1.0f;
    image->color = engine::Color(1, c, c, 1);
    // A state the enumeration does not name (set from code by number) keeps the picture.
    if (const engine::Sprite* picture = pictureOf(crosshairState)) {
        image->sprite = *picture;
    }
}

void UICrosshairChanger::describe(engine::Schema<UICrosshairChanger>& s) {
    s.field<&UICrosshairChanger::img>()
        .runtime()
        .field<&UICrosshairChanger::crosshairState>()
        .field<&UICrosshairChanger::normalSp>()
        .field<&UICrosshairChanger::talkSp>()
        .field<&UICrosshairChanger::openSp>()
        .field<&UICrosshairChanger::lootSp>()
        .field<&UICrosshairChanger::mountSp>()
        .field<&UICrosshairChanger::readSp>()
        .field<&UICrosshairChanger::infoSp>()
        .field<&UICrosshairChanger::commitCrime>();
}

} // namespace game
