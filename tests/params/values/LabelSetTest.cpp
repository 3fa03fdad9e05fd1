/*
 * Checks the label layout table and the label items built from it. The table gives a slot its
 * area, function, index, caption, value source and unit length; BuildLabelSet turns the rows into
 * items, and GetLabelText asks an item for its caption, value or unit. Reading a value without its
 * unit cuts the unit off and keeps it for a later unit read, so the order of reads matters. Tests
 * that retarget an item change the fixture's own set, which is rebuilt for each test.
 */
#include "support/params/values/ValueTextWorld.h"

#include "params/values/LabelSet.h"
#include "params/values/SettingValueTexts.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/values/ValueConversions.h"
#include "platform/values/ValueTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace lumidoc::test {
namespace {

namespace values = lumidoc::values;

TEST(LabelLayoutTableTest, RowsAsData)
{
    const auto table = GetLabelLayoutTable();
    // The table has one row more than there are slots; the extra last row carries the end marker.
    ASSERT_EQ(table.size(), static_cast<size_t>(kLabelSlotCount + 1));
    EXPECT_EQ(table.back().slot, kLabelLayoutEnd);

    struct Row {
        int32_t slot, area, function, index;
        bool codeTable;
        int32_t caption, unitLength;
        values::ValueFormatter formatter;
    };
    // A selection of rows from across the table. Slot 40, for example, reads Analysis function 100
    // at index 3 and has a two-character unit.
    const Row rows[] = {
        {0, 9, 51, 0, false, 2724, 2, FormatWavelengthText},
        {1, 9, 52, 0, false, 2725, 2, FormatDistanceTextAlt},
        {2, 9, 20, 0, true, 3225, 0, nullptr},
        {9, 9, 27, 0, true, 2853, 3, nullptr},
        {10, 9, 40, 0, false, 2730, 0, values::FormatFiveDecimals},
        {18, 10, 67, 0, false, 2735, 2, FormatLimitFixedDb},
        {20, 10, 38, 0, false, 2735, 2, values::FormatWholeDb},
        {25, 13, 33, 0, false, 3035, 0, nullptr},
        {27, kAreaNone, 0, 0, false, 3234, 0, nullptr},
        {32, 13, 17, 0, false, 0, 6, FormatDistancePerDivision},
        {35, 13, 19, 0, true, 0, 6, nullptr},
        {40, 10, 100, 3, false, 0, 2, FormatDistanceWithUnit},
        {44, 10, 100, 2, false, 0, 2, FormatDistanceWithUnit},
        {47, 10, 71, 0, false, 0, 5, FormatSignedFixedPerUnit},
        {51, 10, 101, 0, false, 2946, 0, FormatEventNumberMarked},
        {52, 10, 102, 0, false, 2754, 2, FormatDistanceWithUnitMarked},
        {59, 10, 107, 0, false, 2953, 0, values::FormatIconEscape},
        {93, 21, 12, 0, false, 0, 3, values::FormatSignedValueOrDashes},
        {101, 5, 31, 0, false, 2603, 0, values::FormatVersionText},
        {112, 19, 0, 0, true, 2724, 2, nullptr},
        {117, 20, 11, 0, false, 3017, 3, values::FormatMilliValueWithUnit},
        {127, kAreaNone, 0, 0, false, 0, 0, nullptr},
        {134, 9, 85, 1, true, 3005, 0, nullptr},
        {142, 16, 30, 0, false, 3366, 0, values::FormatIntTextB},
        {153, 10, 94, 0, false, 2737, 0, values::FormatIntText},
        {154, 10, 94, 0, false, 0, 0, FormatModeDependentValue},
        {176, 21, 7, 0, false, 3014, 2, values::FormatDbTwoDecimals},
        {190, 10, 101, 0, false, 2945, 0, values::FormatEventNumber},
        {191, 10, 165, 0, false, 4018, 0, values::FormatNewMark},
        {192, 18, 20, 0, false, 2841, 0, nullptr},
    };
    for (const Row& row : rows) {
        // Rows are found by position, so slot numbers and array positions must agree.
        const LabelLayoutEntry& entry = table[static_cast<size_t>(row.slot)];
        EXPECT_EQ(entry.slot, row.slot);
        EXPECT_EQ(entry.area, row.area) << row.slot;
        EXPECT_EQ(entry.function, row.function) << row.slot;
        EXPECT_EQ(entry.indexBase, row.index) << row.slot;
        EXPECT_EQ(entry.codeTable, row.codeTable) << row.slot;
        EXPECT_EQ(entry.captionId, row.caption) << row.slot;
        EXPECT_EQ(entry.unitLength, row.unitLength) << row.slot;
        EXPECT_EQ(entry.formatter, row.formatter) << row.slot;
    }

    // The table as a whole: each slot in place, a value text from at most
    // one source, and the number of labels of each kind.
    std::map<values::ValueFormatter, int> formatterUse;
    int codeTables = 0;
    int withoutArea = 0;
    for (int32_t slot = 0; slot < kLabelSlotCount; ++slot) {
        const LabelLayoutEntry& entry = table[static_cast<size_t>(slot)];
        EXPECT_EQ(entry.slot, slot);
        // Having neither is allowed: slot 25, for example, has no code table and no formatter.
        EXPECT_FALSE(entry.codeTable && entry.formatter != nullptr) << slot;
        EXPECT_LE(entry.unitLength, 6) << slot;
        codeTables += entry.codeTable ? 1 : 0;
        withoutArea += entry.area == kAreaNone ? 1 : 0;
        if (entry.formatter != nullptr) {
            ++formatterUse[entry.formatter];
        }
    }
    EXPECT_EQ(codeTables, 36);
    EXPECT_EQ(withoutArea, 33);
    EXPECT_EQ(formatterUse[FormatDistanceWithUnit], 25);
    EXPECT_EQ(formatterUse[FormatDbFixed], 17);
    EXPECT_EQ(formatterUse[values::FormatMilliValueWithUnit], 12);
    EXPECT_EQ(formatterUse[FormatSignedFixedPerUnit], 7);
    EXPECT_EQ(formatterUse[FormatLimitFixedDb], 7);
    // Looking up a missing formatter with [] would add an entry and raise this count, so the size
    // is right only if the five lookups above found theirs.
    EXPECT_EQ(formatterUse.size(), 26u);

    // The layout value is the row's unit length: 6 for slot 32 and 3 for slot 9. Slots outside the
    // table give 0 and are not read.
    EXPECT_EQ(GetLabelLayoutValue(32), 6);
    EXPECT_EQ(GetLabelLayoutValue(9), 3);
    EXPECT_EQ(GetLabelLayoutValue(193), 0);
    EXPECT_EQ(GetLabelLayoutValue(-1), 0);
}

// The light-source wavelength codes with a registered message (3390 "SM 1490nm").
const messages::TextIdCodeRecord kTestCodeTable[] = {{3390, 4, {}}, {0, 0, {}}};

const messages::TextIdCodeRecord* FindTestCodeTable(int32_t area, int32_t function)
{
    // One setting has a table here; for others the lookup returns null, which lets the tests cover
    // code-table slots without one.
    return area == kAreaLightSource && function == 0 ? kTestCodeTable : nullptr;
}

class LabelSetTest : public ValueTextWorld {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because the set is built on gram_.
        ValueTextWorld::SetUp();
        BuildLabelSet(set_, gram_.get(), FindTestCodeTable);
        // With both digit settings at 2, the distance and level texts below show three decimals.
        gram_->GetDisplayGram()->SetDigitDistance(2);
        gram_->GetDisplayGram()->SetDigitDecibel(2);
    }

