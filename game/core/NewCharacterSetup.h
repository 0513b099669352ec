#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Schema.h"
#include "game/core/CharacterCulture.h"
#include "game/core/CharacterGender.h"
#include "game/core/CharacterProfession.h"
#include "game/core/CharacterProtector.h"
#include "game/core/CharacterRace.h"

#include <string>

namespace game {

// The created character, carried from character creation into every level on a node that
// outlives scene loads. Character creation fills it; each level's PlayerStats copies it. There
// is one per run: the record of a menu scene loaded again, once a record is kept, gives way
// to the kept one, which character creation then fills anew.
class NewCharacterSetup final : public engine::Component {
public:
    std::string characterName;
    CharacterGender characterGender = CharacterGender::Male;
    CharacterRace characterRace = CharacterRace::Elinian;
    CharacterProtector characterProtector = CharacterProtector::Ilir;
    CharacterCulture characterCulture = CharacterCulture::Empire;
    CharacterProfession characterProfession = CharacterProfession::Warrior;
    int hairIndex = 0;       // an NPCHair value
    int facialhairIndex = 0; // an NPCFacialHair value
    engine::Color hairColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Set once a level has taken the character over.
    bool characterTransfered = false;

    void awake() override {
        for (const NewCharacterSetup* other : scene().findComponents<NewCharacterSetup>(true)) {
            if (other != this && !other->destroyPending() && other->node().keptAcrossLoads()) {
                scene().destroy(*this);
                return;
            }
        }
    }
    void start() override {
        if (!destroyPending()) {
            node().keepAcrossLoads();
        }
    }

    // The record of this run: the one that is not giving way.
    static NewCharacterSetup* carried(const engine::Scene& scene) {
        for (NewCharacterSetup* record : scene.findComponents<NewCharacterSetup>(true)) {
            if (!record->destroyPending()) {
                return record;
            }
        }
        return nullptr;
    }

    static void describe(engine::Schema<NewCharacterSetup>& s) {
        s.field<&NewCharacterSetup::characterName>()
            .field<&NewCharacterSetup::characterGender>()
            .field<&NewCharacterSetup::characterRace>()
            .field<&NewCharacterSetup::characterProtector>()
            .field<&NewCharacterSetup::characterCulture>()
            .field<&NewCharacterSetup::characterProfession>()
            .field<&NewCharacterSetup::hairIndex>()
            .field<&NewCharacterSetup::facialhairIndex>()
            .field<&NewCharacterSetup::hairColor>()
            .field<&NewCharacterSetup::characterTransfered>();
    }
};

} // namespace game
