/*
 * Checks how a message id becomes text, both straight from the catalogue by language and through
 * the registry of id ranges. The fixture puts the English catalogue in slot 0 and two application
 * texts in slot 1. GetMessageText then returns either the stored UTF-8 or the text converted to
 * the current code page. Registry and code page are shared state, so they are reset around each of
 * these tests, while the last test uses a registry of its own.
 */
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageTextRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace lumidoc::messages {
namespace {

// Placed in buffers beforehand to tell a buffer left alone from one that was emptied.
constexpr char kUntouched[] = "untouched";

// Texts of an application range registered beside the catalogue.
const char* const kApplicationTexts[] = {
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", // three Japanese characters
    "Trace",
};
// Above the catalogue's last id, 999, so the ranges do not overlap and ids such as 1500 belong to
// neither.
constexpr int32_t kApplicationFirstId = 2000;

class MessageCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetMessageTextRegistry().Clear();
        GetMessageTextRegistry().SetRange(0, GetCatalogFirstId(), GetCatalogMessageCount(), GetCatalogTable(1));
        GetMessageTextRegistry().SetRange(1, kApplicationFirstId, 2, kApplicationTexts);
        SetTextCodePageKind(0);
    }
    void TearDown() override
    {
        GetMessageTextRegistry().Clear();
        SetTextCodePageKind(0);
    }
};

TEST_F(MessageCatalogueTest, CatalogueMessageInEveryLanguageCode)
{
    struct Case {
        int32_t id;
        uint32_t language;
        const char* text;
        int32_t widthInChars; // longest line
    };
    // The width counts characters of the longest line, not bytes of the whole text. Message 48 has
    // lines of 20 and 12 characters and gives 20, although its ellipsis alone takes three bytes.
    const Case cases[] = {
        {933, 1, "Setting conflict.", 17},
        {933, 6, "Setting conflict.", 17},  // no table of its own: English
        {933, 9, "Setting conflict.", 17},
        {933, 19, "Setting conflict.", 17},
        {933, 30, "Setting conflict.", 17},
        {933, 0xFFFFFFFFu, "Setting conflict.", 17},
        {933, 24, " ", 1},                  // the table without messages
        {1, 1, " ", 1},                     // an id without message
        {18, 1, "Test succeeded.", 15},
        {999, 1, "Test Error occurred.", 20},
        {48, 1, "Self test executing.\nPlease wait\xE2\x80\xA6", 20},
        {725, 1, "Can't use the following characters.\n  \\ / : ; * ? \" < > | % . ,", 35},
        {40, 1,
         "No more averaging is allowed.\n (already MAX averaging condition) \nSet \"Average Continue\"OFF for new "
         "measurement.",
         46},
    };
    for (const Case& c : cases) {
        char buffer[kCatalogMessageBufferSize];
        // Leaves no zero byte in the buffer, so the string comparison also shows that the call
        // terminates its text.
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(GetCatalogMessage(c.id, buffer, c.language, 0, 0), c.widthInChars) << c.id << "/" << c.language;
        EXPECT_STREQ(buffer, c.text) << c.id << "/" << c.language;
    }
}

TEST_F(MessageCatalogueTest, IdsOutsideTheCatalogueLeaveTheBuffer)
{
    // 0 and 1000 are the nearest ids on either side of the valid range 1 to 999.
    for (int32_t id : {0, 1000, -1}) {
        char buffer[kCatalogMessageBufferSize] = {};
        std::strcpy(buffer, kUntouched);
        EXPECT_EQ(GetCatalogMessage(id, buffer, 1, 0, 0), 0) << id;
        EXPECT_STREQ(buffer, kUntouched) << id;
    }
    EXPECT_EQ(GetCatalogFirstId(), 1);
    EXPECT_EQ(GetCatalogMessageCount(), 999);
}

TEST_F(MessageCatalogueTest, EnglishTableHoldsEveryListedMessage)
{
    const char* const* table = GetCatalogTable(1);
    // An id without a message holds a single space and not a null pointer, so every entry can be
    // passed to strcmp and strlen.
    const auto withMessage = std::count_if(table, table + GetCatalogMessageCount(),
                                           [](const char* text) { return std::strcmp(text, " ") != 0; });
    EXPECT_EQ(withMessage, 307);
    for (int32_t id = 1; id <= GetCatalogMessageCount(); ++id) {
        EXPECT_LE(std::strlen(table[id - 1]), 413u) << id;
    }
}

TEST_F(MessageCatalogueTest, RawTextIsTheStoredUtf8)
{
    char buffer[kMessageTextSize];
    // A Japanese code page is chosen to show that raw mode ignores it: three characters of three
    // bytes each stay 9 bytes.
    SetTextCodePageKind(4);
    EXPECT_EQ(GetMessageText(kApplicationFirstId, buffer, 1), 9);
    EXPECT_STREQ(buffer, kApplicationTexts[0]);
    EXPECT_EQ(GetMessageText(933, buffer, 1), 17);
    EXPECT_STREQ(buffer, "Setting conflict.");
}

