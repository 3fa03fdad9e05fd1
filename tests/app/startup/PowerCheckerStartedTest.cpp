// The power checker's setup in the started application: its wavelength list
// offers what the installed unit's power monitor measures, nothing else.

#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "app/startup/StaticObjects.h"
#include "measure/OtdrUnitCapabilities.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/menus/power/PowerMeterScreens.h"
#include "widgets/controls/PopUp.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/DialogRecords.h"
#include "widgets/rotary/RadioButton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace power_checker_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;

constexpr int32_t kMostOpenViews = 16;
constexpr int32_t kPowerCheckerFunction = 2;
// The setup dialog's focus order: "Zero Set", then the wavelength field.
constexpr size_t kWavelengthControl = 1;

void EnterPowerChecker()
{
    for (int32_t open = 0; open < kMostOpenViews && GetMenuManager().GetActiveView() != nullptr; ++open) {
        CloseTopView();
    }
    PresetSetting(kAreaMenu, MenuFunction::InstrumentFunction, kPowerCheckerFunction);
}

// The wavelength field's value text as the dialog draws it, then the codes of
// the list it pops up; read on the menu task.
std::vector<int32_t> gListed;
std::atomic<intptr_t> gShownText{0};
void ReadWavelengthList()
{
    auto* field = dynamic_cast<TPopUp*>(
            PowerCheckerSetupDialog->GetDescriptor()->pages[0].controls[kWavelengthControl]);
    if (field == nullptr) {
        return;
    }
    gShownText.store(field->GetSelectedItemText());
    auto* list = dynamic_cast<TRadioButton*>(field->GetDescriptor()->views[0]);
    if (list == nullptr) {
        return;
    }
    const RadioButtonDescriptor& record = *list->GetDescriptor();
    for (uint8_t i = 0; i < record.GetItemCount(); ++i) {
        gListed.push_back(record.items[i].value);
    }
}

void RunWavelengthListIsTheUnits()
{
    lumidoc::util::test::TempFolder folder;
    menu_keys::StartInstrument();
    ASSERT_TRUE(menu_keys::RunOnMenuTask(&EnterPowerChecker));
    ASSERT_TRUE(menu_keys::WaitUntil([] {
        return GetGramShortValue({kAreaMenu, MenuFunction::InstrumentFunction, 0, 0}) == kPowerCheckerFunction;
    }));
    ASSERT_TRUE(menu_keys::PressMenuKeyUntil(kKeyCodeSetup,
                                             [] { return menu_keys::ActiveView() == &PowerCheckerSetupKeys.Get(); }));
    ASSERT_TRUE(menu_keys::RunOnMenuTask(&ReadWavelengthList));

    WavelengthCodeList unit;
    ASSERT_TRUE(GetApplicationUnitSpec().GetPowerMonitorWavelengths(&unit));
    const std::vector<int32_t> expected(unit.codes.begin(), unit.codes.begin() + unit.count);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(gListed, expected) << "the monitor's wavelengths, in the unit's order";
    EXPECT_NE(gShownText.load(), 0) << "the current wavelength has its name";
}

TEST(PowerCheckerStartedTest, WavelengthListIsTheUnits)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunWavelengthListIsTheUnits());
}

} // namespace
} // namespace power_checker_started_test
