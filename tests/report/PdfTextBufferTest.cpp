#include "report/pdf/PdfTextBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PdfTextBufferTest, CopiesTextWithItsLength)
{
    PdfTextBuffer buffer;
    buffer.Set("Link Report", 1252);
    EXPECT_STREQ(buffer.Get(), "Link Report");
    EXPECT_EQ(buffer.length, 11);
    buffer.Set(nullptr, 1252);
    EXPECT_STREQ(buffer.Get(), "");
    EXPECT_EQ(buffer.length, 0);
}

TEST(PdfTextBufferTest, LongTextIsCutOnACharacterBoundary)
{
    struct Case {
        std::string text;
        int32_t codePage;
        size_t expectedLength;
    };
    const std::string ascii(200, 'a');
    // 126 single bytes, then a two-byte character across the limit.
    std::string straddling(126, 'a');
    straddling.append("\x95\xf1" "bbb");
    // 125 single bytes, then a two-byte character that just fits.
    std::string fitting(125, 'a');
    fitting.append("\x95\xf1" "bbb");
    const Case cases[] = {
        {ascii, 1252, 127},
        {std::string(127, 'a'), 1252, 127},
        {straddling, 932, 126},
        {straddling, 1251, 127}, // single-byte: 0x95 is a letter of its own
        {fitting, 932, 127},
        {std::string(200, '\xb0'), 936, 126}, // only two-byte characters: an even length
    };
    for (const Case& c : cases) {
        PdfTextBuffer buffer;
        buffer.Set(c.text.c_str(), c.codePage);
        EXPECT_EQ(buffer.length, c.expectedLength) << c.codePage;
        EXPECT_EQ(std::string(buffer.Get()), c.text.substr(0, c.expectedLength));
        EXPECT_EQ(buffer.text[PdfTextBuffer::kCapacity - 1], '\0');
    }
}

} // namespace
