#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/graphics/Sprite.h"
#include "engine/reflect/Schema.h"
#include "game/core/CharacterCulture.h"
#include "game/core/CharacterGender.h"
#include "game/core/CharacterProfession.h"
#include "game/core/CharacterProtector.h"
#include "game/core/CharacterRace.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace engine {
class Animator;
class AsyncLoad;
class Image;
class InputField;
class Node;
class Slider;
class Text;
} // namespace engine

namespace game {

class NewCharacterSetup;

// The character-creation screen of the main menu: a name, the gender, people, protector,
// culture, profession and hair the player picks, a description of each pick, a live preview of
// layered animated sprites (body, outfit, hair, facial hair) whose animators follow the picks,
// and the start of the first level with the character carried over in the NewCharacterSetup.
class CharacterCreator final : public engine::Component {
public:
    // The choices.
    std::string characterName;
    CharacterGender characterGender = CharacterGender::Male;
    CharacterRace characterRace = CharacterRace::Elinian;
    CharacterProtector characterProtector = CharacterProtector::Yaves;
    CharacterCulture characterCulture = CharacterCulture::Empire;
    CharacterProfession characterProfession = CharacterProfession::Knight;
    engine::Color hairColor{0.5f, 0.5f, 0.5f, 1.0f};

    // What the preview shows: the people 1 to 5, the gender (1 male, 2 female), the outfit 1 to
    // 6, and the NPCHair and NPCFacialHair values.
    int raceIndex = 1;
    int genderIndex = 1;
    int outfitIndex = 2;
    int hairIndex = 3;
    int facialhairIndex = 1;

    // The preview's layers.
    engine::Ref<engine::Animator> bodyAnim;
    engine::Ref<engine::Animator> outfitAnim;
    engine::Ref<engine::Animator> hairAnim;
    engine::Ref<engine::Animator> facialhairAnim;
    // The tint the hair and the facial hair share, made at start.
    engine::Color colorMaterial{1};

    // The screen's widgets.
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<engine::Slider> hairSlider;
    engine::Ref<engine::Slider> facialhairSlider;
    engine::Ref<engine::Text> raceDescBox;
    engine::Ref<engine::Text> protectorDescBox;
    engine::Ref<engine::Text> cultureDescBox;
    engine::Ref<engine::Text> appearanceDescBox;
    engine::Ref<engine::Text> skillsDescBox;
    engine::Sprite btnNormal;
    engine::Sprite btnSelected;
    engine::Ref<engine::Image> maleBtn, femaleBtn;
    engine::Ref<engine::Image> elinianBtn, ariyanBtn, sintarianBtn, koronianBtn, elevitianBtn;
    engine::Ref<engine::Image> ilirBtn, yavesBtn, utharBtn, wachilasBtn, niminiaBtn, aranathaBtn;
    engine::Ref<engine::Image> empireBtn, ariyaBtn, senikaBtn, sintarBtn, elevirBtn, koronaBtn;
    engine::Ref<engine::Image> warriorBtn, knightBtn, clericBtn, hunterBtn, agentBtn, rangerBtn;
    // The highlighted button of each group.
    engine::Ref<engine::Image> genderSel, raceSel, protectorSel, cultureSel, skillsSel;

    // Bound to the screen's buttons.
    void GenderSelected(const std::string& gender);
    void GenderBtnSelected(engine::Node& img);
    void RaceSelected(const std::string& race);
    void RaceBtnSelected(engine::Node& img);
    void ProtectorBtnSelected(engine::Node& img);
    void CultureBtnSelected(engine::Node& img);
    void SkillsBtnSelected(engine::Node& img);
    void NewCharacterSetupTransfer();
    // Waits 3 s, then loads that build index in the background; a second press while the
    // first is under way starts nothing more.
    void StartNewGame(int sceneIndex);

    void start() override;
    void update() override;

    static void describe(engine::Schema<CharacterCreator>& s);

private:
    struct PreviewIndices {
        int race = 0, gender = 0, outfit = 0, hair = 0, facialhair = 0;
        bool operator==(const PreviewIndices&) const = default;
    };

    // Moves a group's highlight to `img`; false when it was there already.
    bool highlight(engine::Node& img, engine::Ref<engine::Image>& selection);
    void highlightDefault(std::initializer_list<engine::Image*> group, engine::Image* chosen,
                          engine::Ref<engine::Image>& selection);
    void showDescriptions(const engine::Node* race, const engine::Node* culture,
                          const engine::Node* skills);
    void previewGender();
    void previewRace();
    void previewOutfit();
    void previewHair();
    void previewFacialHair();
    void restartPreviewOnChange();
    engine::Sequence loadLevel(int sceneIndex);

    engine::Ref<NewCharacterSetup> ncs;
    std::shared_ptr<engine::AsyncLoad> load_;
    PreviewIndices shown_;
    bool starting_ = false;
};

} // namespace game
