/*
 * Drives the process-wide text registry to its limits: the ends of id ranges, texts longer than
 * the buffer, very small buffers and the number of ranges it can hold. Since the registry is
 * shared, the fixture clears it before and after each test and registers the guide and screen
 * texts in between. Tests that need texts of their own add them from id 6000, just behind the last
 * screen text.
 */
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lumidoc::messages {
namespace {

class MessageTextRangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ranges left by other tests in the same process would take up slots and answer ids that
        // are expected to be unknown.
        registry_.Clear();
        ASSERT_EQ(registry_.Register(GetScreenTextTable(1), kScreenTextCount, kScreenTextFirstId), 0);
        ASSERT_EQ(registry_.Register(GetGuideTextTable(1), kGuideTextCount, kGuideTextFirstId), 0);
    }
    void TearDown() override { registry_.Clear(); }

    // The text of an id read through a buffer of the given size.
    std::string Read(int32_t id, int32_t size = 768)
    {
        // The size must be at least 1, since the returned string relies on the terminator the
        // registry writes. The result code goes to length_, so a test calls Read first and looks
        // at length_ afterwards.
        std::vector<char> buffer(static_cast<size_t>(size), 'z');
        length_ = registry_.GetMessageText(id, buffer.data(), size);
        return buffer.data();
    }

    MessageTextRegistry& registry_ = GetMessageTextRegistry();
    int32_t length_ = 0;
};

