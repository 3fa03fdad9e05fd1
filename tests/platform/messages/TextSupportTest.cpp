/*
 * Covers the small helpers around message texts: finding a text id by code or by file type, and
 * measuring a text in character cells. Measuring goes through a globally installed metrics object,
 * or through a fixed cell size while none is installed, so the test has to take its own object out
 * again.
 */
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/TextIdTable.h"
#include "platform/messages/TextMetrics.h"

#include <gtest/gtest.h>

#include <string>

namespace lumidoc::messages {
namespace {

TEST(TextIdTableTest, FirstRecordWithTheCodeBeforeTheEnd)
{
    // The all-zero record ends the table, so code 7 behind it is not found and gives 0. Code 2
    // appears twice and the first record, 2191, wins.
    const TextIdCodeRecord table[] = {
        {2752, 16384, {}}, {2191, 2, {}}, {2999, 2, {}}, {0, 0, {}}, {3000, 7, {}},
    };
    struct Case {
        uint16_t code;
        int32_t textId;
    };
    for (const Case& c : {Case{16384, 2752}, Case{2, 2191}, Case{7, 0}, Case{5, 0}}) {
        EXPECT_EQ(FindTextIdByCode(table, c.code), c.textId) << c.code;
    }
    EXPECT_EQ(FindTextIdByCode(nullptr, 2), 0);
}

TEST(FileTypeTextsTest, FirstEntryOfTheTypeGivesTheExtensionText)
{
    const struct {
        uint16_t type;
        int32_t textId;
    } cases[] = {{6, 2515}, {8, 2519}, {4, 2527}, {14, 2527}, {5, 2528}, {16, 2533}, {23, 2506}, {7, 0}, {24, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(FindFileTypeTextId(c.type), c.textId) << c.type;
    }
}

// Proportional font stand-in: 6 pixels per byte, digit cell 7 pixels.
class WideMetrics final : public ITextMetrics {
public:
    // Writable, so that a test can change the cell size while the object is installed.
    int32_t cellWidth = 7;
    void GetFontCellSize(int32_t, int32_t* width, int32_t* height) override
    {
        *width = cellWidth;
        *height = 12;
    }
    void MeasureText(const char* text, int32_t, int32_t* width, int32_t* height) override
    {
        *width = 6 * static_cast<int32_t>(std::char_traits<char>::length(text));
        *height = 12;
    }
};

TEST(TextMetricsTest, WidthInCharacterCells)
{
    struct Case {
        const char* text;
        int32_t chars;
        int32_t height;
    };
    // The widest line sets the width, and a final line feed opens one more line: "ab\nabcd\n" is 4
    // wide and 3 high.
    const Case fixed[] = {
        {"", 0, kFixedCellHeight},
        {"abc", 3, kFixedCellHeight},
        {"ab\nabcd\n", 4, 3 * kFixedCellHeight},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 2, kFixedCellHeight}, // characters, not bytes
    };
    for (const Case& c : fixed) {
        EXPECT_EQ(GetTextWidthInChars(c.text, 0), c.chars) << c.text;
        // Starting at -1 makes an output that is never written fail the comparison.
        int32_t width = -1;
        int32_t height = -1;
        MeasureText(c.text, &width, &height, 0);
        EXPECT_EQ(width, c.chars * kFixedCellWidth) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
    }

    WideMetrics metrics;
    SetTextMetrics(&metrics);
    EXPECT_EQ(GetTextWidthInChars("abcdefg", 3), 6); // 42 / 7
    // A cell width of zero must give 0 rather than a division by zero.
    metrics.cellWidth = 0;
    EXPECT_EQ(GetTextWidthInChars("abcdefg", 3), 0);
    // The metrics object is local, so the global pointer must be reset before it goes out of
    // scope. The fixed cells then count 7 characters again.
    SetTextMetrics(nullptr);
    EXPECT_EQ(GetTextWidthInChars("abcdefg", 3), 7);
    EXPECT_EQ(GetTextWidthInChars(nullptr, 3), 0);
}

} // namespace
} // namespace lumidoc::messages
