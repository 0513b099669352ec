/*
 * Checks where user data, state and cache folders are placed, given a lookup for environment
 * variables and an optional folder that overrides them. The parameterised test turns each case's
 * map into such a lookup, so the real environment plays no part. A separate test covers the
 * override.
 */
#include "engine/core/UserDirs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>

using engine::resolveUserDirs;

namespace {

struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    const char* data;
    const char* state;
    const char* cache;

    // GoogleTest finds this by argument type and prints the description in place of the raw bytes
    // of the struct.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }
};

// "defaults under home" runs as DefaultsUnderHome.
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    // GoogleTest wants test names made of letters and digits, so anything else is dropped and the
    // next letter raised. Descriptions must still differ once that is done, because names have to
    // be unique.
    std::string name;
    bool upper = true;
    for (const char* c = param.param.what; *c; ++c) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

class UserDirsTest : public ::testing::TestWithParam<Case> {};

TEST_P(UserDirsTest, FollowsTheBaseDirectoryRules) {
    const Case& c = GetParam();
    // A missing variable gives nullopt while one set to nothing gives an empty string, so the
    // resolver sees the difference. The cases expect the default folder for both.
    auto env = [&](const char* name) -> std::optional<std::string> {
        auto it = c.env.find(name);
        return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const engine::UserDirs dirs = resolveUserDirs(env);
    EXPECT_EQ(dirs.data, c.data) << c.what;
    EXPECT_EQ(dirs.state, c.state) << c.what;
    EXPECT_EQ(dirs.cache, c.cache) << c.what;
}

// The third case keeps HOME absolute and gives the other variables empty or relative values, which
// must be passed over and not joined to HOME.
INSTANTIATE_TEST_SUITE_P(Cases, UserDirsTest,
                         ::testing::Values(Case{"defaults under home",
                                                {{"HOME", "/home/ana"}},
                                                "/home/ana/.local/share/ninechapters",
                                                "/home/ana/.local/state/ninechapters",
                                                "/home/ana/.cache/ninechapters"},
                                           Case{"absolute variables win",
                                                {{"HOME", "/home/ana"},
                                                 {"XDG_DATA_HOME", "/d"},
                                                 {"XDG_STATE_HOME", "/s"},
                                                 {"XDG_CACHE_HOME", "/c"}},
                                                "/d/ninechapters",
                                                "/s/ninechapters",
                                                "/c/ninechapters"},
                                           Case{"empty and relative variables mean the default",
                                                {{"HOME", "/home/ana"},
                                                 {"XDG_DATA_HOME", ""},
                                                 {"XDG_STATE_HOME", "relative/state"},
                                                 {"XDG_CACHE_HOME", "./c"}},
                                                "/home/ana/.local/share/ninechapters",
                                                "/home/ana/.local/state/ninechapters",
                                                "/home/ana/.cache/ninechapters"}),
                         caseName);

TEST(UserDirsOverrideTest, EverythingGoesBelowTheGivenFolder) {
    // The lookup answers every name with an absolute path, which would win if it were used. The
    // given folder takes precedence, and its three subfolders lie directly below it.
    const engine::UserDirs dirs =
        resolveUserDirs([](const char*) { return std::optional<std::string>("/ignored"); },
                        std::filesystem::path("/tmp/run1"));
    EXPECT_EQ(dirs.data, "/tmp/run1/data");
    EXPECT_EQ(dirs.state, "/tmp/run1/state");
    EXPECT_EQ(dirs.cache, "/tmp/run1/cache");
}

} // namespace