TEST_F(MessageTextRangesTest, EachRangeEndsAtItsLastId)
{
    struct Case {
        int32_t id;
        int32_t length;
        const char* text;
    };
    // An unknown id gives -1 and "?", a registered id without text gives 0 and "". The pairs
    // 1066/1067 and 5999/6000 sit on either side of a range's end. Lengths count bytes: the seven
    // characters of the Spanish word take 8.
    const Case cases[] = {
        {999, -1, "?"},
        {1000, 0, ""},
        {1013, 56, "[F5] Insert and delete event are changed by rotary knob."},
        {1066, 0, ""},
        {1067, -1, "?"},
        {1999, -1, "?"},
        {2000, 0, ""},
        {3261, 24, "END point by Auto Search"},
        {2754, 13, "Distance\n(km)"},
        {2629, 8, "Espa\xC3\xB1ol"},
        {4099, 20, "Invalid SOR/FGM File"},
        {5999, 0, ""},
        {6000, -1, "?"},
        {-5, -1, "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.id), c.text) << c.id;
        EXPECT_EQ(length_, c.length) << c.id;
    }
}

TEST_F(MessageTextRangesTest, EveryQuotedTextSitsInItsRange)
{
    int32_t quoted = 0;
    for (const char* const* table : {GetGuideTextTable(1), GetScreenTextTable(1)}) {
        // The count is picked by comparing pointers, which needs each getter to return the same
        // table on every call.
        const int32_t count = table == GetGuideTextTable(1) ? kGuideTextCount : kScreenTextCount;
        for (int32_t i = 0; i < count; ++i) {
            // The next line reads the first character, so a null entry has to end the test here.
            ASSERT_NE(table[i], nullptr);
            quoted += table[i][0] != '\0' ? 1 : 0;
        }
    }
    EXPECT_GT(quoted, 440);
    // Until translations exist every language reads the English texts.
    EXPECT_EQ(GetScreenTextTable(0), GetScreenTextTable(1));
    EXPECT_EQ(GetGuideTextTable(8), GetGuideTextTable(1));
}

TEST_F(MessageTextRangesTest, LongTextsAreCutBeforeTheCharacterThatDoesNotFit)
{
    std::string japanese;
    for (int i = 0; i < 300; ++i) {
        // Three bytes each, 900 in all, well past the 768-byte buffer.
        japanese += "\xE3\x81\x82";
    }
    const std::string ascii(1000, 'a');
    const char* const texts[] = {japanese.c_str(), ascii.c_str()};
    ASSERT_EQ(registry_.Register(texts, 2, 6000), 0);

    std::vector<char> buffer(800, 'z');
    // One of the 768 bytes is for the terminator. The remaining 767 hold 255 whole characters, 765
    // bytes, and the two bytes left over stay unused.
    EXPECT_EQ(registry_.GetMessageText(6000, buffer.data(), 768), 765);
    EXPECT_EQ(buffer[765], '\0');
    EXPECT_EQ(std::string(buffer.data()), japanese.substr(0, 765));
    EXPECT_EQ(registry_.GetMessageText(6001, buffer.data(), 768), 767);
    EXPECT_EQ(std::string(buffer.data()), ascii.substr(0, 767));

    struct Cut {
        const char* text;
        int32_t size;
        int32_t bytes;
    };
    // The size includes the terminator, so "abc" with size 3 keeps 2 bytes. In the two-character
    // case, size 4 leaves room for 3 bytes and the cut falls back to 2. Malformed 0xFF bytes at
    // the cut bring the result down to 0, dropping even the leading x.
    const Cut cuts[] = {
        {"abc", 4, 3},  {"abc", 3, 2},        {"\xE3\x81\x82", 3, 0}, {"a\xE3\x81\x82", 4, 1},
        {"a\xE3\x81\x82", 3, 1}, {"\xC3\xA9\xC3\xA9", 4, 2}, {"x\xFF\xFF", 3, 0}, {"abc", 1, 0},
        {"abc", 0, 0},  {nullptr, 8, 0},
    };
    for (const Cut& c : cuts) {
        EXPECT_EQ(FindUtf8CutPosition(c.text, c.size), c.bytes) << (c.text ? c.text : "null") << " " << c.size;
    }
}

TEST_F(MessageTextRangesTest, NoBufferSizeIsOverrun)
{
    // 2 + 3 + 2 + 1 = 8 bytes, so sizes up to 8 force a cut and 9 is the first that holds the
    // whole text.
    const std::string text = "ab\xE3\x81\x82\xC3\xA9z";
    const char* const texts[] = {text.c_str()};
    ASSERT_EQ(registry_.Register(texts, 1, 6000), 0);
    for (int32_t size = 1; size <= 12; ++size) {
        // Id 6100 is not registered, so the "?" answer has to respect the same limits, even at
        // size 1.
        for (int32_t id : {6000, 6100}) {
            // Four spare bytes follow the announced size; the first of them must still be 'z'
            // after the call.
            std::vector<char> buffer(static_cast<size_t>(size) + 4, 'z');
            const int32_t length = registry_.GetMessageText(id, buffer.data(), size);
            const size_t written = std::strlen(buffer.data());
            EXPECT_LT(written, static_cast<size_t>(size)) << id << " size " << size;
            EXPECT_EQ(buffer[static_cast<size_t>(size)], 'z') << id << " size " << size;
            EXPECT_EQ(length, id == 6000 ? static_cast<int32_t>(written) : -1);
        }
    }
    // Size 0 leaves no room even for a terminator, so the call fails and the buffer keeps its
    // contents although the id exists.
    char buffer[4] = "abc";
    EXPECT_EQ(registry_.GetMessageText(6000, buffer, 0), -1);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(registry_.GetMessageText(6000, nullptr, 8), -1);
}

TEST_F(MessageTextRangesTest, RegisteringTheSameFirstIdReplacesItsRange)
{
    const char* const first[] = {"first"};
    const char* const second[] = {"second", "more"};
    // SetUp already holds two slots; the count of five below starts from none.
    registry_.Clear();
    ASSERT_EQ(registry_.Register(first, 1, 2000), 0);
    ASSERT_EQ(registry_.Register(second, 2, 2000), 0); // still one slot
    EXPECT_EQ(Read(2001), "more");
    // Together with 2000 these four fill all five slots.
    for (int32_t firstId : {3000, 4000, 5000, 6000}) {
        ASSERT_EQ(registry_.Register(first, 1, firstId), 0) << firstId;
    }
    EXPECT_EQ(registry_.Register(first, 1, 7000), -1); // a sixth first id
    EXPECT_EQ(Read(7000), "?");
    EXPECT_EQ(length_, -1);
    EXPECT_EQ(registry_.Register(second, 2, 6000), 0); // a held first id still replaces
    EXPECT_EQ(Read(6001), "more");

    // Unusable ranges are refused and change nothing.
    EXPECT_EQ(registry_.Register(nullptr, 1, 2000), -1);
    EXPECT_EQ(registry_.Register(first, 0, 2000), -1);
    EXPECT_EQ(registry_.Register(first, 1, -1), -1);
    EXPECT_EQ(Read(2000), "second");

    // Clearing also frees the slots: 7000, refused above, is accepted afterwards.
    registry_.Clear();
    EXPECT_EQ(Read(2000), "?");
    EXPECT_EQ(registry_.Register(first, 1, 7000), 0);
}

} // namespace
} // namespace lumidoc::messages
