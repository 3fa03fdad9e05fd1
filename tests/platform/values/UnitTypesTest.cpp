/*
 * Checks the translation of a unit's model between its forms: the tail of a model name, a type
 * number, the full model name, a code per wavelength slot and an identifier text. Most of the
 * functions are plain lookups by type with a fixed answer for unknown input. The identifier texts
 * come from the shared message registry, which has to be filled before the call and is cleared
 * again at the end.
 */
#include "platform/values/UnitTypes.h"

#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageTextRegistry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace lumidoc::values {
namespace {

TEST(UnitTypesTest, TypeFromTheTail)
{
    struct Case {
        const char* tail;
        int32_t type;
    };
    // A suffix after the letter is ignored, so "13K_Bt1" gives the same type as "13K". An
    // incomplete, unknown or null tail gives 99.
    const Case cases[] = {
        {"12A", 1}, {"13A", 2}, {"14A", 3},      {"15A", 4},      {"13H", 5},  {"14H", 6}, {"13F", 7},
        {"13K", 8}, {"12M", 9}, {"13K_Bt1", 8}, {"13K_Bt2", 8}, {"13F_Bt1", 7}, {"13", 99}, {"", 99},
        {"99Z", 99}, {nullptr, 99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseUnitTypeCode(c.tail), c.type) << (c.tail ? c.tail : "null");
    }
}

TEST(UnitTypesTest, ModelNamesAndWavelengthSlots)
{
    struct Case {
        int32_t type;
        const char* name;
    };
    // These types are not the inverse of the parsed ones: type 12 is named KM5513H, while the tail
    // "13H" parses to 5.
    for (const Case& c : {Case{1, "KM5512A"}, Case{10, "KM5513K_Bt1"}, Case{12, "KM5513H"}, Case{13, "KM5513F_Bt1"}}) {
        char buffer[kUnitModelNameSize] = {};
        FormatUnitModelName(c.type, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.name) << c.type;
    }
    // Named types run from 1 to 13; outside them the buffer keeps its content.
    for (int32_t type : {0, 14, -1}) {
        char buffer[kUnitModelNameSize] = "untouched";
        FormatUnitModelName(type, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, "untouched") << type;
    }
    // "KM5513K_Bt1" needs 12 bytes. A name that does not fit is not written at all, not even in
    // part.
    char small[8] = "small";
    FormatUnitModelName(10, small, sizeof(small));
    EXPECT_STREQ(small, "small");

    struct Slot {
        int32_t slot, type, code;
    };
    // Slots run from 0 to 3. Code 0 stands for an unknown slot or type, but slot 3 of the known
    // type 5 has it as well.
    const Slot slots[] = {
        {1, 8, 4}, {3, 5, 0}, {3, 8, 6}, {2, 5, 6}, {3, 12, 9}, {1, 10, 8}, {0, 9, 1},
        {0, 14, 0}, {0, 0, 0}, {-1, 8, 0}, {4, 8, 0},
    };
    for (const Slot& s : slots) {
        EXPECT_EQ(LookupUnitTypeCode(s.slot, s.type), s.code) << s.slot << "/" << s.type;
    }
}

TEST(UnitTypesTest, IdentifierTextIsCopiedRaw)
{
    // The application's range holding the identifier texts 2462 ... 2474 and 2642.
    constexpr int32_t kFirst = 2462;
    // Types 1 to 13 use the texts from 2462 upwards, so type 2 reads 2463 and type 13 reads 2474.
    // Type 0 uses 2642, far behind the others, which is why the range spans 181 entries.
    std::array<const char*, 2642 - kFirst + 1> texts{};
    texts.fill("");
    texts[0] = "12A_0";
    texts[2463 - kFirst] = "13A_0\xC3\xA9"; // converted, this would lose its UTF-8 form
    texts[2474 - kFirst] = "13F_0_Beta1";
    texts[2642 - kFirst] = "NONE";
    auto& registry = messages::GetMessageTextRegistry();
    registry.Clear();
    registry.SetRange(0, kFirst, static_cast<int32_t>(texts.size()), texts.data());
    messages::SetTextCodePageKind(0);

    struct Case {
        int32_t type;
        int32_t length;
        const char* text;
    };
    // Lengths count bytes: the accented letter takes two, which makes 7 for the second text. Type
    // 14 has no text and gives -1 with the buffer untouched.
    const Case cases[] = {
        {1, 5, "12A_0"}, {2, 7, "13A_0\xC3\xA9"}, {13, 11, "13F_0_Beta1"}, {0, 4, "NONE"}, {14, -1, "untouched"},
    };
    for (const Case& c : cases) {
        char buffer[messages::kMessageTextSize] = "untouched";
        EXPECT_EQ(GetIdNameText(c.type, buffer), c.length) << c.type;
        EXPECT_STREQ(buffer, c.text) << c.type;
    }
    registry.Clear();
}

} // namespace
} // namespace lumidoc::values