TEST_F(MessageCatalogueTest, ConvertedTextIsInTheLanguagesCodePage)
{
    struct Case {
        int32_t kind;
        int32_t id;
        std::string local;
    };
    // The expected result is the length in bytes after conversion. The three Japanese characters
    // shrink from 9 to 6 bytes in kind 4. Message 48 takes 33 bytes in kind 0, where the ellipsis
    // is one byte, and 34 in kind 4, where it is two.
    const Case cases[] = {
        {4, kApplicationFirstId, "\x93\xFA\x96\x7B\x8C\xEA"},            // CP932
        {0, 48, "Self test executing.\nPlease wait\x85"},                 // CP1252 ellipsis
        {4, 48, "Self test executing.\nPlease wait\x81\x63"},             // CP932 ellipsis
        {0, kApplicationFirstId, ""},                                     // not in CP1252: dropped
        {0, kApplicationFirstId + 1, "Trace"},
    };
    for (const Case& c : cases) {
        SetTextCodePageKind(c.kind);
        char buffer[kMessageTextSize];
        EXPECT_EQ(GetMessageText(c.id, buffer, 0), static_cast<int32_t>(c.local.size())) << c.kind << "/" << c.id;
        EXPECT_EQ(std::string(buffer), c.local) << c.kind << "/" << c.id;

        char back[kMessageTextSize];
        // Converts back under the kind still set from above, so both directions have to agree.
        ASSERT_GE(ConvertDisplayText(buffer, back, sizeof(back)), 0);
        // Characters dropped by the first conversion cannot be restored, so an empty result is not
        // compared.
        if (!c.local.empty()) {
            char stored[kMessageTextSize];
            GetMessageText(c.id, stored, 1);
            EXPECT_STREQ(back, stored) << c.kind << "/" << c.id;
        }
    }
}

TEST_F(MessageCatalogueTest, UnknownIdGivesMinusOne)
{
    // 1500 lies between the two ranges; the empty slot 2 ends the search.
    for (int32_t id : {1500, 0, 5000}) {
        char buffer[kMessageTextSize] = {};
        std::strcpy(buffer, kUntouched);
        EXPECT_EQ(GetMessageText(id, buffer, 1), -1) << id;
        EXPECT_STREQ(buffer, kUntouched) << id;
        // Converted mode writes the empty text instead of converting old bytes.
        EXPECT_EQ(GetMessageText(id, buffer, 0), -1) << id;
        EXPECT_STREQ(buffer, "") << id;
    }
}

TEST(MessageTextRegistryTest, SearchStopsAtTheFirstEmptySlot)
{
    const char* const texts[] = {"one", "two", "three"};
    MessageTextRegistry registry;
    // Valid slots are 0 to 4; a number on either side is refused.
    EXPECT_FALSE(registry.SetRange(5, 1, 3, texts));
    EXPECT_FALSE(registry.SetRange(-1, 1, 3, texts));

    char buffer[16] = "untouched";
    // Unlike the free function in raw mode, the registry's own lookup overwrites the buffer when
    // it finds nothing.
    EXPECT_EQ(registry.GetMessageText(2, buffer, sizeof(buffer)), -1); // slot 0 empty: "?"
    EXPECT_STREQ(buffer, "?");

    for (int slot = 0; slot < MessageTextRegistry::kSlotCount; ++slot) {
        // Slot n covers the ids 100n + 1 to 100n + 3. Id 4 therefore falls just behind slot 0, and
        // 403 is the third text of slot 4.
        ASSERT_TRUE(registry.SetRange(slot, 100 * slot + 1, 3, texts));
    }
    std::strcpy(buffer, "untouched");
    EXPECT_EQ(registry.GetMessageText(4, buffer, sizeof(buffer)), -1); // all five searched: "?"
    EXPECT_STREQ(buffer, "?");
    EXPECT_EQ(registry.GetMessageText(403, buffer, sizeof(buffer)), 5);
    EXPECT_STREQ(buffer, "three");
    // A size of 3 leaves room for two bytes and the terminator, and the result is the shortened
    // length.
    EXPECT_EQ(registry.GetMessageText(402, buffer, 3), 2); // at most size - 1 bytes
    EXPECT_STREQ(buffer, "tw");

    // Slots 3 and 4 are still filled, but the search no longer gets past slot 2, so 403 is not
    // found any more.
    ASSERT_TRUE(registry.SetRange(2, 0, 0, texts)); // count 0 empties the slot
    EXPECT_EQ(registry.GetMessageText(403, buffer, sizeof(buffer)), -1);
    EXPECT_STREQ(buffer, "?");
}

} // namespace
} // namespace lumidoc::messages
