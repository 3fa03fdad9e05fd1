/*
 * Loads built-in colour tables into a ColourScheme record and checks the words read back by
 * SchemeEntry. Scheme numbers and entries out of range fall back to a fixed scheme or word.
 * References handed out point into the record itself, so one kept across a Load shows the new
 * scheme's colour.
 */
#include "screens/display/ColourScheme.h"

#include <gtest/gtest.h>

TEST(ColourSchemeTest, LoadAboveThreeLoadsSchemeThree)
{
    ColourScheme scheme;
    scheme.Load(7);
    EXPECT_EQ(scheme.GetLoadedIndex(), 3);
    EXPECT_EQ(scheme.GetWord(SchemeEntry::RootFill), 238u);
    EXPECT_EQ(scheme.GetWord(SchemeEntry::HeaderFill), 236u);
}

TEST(ColourSchemeTest, WordReferencesOutsideTheRecordGiveWordZero)
{
    ColourScheme scheme;
    const GtColourRef first = scheme.GetColourRef(SchemeEntry::Text);
    // kColourSchemeWords is the first index past the end; both it and the largest byte value must
    // give the same reference as Text, which is word 0.
    EXPECT_EQ(scheme.GetColourRef(static_cast<SchemeEntry>(kColourSchemeWords)), first);
    EXPECT_EQ(scheme.GetColourRef(static_cast<SchemeEntry>(UINT8_MAX)), first);
    EXPECT_EQ(scheme.GetColourRef(SchemeEntry::HeaderFill), first + 102);
    // The record is readable before any Load; here HeaderFill, word 102, holds 8, while scheme 3
    // has 236 there.
    EXPECT_EQ(*scheme.GetColourRef(SchemeEntry::HeaderFill), 8u);
}

TEST(ColourSchemeTest, AccentSelection)
{
    ColourScheme scheme;
    scheme.Load(0);
    scheme.SelectAccentColour(4);
    EXPECT_EQ(scheme.GetWord(SchemeEntry::RootFill), 40u);
    scheme.SelectAccentColour(1);
    EXPECT_EQ(scheme.GetWord(SchemeEntry::RootFill), 0x10001u);
    // After accent 7, RootFill still reads what accent 1 gave.
    scheme.SelectAccentColour(7);
    EXPECT_EQ(scheme.GetWord(SchemeEntry::RootFill), 0x10001u);
}

TEST(ColourSchemeTest, StoredReferenceSeesTheNextLoad)
{
    ColourScheme scheme;
    scheme.Load(0);
    const GtColourRef text = scheme.GetColourRef(SchemeEntry::Text);
    EXPECT_EQ(*text, 0x10002u);
    scheme.Load(1);
    EXPECT_EQ(*text, 0x10001u);
}

TEST(ColourSchemeTest, BuiltInTablesSpotChecks)
{
    // A few named words of every scheme, across the table, read both from the
    // built-in table and through a loaded record.
    struct Case {
        int32_t scheme;
        SchemeEntry entry;
        uint32_t value;
    };
    constexpr Case kCases[] = {
        {0, SchemeEntry::TopFill, 0x10001},  {1, SchemeEntry::TopFill, 229},
        {2, SchemeEntry::TopFill, 0x10001},  {3, SchemeEntry::TopFill, 228},
        {0, SchemeEntry::StatusFill, 227},   {2, SchemeEntry::StatusFill, 0x1000B},
        {0, SchemeEntry::ProgressBar, 204},  {2, SchemeEntry::ProgressText, 0},
        {3, SchemeEntry::GraphAux, 0x10011}, {1, SchemeEntry::Handle, 0x1000C},
        {3, SchemeEntry::HandleEdge, 227},   {2, SchemeEntry::AltText, 143},
        {0, SchemeEntry::Outline, 0x10002},  {1, SchemeEntry::Trace2, 35},
        {2, SchemeEntry::SecondTrace4, 204}, {3, SchemeEntry::PrimarySideFill, 0x10002},
        {0, SchemeEntry::HelpFill, 0x10009}, {1, SchemeEntry::TraceItem5, 231},
    };
    // One record serves all cases, so words left over from the scheme loaded before would show up
    // as a wrong value.
    ColourScheme scheme;
    for (const Case& c : kCases) {
        // A failure here points to the table itself; a failure only in the second check points to
        // Load or GetWord.
        EXPECT_EQ(GetBuiltInColourScheme(c.scheme)[static_cast<size_t>(c.entry)], c.value)
            << "scheme " << c.scheme << " word " << static_cast<int32_t>(c.entry);
        scheme.Load(c.scheme);
        EXPECT_EQ(scheme.GetWord(c.entry), c.value)
            << "scheme " << c.scheme << " word " << static_cast<int32_t>(c.entry);
    }
}

TEST(ColourSchemeTest, EntriesAfterAFirstEntry)
{
    // The offset counts from the first entry, so 0 gives that entry and 3 gives the fourth of its
    // run.
    EXPECT_EQ(SchemeEntryAfter(SchemeEntry::Trace1, 0), SchemeEntry::Trace1);
    EXPECT_EQ(SchemeEntryAfter(SchemeEntry::Trace1, 3), SchemeEntry::Trace4);
    EXPECT_EQ(SchemeEntryAfter(SchemeEntry::SecondTrace1, 3), SchemeEntry::SecondTrace4);
    EXPECT_EQ(SchemeEntryAfter(SchemeEntry::TraceItem1, 4), SchemeEntry::TraceItem5);
}
