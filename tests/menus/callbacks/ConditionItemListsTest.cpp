/*
 * Checks how the item lists of the condition dialogs follow from what the unit offers, the stored
 * settings and the instrument status. Most tests fill the host and the store, let a list function
 * write an item table, and compare the codes in it. Distance ranges, pulse widths and attenuations
 * take another path: rotaries are registered first, and one call of the matching getter refills
 * the tables of the registered rotaries. That registration is shared state, so the fixture clears
 * it before and after each test.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "platform/messages/MessageIds.h"

#include <array>
#include <string>

namespace {

using namespace callback_test;
using namespace lumidoc::message_ids;

// The starting state has wavelengths 3, 5 and 6 in one group, 5 as the current wavelength
// (function 16) and 100 as the stored distance range (function 20). Tests change only what they
// vary.
class ConditionItemListsTest : public CallbackTest {
protected:
    void SetUp() override
    {
        CallbackTest::SetUp();
        ClearConditionRotaries();
        host.wavelengths = {3, 5, 6};
        host.groups = {{3, 1}, {5, 1}, {6, 1}};
        store.Set(kAreaAcquisition, 16, 5);
        store.Set(kAreaAcquisition, 20, 100);
    }
    void TearDown() override
    {
        // The rotaries are locals of the test body and are gone by now. Their addresses must leave
        // the registry, or a later refill would write through them.
        ClearConditionRotaries();
        CallbackTest::TearDown();
    }
    // A rotary with its own item table of 18 entries.
    struct Rotary {
        std::array<RadioItem, 18> items{};
        RadioButtonDescriptor descriptor{};
        // The descriptor points into this object's own array, so a Rotary must stay where it was
        // built: the descriptor of a copy would still point at the original's items.
        Rotary() { descriptor.items = items.data(); }
        // The top bit of count is a flag and not part of the number. Eight entries with the flag
        // set read as 0x88, and the mask gives 8 again.
        std::vector<int32_t> Codes() const { return CallbackTest::Codes(items.data(), descriptor.count & 0x7F); }
    };
};

TEST_F(ConditionItemListsTest, OneRefillUpdatesEveryRegisteredRotaryWithItsRule)
{
    host.ranges = {1, 5, 10, 100, 500, 1000, 2000, 5120};
    Rotary analysis;
    Rotary pon;
    Rotary splitter;
    Rotary menu;
    Rotary second;
    ASSERT_TRUE(RegisterConditionRotary(ConditionKind::DistanceRange, &analysis.descriptor));
    ASSERT_TRUE(RegisterConditionRotary(ConditionKind::DistanceRange, &pon.descriptor, ConditionListRule::UpTo100km));
    ASSERT_TRUE(RegisterConditionRotary(ConditionKind::DistanceRange, &splitter.descriptor, ConditionListRule::Splitter));
    ASSERT_TRUE(
        RegisterConditionRotary(ConditionKind::DistanceRange, &menu.descriptor, ConditionListRule::OtdrConditionMenu));
    ASSERT_TRUE(RegisterConditionRotary(ConditionKind::DistanceRange, &second.descriptor, ConditionListRule::WithoutAuto));

    // This one call does the work for all five rotaries: it returns the stored range and, on the
    // way, refills each table by the rule given at registration.
    EXPECT_EQ(GetDistanceRangeForList(), 100);
    const std::vector<int32_t> every{1, 5, 10, 100, 500, 1000, 2000, 5120};
    EXPECT_EQ(analysis.Codes(), every);
    // Code 1000 is the 100 km range, so 2000 and 5120 drop out, while "Auto" with code 1 stays.
    EXPECT_EQ(pon.Codes(), (std::vector<int32_t>{1, 5, 10, 100, 500, 1000}));
    // No splitter stage is stored yet, so the splitter rule leaves the list whole.
    EXPECT_EQ(splitter.Codes(), every);
    EXPECT_EQ(menu.Codes(), every);
    EXPECT_EQ(second.Codes(), (std::vector<int32_t>{5, 10, 100, 500, 1000, 2000, 5120}));
    EXPECT_EQ(analysis.descriptor.count & 0x80, 0x80);
    EXPECT_EQ(analysis.items[0].labelId, 2701u); // "Auto"

    // Real time: the condition menu offers no "Auto"; setting mode 5: nothing
    // beyond 100 km; a splitter stage limits the splitter dialog.
    GetInstrumentStatus().SetRealtimeRunning(true);
    store.Set(kAreaAcquisition, 15, 5);
    store.Set(kAreaAcquisition, 80, 1);
    // Changed settings reach the tables only through another refill, so the getter is called for
    // that effect alone. The menu list loses code 1 to real time and 2000 and 5120 to the setting
    // mode, the splitter list loses only the long ranges, and the list without a rule stays
    // complete.
    GetDistanceRangeForList();
    EXPECT_EQ(menu.Codes(), (std::vector<int32_t>{5, 10, 100, 500, 1000}));
    EXPECT_EQ(splitter.Codes(), (std::vector<int32_t>{1, 5, 10, 100, 500, 1000}));
    EXPECT_EQ(analysis.Codes(), every);
}

TEST_F(ConditionItemListsTest, ValueWithoutTableEntryLeavesNoGap)
{
    // The unit offers 15, for which there is no item. It is skipped and the later entries move up,
    // so five values give four items and the count matches the filled part of the table.
    host.pulses = {1, 10, 15, 100, 1000};
    Rotary pulse;
    RegisterConditionRotary(ConditionKind::PulseWidth, &pulse.descriptor);
    store.Set(kAreaAcquisition, 21, 100);
    EXPECT_EQ(GetPulseWidthForList(), 100);
    EXPECT_EQ(pulse.Codes(), (std::vector<int32_t>{1, 10, 100, 1000}));

    // Each of these values has an item, so none is dropped, not even the large last one.
    host.attenuations = {1, 10, 2500};
    Rotary attenuation;
    RegisterConditionRotary(ConditionKind::Attenuation, &attenuation.descriptor);
    GetAttenuationForList();
    EXPECT_EQ(attenuation.Codes(), (std::vector<int32_t>{1, 10, 2500}));
}

TEST_F(ConditionItemListsTest, RegistryRefusesBeyondItsCapacity)
{
    // One rotary more than the registry takes. The vector gets its full size at once, because
    // growing it later would move descriptors that are already registered.
    std::vector<Rotary> rotaries(kConditionRotariesPerKind + 1);
    for (size_t i = 0; i < kConditionRotariesPerKind; ++i) {
        EXPECT_TRUE(RegisterConditionRotary(ConditionKind::AttenuationSet, &rotaries[i].descriptor));
    }
    EXPECT_FALSE(RegisterConditionRotary(ConditionKind::AttenuationSet, &rotaries.back().descriptor));
    // Nothing is registered for this kind, so the refusal comes from the null pointer and not from
    // a full registry.
    EXPECT_FALSE(RegisterConditionRotary(ConditionKind::PulseWidthSet, nullptr));
}

TEST_F(ConditionItemListsTest, MultiWavelengthEntryNeedsSeveralWavelengthsAndAnIdleUnit)
{
    struct Case {
        std::vector<uint16_t> wavelengths;
        bool realtime;
        int32_t function;
        bool multi;
    };
    // The extra entry needs two or more wavelengths and no real-time run, and functions 9 and 13
    // suppress it even then. Only the first row meets all of this.
    const Case cases[] = {
        {{3, 5}, false, 1, true}, {{5}, false, 1, false}, {{3, 5}, true, 1, false},
        {{3, 5}, false, 9, false}, {{3, 5}, false, 13, false},
    };
    for (const Case& c : cases) {
        host.wavelengths = c.wavelengths;
        GetInstrumentStatus().SetRealtimeRunning(c.realtime);
        store.Set(kAreaMenu, 21, c.function);
        std::array<RadioItem, kWavelengthItemCapacity> items{};
        const uint8_t count = ListSimpleWavelengths(items.data());
        // For {3, 5} on an idle unit the count is 2 + 1 = 3, and the extra entry is the last one,
        // at index 2.
        EXPECT_EQ(count, c.wavelengths.size() + (c.multi ? 1 : 0));
        if (c.multi) {
            EXPECT_EQ(static_cast<uint16_t>(items[count - 1].value), kMultiWavelengthCode);
            EXPECT_EQ(items[count - 1].labelId, 3003u);
        }
    }
}

TEST_F(ConditionItemListsTest, MultiWavelengthTextAndGetter)
{
    // Wavelength 5 is current and belongs to group 1 together with 3. Code 1 is in group 2, so the
    // text below leaves it out although the unit lists it between the other two.
    host.wavelengths = {3, 1, 5};
    host.groups = {{3, 1}, {1, 2}, {5, 1}};
    std::array<char, kCallbackTextBytes> text{};
    // While function 106 is 0 the getter gives the stored wavelength and the list text is empty.
    // Setting it to 1 switches both over to the multi-wavelength form.
    store.Set(kAreaAcquisition, 106, 0);
    EXPECT_EQ(GetSimpleWavelength(), 5);
    FormatMultiWavelengthList(text.data());
    EXPECT_STREQ(text.data(), "");
    store.Set(kAreaAcquisition, 106, 1);
    EXPECT_EQ(GetSimpleWavelength(), kMultiWavelengthCode);
    FormatMultiWavelengthList(text.data());
    EXPECT_STREQ(text.data(), "SM 1310nm/SM 1550nm");
}

TEST_F(ConditionItemListsTest, MainWavelengthListFollowsTheGroupOrTheSlots)
{
    host.wavelengths = {3, 1, 5, 2};
    host.groups = {{3, 1}, {1, 2}, {5, 1}, {2, 2}};
    std::array<RadioItem, kWavelengthItemCapacity> items{};
    // Wavelength 2 is in group 2, so the list holds that group's codes 1 and 2 in the order the
    // unit reports them.
    store.Set(kAreaAcquisition, 16, 2);
    EXPECT_EQ(Codes(items.data(), ListMainWavelengths(items.data())), (std::vector<int32_t>{1, 2}));
    store.Set(kAreaAcquisition, 106, 1);
    // With function 106 on, the slots decide instead of the group: they are read in slot order,
    // giving 5 before 3, and the slots at -1 are skipped.
    store.SetSlots(5, -1, 3, -1);
    EXPECT_EQ(Codes(items.data(), ListMainWavelengths(items.data())), (std::vector<int32_t>{5, 3}));
}

TEST_F(ConditionItemListsTest, SamplingAndAveragingWithoutServiceInformation)
{
    std::array<RadioItem, 14> items{};
    // Two entries remain when there is no service information. Setting mode 5 changes the caption
    // of the second one but not its code.
    uint8_t count = ListSampleIntervals(items.data());
    EXPECT_EQ(Codes(items.data(), count), (std::vector<int32_t>{0x4000, 0x8000}));
    EXPECT_EQ(items[1].labelId, 2857u);
    store.Set(kAreaAcquisition, 15, 5);
    ListSampleIntervals(items.data());
    EXPECT_EQ(items[1].labelId, 3270u);

    count = ListAverageCounts(items.data());
    EXPECT_EQ(count, 12);
    EXPECT_EQ(items[count - 1].value, 14); // "2^18"
    store.Set(kAreaSystem, 34, 1);
    store.Set(kAreaAcquisition, 21, 100);
    // System setting 34 adds two entries to the 12 before, which fills the table of 14 exactly. A
    // longer list would need a larger array here.
    EXPECT_EQ(ListAverageCounts(items.data()), 14);
    count = ListSampleIntervals(items.data());
    EXPECT_GE(count, 2);
    EXPECT_EQ(items[0].value, static_cast<int16_t>(0x4000));
}

TEST_F(ConditionItemListsTest, HorizontalScaleFromTheViewerLimits)
{
    // The limits are in hundredths of a metre: 1000 gives the first entry, 10 m, and 20000 the
    // last, 200 m. Both limits are themselves part of the list.
    host.viewerSmallest = 1000;
    host.viewerLargest = 20000;
    std::array<RadioItem, kDivisionWidthEntries> items{};
    const uint8_t count = ListDistancePerDivision(items.data());
    ASSERT_EQ(count, 5);
    EXPECT_STREQ(items[0].text, "10m/div");
    EXPECT_STREQ(items[4].text, "200m/div");
}

TEST_F(ConditionItemListsTest, LightSourceLists)
{
    host.wavelengths = {3, 5, 9, 1};
    std::array<RadioItem, kWavelengthItemCapacity> items{};
    EXPECT_EQ(Codes(items.data(), ListAdjustWavelengths(items.data())), (std::vector<int32_t>{3, 5, 9, 1}));
    store.Set(kAreaCalibrateOTDR, 2, 12);
    EXPECT_EQ(Codes(items.data(), ListAdjustWavelengths(items.data())), (std::vector<int32_t>{3, 5, 1}));
    store.Set(kAreaCalibratePowerMeter, 0, 3);
    // The 12 stored above is still in place, yet code 9 is back in the list, so these two settings
    // take precedence over it.
    store.Set(kAreaPowerMeter, 87, 1);
    EXPECT_EQ(Codes(items.data(), ListAdjustWavelengths(items.data())), (std::vector<int32_t>{9, 1}));

    // Code 0 is an ordinary entry and does not end the list; code 7 is left out.
    host.modulations = {0, 2, 7};
    EXPECT_EQ(Codes(items.data(), ListLightSourceModulations(items.data())), (std::vector<int32_t>{0, 2}));
}

// The power checker offers the unit's monitor wavelengths by their names,
// 1240 and 1383 nm among them; codes without a name are left out.
TEST_F(ConditionItemListsTest, PowerCheckerListsTheUnitsMonitorWavelengths)
{
    std::array<RadioItem, 7> items{};
    EXPECT_EQ(ListPowerCheckerWavelengths(items.data()), 0) << "no unit";
    host.powerMonitorWavelengths = {9, 3, 8, 42, 5, 7};
    const uint8_t count = ListPowerCheckerWavelengths(items.data());
    EXPECT_EQ(Codes(items.data(), count), (std::vector<int32_t>{9, 3, 8, 5, 7}));
    const std::vector<uint32_t> names{kMsgWavelength1240nm, kMsgWavelength1310nm, kMsgWavelength1383nm,
                                      kMsgWavelength1550nm, kMsgWavelength1650nm};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(items[i].labelId, names[i]) << i;
    }
}

} // namespace
