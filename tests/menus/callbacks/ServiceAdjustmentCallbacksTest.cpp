/*
 * Checks the callbacks of the service adjustment pages: switches, numbers, the page number and the
 * two selection lists. Some values go to the fake setting store, others straight into the filter
 * and acquisition objects that measurements read, and the tests look at both ends. The unit and
 * head lists are filled as a side effect of reading the current type, once a descriptor has been
 * registered.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "analysis/filters/FilterServiceSettings.h"
#include "engine/acquisition/AcqController.h"
#include "menus/callbacks/ServiceAdjustmentCallbacks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using callback_test::CallbackTest;

class ServiceAdjustmentCallbacksTest : public CallbackTest {
protected:
    void TearDown() override
    {
        // The lists are local variables of the tests, so the registered pointers would dangle
        // after them. The three numbers live outside the fake store and would otherwise carry over
        // into later tests.
        RegisterUnitTypeList(nullptr);
        RegisterOpmHeadList(nullptr);
        SetMuraFilter(0);
        SetEpsilonCoefficient(900);
        SetRefStartPosition(0);
        CallbackTest::TearDown();
    }
};

// Code 2 is the case of interest: it is stored as 0, not kept and not treated as on. The filter
// switch goes to the store, while the Mura switch also reaches the two-pass permission.
TEST_F(ServiceAdjustmentCallbacksTest, SwitchesStoreOneOnlyForOne)
{
    for (const uint16_t code : {uint16_t{1}, uint16_t{0}, uint16_t{2}}) {
        SetFilterAdjust(code);
        EXPECT_EQ(store.sets.back().area, kAreaAcquisition);
        EXPECT_EQ(store.sets.back().function, 73);
        EXPECT_EQ(store.sets.back().value, code == 1 ? 1 : 0);
        EXPECT_EQ(GetFilterAdjust(), code == 1 ? 1 : 0);
        SetMuraFilter(code);
        EXPECT_EQ(GetMuraFilter(), code == 1 ? 1 : 0);
        EXPECT_EQ(GetFilterServiceValues().GetTwoPassPermission(), code == 1 ? 1 : 0);
    }
}

TEST_F(ServiceAdjustmentCallbacksTest, NumbersEditTheStoresTheAcquisitionReads)
{
    // The coefficient is edited in thousandths: 1250 becomes the factor 1.25, and reading it back
    // gives 1250 again.
    SetEpsilonCoefficient(1250);
    EXPECT_DOUBLE_EQ(GetFilterServiceValues().GetEpsilonFactor(), 1.25);
    EXPECT_EQ(GetEpsilonCoefficient(), 1250);

    SetRefStartPosition(4000);
    EXPECT_EQ(GetAcqServiceRangeValue(), 4000);
    EXPECT_EQ(GetRefStartPosition(), 4000);

    // Negative numbers pass through unchanged in both directions, so -1 must not be clipped or
    // turned into an unsigned value.
    SetRefIndex(-1);
    SetFilterAverageCount(12);
    SetFilterMedianCount(-1);
    ASSERT_EQ(store.sets.size(), 3u);
    EXPECT_EQ(store.sets[0].function, 74);
    EXPECT_EQ(store.sets[1].function, 75);
    EXPECT_EQ(store.sets[2].function, 76);
    EXPECT_EQ(GetRefIndex(), -1);
    EXPECT_EQ(GetFilterAverageCount(), 12);
    EXPECT_EQ(GetFilterMedianCount(), -1);
}

TEST_F(ServiceAdjustmentCallbacksTest, PageIsTheLowByteOfMenu40)
{
    // Only the low byte counts: 0x0105 holds 1 in the high byte and 5 in the low byte, so the page
    // is 5.
    store.Set(kAreaMenu, 40, 0x0105);
    EXPECT_EQ(GetAdjustmentPage(), 5);
    store.Set(kAreaAcquisition, 15, 3);
    EXPECT_EQ(GetMeasurementMode(), 3);
}

TEST_F(ServiceAdjustmentCallbacksTest, UnitListTakesTheThirteenModels)
{
    RadioButtonDescriptor list{};
    RegisterUnitTypeList(&list);
    store.Set(kAreaCalibrateOTDR, 2, 9);
    EXPECT_EQ(ListUnitTypes(), 9);
    ASSERT_NE(list.items, nullptr);
    EXPECT_EQ(list.GetItemCount(), 13);
    // The count field also carries a flag that marks the list as installed, so the number of
    // entries has to be read through GetItemCount.
    EXPECT_NE(list.count & kRadioCountInstalled, 0);
    std::vector<uint32_t> captions = Captions(list.items, 13);
    // Sorted first because the order of the models is not part of the check; they only have to
    // cover 2462 to 2474 without a gap or a duplicate.
    std::sort(captions.begin(), captions.end());
    for (uint32_t k = 0; k < 13; ++k) {
        EXPECT_EQ(captions[k], 2462 + k);
    }
    // The entry after the last model ends the list with the value -1, so the item array needs room
    // for one more than the count.
    EXPECT_EQ(list.items[13].value, -1);
    // The item of type 9 is among them.
    const std::vector<int32_t> codes = Codes(list.items, 13);
    EXPECT_NE(std::find(codes.begin(), codes.end(), 9), codes.end());
}

TEST_F(ServiceAdjustmentCallbacksTest, HeadListReadsTheSelectedHead)
{
    RadioButtonDescriptor list{};
    RegisterOpmHeadList(&list);
    // Function 5 selects the head, and the last argument below is the head index. With head 1
    // selected the type is 2; after switching to head 0 it is 4.
    store.Set(kAreaCalibratePowerMeter, 5, 1);
    store.Set(kAreaCalibratePowerMeter, 0, 2, 0, 1);
    store.Set(kAreaCalibratePowerMeter, 0, 4, 0, 0);
    EXPECT_EQ(GetOpmHeadType(), 2);
    EXPECT_EQ(GetOpmIndex(), 1);
    EXPECT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(Captions(list.items, 5), (std::vector<uint32_t>{2642, 2643, 2644, 2645, 2646}));
    EXPECT_EQ(Codes(list.items, 5), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    store.Set(kAreaCalibratePowerMeter, 5, 0);
    EXPECT_EQ(GetOpmHeadType(), 4);
    // Without a registered list the value is still read.
    RegisterOpmHeadList(nullptr);
    EXPECT_EQ(GetOpmHeadType(), 4);
}

} // namespace
