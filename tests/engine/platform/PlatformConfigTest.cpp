/*
 * Loads the shipped configuration and a row of broken ones, and checks what comes back and which
 * error is reported. The broken texts are mostly built from one skeleton with ten valid
 * achievements, so that a case fails for the key it adds. The table's cases go through a scratch
 * file and loadPlatformConfig, which also covers syntax errors and the file path; the last ones
 * hand parsed JSON straight to parsePlatformConfig.
 */
#include "engine/platform/PlatformConfig.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using namespace engine;

// The configuration the game ships is what the game expects: every achievement named, the
// incremental ones with their steps, a store address that can be opened.
TEST(PlatformConfig, ShippedFileLoads) {
    std::vector<ContentError> errors;
    const auto config = loadPlatformConfig(
        std::filesystem::path(NC_SOURCE_DIR) / "content/config/platform.json", errors);
    // The message is evaluated only when the load failed, so front() relies on a refused file
    // leaving at least one error.
    ASSERT_TRUE(config) << errors.front().text();
    ASSERT_EQ(config->achievements.size(), 10u);
    EXPECT_EQ(config->achievements.front().name, "Achievement01");
    EXPECT_EQ(config->achievements.back().name, "Achievement10");
    // A count of 0 means the achievement is not incremental; 50 means it takes fifty steps.
    const std::pair<const char*, int> steps[] = {{"Achievement01", 0},    {"Achievement02", 50},
                                                 {"Achievement03", 100},  {"Achievement04", 250},
                                                 {"Achievement05", 1000}, {"Achievement06", 0}};
    for (const auto& [name, count] : steps) {
        // An assertion rather than an expectation, because the next line dereferences the pointer.
        ASSERT_NE(config->achievement(name), nullptr) << name;
        EXPECT_EQ(config->achievement(name)->steps, count) << name;
    }
    // Goes from name to id and back, so the two lookups must agree without the test fixing the id
    // itself.
    EXPECT_EQ(config->achievementWithId(config->achievementId("Achievement07"))->name,
              "Achievement07");
    EXPECT_TRUE(config->achievementId("Achievement11").empty());
    EXPECT_EQ(config->storeUrl.rfind("https://", 0), 0u);
    EXPECT_FALSE(config->languages.empty());
}

// Each broken file is refused with its path, the pointer of the fault and what is wrong.
TEST(PlatformConfig, BrokenFilesAreRefusedWithPathAndFault) {
    testsupport::ScratchDir dir;
    std::string achievements;
    for (int n = 1; n <= 10; ++n) {
        // Each entry gets its own id, as in "Achievement02": {"id": "a2"}, with a comma before
        // every entry but the first.
        achievements += (n > 1 ? ", " : "") + std::string("\"") + achievementName(n) +
                        "\": {\"id\": \"a" + std::to_string(n) + "\"}";
    }
    // The extra text lands after the closing brace of the achievements, so it has to bring its own
    // leading comma.
    const auto withAchievements = [&](const std::string& rest) {
        return "{\"achievements\": {" + achievements + "}" + rest + "}";
    };
    const std::string good = withAchievements(", \"storeUrl\": \"https://x.example/a\"");
    // The pointer must match exactly, while the fault is only a fragment of the message. List
    // positions count from 0, so "/serviceUrls/1" is the second address, and an empty pointer
    // means the whole document.
    const struct {
        std::string text;
        std::string pointer;
        std::string fault;
    } cases[] = {
        {"{\"storeUrl\": ", "/storeUrl", "syntax error"},
        {withAchievements(""), "", "missing \"storeUrl\""},
        {withAchievements(", \"storeUrl\": \"ftp://x.example/a\""), "/storeUrl",
         "is not an http or https address"},
        {withAchievements(", \"storeUrl\": \"http://x.example/a\""), "/storeUrl",
         "only https addresses"},
        {withAchievements(", \"storeUrl\": \"https://x.example/a\", \"serviceUrls\": "
                          "[\"https://y.example\", \"http://z.example\"]"),
         "/serviceUrls/1", "only https addresses"},
        {withAchievements(", \"storeUrl\": \"https://x.example/a\", \"serviceUrls\": \"x\""),
         "/serviceUrls", "expected a list"},
        {withAchievements(", \"storeUrl\": \"https://x.example/a\", \"storeURL\": 1"), "/storeURL",
         "unknown key \"storeURL\""},
        {"{\"storeUrl\": \"https://x.example/\", \"achievements\": {\"Achievement01\": {\"id\": "
         "\"a\"}}}",
         "/achievements", "missing \"Achievement02\""},
        {withAchievements(", \"storeUrl\": \"https://x.example/a\", \"languages\": []"),
         "/languages", "non-empty list"},
        {withAchievements(", \"storeUrl\": \"https://x.example/a\", \"languages\": [\"en\", "
                          "\"en\"]"),
         "/languages/1", "listed twice"},
        {withAchievements(", \"storeUrl\": \"https://x.example/a\", \"internetReachability\": "
                          "\"wifi\""),
         "/internetReachability", "expected \"none\""},
        {withAchievements(", \"storeUrl\": \"https://x.example/a\", \"adverts\": "
                          "{\"rewardedSeconds\": -1}"),
         "/adverts/rewardedSeconds", "seconds from 0"},
        {withAchievements(", \"storeUrl\": \"https://x.example/a\", \"gameServices\": "
                          "{\"refuseSignIn\": \"yes\"}"),
         "/gameServices/refuseSignIn", "true or false"},
    };
    for (const auto& c : cases) {
        const auto file = dir.path() / "platform.json";
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the load reads it. Truncating drops the text of the case before.
        std::ofstream(file, std::ios::trunc) << c.text;
        std::vector<ContentError> errors;
        EXPECT_FALSE(loadPlatformConfig(file, errors)) << c.text;
        // Stops here when there is no error, since the lines below read the first one.
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors[0].file, file.string());
        EXPECT_EQ(errors[0].pointer, c.pointer) << errors[0].text();
        EXPECT_NE(errors[0].fault.find(c.fault), std::string::npos) << errors[0].text();
    }

    // The achievements' own faults are placed inside the entry.
    std::string duplicate = good;
    // Gives the second achievement the id of the first; the error is expected at the later of the
    // two.
    duplicate.replace(duplicate.find("\"a2\""), 4, "\"a1\"");
    std::string noSteps = good;
    // The closing brace is part of the search so that the new key goes inside the entry: {"id":
    // "a3"} becomes {"id": "a3", "steps": 0}. A written 0 is refused, though leaving the key out
    // is fine.
    noSteps.replace(noSteps.find("\"a3\"}"), 5, "\"a3\", \"steps\": 0}");
    for (const auto& [text, pointer, fault] :
         {std::tuple{duplicate, "/achievements/Achievement02/id", "already given"},
          std::tuple{noSteps, "/achievements/Achievement03/steps", "whole number of steps"}}) {
        std::vector<ContentError> errors;
        EXPECT_FALSE(parsePlatformConfig(nlohmann::json::parse(text), "p.json", errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].pointer, pointer);
        EXPECT_NE(errors[0].fault.find(fault), std::string::npos) << errors[0].text();
    }
    std::vector<ContentError> none;
    // The unedited text parses, which shows that the two refusals above come from the edits and
    // not from the skeleton.
    EXPECT_TRUE(parsePlatformConfig(nlohmann::json::parse(good), "p.json", none));
}

} // namespace
