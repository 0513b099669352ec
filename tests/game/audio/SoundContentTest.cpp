/*
 * Checks that scene JSON written to scratch content turns into live components, and that bad names
 * in it are refused. Both tests go the same way: writeScene puts the JSON under the SoundScene's
 * content root, a ContentLoader built on that scene's engine loads it, and the result is
 * inspected. On success componentOf fetches components by node name so their fields can be
 * compared with the JSON. On failure the first error's text is searched for the file name and the
 * offending value.
 */
#include "engine/content/ContentLoader.h"
#include "game/audio/TheVolumer.h"
#include "game/audio/VolumeChecker.h"
#include "game/effects/HouseDecorator.h"
#include "game/effects/HouseDecoratorMountPoint.h"
#include "game/effects/ME_MeshMaterialEffect.h"
#include "tests/game/audio/SoundScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace soundtest {
namespace {

// The component of the scene's node, or the test stops.
template <class T> T& componentOf(engine::Scene& scene, const std::string& name) {
    engine::Node* node = scene.find(name);
    T* component = node ? node->getComponent<T>() : nullptr;
    if (!component) {
        // ASSERT macros need a function returning void, so this one throws instead; GoogleTest
        // reports the exception as a failure and ends the test, and no null is dereferenced.
        throw std::runtime_error("no " + name + " with the component the test needs");
    }
    return *component;
}

std::filesystem::path writeScene(const SoundScene& level, const std::string& name,
                                 const std::string& json) {
    const std::filesystem::path file = level.dir.path() / "scenes" / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the caller loads the path.
    std::ofstream(file) << json;
    return file;
}

// The level content names the mixer groups and the volumer's group by name, and fills the
// data-only components.
TEST(SoundContent, GroupsAndDataComponentsLoadByName) {
    SoundScene level;
    // An ofstream does not create directories, so without this the material file below would
    // silently not be written.
    std::filesystem::create_directories(level.dir.path() / "materials");
    std::ofstream(level.dir.path() / "materials" / "glow.json") << "{}";
    const auto file = writeScene(level, "house", R"({"nodes": [
        {"name": "Volume", "components": [
            {"type": "VolumeChecker", "AudioMixerMusic": "Music", "AudioMixerSFX": null}]},
        {"name": "Music", "components": [{"type": "AudioSource"},
            {"type": "TheVolumer", "volType": "Music", "aS": "Music", "volume": 0.7}]},
        {"name": "Spot", "components": [{"type": "HouseDecoratorMountPoint", "hasFurniture": true}]},
        {"name": "House", "components": [{"type": "HouseDecorator", "furnitureMountPoints": ["Spot"],
            "furnitureDecorated": 2},
            {"type": "ME_MeshMaterialEffect", "Material": "materials/glow.json",
             "IsFirstMaterial": true}]}]})");
    const engine::SceneLoadResult loaded = engine::ContentLoader(*level.engine).loadScene(file);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // a successful load.
    ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
    engine::Scene& scene = level.scene();

    const auto& checker = componentOf<game::VolumeChecker>(scene, "Volume");
    EXPECT_EQ(checker.AudioMixerMusic.name, "Music");
    EXPECT_TRUE(checker.AudioMixerSFX.empty());
    const auto& volumer = componentOf<game::TheVolumer>(scene, "Music");
    EXPECT_EQ(volumer.volType, game::VolumerType::Music);
    // Comparing addresses shows that the name "Music" became a reference to that node's own
    // AudioSource, not to a copy.
    EXPECT_EQ(volumer.aS.get(), &componentOf<engine::AudioSource>(scene, "Music"));
    EXPECT_FLOAT_EQ(volumer.volume, 0.7f);
    const auto& house = componentOf<game::HouseDecorator>(scene, "House");
    // Stops the test before the index below could read an empty list.
    ASSERT_EQ(house.furnitureMountPoints.size(), 1u);
    EXPECT_EQ(house.furnitureMountPoints[0].get(), scene.find("Spot"));
    EXPECT_EQ(house.furnitureDecorated, 2);
    EXPECT_TRUE(componentOf<game::HouseDecoratorMountPoint>(scene, "Spot").hasFurniture);
    const auto& effect = componentOf<game::ME_MeshMaterialEffect>(scene, "House");
    EXPECT_EQ(effect.Material.path, "materials/glow.json");
    EXPECT_TRUE(effect.IsFirstMaterial);
}

// A group the mixer does not have, or a volumer type the game does not know, refuses the file
// with its path and the fault.
TEST(SoundContent, UnknownGroupsAndTypesAreRefused) {
    // Each pair is a component and a piece of text its error must contain; the last case gives
    // volType as a number, and that number has to appear in the message.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "VolumeChecker", "AudioMixerSFX": "Voices"})", "unknown mixer group"},
        {R"({"type": "TheVolumer", "volType": "Loud"})", "Loud"},
        {R"({"type": "TheVolumer", "volType": 2})", "2"},
    };
    for (const auto& [component, fault] : cases) {
        SCOPED_TRACE(component);
        // A fresh engine and directory for each case keep one refused load from affecting the
        // next.
        SoundScene level;
        const auto file = writeScene(level, "broken",
                                     std::string(R"({"nodes": [{"name": "V", )") +
                                         R"("components": [)" + component + "]}]}");
        const engine::SceneLoadResult loaded = engine::ContentLoader(*level.engine).loadScene(file);
        // Must stop the test here, since a load without errors would leave front() nothing to
        // return.
        ASSERT_FALSE(loaded.ok());
        const std::string text = loaded.errors.front().text();
        EXPECT_NE(text.find("broken.json"), std::string::npos) << text;
        EXPECT_NE(text.find(fault), std::string::npos) << text;
    }
}

} // namespace
} // namespace soundtest
