/*
 * Checks the selectors that GetTouchSheetField hands out and the panels that borrow them. A field
 * is usually a number with a range or a list with items, and a dynamic cast tells which. The
 * panels' selector records must point to the same objects as the sheet, so these comparisons are
 * by address. Where a field depends on a setting, the test writes the gram first and reads the
 * control afterwards.
 */
#include "screens/menus/measurement/TouchSettingSheet.h"

#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/measurement/MeasurementDialogs.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "screens/panels/EventListTouchSelectors.h"
#include "screens/panels/MeasureTouchSelectors.h"
#include "screens/tools/ToolPanelSupport.h"
#include "widgets/controls/PopUp.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

using namespace lumidoc::screens::test;

class TouchSettingSheetTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    ScreenGramScope grams;
    ScreenStackEmptier emptier;
};

TEST_F(TouchSettingSheetTest, FieldsArePoppedListsOrNumbers)
{
    const DialogDescriptor& record = *TouchSettingSheet->GetDescriptor();
    EXPECT_EQ(record.labelId, 0u);
    EXPECT_EQ(record.topLeft, PackPoint(0, 0));
    EXPECT_EQ(record.bottomRight, PackPoint(800, 600));
    EXPECT_EQ(record.eventMask, 0x4F00u);
    const DialogPage& page = record.pages[0];
    // Count serves as the number of controls, so the enum and page 0 must grow together: a field
    // added to one without the other fails here.
    EXPECT_EQ(page.controlCount, static_cast<uint32_t>(TouchSheetField::Count));
    struct Row {
        TouchSheetField field;
        bool number;
        uint32_t flags;
    };
    // Numbers carry 0x2008, and lists add one more bit to it: 0x200 gives 0x2208 and 0x100 gives
    // 0x2108.
    const Row rows[] = {{TouchSheetField::MeasureWavelength, false, 0x2208},
                        {TouchSheetField::DistanceRange, false, 0x2208},
                        {TouchSheetField::GroupIndex, true, 0x2008},
                        {TouchSheetField::PowerMeterUnit, false, 0x2108},
                        {TouchSheetField::PowerCheckerUnit, false, 0x2108},
                        {TouchSheetField::Drive, false, 0x2108},
                        {TouchSheetField::EventType, false, 0x2108},
                        {TouchSheetField::PowerMeterReference, true, 0x2008},
                        {TouchSheetField::AnalysisFunction52, true, 0x2008}};
    for (const Row& row : rows) {
        TView* control = GetTouchSheetField(row.field);
        auto* number = dynamic_cast<TTouchPoppedDeltaRotaryRB*>(control);
        auto* list = dynamic_cast<TTouchPoppedRotaryRB*>(control);
        // Together the two assertions demand that exactly one cast succeeds. They have to stop the
        // test, because the descriptor is then read through the pointer that row.number selects.
        ASSERT_EQ(number != nullptr, row.number) << static_cast<int>(row.field);
        ASSERT_EQ(list != nullptr, !row.number) << static_cast<int>(row.field);
        const RadioButtonDescriptor& descriptor = row.number ? *number->GetDescriptor() : *list->GetDescriptor();
        EXPECT_EQ(descriptor.common.flags, row.flags) << static_cast<int>(row.field);
    }
    // This field leads to a dialog of its own. Count names no field, and asking for it must give
    // null.
    EXPECT_EQ(GetTouchSheetField(TouchSheetField::MultiWavelength), &MultiWavelengthDialog.Get());
    EXPECT_EQ(GetTouchSheetField(TouchSheetField::Count), nullptr);
}

TEST_F(TouchSettingSheetTest, PowerMeterWavelengthNumbersKeepTheirLimits)
{
    struct Case {
        TouchSheetField field;
        int32_t minimum;
        int32_t maximum;
    };
    for (const Case& c : {Case{TouchSheetField::PowerMeterNanometres, 800, 1700},
                          Case{TouchSheetField::SecondDetectorNanometres, 1270, 1610}}) {
        auto* number = dynamic_cast<TTouchPoppedDeltaRotaryRB*>(GetTouchSheetField(c.field));
        ASSERT_NE(number, nullptr);
        const DeltaRangeRecord& range = *number->GetRange();
        // A step down from the minimum and a step up from the maximum must change nothing, so 800
        // stays 800 and 1700 stays 1700. The third step, from 800 to 801, keeps a range that never
        // moves from passing.
        EXPECT_EQ(SaturateDeltaValue(range, c.minimum, -1, true), c.minimum);
        EXPECT_EQ(SaturateDeltaValue(range, c.maximum, 1, true), c.maximum);
        EXPECT_EQ(SaturateDeltaValue(range, c.minimum, 1, true), c.minimum + 1);
    }
}

