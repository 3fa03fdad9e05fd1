/*
 * Checks small lookup and reset routines behind the widgets: control type tests, style colours,
 * file dialog tables and the menu value block. The tables and the block are shared by the whole
 * process and reached through getters, so a fill or reset shows through the reference or pointer a
 * test already holds. Several tests first fill memory with a marker value, so that a byte the
 * routine did not write would stand out.
 */
#include "widgets/core/WidgetRoutines.h"

#include "platform/util/DirectoryTable.h"
#include "support/platform/util/UtilTestSupport.h"
#include "widgets/core/MenuValueBlock.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetStyle.h"
#include "widgets/filedialog/FileDialogTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using lumidoc::util::test::TempFolder;

TEST(WidgetRoutinesTest, ControlTypeTests)
{
    struct {
        uint32_t type;
        int32_t plain;
        // The two answers are not opposites: types 35, 37, 42 and 255 fail both tests. The
        // neighbours 13 and 14, and 33 and 34, pin down the ends of the range.
        int32_t in14To33;
    } const types[] = {{0, 1, 0},  {13, 1, 0}, {14, 0, 1}, {15, 0, 1}, {29, 0, 1},  {33, 0, 1},
                       {34, 1, 0}, {35, 0, 0}, {37, 0, 0}, {38, 1, 0}, {42, 0, 0}, {255, 0, 0}};
    for (const auto& t : types) {
        EXPECT_EQ(IsPlainControlType(t.type), t.plain) << t.type;
        EXPECT_EQ(IsControlType14To33(t.type), t.in14To33) << t.type;
    }
    // The flags are the fourth word of the descriptor. Setting the top bit shows that the full
    // unsigned 32 bits come back.
    const uint32_t descriptor[] = {0x1229, 100, 0x4F00, 0x80000001u};
    EXPECT_EQ(GetDescriptorFlags(descriptor), 0x80000001u);
}

TEST(WidgetRoutinesTest, ColourPairOfEachDrawingState)
{
    WidgetStyle style{};
    for (uint32_t slot = 0; slot < 5; ++slot) {
        // Foreground and background both carry the slot number, so each result tells which slot
        // was read.
        style.states[slot].pair = {slot, 10 + slot}; // stored normal, focused, active, selected, disabled
    }
    struct {
        int32_t state;
        uint32_t foreground;
    } const cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 4}, {5, 0}, {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(style.GetColorPair(c.state).foreground, c.foreground) << c.state;
        EXPECT_EQ(style.GetColorPair(c.state).background, 10 + c.foreground) << c.state;
    }
}

TEST(WidgetRoutinesTest, SchemeColoursAndStylesOfTheFirstScheme)
{
    // These values belong to scheme 0, and the test does not select it. It relies on other tests
    // putting the scheme back.
    EXPECT_EQ(GetSchemeColor(WidgetSchemeColour::PlateFill), 94u);
    EXPECT_EQ(GetSchemeColor(WidgetSchemeColour::RoundedOutline), 172u);
    EXPECT_EQ(GetSchemeColor(WidgetSchemeColour::PlateRim), 225u);
    EXPECT_EQ(GetSchemeColor(WidgetSchemeColour::ScrollThumb), 212u);
    const WidgetStyle* const button = GetWidgetStyle(1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetColorPair(0).foreground, 215u);
    EXPECT_EQ(button->GetColorPair(1).background, 255u);
    EXPECT_EQ(button->GetColorPair(3).background, 95u);
    EXPECT_EQ(GetWidgetStyle(4), GetWidgetStyle(0)) << "a type without style paints with the type-0 style";
    EXPECT_EQ(GetWidgetStyle(43), GetWidgetStyle(0));
    // A type without a style still gets a usable pointer from GetWidgetStyle, so this is the call
    // that tells the two cases apart.
    EXPECT_FALSE(HasWidgetStyle(43));
    EXPECT_EQ(GetWidgetStyle(0x100 + 41), GetWidgetStyle(14)) << "the low byte selects";
    EXPECT_EQ(GetWidgetPlaneWindow(5), nullptr);
}

TEST(WidgetRoutinesTest, FilterEntriesAreCutAndTerminated)
{
    const std::string label(600, 'x');
    FileTypeFilterEntry entry{};
    // With no zero byte left in the entry, the string checks pass only if the routine writes the
    // terminators itself.
    std::memset(&entry, 'z', sizeof entry);
    SetFileTypeFilterEntry(entry, label.c_str(), nullptr);
    // The 600 characters are cut to 511 plus the terminator, and a null pattern becomes an empty
    // string.
    EXPECT_EQ(std::strlen(entry.label), 511u);
    EXPECT_STREQ(entry.pattern, "");
}

TEST(WidgetRoutinesTest, FileDialogTablesResetAndStartUpFill)
{
    TempFolder home;
    FileDialogTables& tables = GetFileDialogTables();
    FillStartUpFileDialogTables();
    ASSERT_EQ(tables.mediaCount, 4);
    EXPECT_STREQ(tables.mediaNames[0], "Internal Memory");
    EXPECT_STREQ(tables.mediaPaths[0], lumidoc::util::GetInternalDriveRoot());
    EXPECT_STREQ(tables.media[1].name, "SD Card");
    EXPECT_STREQ(tables.media[2].name, "USB Memory 1");
    EXPECT_STREQ(tables.media[3].name, "USB Memory 2");
    ASSERT_EQ(tables.filterCount, 5);
    const char* const labels[] = {"NoSelect", "SOR", "BMP", "JPG", "PDF"};
    const char* const patterns[] = {"*.*", "*.SOR", "*.BMP", "*.JPG", "*.PDF"};
    for (int32_t index = 0; index < 5; ++index) {
        EXPECT_STREQ(tables.filterLabels[index], labels[index]);
        EXPECT_STREQ(tables.filterPatterns[index], patterns[index]);
    }

    ResetFileDialogTables();
    EXPECT_EQ(tables.mediaCount, 0);
    EXPECT_EQ(tables.filterCount, 0);
    for (int32_t index = 0; index < kFileDialogMediaEntries; ++index) {
        EXPECT_STREQ(tables.media[index].name, "");
        EXPECT_EQ(tables.media[index].number, 0);
        // This compares addresses, not text: after a reset each path pointer leads back to the
        // buffer of its own entry. The label pointer of filter 9 is checked the same way below.
        EXPECT_EQ(tables.mediaPaths[index], tables.media[index].rootPath);
    }
    EXPECT_STREQ(tables.filterPatterns[9], "");
    EXPECT_EQ(tables.filterLabels[9], tables.filters[9].label);
}

TEST(WidgetRoutinesTest, MenuValueBlockReset)
{
    uint8_t* const block = GetMenuValueBlock();
    std::memset(block, 9, kMenuValueBlockBytes);
    // Positions in this list receive the value 4. Position 0 is the first byte and 2531 the
    // highest one read back, while its neighbour 2530, which is not listed, becomes 0.
    const uint16_t fours[] = {0, 20, 2531, 2532, 60000};
    ResetMenuValueBlock(fours);
    EXPECT_EQ(block[0], 4);
    EXPECT_EQ(block[7], 0);
    // Bytes 8 and 14 are set to 1 without being listed, and their outer neighbours 7 and 15 to 0.
    EXPECT_EQ(block[8], 1);
    EXPECT_EQ(block[14], 1);
    EXPECT_EQ(block[15], 0);
    EXPECT_EQ(block[20], 4);
    EXPECT_EQ(block[2530], 0);
    EXPECT_EQ(block[2531], 4);
}

} // namespace
