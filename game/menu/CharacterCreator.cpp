/*
 * Runs character creation as a loop over plain fields. Button calls and widgets change the
 * choices, and each update turns those choices into animator parameters and preview indices, then
 * restarts the layers when an index differs from the last one shown. Highlights are kept apart
 * from the choices, one remembered Image per group. NewCharacterSetupTransfer copies the fields
 * into the carried record and StartNewGame loads the level; neither calls the other, so the
 * transfer has to be called before the scene changes.
 */
#include "game/menu/CharacterCreator.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/HeldBackLoad.h"
#include "game/core/NPCFacialHair.h"
#include "game/core/NPCHair.h"
#include "game/core/NewCharacterSetup.h"
#include "game/menu/CharacterDescriptions.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

namespace game {

namespace {

// The preview's animator parameters, in the order of the values that choose them.
constexpr std::array<std::string_view, 5> kBodies{"Elinian", "Arian", "Sintarian", "Elevirian",
                                                  "Koronian"};
// The order has no effect here, since kOutfitOf picks by name. A name used there must be in this
// list, or setOnly would turn the other outfits off and nothing on.
constexpr std::array<std::string_view, 6> kOutfits{"GambesonRed", "GambesonGreen", "ArmorIron",
                                                   "CoatDark",    "RobePriest",    "RobeLungum"};
// By the hair slider's values 1 to 9 (the NPCHair numbering from Bald on).
constexpr std::array<std::string_view, 9> kHair{"Bald",     "Short Hair",   "Long Hair",
                                                "Cleantop", "Topfuzz",      "TwistedHair",
                                                "BunHair",  "StylizedHair", "PonytailHair"};
// By the facial-hair slider's values 0 to 8 (the NPCFacialHair numbering).
constexpr std::array<std::string_view, 9> kFacialHair{"None",
                                                      "Goatee",
                                                      "Beard",
                                                      "LongBeard",
                                                      "ShortMoustache",
                                                      "BigMoustache",
                                                      "MoustacheNSideburns",
                                                      "Sideburns",
                                                      "LowerGoatee"};

// Pairs the animator bool to set with the number outfitIndex takes. The knight and the agent share
// a bool but keep the numbers 2 and 5, so a switch between them still counts as a change and
// restarts the preview.
struct Outfit {
    std::string_view parameter;
    int index;
};
// By profession, Warrior to Ranger: the knight and the agent both wear the dark coat.
constexpr std::array<Outfit, 6> kOutfitOf{{{"ArmorIron", 1},
                                           {"CoatDark", 2},
                                           {"RobePriest", 3},
                                           {"GambesonGreen", 4},
                                           {"CoatDark", 5},
                                           {"GambesonRed", 6}}};

// Writes each listed bool, not just the chosen one, so the layer's previous pick cannot stay on
// beside the new one. A chosen name that is not in the list turns them all off.
template <std::size_t N>
void setOnly(engine::Animator* anim, const std::array<std::string_view, N>& names,
             std::string_view chosen) {
    if (!anim) {
        return;
    }
    for (const std::string_view name : names) {
        anim->setBool(name, name == chosen);
    }
}

// Relies on setOnly's comparison: the empty name equals no entry of the tables, so each bool is
// set to false.
template <std::size_t N>
void clearAll(engine::Animator* anim, const std::array<std::string_view, N>& names) {
    setOnly(anim, names, {});
}

// A slider's value as a whole number in [least, most]; nullopt for anything else.
std::optional<int> wholeValue(const engine::Slider* slider, int least, int most) {
    // Callers treat nullopt as "keep what is there", so an unset slider leaves both the parameters
    // and the index alone.
    if (!slider) {
        return std::nullopt;
    }
    const float value = slider->value();
    const long whole = std::lround(value);
    // Converting back and comparing rejects fractions: 3.0 rounds to 3 and matches, while 3.4 also
    // rounds to 3 but differs from it. With the range 1 to 9, a value of 10 is whole but still
    // refused.
    if (static_cast<float>(whole) != value || whole < least || whole > most) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

// Null both for an unset layer and for a layer whose node has no SpriteRenderer, so callers need
// one test only.
engine::SpriteRenderer* rendererOf(const engine::Animator* anim) {
    return anim ? anim->node().getComponent<engine::SpriteRenderer>() : nullptr;
}

} // namespace

void CharacterCreator::start() {
    // This may find nothing yet; NewCharacterSetupTransfer looks again if the reference is empty
    // by then.
    ncs = NewCharacterSetup::carried(scene());
    // The hair and the facial hair take one tint between them.
    colorMaterial = hairColor;
    // The body and the outfit are left out, so they keep their own colours. The tint is assigned
    // once here and the preview calls do not repeat it.
    for (engine::Animator* layer : {hairAnim.get(), facialhairAnim.get()}) {
        if (engine::SpriteRenderer* renderer = rendererOf(layer)) {
            renderer->color = colorMaterial;
        }
    }
    // Assigned whatever the fields held before, so that the choices agree with the buttons
    // highlighted further down. A new default has to be changed in both places, and in the
    // descriptions shown at the end.
    characterProfession = CharacterProfession::Knight;
    characterGender = CharacterGender::Male;
    characterRace = CharacterRace::Elinian;
    characterProtector = CharacterProtector::Yaves;
    characterCulture = CharacterCulture::Empire;
    // previewHair and previewFacialHair read the sliders and overwrite the indices from them, so
    // the default look must be set on the sliders and not on hairIndex or facialhairIndex.
    if (engine::Slider* slider = hairSlider.get()) {
        slider->setValue(static_cast<float>(NPCHair::LongHair));
    }
    if (engine::Slider* slider = facialhairSlider.get()) {
        slider->setValue(static_cast<float>(NPCFacialHair::Goatee));
    }
    // These calls set sprites and the remembered selection only; the matching choices were
    // assigned above.
    highlightDefault({maleBtn.get(), femaleBtn.get()}, maleBtn.get(), genderSel);
    highlightDefault({elinianBtn.get(), ariyanBtn.get(), sintarianBtn.get(), koronianBtn.get(),
                      elevitianBtn.get()},
                     elinianBtn.get(), raceSel);
    highlightDefault({ilirBtn.get(), yavesBtn.get(), utharBtn.get(), wachilasBtn.get(),
                      niminiaBtn.get(), aranathaBtn.get()},
                     yavesBtn.get(), protectorSel);
    highlightDefault({empireBtn.get(), ariyaBtn.get(), senikaBtn.get(), sintarBtn.get(),
                      elevirBtn.get(), koronaBtn.get()},
                     empireBtn.get(), cultureSel);
    highlightDefault({warriorBtn.get(), knightBtn.get(), clericBtn.get(), hunterBtn.get(),
                      agentBtn.get(), rangerBtn.get()},
                     knightBtn.get(), skillsSel);
    // The defaults' descriptions, as a click on their buttons would show them.
    const auto nodeOf = [](const engine::Ref<engine::Image>& image) -> const engine::Node* {
        // An unset button gives a null node, which showDescriptions takes as "leave this box as it
        // is".
        const engine::Image* shown = image.get();
        return shown ? &shown->node() : nullptr;
    };
    // The knight's node also passes through the profession lookup, which assigns
    // characterProfession again from the button's name.
    showDescriptions(nodeOf(elinianBtn), nodeOf(empireBtn), nodeOf(knightBtn));
}

void CharacterCreator::update() {
    // Copied each frame, so a transfer takes the text as it stood at the last update. With no
    // field set, characterName keeps its value.
    if (const engine::InputField* field = nameInput.get()) {
        characterName = field->text();
    }
    previewGender();
    previewRace();
    previewOutfit();
    previewHair();
    previewFacialHair();
    // Must come last: it compares the indices the calls above have just written, and its clearing
    // has to override the parameters they have just set.
    restartPreviewOnChange();
}

// Also governs the facial hair. For a female character the slider is put back to None on each
// update and hidden, and previewFacialHair, which runs later in the same update, picks that up.
// Going back to male shows the slider again but does not restore the style chosen before.
void CharacterCreator::previewGender() {
    const bool female = characterGender == CharacterGender::Female;
    if (engine::Animator* body = bodyAnim.get()) {
        // Both bools are written from the same test, so exactly one of them is true.
        body->setBool("male", !female);
        body->setBool("female", female);
    }
    genderIndex = female ? 2 : 1;
    if (engine::Slider* slider = facialhairSlider.get()) {
        if (female) {
            slider->setValue(static_cast<float>(NPCFacialHair::None));
        }
        slider->node().setActive(!female);
    }
}

void CharacterCreator::previewRace() {
    // The enum's value is the position in kBodies, and raceIndex is one more: a value of 2 sets
    // "Sintarian" and gives raceIndex 3. A value outside the table keeps the body shown before.
    const int race = static_cast<int>(characterRace);
    if (race < 0 || race >= static_cast<int>(kBodies.size())) {
        return; // the creature peoples are not offered
    }
    setOnly(bodyAnim.get(), kBodies, kBodies[static_cast<std::size_t>(race)]);
    raceIndex = race + 1;
}

void CharacterCreator::previewOutfit() {
    const int profession = static_cast<int>(characterProfession);
    if (profession < 0 || profession >= static_cast<int>(kOutfitOf.size())) {
        return;
    }
    // The profession's value is the position in kOutfitOf: 1 gives CoatDark with outfitIndex 2,
    // and 3 gives GambesonGreen with outfitIndex 4.
    const Outfit& outfit = kOutfitOf[static_cast<std::size_t>(profession)];
    setOnly(outfitAnim.get(), kOutfits, outfit.parameter);
    outfitIndex = outfit.index;
}

void CharacterCreator::previewHair() {
    if (const std::optional<int> value = wholeValue(hairSlider.get(), 1, 9)) {
        // The slider starts at 1 and the table at 0, hence the shift: 3 picks kHair[2], "Long
        // Hair", while hairIndex stays 3.
        setOnly(hairAnim.get(), kHair, kHair[static_cast<std::size_t>(*value - 1)]);
        hairIndex = *value;
    }
}

void CharacterCreator::previewFacialHair() {
    if (const std::optional<int> value = wholeValue(facialhairSlider.get(), 0, 8)) {
        // No shift here, as this slider starts at 0: 1 picks "Goatee" and 0 picks "None", which is
        // a parameter of its own and not the absence of one.
        setOnly(facialhairAnim.get(), kFacialHair, kFacialHair[static_cast<std::size_t>(*value)]);
        facialhairIndex = *value;
    }
}

// A change clears the layers' parameters for a frame, so every layer goes back to its entry
// state and its animation starts over with the next frame's parameters.
void CharacterCreator::restartPreviewOnChange() {
    // shown_ starts with zeros and genderIndex is 1 or 2, so the first update always finds a
    // difference. Later, a change from knight to hunter moves outfitIndex from 2 to 4: this frame
    // ends with the parameters cleared, and the next update sets them again, finds the indices
    // equal and leaves them on.
    const PreviewIndices now{raceIndex, genderIndex, outfitIndex, hairIndex, facialhairIndex};
    if (now == shown_) {
        return;
    }
    // All four layers are cleared even if only one changed, which keeps their animations in step.
    // The body's "male" and "female" are not in kBodies, so they stay as previewGender set them.
    clearAll(bodyAnim.get(), kBodies);
    clearAll(outfitAnim.get(), kOutfits);
    clearAll(hairAnim.get(), kHair);
    clearAll(facialhairAnim.get(), kFacialHair);
    shown_ = now;
}

// The match is exact and case-sensitive, and other text leaves the choice as it was. The preview
// follows at the next update.
void CharacterCreator::GenderSelected(const std::string& gender) {
    if (gender == "male") {
        characterGender = CharacterGender::Male;
    } else if (gender == "female") {
        characterGender = CharacterGender::Female;
    }
}

// The position in kNames is cast to CharacterRace, so this order must match the enum's and that of
// kBodies. The spellings are independent: "ariyan" here and "Arian" there meet only through
// position 1. An unknown name changes nothing.
void CharacterCreator::RaceSelected(const std::string& race) {
    constexpr std::array<std::string_view, 5> kNames{"elinian", "ariyan", "sintarian", "elevirian",
                                                     "koronian"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (race == kNames[i]) {
            characterRace = static_cast<CharacterRace>(i);
        }
    }
}

// Moves the highlight only; the choice itself comes through GenderSelected, so a pick needs both
// calls for the two to agree.
void CharacterCreator::GenderBtnSelected(engine::Node& img) {
    highlight(img, genderSel);
}

void CharacterCreator::RaceBtnSelected(engine::Node& img) {
    // A click on the button already highlighted returns false and leaves the description alone.
    // The people itself is chosen through RaceSelected.
    if (highlight(img, raceSel)) {
        showDescriptions(&img, nullptr, nullptr);
    }
}

void CharacterCreator::ProtectorBtnSelected(engine::Node& img) {
    highlight(img, protectorSel);
}

void CharacterCreator::CultureBtnSelected(engine::Node& img) {
    if (highlight(img, cultureSel)) {
        showDescriptions(nullptr, &img, nullptr);
    }
}

void CharacterCreator::SkillsBtnSelected(engine::Node& img) {
    // This is how a click picks the profession: showDescriptions finds it by the node's name and
    // stores it along with the text.
    if (highlight(img, skillsSel)) {
        showDescriptions(nullptr, nullptr, &img);
    }
}

// Also returns false, with nothing changed, when the node has no Image. An empty selection is
// allowed; then there is simply no earlier button to reset.
bool CharacterCreator::highlight(engine::Node& img, engine::Ref<engine::Image>& selection) {
    engine::Image* image = img.getComponent<engine::Image>();
    if (!image || image == selection.get()) {
        return false;
    }
    image->sprite = btnSelected;
    // The old button must be read before selection is reassigned below; afterwards it would name
    // the new button, which would lose its highlight at once.
    if (engine::Image* before = selection.get()) {
        before->sprite = btnNormal;
    }
    selection = image;
    return true;
}

// Sets the whole group, since no earlier selection can be relied on at the start. Unset buttons
// are skipped, and a null chosen leaves every button normal and the selection empty.
void CharacterCreator::highlightDefault(std::initializer_list<engine::Image*> group,
                                        engine::Image* chosen,
                                        engine::Ref<engine::Image>& selection) {
    for (engine::Image* image : group) {
        if (image) {
            image->sprite = image == chosen ? btnSelected : btnNormal;
        }
    }
    selection = chosen;
}

// A null node means that its box is not touched, so a caller can update one description alone. A
// race or culture name without a known word also keeps the old text instead of blanking the box.
void CharacterCreator::showDescriptions(const engine::Node* race, const engine::Node* culture,
                                        const engine::Node* skills) {
    if (engine::Text* box = raceDescBox.get(); box && race) {
        if (const std::string_view text = raceDescription(race->name()); !text.empty()) {
            box->text = std::string(text);
        }
    }
    if (engine::Text* box = cultureDescBox.get(); box && culture) {
        if (const std::string_view text = cultureDescription(culture->name()); !text.empty()) {
            box->text = std::string(text);
        }
    }
    if (skills) {
        if (const std::optional<ProfessionChoice> choice = professionChoice(skills->name())) {
            // Stored outside the test for the box, so the profession is picked even when no
            // description box is set.
            characterProfession = choice->profession;
            if (engine::Text* box = skillsDescBox.get()) {
                box->text = std::string(choice->description);
            }
        }
    }
}

// Copies the fields as they stand at this moment, with the indices from the last update; a pick
// made afterwards needs another call. Without a record it warns and copies nothing.
void CharacterCreator::NewCharacterSetupTransfer() {
    NewCharacterSetup* record = ncs.get();
    if (!record) {
        record = NewCharacterSetup::carried(scene());
        ncs = record;
    }
    if (!record) {
        log().warning("CharacterCreator on " + node().path() +
                      " has no NewCharacterSetup to carry the character in");
        return;
    }
    record->characterName = characterName;
    record->characterGender = characterGender;
    record->characterRace = characterRace;
    record->characterProtector = characterProtector;
    record->characterCulture = characterCulture;
    record->characterProfession = characterProfession;
    record->hairIndex = hairIndex;
    record->facialhairIndex = facialhairIndex;
    record->hairColor = hairColor;
}

void CharacterCreator::StartNewGame(int sceneIndex) {
    if (starting_) {
        return;
    }
    // Nothing in this class sets this back to false, so a component starts one load at most.
    starting_ = true;
    startSequence(loadLevel(sceneIndex));
}

// Takes sceneIndex by value because it is read after the first wait, when StartNewGame has already
// returned.
engine::Sequence CharacterCreator::loadLevel(int sceneIndex) {
    co_await engine::waitSeconds(3);
    load_ = engine().scenes().loadSceneAsync(sceneIndex);
    // Set before the sequence next gives up control, so the new scene is held from the outset and
    // cannot replace this one until releaseWhenReady lets it go.
    load_->allowSceneActivation = false;
    // The load is held until it has read the level and waits only for its activation.
    while (!load_->isDone() && !releaseWhenReady(*load_)) {
        // Hands the frame back between checks; without this the loop would block whatever runs the
        // sequence.
        co_await engine::nextFrame();
    }
}

// Each runtime() applies to the field named just before it, so a new field must not be put between
// the two. The op strings stand apart from the C++ names: renaming a method here does not rename
// the string.
void CharacterCreator::describe(engine::Schema<CharacterCreator>& s) {
    s.field<&CharacterCreator::characterName>()
        .field<&CharacterCreator::characterGender>()
        .field<&CharacterCreator::characterRace>()
        .field<&CharacterCreator::characterProtector>()
        .field<&CharacterCreator::characterCulture>()
        .field<&CharacterCreator::characterProfession>()
        .field<&CharacterCreator::hairColor>()
        .field<&CharacterCreator::raceIndex>()
        .runtime()
        .field<&CharacterCreator::genderIndex>()
        .runtime()
        .field<&CharacterCreator::outfitIndex>()
        .runtime()
        .field<&CharacterCreator::hairIndex>()
        .runtime()
        .field<&CharacterCreator::facialhairIndex>()
        .runtime()
        .field<&CharacterCreator::bodyAnim>()
        .field<&CharacterCreator::outfitAnim>()
        .field<&CharacterCreator::hairAnim>()
        .field<&CharacterCreator::facialhairAnim>()
        .field<&CharacterCreator::colorMaterial>()
        .runtime()
        .field<&CharacterCreator::nameInput>()
        .field<&CharacterCreator::hairSlider>()
        .field<&CharacterCreator::facialhairSlider>()
        .field<&CharacterCreator::raceDescBox>()
        .field<&CharacterCreator::protectorDescBox>()
        .field<&CharacterCreator::cultureDescBox>()
        .field<&CharacterCreator::appearanceDescBox>()
        .field<&CharacterCreator::skillsDescBox>()
        .field<&CharacterCreator::btnNormal>()
        .field<&CharacterCreator::btnSelected>()
        .field<&CharacterCreator::maleBtn>()
        .field<&CharacterCreator::femaleBtn>()
        .field<&CharacterCreator::elinianBtn>()
        .field<&CharacterCreator::ariyanBtn>()
        .field<&CharacterCreator::sintarianBtn>()
        .field<&CharacterCreator::koronianBtn>()
        .field<&CharacterCreator::elevitianBtn>()
        .field<&CharacterCreator::ilirBtn>()
        .field<&CharacterCreator::yavesBtn>()
        .field<&CharacterCreator::utharBtn>()
        .field<&CharacterCreator::wachilasBtn>()
        .field<&CharacterCreator::niminiaBtn>()
        .field<&CharacterCreator::aranathaBtn>()
        .field<&CharacterCreator::empireBtn>()
        .field<&CharacterCreator::ariyaBtn>()
        .field<&CharacterCreator::senikaBtn>()
        .field<&CharacterCreator::sintarBtn>()
        .field<&CharacterCreator::elevirBtn>()
        .field<&CharacterCreator::koronaBtn>()
        .field<&CharacterCreator::warriorBtn>()
        .field<&CharacterCreator::knightBtn>()
        .field<&CharacterCreator::clericBtn>()
        .field<&CharacterCreator::hunterBtn>()
        .field<&CharacterCreator::agentBtn>()
        .field<&CharacterCreator::rangerBtn>()
        .field<&CharacterCreator::genderSel>()
        .runtime()
        .field<&CharacterCreator::raceSel>()
        .runtime()
        .field<&CharacterCreator::protectorSel>()
        .runtime()
        .field<&CharacterCreator::cultureSel>()
        .runtime()
        .field<&CharacterCreator::skillsSel>()
        .runtime()
        .op("GenderSelected", &CharacterCreator::GenderSelected)
        .op("GenderBtnSelected", &CharacterCreator::GenderBtnSelected)
        .op("RaceSelected", &CharacterCreator::RaceSelected)
        .op("RaceBtnSelected", &CharacterCreator::RaceBtnSelected)
        .op("ProtectorBtnSelected", &CharacterCreator::ProtectorBtnSelected)
        .op("CultureBtnSelected", &CharacterCreator::CultureBtnSelected)
        .op("SkillsBtnSelected", &CharacterCreator::SkillsBtnSelected)
        .op("NewCharacterSetupTransfer", &CharacterCreator::NewCharacterSetupTransfer)
        .op("StartNewGame", &CharacterCreator::StartNewGame);
}

} // namespace game
