#include "screens/display/ColourScheme.h"

#include <gtest/gtest.h>

TEST(ColourSchemeTest, LoadAboveThreeLoadsSchemeThree)
{
    ColourScheme scheme;
    scheme.Load(7);
    EXPECT_EQ(scheme.GetLoadedIndex(), 3);
    EXPECT_EQ(scheme.GetWord(2), 238u);
    EXPECT_EQ(scheme.GetWord(102), 236u);
}

TEST(ColourSchemeTest, WordReferencesOutsideTheRecordGiveWordZero)
{
    ColourScheme scheme;
    EXPECT_EQ(scheme.GetColourRef(103), scheme.GetColourRef(0));
    EXPECT_EQ(scheme.GetColourRef(-1), scheme.GetColourRef(0));
    EXPECT_EQ(scheme.GetColourRef(102), scheme.GetColourRef(0) + 102);
    EXPECT_EQ(*scheme.GetColourRef(102), 8u);
}

TEST(ColourSchemeTest, AccentSelection)
{
    ColourScheme scheme;
    scheme.Load(0);
    scheme.SelectAccentColour(4);
    EXPECT_EQ(scheme.GetWord(2), 40u);
    scheme.SelectAccentColour(1);
    EXPECT_EQ(scheme.GetWord(2), 0x10001u);
    scheme.SelectAccentColour(7);
    EXPECT_EQ(scheme.GetWord(2), 0x10001u);
}

TEST(ColourSchemeTest, StoredReferenceSeesTheNextLoad)
{
    ColourScheme scheme;
    scheme.Load(0);
    const GtColourRef text = scheme.GetColourRef(0);
    EXPECT_EQ(*text, 0x10002u);
    scheme.Load(1);
    EXPECT_EQ(*text, 0x10001u);
}

TEST(ColourSchemeTest, BuiltInTablesSpotChecks)
{
    // A few words of every scheme, across the table.
    struct Case {
        int32_t scheme;
        int32_t word;
        uint32_t value;
    };
    constexpr Case kCases[] = {
        {0, 6, 0x10001}, {1, 6, 229}, {2, 6, 0x10001}, {3, 6, 228},  {0, 11, 227}, {2, 11, 0x1000B},
        {0, 58, 204},    {2, 59, 0}, {3, 78, 0x10011}, {1, 98, 0x1000C}, {3, 99, 227}, {2, 101, 143},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(GetBuiltInColourScheme(c.scheme)[static_cast<size_t>(c.word)], c.value)
            << "scheme " << c.scheme << " word " << c.word;
    }
}
