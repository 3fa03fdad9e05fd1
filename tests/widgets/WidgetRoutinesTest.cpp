/*
 * Checks the small routines under the widgets: type and code tests, text and field helpers, style
 * and colour lookup, the file dialog and menu tables, and the file stream reader. Most are plain
 * functions of their arguments, tested at the edges of their ranges. The dialog tables and the
 * menu block are shared storage, so their tests first bring them to a known state and then read
 * the result in place.
 */
#include "widgets/WidgetRoutines.h"

#include "platform/util/DirectoryTable.h"
#include "platform/util/UtilTestSupport.h"
#include "widgets/FileDialogTables.h"
#include "widgets/MenuValueBlock.h"
#include "widgets/StreamReader.h"
#include "widgets/WidgetDisplay.h"
#include "widgets/WidgetStyle.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using lumidoc::util::test::TempFolder;

TEST(WidgetRoutinesTest, ControlTypeAndCodeTests)
{
    struct {
        uint32_t type;
        int32_t plain;
        int32_t in14To33;
        // The rows sit on the borders of the ranges: 13 and 14, 33 and 34, and 38 as a plain type
        // on its own. The groups overlap, as type 15 is both in 14 to 33 and in the pair 0 or 15.
        int32_t is0Or15;
    } const types[] = {{0, 1, 0, 1},   {13, 1, 0, 0},  {14, 0, 1, 0},  {15, 0, 1, 1}, {29, 0, 1, 0}, {33, 0, 1, 0},
                       {34, 1, 0, 0},  {35, 0, 0, 0},  {37, 0, 0, 0},  {38, 1, 0, 0}, {42, 0, 0, 0}, {255, 0, 0, 0}};
    for (const auto& t : types) {
        EXPECT_EQ(IsPlainControlType(t.type), t.plain) << t.type;
        EXPECT_EQ(IsControlType14To33(t.type), t.in14To33) << t.type;
        EXPECT_EQ(IsControlType0Or15(t.type), t.is0Or15) << t.type;
    }
    struct {
        uint16_t code;
        int32_t oneToFourOrSeven;
        int32_t atMost10;
        int32_t twelveTo18;
    } const codes[] = {{0, 0, 1, 0}, {1, 1, 1, 0}, {4, 1, 1, 0},  {5, 0, 1, 0},     {7, 1, 1, 0},
                       {10, 0, 1, 0}, {11, 0, 0, 0}, {12, 0, 0, 1}, {18, 0, 0, 1}, {19, 0, 0, 0}};
    for (const auto& c : codes) {
        EXPECT_EQ(IsCode1To4Or7(c.code), c.oneToFourOrSeven) << c.code;
        EXPECT_EQ(IsCodeAtMost10(c.code), c.atMost10) << c.code;
        EXPECT_EQ(IsCode12To18(c.code), c.twelveTo18) << c.code;
    }
    const uint32_t descriptor[] = {0x1229, 100, 0x4F00, 0x80000001u};
    // The type code is the low byte of the first word, so 0x1229 gives 0x29; the flags are the
    // whole fourth word, with its top bit kept.
    EXPECT_EQ(GetDescriptorTypeCode(descriptor), 0x29);
    EXPECT_EQ(GetDescriptorFlags(descriptor), 0x80000001u);
}

// Characters of one to four bytes are covered. Removing a single byte from a longer one would
// leave a broken sequence, so the cut has to go back to its lead byte: "a" followed by three bytes
// becomes "a".
TEST(WidgetRoutinesTest, TruncateRemovesTheLastCharacterWhole)
{
    struct {
        const char* text;
        const char* left;
    } const cases[] = {{"abc", "ab"}, {"a\xC3\xA9", "a"}, {"a\xE2\x82\xAC", "a"}, {"\xE2\x82\xAC", ""},
                       {"x\xF0\x9F\x98\x80", "x"}, {"a", ""}};
    for (const auto& c : cases) {
        // The routine shortens the text in place, so each literal is copied into a writable buffer
        // first. The length it takes is in bytes, not characters.
        std::array<char, 16> text{};
        std::strcpy(text.data(), c.text);
        TruncateLastUtf8Character(text.data(), std::strlen(c.text));
        EXPECT_STREQ(text.data(), c.left) << c.text;
    }
}