TEST_F(TouchSettingSheetTest, AveragingFieldFollowsTheAveragingType)
{
    TSwitcher* averaging = GetTouchSheetAveragingSwitcher();
    ASSERT_NE(averaging, nullptr);
    EXPECT_EQ(GetMeasureTouchSelectors().averagingSwitcher, averaging);
    // Type 1 must lead to the count field and type 2 to the time field. No update call stands
    // between the write and the read, so the active child has to follow the type without one.
    for (const auto& [type, field] : {std::pair{1, TouchSheetField::AverageCount}, {2, TouchSheetField::AverageTime}}) {
        SetScreenGram(kAreaAcquisition, 25, type);
        auto* popUp = dynamic_cast<TPopUp*>(averaging->GetActiveChild());
        ASSERT_NE(popUp, nullptr);
        // The switcher's child is a pop-up and the field is that pop-up's first view, so the
        // comparison goes one level down.
        EXPECT_EQ(popUp->GetDescriptor()->views[0], GetTouchSheetField(field)) << type;
    }
}

TEST_F(TouchSettingSheetTest, ADistanceMatchingNoEntryShowsTheZeroItem)
{
    auto* list = dynamic_cast<TTouchPoppedRotaryRB*>(GetTouchSheetField(TouchSheetField::DistanceScale));
    ASSERT_NE(list, nullptr);
    // Needed before items[0] is read below.
    ASSERT_GE(list->GetDescriptor()->GetItemCount(), 1);
    // 12345 matches no entry, so the getter has to answer 0 instead of passing the distance on.
    // Item 0 holds the value 0, which gives that answer an entry to select.
    SetScreenGram(kAreaDisplay, 17, 12345);
    EXPECT_EQ(list->GetValueAccess()->get(), 0);
    EXPECT_STREQ(list->GetDescriptor()->items[0].text, "0");
    EXPECT_EQ(list->GetDescriptor()->items[0].value, 0);
}

TEST_F(TouchSettingSheetTest, PanelsGetTheirSelectors)
{
    const MeasureTouchSelectors& selectors = GetMeasureTouchSelectors();
    // An equal address means that the panel opens the very control of the sheet, with the same
    // range and the same gram behind it, and not a second one of the same kind.
    EXPECT_EQ(selectors.distanceRange, GetTouchSheetField(TouchSheetField::DistanceRange));
    EXPECT_EQ(selectors.pulseWidth, GetTouchSheetField(TouchSheetField::PulseWidth));
    EXPECT_EQ(selectors.attenuation, GetTouchSheetField(TouchSheetField::Attenuation));
    EXPECT_EQ(selectors.groupIndex, GetTouchSheetField(TouchSheetField::GroupIndex));
    EXPECT_EQ(selectors.wavelengthDialog, &MultiWavelengthDialog.Get());
    // For these three only presence is checked; which selector each one holds is not settled here.
    EXPECT_NE(selectors.simpleWavelength, nullptr);
    EXPECT_NE(selectors.realtimeWavelength, nullptr);
    EXPECT_NE(selectors.detailWavelength, nullptr);

    const EventListTouchSelectors& editors = GetEventListTouchSelectors();
    EXPECT_EQ(editors.distance, GetTouchSheetField(TouchSheetField::AnalysisFunction45));
    EXPECT_EQ(editors.returnLoss, GetTouchSheetField(TouchSheetField::AnalysisFunction52));
    EXPECT_EQ(editors.eventType, GetTouchSheetField(TouchSheetField::EventType));
    EXPECT_EQ(editors.fixedEventType, GetTouchSheetField(TouchSheetField::SecondEventType));
    EXPECT_EQ(editors.sectionIor, GetTouchSheetField(TouchSheetField::EventGroupIndex));

    // The launcher's power panels open the power fields.
    const LauncherToolViews& tools = GetLauncherToolViews();
    const std::pair<TView*, TouchSheetField> powerFields[] = {
        {tools.opmWavelengthCode, TouchSheetField::PowerMeterWavelength},
        {tools.opmWavelengthNm, TouchSheetField::PowerMeterNanometres},
        {tools.opmWavelengthNmOther, TouchSheetField::SecondDetectorNanometres},
        {tools.opmModulation, TouchSheetField::PowerMeterModulation},
        {tools.opmUnit, TouchSheetField::PowerMeterUnit},
        {tools.opmReference, TouchSheetField::PowerMeterReference},
        {tools.opcWavelength, TouchSheetField::PowerCheckerWavelength},
        {tools.opcUnit, TouchSheetField::PowerCheckerUnit},
        {tools.opcReference, TouchSheetField::PowerCheckerReference}};
    for (const auto& [view, field] : powerFields) {
        // Null is ruled out first because GetTouchSheetField can itself return null, as it does
        // for Count, and two nulls would compare equal.
        ASSERT_NE(view, nullptr) << static_cast<int>(field);
        EXPECT_EQ(view, GetTouchSheetField(field)) << static_cast<int>(field);
    }
}

} // namespace
