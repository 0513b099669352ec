#include "Fixture.h"

#include "engine/core/LookupRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

struct LookupRecorderTest : enginetest::EngineFixture, ::testing::Test {};

// Each look-up is noted once as it was asked (a path from a root is one find, not also the
// child walk it does), below which node, and only while a recorder is handed in.
TEST_F(LookupRecorderTest, NotesEachLookUpOnceAsAsked) {
    Node& player = scene().createNode("[Player]");
    Node& rig = scene().createNode("Rig", &player);
    scene().createNode("Camera", &rig);
    player.setTag("Player");

    LookupRecorder recorder;
    scene().recordLookups(&recorder);
    EXPECT_TRUE(scene().find("[Player]/Rig/Camera"));
    EXPECT_TRUE(scene().find("Camera"));
    EXPECT_TRUE(scene().findWithTag("Player"));
    EXPECT_TRUE(rig.findChild("Camera"));
    EXPECT_FALSE(player.findChild("Nowhere"));
    scene().recordLookups(nullptr);
    EXPECT_TRUE(scene().find("Rig"));

    using Kind = LookupRecorder::Lookup::Kind;
    const auto& seen = recorder.lookups();
    ASSERT_EQ(seen.size(), 5u);
    const std::vector<std::tuple<Kind, std::string, std::string>> expected{
        {Kind::Find, "", "[Player]/Rig/Camera"},
        {Kind::Find, "", "Camera"},
        {Kind::Tag, "", "Player"},
        {Kind::Child, "[Player]/Rig", "Camera"},
        {Kind::Child, "[Player]", "Nowhere"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].kind, std::get<0>(expected[i])) << i;
        EXPECT_EQ(seen[i].from, std::get<1>(expected[i])) << i;
        EXPECT_EQ(seen[i].path, std::get<2>(expected[i])) << i;
    }
}

} // namespace
