/*
 * Tests that reading a JSON object reports unexpected and missing keys, each with its file and
 * pointer, in an error list the caller owns.
 */
#include "engine/content/ObjectReader.h"

#include <gtest/gtest.h>

#include <array>

namespace contenttest {
namespace {

using namespace engine;
using Lines = std::vector<std::string>;

Lines texts(const std::vector<ContentError>& errors) {
    Lines out;
    for (const ContentError& e : errors) {
        out.push_back(e.text());
    }
    return out;
}

// A JSON pointer separates its steps with a slash, so the slash inside the key "a/b" is escaped as
// "~1", giving /items/0/a~1b.
TEST(ObjectReader, RefusesEveryKeyItDoesNotKnowAtItsOwnPointer) {
    const Json json = Json::parse(R"({"name": "x", "a/b": 1, "zz": 2})");
    std::vector<ContentError> errors;
    ObjectReader object(json, "f.json", "/items/0", errors);
    EXPECT_FALSE(object.onlyKeys({"name"}, "an item has name", "item key"));
    // Accepting every key adds no error, so the list below still holds just the two from the first
    // call.
    EXPECT_TRUE(object.onlyKeys({"name", "a/b", "zz"}));
    EXPECT_EQ(texts(errors),
              (Lines{"f.json: /items/0/a~1b: unknown item key \"a/b\"; an item has name",
                     "f.json: /items/0/zz: unknown item key \"zz\"; an item has name"}));
}

TEST(ObjectReader, RefusesWhatNoReaderAskedForAndTellsWhatIsMissing) {
    const Json json = Json::parse(R"({"id": "a", "steps": 3, "stpes": 4})");
    std::vector<ContentError> errors;
    ObjectReader object(json, "f.json", "", errors);
    ASSERT_NE(object.required("id"), nullptr);
    // Asking for a key makes it known: "steps" passes refuseUnknown, while "stpes" was never asked
    // for. An absent optional key gives null without an error.
    EXPECT_EQ(object.member("steps")->get<int>(), 3);
    EXPECT_EQ(object.member("hidden"), nullptr);
    EXPECT_EQ(object.required("name"), nullptr);
    EXPECT_FALSE(object.refuseUnknown());
    EXPECT_EQ(texts(errors),
              (Lines{"f.json: missing \"name\"", "f.json: /stpes: unknown key \"stpes\""}));
    EXPECT_EQ(listedKeys(std::array<std::string_view, 3>{"a", "b", "c"}), "a, b and c");
}

} // namespace
} // namespace contenttest
