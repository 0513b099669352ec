#include "game/core/StoredKeys.h"

#include "engine/core/Log.h"
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::StoredType;

// Every key the game writes is read through a row of the table, with the type it is written
// with: the coins and the volumes as floats, everything else as integers.
TEST(StoredKeys, EveryKeyTheGameWritesHasItsRow) {
    engine::Log log;
    log.setEchoToStderr(false);
    auto settings = engine::Settings::openInMemory(log);
    game::declareStoredKeys(*settings);

    std::vector<std::string> stored;
    for (int k = 2; k <= 9; ++k) {
        stored.push_back(game::keys::chapter(k));
    }
    for (int n = 2; n <= 8; ++n) {
        stored.push_back(game::keys::sword(n));
        stored.push_back("Achievement06_" + game::keys::sword(n));
    }
    stored.push_back("Achievement06_sword9");
    for (int n = 1; n <= 7; ++n) {
        stored.push_back(game::keys::shield(n));
        stored.push_back("Achievement06_" + game::keys::shield(n));
    }
    for (int a : {8, 9, 10}) {
        for (int n = 1; n <= 9; ++n) {
            stored.push_back(game::keys::levelEndFlag(a, n));
        }
    }
    for (int c = 0; c < 3; ++c) {
        stored.push_back(game::keys::selectedItem(c));
    }
    for (const game::StoredKey& row : game::storedKeys()) {
        if (!row.family) {
            stored.push_back(std::string(row.name));
        }
    }
    for (const std::string& key : stored) {
        const engine::SettingsRule* rule = settings->ruleFor(key);
        ASSERT_TRUE(rule) << key;
        const bool isFloat = key == "Coins" || key == "musicFactor" || key == "sfxFactor" ||
                             key == "mouseSensitivity" || key == "stickSensitivity";
        EXPECT_EQ(rule->isFloat, isFloat) << key;
    }
    EXPECT_EQ(game::keys::chapter(1), "Chapter I:");
    EXPECT_EQ(game::keys::chapter(9), "Chapter IX:");
    EXPECT_EQ(game::keys::chapter(10), "");
    EXPECT_EQ(game::keys::levelEndFlag(8, 1), "Achievement08_01");
    EXPECT_EQ(game::keys::levelEndFlag(10, 9), "Achievement10_09");
    // An armoury entry's own name is not the table's to judge.
    EXPECT_EQ(settings->ruleFor("Crest of the North"), nullptr);
}

} // namespace
