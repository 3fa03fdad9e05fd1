/*
 * Checks MatchWildcard against a table of patterns and one long text, where 1 means that the
 * pattern covers the whole text.
 */
#include "platform/util/Wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace lumidoc::util {
namespace {

TEST(WildcardTest, MatchesQuestionMarksStarsAndPlainCharacters)
{
    struct Case {
        const char* pattern;
        const char* text;
        int match;
    };
    const Case cases[] = {
        {"*/*.ini", "KM5510/update.ini", 1},
        {"*/*.ini", "a/b/c.ini", 1},
        {"*/*.ini", "/x.ini", 1},
        {"*/*.ini", "update.ini", 0},
        {"*/*.ini", "KM5510/update.INI", 0},
        {"*/*.ini", "KM5510/update.ini.bak", 0},
        {"a?c", "abc", 1},
        {"a?c", "ac", 0},
        {"", "", 1},
        {"", "a", 0},
        {"*", "", 1},
        {"**a*", "bba", 1},
        {"a*b*c", "axxbyyc", 1},
        {"a*b*c", "axxbyy", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchWildcard(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
    }
    // A null on either side never matches, unlike two empty texts, which do.
    EXPECT_EQ(MatchWildcard(nullptr, "a"), 0);
    EXPECT_EQ(MatchWildcard("a", nullptr), 0);
}

TEST(WildcardTest, ManyStarsOnALongMismatchStayQuick)
{
    const std::string text(20000, 'a');
    // No "b" ever follows, so a matcher that retried every star would go through a huge number of
    // combinations. No time is measured; such a matcher would show up as a test that hangs.
    EXPECT_EQ(MatchWildcard("*a*a*a*a*a*a*a*a*b", text.c_str()), 0);
}

} // namespace
} // namespace lumidoc::util
