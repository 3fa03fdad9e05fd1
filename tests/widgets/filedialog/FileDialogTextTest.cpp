/*
 * Checks the functions that turn file dialog values into short texts, a row count and text
 * colours. Most tests walk a table of inputs, let the function write into a caller's buffer and
 * compare the C string, streaming the input so that a failing row can be told apart. The count
 * test reuses one array of entries and changes their kinds between calls. The colour test switches
 * a scheme shared by the whole process and puts the former one back at its end.
 */
#include "widgets/filedialog/FileDialogText.h"

#include "fileio/accessor/FileAccessorRecords.h"
#include "widgets/core/WidgetDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// From 1024 bytes up, the value is divided by 1024 per unit and rounded to three digits: 1536
// gives 1.50KB, 1000000 / 1024 = 976.6 gives 977KB, and 123456789 / 1048576 = 117.7 gives 118MB.
TEST(FileDialogTextTest, FileSizeForTheSpaceLine)
{
    struct Case {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {1023, "1023B (1,023Bytes)"},          {1024, "1.00KB (1,024Bytes)"},
        {0, "0B (Bytes)"},                     {123456789, "118MB (123,456,789Bytes)"},
        {1536, "1.50KB (1,536Bytes)"},         {999, "999B (999Bytes)"},
        {1000000, "977KB (1,000,000Bytes)"},   {1LL << 40, "1.00TB (1,099,511,627,776Bytes)"},
        {INT64_MAX, "8.00B (9,223,372,036,854,775,807Bytes)"},
    };
    for (const Case& c : cases) {
        char out[64];
        FormatFileSize(c.bytes, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.bytes;
    }
    // Eight bytes leave room for seven characters and the terminator, which is exactly "118MB (".
    char small[8];
    FormatFileSize(123456789, small, sizeof small);
    EXPECT_STREQ(small, "118MB (") << "cut to the buffer, terminated";
}

// Row sizes use one unit letter and round like the space line: 12897485 / 1048576 gives 12.3M, and
// the largest 32-bit size rounds up to 4.00G. Folders and path parts get an empty text whatever
// their size field holds.
TEST(FileDialogTextTest, RowSizeAndAccessTexts)
{
    struct Case {
        uint32_t bytes;
        int32_t kind;
        const char* text;
    } cases[] = {{512, kEntryFile, "512"},
                 {1536, kEntryFile, "1.50K"},
                 {12897485, kEntryFile, "12.3M"},
                 {4294967295u, kEntryFile, "4.00G"},
                 {512, kEntryDirectory, ""},
                 {3, kEntryPathPart, ""}};
    for (const Case& c : cases) {
        char out[16];
        FormatRowSizeText(c.bytes, c.kind, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.bytes;
    }
    // Modes outside 0 to 2 give an empty text, and so does a valid mode when the kind is not 0.
    const struct {
        int32_t mode;
        int32_t kind;
        const char* text;
    } modes[] = {{0, 0, "r"}, {1, 0, "w"}, {2, 0, "r/w"}, {3, 0, ""}, {-1, 0, ""}, {2, 1, ""}};
    for (const auto& m : modes) {
        char out[8];
        FormatAccessMode(m.mode, m.kind, out, sizeof out);
        EXPECT_STREQ(out, m.text) << m.mode << " " << m.kind;
    }
}

// The result is the total less the leading rows that are not files: 9 - 1 = 8 with only "..", then
// 9 - 3 = 6 once a medium and a path part follow it.
TEST(FileDialogTextTest, CountSkipsLeadingMediaPathPartsAndParent)
{
    std::vector<TFileEntry> entries(9);
    for (size_t index = 0; index < entries.size(); ++index) {
        std::snprintf(entries[index].name, sizeof entries[index].name, "F%zu.SOR", index);
        entries[index].kind = kEntryFile;
    }
    std::strcpy(entries[0].name, "..");
    entries[0].kind = kEntryPathPart;
    EXPECT_EQ(CountListedFiles(entries.data(), 9), 8);
    entries[0].kind = kEntryDirectory; // ".." as a folder entry is skipped too
    EXPECT_EQ(CountListedFiles(entries.data(), 9), 8);
    entries[1].kind = kEntryMedium;
    entries[2].kind = kEntryPathPart;
    EXPECT_EQ(CountListedFiles(entries.data(), 9), 6);
    EXPECT_EQ(CountListedFiles(entries.data(), 0), 0);
    EXPECT_EQ(CountListedFiles(nullptr, 0), 0);
    // Entry 3 is now skippable too but lies beyond the count of 3, so the skipping must stop at
    // the count and give 0.
    entries[3].kind = kEntryMedium;
    EXPECT_EQ(CountListedFiles(entries.data(), 3), 0);
}

TEST(FileDialogTextTest, TextColoursByScheme)
{
    // The scheme is global state, so it is saved here and restored after the loop for the tests
    // that run later.
    const int32_t before = GetColorScheme();
    const struct {
        int32_t scheme;
        uint32_t colours[9];
    } schemes[] = {
        {0, {215, 215, 215, 215, 215, 215, 215, 12, 89}},
        {1, {0, 0, 0, 0, 0, 215, 215, 12, 89}},
        {2, {0, 0, 0, 0, 0, 215, 215, 0, 0}},
    };
    for (const auto& s : schemes) {
        SetColorScheme(s.scheme);
        for (int32_t kind = 0; kind < 9; ++kind) {
            EXPECT_EQ(GetFileDialogTextColour(kind), s.colours[kind]) << s.scheme << " kind " << kind;
        }
    }
    SetColorScheme(before);
}

} // namespace