    std::string Text(int32_t slot, int32_t kind, size_t size = 64)
    {
        char buffer[64];
        // The buffer is filled with x so that characters left unwritten are not mistaken for an
        // empty text. The size passed in must not exceed 64.
        std::memset(buffer, 'x', sizeof buffer);
        GetLabelText(set_, slot, kind, buffer, size);
        return buffer;
    }

    LabelSet set_;
};

TEST_F(LabelSetTest, EveryLayoutSlotHasItsItem)
{
    for (int32_t slot = 0; slot < kLabelSlotCount; ++slot) {
        // The assertion stops the test on a missing item, since the lines below dereference it.
        ASSERT_NE(set_[static_cast<size_t>(slot)], nullptr) << slot;
        const LabelLayoutEntry& entry = GetLabelLayoutTable()[static_cast<size_t>(slot)];
        EXPECT_EQ(set_[static_cast<size_t>(slot)]->GetArea(), entry.area) << slot;
        EXPECT_EQ(set_[static_cast<size_t>(slot)]->GetFunction(), entry.function) << slot;
        EXPECT_EQ(set_[static_cast<size_t>(slot)]->GetIndex(), entry.indexBase) << slot;
    }
    // Slots outside the set, and unknown kinds, give the empty text.
    for (int32_t slot : {193, -1, 1000}) {
        EXPECT_EQ(Text(slot, kLabelValue), "") << slot;
    }
    EXPECT_EQ(Text(28, 9), "");
    LabelSet empty;
    char buffer[8] = "x";
    // A set that was never built holds no items. The call then returns -1 and still empties the
    // buffer, which starts as "x" to show it.
    EXPECT_EQ(GetLabelText(empty, 28, kLabelCaption, buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "");
}

TEST_F(LabelSetTest, CaptionValueAndUnit)
{
    // Captions are the raw message texts; 2697 has none registered here.
    EXPECT_EQ(Text(188, kLabelCaption), "Judgement");
    EXPECT_EQ(Text(28, kLabelCaption), "");
    EXPECT_EQ(Text(30, kLabelCaption), "");

    // Slot 72: Analysis function 102, the distance of event 0 (500), unit 2.
    EXPECT_EQ(Text(72, kLabelValue), "    0.005km");
    // Reading the whole value leaves no kept unit, so nothing is returned here.
    EXPECT_EQ(Text(72, kLabelUnit), "");
    // The last two characters of "    0.005km" are cut off and kept, and the next read returns
    // them as "km".
    EXPECT_EQ(Text(72, kLabelValueWithoutUnit), "    0.005");
    EXPECT_EQ(Text(72, kLabelUnit), "km");

    Analysis().distanceUnit = 1;
    // Slot 72 has index base 0, so offset 1 moves the item on to event 1. The kept unit changes to
    // "mi" once the value is read again.
    SetLabelItemFromLayout(set_, 72, 1);
    EXPECT_EQ(Text(72, kLabelValueWithoutUnit), "    0.015");
    EXPECT_EQ(Text(72, kLabelUnit), "mi");

    // Slot 117: PowerMeter function 11 is not in this container; the value
    // reads 0.
    EXPECT_EQ(Text(117, kLabelValue), " 0.00dBm");
    // The unit length of this slot is 3, so " 0.00dBm" splits into " 0.00" and "dBm".
    EXPECT_EQ(Text(117, kLabelValueWithoutUnit), " 0.00");
    EXPECT_EQ(Text(117, kLabelUnit), "dBm");
}

TEST_F(LabelSetTest, ShortValueKeepsTheStoredUnit)
{
    // Slot 34: Display function 18 (upper level) through FormatDbFixed, unit 2.
    gram_->GetDisplayGram()->SetDecibelUpper(-1234);
    // The stored level -1234 is formatted as -1.234 with "dB" after it, and the two unit
    // characters are cut off.
    EXPECT_EQ(Text(34, kLabelValueWithoutUnit), " -1.234");
    EXPECT_EQ(Text(34, kLabelUnit), "dB");
    // No value: the empty text is shorter than the unit.
    gram_->GetDisplayGram()->SetDecibelUpper(static_cast<int32_t>(values::kNoFixedPointValue));
    char buffer[16];
    // The item is called directly because Text drops the return value. With nothing to cut, the
    // call gives -1 and leaves the "dB" from the earlier read in place.
    EXPECT_EQ(set_[34]->GetValueTextWithoutUnit(buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(Text(34, kLabelUnit), "dB");
}

TEST_F(LabelSetTest, CodeTableValues)
{
    // Slot 112: the light-source wavelength through its code table, unit 2.
    gram_->GetLightSourceGram()->SetWavelength(4);
    EXPECT_EQ(Text(112, kLabelValue), "SM 1490nm");
    EXPECT_EQ(Text(112, kLabelValueWithoutUnit), "SM 1490");
    EXPECT_EQ(Text(112, kLabelUnit), "nm");
    // The whole value empties the kept unit: a value followed by its kept
    // unit (the event map's wavelength heading) reads "SM 1490nm", not
    // "SM 1490nmnm".
    const std::string whole = Text(112, kLabelValue);
    EXPECT_EQ(whole + Text(112, kLabelUnit), "SM 1490nm");
    // A code without a record has no text.
    gram_->GetLightSourceGram()->SetWavelength(5);
    EXPECT_EQ(Text(112, kLabelValue), "");
    // A code-table slot without a table from the lookup has no value text.
    gram_->GetLightSourceGram()->SetModulation(4);
    EXPECT_EQ(Text(113, kLabelValue), "");
}

TEST_F(LabelSetTest, ItemFunctionAndIndex)
{
    LabelItem& item = *set_[40]; // Analysis 100, index base 3
    struct Case {
        int32_t offset;
        int32_t index;
    };
    // The offset is added to the layout's base 3, and the cases depend on their order. 3 - 4 = -1
    // is stored as 255, and 3 + 252 = 255 is still accepted. 3 + 253 = 256 is refused, so the 255
    // stays; likewise 303 leaves the 3 from the case before.
    for (const Case& c : {Case{1, 4}, Case{-4, 255}, Case{252, 255}, Case{253, 255}, Case{0, 3}, Case{300, 3}}) {
        SetLabelItemFromLayout(set_, 40, c.offset);
        EXPECT_EQ(item.GetIndex(), c.index) << c.offset;
        EXPECT_EQ(item.GetFunction(), 100);
    }
    // Changing the kind also resets the index to 0. Going back to the layout restores both the
    // function and the index base.
    SetLabelItemKind(set_, 40, 118);
    EXPECT_EQ(item.GetFunction(), 118);
    EXPECT_EQ(item.GetIndex(), 0);
    SetLabelItemFromLayout(set_, 40, 0);
    EXPECT_EQ(item.GetFunction(), 100);
    EXPECT_EQ(item.GetIndex(), 3);

    // An index above 255 rejects the whole call, so the function stays 100 as well; -1 is accepted
    // and becomes 255.
    item.SetFunctionAndIndex(7, 256);
    EXPECT_EQ(item.GetFunction(), 100);
    item.SetFunctionAndIndex(7, -1);
    EXPECT_EQ(item.GetFunction(), 7);
    EXPECT_EQ(item.GetIndex(), 255);

    // Slots outside the set change nothing.
    SetLabelItemKind(set_, 193, 1);
    SetLabelItemFromLayout(set_, -1, 1);
}

TEST_F(LabelSetTest, TextValueIsConvertedToUtf8)
{
    // Analysis function 61 holds a text in the local code (CP1252 "\xE9" is e-acute).
    GramFunctionRequest request{};
    request.operation = kOperationSet;
    request.area = kAreaAnalysis;
    request.function = 61;
    const char text[] = "caf\xE9";
    // The request carries the address of the text, so the array has to stay alive until Dispatch
    // returns.
    request.SetValuePointer(text);
    gram_->Dispatch(&request);
    messages::SetTextCodePageKind(0);
    LabelItem& item = *set_[72];
    // Slot 72 normally shows a distance; pointing its item at function 61 makes it read the stored
    // text.
    item.SetFunction(61);
    EXPECT_EQ(Text(72, kLabelTextValue), "caf\xC3\xA9");
    // Four bytes hold "caf" and the terminator. The accented letter needs two bytes in UTF-8 and
    // is left out whole, not split.
    EXPECT_EQ(Text(72, kLabelTextValue, 4), "caf");
}

TEST_F(LabelSetTest, TextsAreBoundedByTheBuffer)
{
    // The size includes the terminator, so 5 leaves room for the four leading spaces of the value.
    EXPECT_EQ(Text(72, kLabelValue, 5), "    ");
    EXPECT_EQ(Text(72, kLabelValueWithoutUnit, 3), "  ");
    // The unit was kept in full by the read before, even though that buffer held two characters;
    // only this buffer shortens "km" to "k".
    EXPECT_EQ(Text(72, kLabelUnit, 2), "k");
    // With one byte there is room for the terminator alone, so the text is empty but still ended.
    EXPECT_EQ(Text(153, kLabelValue, 1), "");
}

} // namespace
} // namespace lumidoc::test
