/*
 * Checks how a name is written in a message: plain ones as they are, others quoted and escaped,
 * long ones shortened in the middle.
 */
#include "engine/core/ContentError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShownNameTest, PlainNamesStayAsTypedOthersAreQuoted) {
    struct Case {
        std::string typed;
        std::string shown;
    };
    // The last case is the two-byte UTF-8 form of U+00E9, which comes out as an escape.
    const Case cases[] = {
        {"/tmp/run1/content", "/tmp/run1/content"},
        {"", "\"\""},
        {"a\nb", "\"a\\nb\""},
        {"two words", "\"two words\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"caf\xc3\xa9", "\"caf\\u00e9\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::shownName(c.typed), c.shown) << c.typed;
    }
}

TEST(ShownNameTest, ALongNameKeepsItsEndsAndWholeCharacters) {
    // With 59 bytes before it, the character takes bytes 60 and 61, so the shown start must stop
    // at 59.
    const std::string start(59, 'a');
    // A two-byte character straddles the cut after 60 bytes; it must not be split in half.
    const std::string typed = start + "\xc3\xa9" + std::string(1000000, 'm') + "/end";
    const std::string shown = engine::shownName(typed);
    EXPECT_LT(shown.size(), 200u);
    EXPECT_EQ(shown.rfind("\"" + start + "...", 0), 0u) << shown;
    EXPECT_NE(shown.find("/end\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\\ufffd"), std::string::npos) << "a character was cut: " << shown;
}

} // namespace