TEST(WidgetRoutinesTest, HexDigitsAndFieldSetters)
{
    EXPECT_EQ(HexDigitValue('f'), 15);
    EXPECT_EQ(HexDigitValue('A'), 10);
    EXPECT_EQ(HexDigitValue('0'), 0);
    EXPECT_EQ(HexDigitValue('9'), 9);
    EXPECT_EQ(HexDigitValue('g'), -1);

    double doubles[4] = {};
    // Three values fill four fields; the last one is used twice.
    SetFourDoubles(doubles, 1, -2, 3);
    EXPECT_EQ(doubles[0], 1.0);
    EXPECT_EQ(doubles[1], -2.0);
    EXPECT_EQ(doubles[2], 3.0);
    EXPECT_EQ(doubles[3], 3.0);
    uint32_t words[4] = {};
    SetFourWords(words, 1, 2, 3, 4);
    EXPECT_EQ(words[3], 4u);
}

TEST(WidgetRoutinesTest, ColourPairOfEachDrawingState)
{
    WidgetStyle style{};
    for (uint32_t slot = 0; slot < 5; ++slot) {
        // Each slot gets its own number as foreground and ten more as background, so a result
        // shows which slot was read and whether both colours came from the same one.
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
    EXPECT_EQ(GetSchemeColor(0), 94u);
    EXPECT_EQ(GetSchemeColor(24), 172u);
    EXPECT_EQ(GetSchemeColor(100), 225u);
    EXPECT_EQ(GetSchemeColor(104), 212u);
    const WidgetStyle* const button = GetWidgetStyle(1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetColorPair(0).foreground, 215u);
    EXPECT_EQ(button->GetColorPair(1).background, 255u);
    EXPECT_EQ(button->GetColorPair(3).background, 95u);
    EXPECT_EQ(GetWidgetStyle(4), GetWidgetStyle(0)) << "a type without style paints with the type-0 style";
    EXPECT_EQ(GetWidgetStyle(43), GetWidgetStyle(0));
    EXPECT_FALSE(HasWidgetStyle(43));
    // 0x100 + 41 is 0x129, whose low byte is 41 again, and type 41 shares its style with type 14.
    EXPECT_EQ(GetWidgetStyle(0x100 + 41), GetWidgetStyle(14)) << "the low byte selects";
    EXPECT_EQ(GetWidgetPlaneWindow(5), nullptr);
}

TEST(WidgetRoutinesTest, FilterEntriesAreCutAndTerminated)
{
    const std::string label(600, 'x');
    FileTypeFilterEntry entry{};
    // The entry is filled with a letter first, so a missing terminator would show as extra length.
    // The 600 characters are cut to 511, and a null pattern becomes an empty string.
    std::memset(&entry, 'z', sizeof entry);
    SetFileTypeFilterEntry(entry, label.c_str(), nullptr);
    EXPECT_EQ(std::strlen(entry.label), 511u);
    EXPECT_STREQ(entry.pattern, "");
}

TEST(WidgetRoutinesTest, FileDialogTablesResetAndStartUpFill)
{
    TempFolder home;
    // The reference stays on the one shared table, so it shows the effect of both the filling and
    // the later reset.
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
    // Runs over the table's full capacity, not just the four entries filled before.
    for (int32_t index = 0; index < kFileDialogMediaEntries; ++index) {
        EXPECT_STREQ(tables.media[index].name, "");
        EXPECT_EQ(tables.media[index].number, 0);
        // This compares addresses, not text: after a reset each path pointer must again lead to
        // its own entry, so that text written there later is seen through it.
        EXPECT_EQ(tables.mediaPaths[index], tables.media[index].rootPath);
    }
    EXPECT_STREQ(tables.filterPatterns[9], "");
    EXPECT_EQ(tables.filterLabels[9], tables.filters[9].label);
}

TEST(WidgetRoutinesTest, MenuValueBlockReset)
{
    uint8_t* const block = GetMenuValueBlock();
    // The old content is a value the reset does not use, so a byte it skipped would still read 9.
    std::memset(block, 9, kMenuValueBlockBytes);
    // Offsets that receive the value 4: 0, 20 and 2531 are read back below. Otherwise bytes 8 to
    // 14 become 1 and the neighbours 7 and 15 become 0, which fixes both ends of that run.
    const uint16_t fours[] = {0, 20, 2531, 2532, 60000};
    ResetMenuValueBlock(fours);
    EXPECT_EQ(block[0], 4);
    EXPECT_EQ(block[7], 0);
    EXPECT_EQ(block[8], 1);
    EXPECT_EQ(block[14], 1);
    EXPECT_EQ(block[15], 0);
    EXPECT_EQ(block[20], 4);
    EXPECT_EQ(block[2530], 0);
    EXPECT_EQ(block[2531], 4);
}

TEST(WidgetRoutinesTest, FileStreamReaderReadsSeeksAndDescribes)
{
    TempFolder folder;
    const std::string path = folder.Host("font.bin");
    // The temporary stream is destroyed at the end of this statement, so the ten bytes are on disk
    // before the reader opens the file.
    std::ofstream(path, std::ios::binary) << "0123456789";

    Resource::FileStreamReader reader;
    // A failed open returns 1 and keeps the system's error number for the caller; the reader stays
    // closed, so reading gives 0 bytes.
    EXPECT_EQ(reader.Open(folder.Host("missing.bin").c_str()), 1);
    EXPECT_EQ(reader.GetErrorNumber(), ENOENT);
    std::array<char, 8> bytes{};
    EXPECT_EQ(reader.Read(bytes.data(), 4), 0) << "no open file";

    ASSERT_EQ(reader.Open(folder.Path("font.bin").c_str()), 0) << "an instrument path";
    EXPECT_EQ(reader.Read(bytes.data(), 3), 3);
    EXPECT_EQ(std::string(bytes.data(), 3), "012");
    // Three bytes read and two skipped leave the position at 5, so the next byte is '5'.
    EXPECT_EQ(reader.Skip(2), 0);
    EXPECT_EQ(reader.Read(bytes.data(), 1), 1);
    EXPECT_EQ(bytes[0], '5');
    // Two before the end of ten bytes is position 8. Asking for 8 bytes from there yields the 2
    // that are left, not an error.
    EXPECT_EQ(reader.Seek(-2, Resource::kStreamFromEnd), 0);
    EXPECT_EQ(reader.Read(bytes.data(), 8), 2);
    EXPECT_EQ(bytes[0], '8');
    reader.Close();
    EXPECT_EQ(reader.Read(bytes.data(), 1), 0);

    Resource::StreamFileInfo info{};
    EXPECT_EQ(reader.GetFileInfo(folder.Host("missing.bin").c_str(), &info), -1);
    EXPECT_EQ(reader.GetFileInfo(path.c_str(), nullptr), -1);
    // A pattern that matches nothing fails just like a missing file.
    EXPECT_EQ(reader.GetFileInfo(folder.Host("*.txt").c_str(), &info), -1);
    // The name may hold wildcards: "f?nt.*" finds font.bin, and its size is the ten bytes written
    // above.
    ASSERT_EQ(reader.GetFileInfo(folder.Path("f?nt.*").c_str(), &info), 0);
    EXPECT_EQ(info.size, 10);
    EXPECT_EQ(info.attributes, Resource::kStreamNormal);
    EXPECT_GT(info.lastWriteTime, 0);
}

} // namespace
