/*
 * Checks the callbacks that fill the per-wavelength rows: their values and greying, the lists
 * offered for each slot, backscatter levels with their limits, and the headings and summaries. The
 * fixture leaves a gap in the middle of the slots, which shows how each callback treats it: rows
 * grey just the gap, while summaries stop there. Backscatter values are stored in one form and
 * shown in another depending on item 107, so several tests switch it and compare both views.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "platform/messages/MessageIds.h"
#include "widgets/rotary/NumericFormatRecord.h"

#include <array>
#include <string>

using namespace lumidoc::message_ids;

namespace {

using namespace callback_test;

class WavelengthRowCallbacksTest : public CallbackTest {
protected:
    void SetUp() override
    {
        CallbackTest::SetUp();
        // Wavelengths 3, 5 and 6 form group 1, and 1 and 2 form group 2. Slot 2 is off, written as
        // -1, while slot 3 behind it is in use.
        host.wavelengths = {3, 5, 6, 1, 2};
        host.groups = {{3, 1}, {5, 1}, {6, 1}, {1, 2}, {2, 2}};
        store.SetSlots(3, 5, -1, 6);
    }
};

std::string FormatRow(void (*format)(const int32_t*, char*, size_t, const ValueFormatRecord&, int32_t, int32_t),
                      int32_t value)
{
    const ValueFormatRecord record{0, "%06d", 6, 0, 0, 0, nullptr};
    std::array<char, 32> text{};
    format(&value, text.data(), text.size(), record, 4, 4);
    // The characters are copied into the returned string before the local buffer goes away.
    return text.data();
}

TEST_F(WavelengthRowCallbacksTest, SlotOffGreysOnlyItsOwnRows)
{
    EXPECT_EQ(FormatRow(FormatSlotRowValue<2>, 146500), "-----");
    EXPECT_NE(FormatRow(FormatSlotRowValue<1>, 146500), "-----");
    EXPECT_NE(FormatRow(FormatSlotRowValue<3>, 146500), "-----");
    struct Predicates {
        int32_t (*on)();
        int32_t (*editable)();
        int32_t (*judgement)();
        int32_t expected;
    };
    // Judgement rows need this item as well as a used slot, so it is set before the three
    // predicates are compared. At 0, further down, even slot 1 is not judged.
    store.Set(kAreaMenu, 95, 1);
    const Predicates rows[] = {
        {IsWavelengthSlotOnRow<1>, IsEditableSlotOnRow<1>, IsJudgementSlotOnRow<1>, 1},
        {IsWavelengthSlotOnRow<2>, IsEditableSlotOnRow<2>, IsJudgementSlotOnRow<2>, 0},
        {IsWavelengthSlotOnRow<3>, IsEditableSlotOnRow<3>, IsJudgementSlotOnRow<3>, 1},
    };
    for (const Predicates& row : rows) {
        EXPECT_EQ(row.on(), row.expected);
        EXPECT_EQ(row.editable(), row.expected);
        EXPECT_EQ(row.judgement(), row.expected);
    }
    store.Set(kAreaMenu, 95, 0);
    EXPECT_EQ(IsJudgementSlotOnRow<1>(), 0);
    // A numbered fibre of a project fixes the rows.
    store.Set(kAreaMenu, 21, 7);
    host.fiberNumberSuffix = true;
    EXPECT_EQ(IsEditableSlotOnRow<1>(), 0);
    EXPECT_EQ(IsWavelengthSlotOnRow<1>(), 1);
}

TEST_F(WavelengthRowCallbacksTest, LaterWavelengthListsStayInSlotZerosGroupAndEndWithOff)
{
    struct Case {
        uint8_t (*list)(const RadioItem*);
        std::vector<int32_t> codes;
    };
    // Codes 1 and 2 never appear because slot 0 holds 3, which is in group 1. Each list also
    // leaves out what earlier slots took: the second drops 3 and keeps 5 and 6, and the third
    // drops 3 and 5. Code 0xFFFF is the Off entry.
    const Case cases[] = {
        {ListSecondWavelengths, {5, 6, 0xFFFF}},
        {ListThirdWavelengths, {6, 0xFFFF}},
        {ListFourthWavelengths, {6, 0xFFFF}}, // slot 2 is off: only 3 and 5 are taken
    };
    for (const Case& c : cases) {
        std::array<RadioItem, kWavelengthItemCapacity> items{};
        const uint8_t count = c.list(items.data());
        EXPECT_EQ(Codes(items.data(), count), c.codes);
        EXPECT_EQ(items[count - 1].labelId, kMsgOff);
    }
    EXPECT_EQ(GetWavelengthEntry<0>(), 3);
    // The -1 of the unused slot reads back as 0xFFFF, the same code that the Off entry carries in
    // the lists.
    EXPECT_EQ(GetWavelengthEntry<2>(), 0xFFFF);
}

TEST_F(WavelengthRowCallbacksTest, BackscatterBiasAndLimitsFollowTheReference)
{
    const NumericValueAccess& access = GetBackscatterLevelAccess(36);
    store.Set(kAreaAcquisition, 107, 1);
    store.Set(kAreaAcquisition, 36, -50000);
    // With item 107 at 1 the shown level is the stored one minus 30000, so -50000 reads as -80000.
    EXPECT_EQ(access.get(), -80000);
    // An entry below the 1 ns minimum is clamped before the bias is added.
    NumericFormatRecord format{};
    format.word8[2] = kNumericSigned;
    format.minimumCallback = GetBackscatterMinimum;
    format.maximumCallback = GetBackscatterMaximum;
    // The step would reach -95000, which is below the minimum, so it stops at -94990. The setter
    // then takes the bias off again: -94990 + 30000 = -64990 is what gets stored, and that is
    // exactly the minimum that applies when item 107 is 0.
    const int32_t entered = StepNumericValue(format, -80000, -15000);
    EXPECT_EQ(entered, -94990);
    access.set(entered);
    EXPECT_EQ(store.Get(kAreaAcquisition, 36), -64990);

    store.Set(kAreaAcquisition, 107, 0);
    EXPECT_EQ(access.get(), -64990);
    EXPECT_EQ(GetBackscatterMinimum(), -64990);
    EXPECT_EQ(GetBackscatterMaximum(), -10000);
    access.set(-20000);
    EXPECT_EQ(store.Get(kAreaAcquisition, 36), -20000);
}

TEST_F(WavelengthRowCallbacksTest, HeadingsAndSummaries)
{
    std::array<char, kCallbackTextBytes> text{};
    store.Set(kAreaAcquisition, 107, 1);
    FormatBackscatterHeader(text.data());
    EXPECT_STREQ(text.data(), "Backscatter Level (1ns)");
    store.Set(kAreaAcquisition, 107, 0);
    FormatBackscatterHeaderTwoLine(text.data());
    EXPECT_STREQ(text.data(), "Backscatter Level (1us)\n ");

    // Slot 2 is off: two wavelengths with their long captions.
    std::array<char, 64> summary{};
    FormatWavelengthSummary(summary.data());
    EXPECT_STREQ(summary.data(), "SM 1310nm/SM 1550nm");
    // The index is kept in units of 0.00001, so 146750 prints as 1.46750. Items 41 and 42 belong
    // to the first two slots.
    store.Set(kAreaAcquisition, 41, 146750);
    store.Set(kAreaAcquisition, 42, 146800);
    FormatIorSummary(summary.data());
    EXPECT_STREQ(summary.data(), "1.46750/1.46800");
    store.Set(kAreaAcquisition, 36, -50000);
    store.Set(kAreaAcquisition, 37, -52500);
    FormatBackscatterSummary(summary.data());
    EXPECT_STREQ(summary.data(), "-50.00dB/-52.50dB");

    // Four wavelengths: short captions, levels without the unit.
    store.SetSlots(3, 5, 6, 1);
    store.Set(kAreaAcquisition, 38, -55000);
    store.Set(kAreaAcquisition, 39, -60000);
    FormatWavelengthSummary(summary.data());
    EXPECT_STREQ(summary.data(), "1310nm/1550nm/1625nm/850nm");
    // The bias applies to the summary too. The stored -50000 becomes -80000, in thousandths of a
    // dB, and prints as -80.00.
    store.Set(kAreaAcquisition, 107, 1);
    FormatBackscatterSummary(summary.data());
    EXPECT_STREQ(summary.data(), "-80.00/-82.50/-85.00/-90.00");
}

TEST_F(WavelengthRowCallbacksTest, RowVariantSelectors)
{
    struct Case {
        int32_t function;
        int32_t measurementSet;
        int32_t slot1;
        int32_t averaging;
        uint8_t multiTrace;
        uint8_t average;
        uint8_t label;
        uint8_t value;
    };
    // The multi trace view needs function 13 and measurementSet 1 together. Slot 1 and averaging
    // then have no effect, and the first two cases give 1, 2, 2, 0 alike. Without it, slot 1 = 5
    // with averaging 2 selects variant 1 in all three rows, and an unused slot with averaging 0
    // selects variant 0.
    const Case cases[] = {
        {13, 1, 5, 0, 1, 2, 2, 0},
        {13, 1, -1, 2, 1, 2, 2, 0},
        {13, 0, 5, 2, 0, 1, 1, 1},
        {1, 1, -1, 0, 0, 0, 0, 0},
        {1, 0, 5, 2, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        store.Set(kAreaMenu, 21, c.function);
        store.Set(kAreaAcquisition, 96, c.measurementSet);
        // The extra arguments direct the write at slot 1 of this item.
        store.Set(kAreaAcquisition, 85, c.slot1, 0, 1);
        store.Set(kAreaAcquisition, 25, c.averaging);
        EXPECT_EQ(IsMultiTraceView(), c.multiTrace);
        EXPECT_EQ(SelectPonAverageRow(), c.average);
        EXPECT_EQ(SelectPonWavelengthRow(), c.label);
        EXPECT_EQ(SelectPerWavelengthRow(), c.value);
    }
}

TEST_F(WavelengthRowCallbacksTest, ReferenceSetterPresetsTheCode)
{
    SetBackscatterLevelBase(1);
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // posted. The code must be the last write; others may come before it.
    ASSERT_FALSE(store.sets.empty());
    EXPECT_EQ(store.sets.back().area, kAreaAcquisition);
    EXPECT_EQ(store.sets.back().function, 107);
    EXPECT_EQ(store.sets.back().value, 1);
}

} // namespace
