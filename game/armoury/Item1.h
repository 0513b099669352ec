#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/reflect/Record.h"

#include <string>

namespace game {

// One entry of an armoury carousel, held in its carousel's list. Its name is also the stored
// key that is 1 once the entry is owned or open ("sword4", "Chapter III:").
struct Item1 {
    // The model shown on the turning platform, and the picture shown instead in 2D mode.
    engine::Ref<engine::Node> itemTemplate;
    engine::Sprite sprite;
    int imageWidth = 100;
    int imageHeight = 100;
    std::string itemName;
    // In coins; 0 or less is free.
    float itemPrice = 0;
    // Never sold: it opens some other way (a chapter reached, an unlock in a level).
    bool doNotUnlockWithCoins = true;
    // Held for the content; the carousel reads neither.
    bool loadDefaultScene = false;
    // The scene the play button loads for this entry, by name.
    std::string loadScene;
    bool hasDescription = false;
    std::string description;

    static void describe(engine::RecordSchema<Item1>& s) {
        s.field<&Item1::itemTemplate>()
            .field<&Item1::sprite>()
            .field<&Item1::imageWidth>()
            .field<&Item1::imageHeight>()
            .field<&Item1::itemName>()
            .field<&Item1::itemPrice>()
            .field<&Item1::doNotUnlockWithCoins>()
            .field<&Item1::loadDefaultScene>()
            .field<&Item1::loadScene>()
            .field<&Item1::hasDescription>()
            .field<&Item1::description>();
    }
};

} // namespace game
