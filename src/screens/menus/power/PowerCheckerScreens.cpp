/*
 * Lays out the power checker's two setup dialogs and three soft-key columns (power checker, its
 * setup, light source) as constant-initialised tables, then builds them at start-up. Rows and keys
 * name a setting by area and function, or name a callback, so the tables hold layout and bindings
 * but no measuring logic. The tables point at screen objects by address, which works before those
 * objects are built. BuildPowerCheckerScreens then fills the objects from their records, contents
 * before container, and enters the finished views in the menu registry and view sets. Focus, page
 * and choice bytes are the mutable state the records point to.
 */
#include "screens/menus/power/PowerMeterScreens.h"

#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/OperationLock.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/callbacks/ToolScreenSelectors.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/GramAreaId.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/power/PowerAdjustmentScreens.h"
#include "screens/menus/power/ToolScreenRows.h"
#include "screens/menus/system/AdjustmentScreens.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "widgets/controls/Switcher.h"
#include "widgets/rotary/StepRadioButton.h"

#include <iterator>

using namespace lumidoc::message_ids;

// Screen texts of this file: 4947 "Light Source\nON", 4948 "Light Source\nOFF".

namespace power_checker_decl {

// Fixes the area and leaves the last two key members 0, so a row has to name only its function and
// cannot address another area by mistake.
constexpr GramFunctionKey PowerMonitorKey(int32_t function)
{
    return {kAreaPowerMonitor, function, 0, 0};
}

// ---- PowerCheckerSetupDialog ----

// Rows 25 high on a 33-pixel pitch; labels x 20-250 (limits 40-250), values x 250-450.
constexpr ToolBox CheckerLabel(int32_t top, int32_t left = 20, int32_t right = 250)
{
    // ToolLine takes left, right, top, height. CheckerLabel(78) starts at y 78 and is 25 high,
    // which leaves 8 pixels before the next row at 111.
    return ToolLine(left, right, top, 25);
}
// Starts at x 250, where the label ends. A row lines up only if its label and value are given the
// same top.
constexpr ToolBox CheckerValue(int32_t top)
{
    return ToolLine(250, 450, top, 25);
}

// A writable copy of the shared constant table, so this dialog has item storage of its own and
// changes to it do not reach other users of the table.
constinit auto checkerWavelengthItems = kToolNanometreItems;
constinit auto checkerUnitItems = kToolUnitItems;
// These five entries are the whole choice in the quick dialog: its wavelength row names no lister,
// unlike the setup dialog's row, which passes ListPowerCheckerWavelengths.
constinit RadioItem quickCheckerWavelengthItems[] = {{kMsgSm1310nm, 3, 1, 0, "SM 1310nm"},
                                                     {kMsgSm1490nm, 4, 1, 0, "SM 1490nm"},
                                                     {kMsgSm1550nm, 5, 1, 0, "SM 1550nm"},
                                                     {kMsgSm1625nm, 6, 1, 0, "SM 1625nm"},
                                                     {kMsgSm1650nm, 7, 1, 0, "SM 1650nm"}};

// The threshold entry runs the full width to 450 because it is a heading with no value beside it;
// the two limits below are indented to 40 to show they belong to it. checkerStatics picks these
// labels by index, so a new entry must be added there too.
constexpr std::array<ToolLabel, 7> kCheckerLabels{{{CheckerLabel(78), kMsgWavelength},
                                                   {CheckerLabel(111), kMsgUnit},
                                                   {CheckerLabel(144), kMsgReference},
                                                   {CheckerLabel(177), kMsgOffset},
                                                   {CheckerLabel(210, 20, 450), kMsgThreshold},
                                                   {CheckerLabel(243, 40), kMsgUpperLimit},
                                                   {CheckerLabel(276, 40), kMsgLowerLimit}}};
constinit ToolLabels<kCheckerLabels.size()> checkerLabels{kCheckerLabels, 1};
constexpr std::array<ToolListRow, 1> kCheckerListRows{
        {{CheckerValue(78), checkerWavelengthItems.data(), checkerWavelengthItems.size(),
          PowerMonitorKey(PowerMonitorFunction::Wavelength), nullptr, &kToolIndex0, ListPowerCheckerWavelengths}}};
constinit ToolListRows<kCheckerListRows.size()> checkerLists{kCheckerListRows};
// The reference is read and written through this pair of functions instead of a setting key, which
// is why its number row carries kToolNoSetting.
constexpr NumericValueAccess kPowerCheckerReferenceAccess{SetPowerCheckerReference, GetPowerCheckerReference,
                                                          nullptr};
// Bounds are in thousandths: -80000 to 40000 means -80.000 to 40.000. The reference and both
// threshold rows share it.
constexpr ScreenDeltaShape kCheckerLevelShape = ToolSignedThousandths(-80000, 40000);
// The index here is the one used for Field and Place in the page arrays below, so reordering rows
// changes which control those arrays pick. Only the reference row has a condition,
// IsPowerCheckerUnitDb.
constexpr std::array<ToolNumberRow, 4> kCheckerNumberRows{{
    {CheckerValue(144), kToolNoSetting, kCheckerLevelShape, &kPowerCheckerReferenceAccess, nullptr, kToolFieldMask,
     IsPowerCheckerUnitDb},
    {CheckerValue(177), PowerMonitorKey(PowerMonitorFunction::Offset), ToolSignedThousandths(-9900, 9900), nullptr, &kToolIndex0},
    {CheckerValue(243), PowerMonitorKey(PowerMonitorFunction::LowerThreshold), kCheckerLevelShape, nullptr, &kToolIndex0},
    {CheckerValue(276), PowerMonitorKey(PowerMonitorFunction::UpperThreshold), kCheckerLevelShape, nullptr, &kToolIndex0}}};
constinit ToolNumberRows<kCheckerNumberRows.size()> checkerNumbers{kCheckerNumberRows};
// The button fills the space above the first labelled row: top 40 plus height 30 ends at 70, 8
// pixels before the row at 78.
constinit ButtonDescriptor checkerZeroSetRecord =
    ToolButton(ToolLine(20, 450, 40, 30), kMsgZeroSet, PowerMonitorKey(PowerMonitorFunction::ZeroSet));
constinit ScreenObject<TActionButton> checkerZeroSet;
// The unit is a TStepRadioButton and so stands outside checkerLists, with a descriptor written out
// by hand. Both corners come from CheckerValue(111) and must stay on the same top as the unit
// label.
constinit RadioButtonDescriptor checkerUnitRecord{
        {kTypeStepRadio, 0, kToolFieldMask, 2, ToolTopLeft(CheckerValue(111)), ToolBottomRight(CheckerValue(111))},
        checkerUnitItems.size(), {0, 0, 0}, checkerUnitItems.data(), PowerMonitorKey(PowerMonitorFunction::Unit), 0, 0,
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
constinit ScreenObject<TStepRadioButton> checkerUnit;

// Listed in the order of the rows from top to bottom: zero set, wavelength, unit, reference,
// offset, then the two limits.
constinit TView* const checkerControls[] = {&checkerZeroSet,          checkerLists.Field(0),
                                            &checkerUnit,             checkerNumbers.Field(0),
                                            checkerNumbers.Field(1),  checkerNumbers.Field(2),
                                            checkerNumbers.Field(3)};
// A list or number row appears twice in the page: its Field among the controls and its Place here.
// Adding a row to a table means extending both arrays.
constinit TView* const checkerStatics[] = {
    checkerLabels[0],        checkerLabels[1],        checkerLabels[2],        checkerLabels[3],
    checkerLabels[4],        checkerLabels[5],        checkerLabels[6],        checkerLists.Place(0),
    checkerNumbers.Place(0), checkerNumbers.Place(1), checkerNumbers.Place(2), checkerNumbers.Place(3)};
// The page keeps a pointer to this byte, so it needs static lifetime; each dialog has its own, and
// moving the focus in one leaves the other alone.
constinit uint8_t checkerFocus = 0;
constinit uint8_t checkerPageByte = 0;
// Both counts come from std::size, so they follow the arrays when a row is added.
constinit DialogPage checkerPage =
    ToolPage(std::size(checkerControls), checkerControls, std::size(checkerStatics), checkerStatics, &checkerFocus);
// 470 wide and 340 high. Rows spanning x 20-450 thus keep a margin of 20 on both sides, and the
// last row ends at 276 + 25 = 301. The window record and the dialog record both read this box,
// which keeps them the same size.
constexpr ToolBox kCheckerWindow{190, 30, 660, 370};
constinit WindowDescriptor checkerWindowRecord{
    {kCheckerWindow.left, kCheckerWindow.top, kCheckerWindow.right, kCheckerWindow.bottom}};
constinit ScreenObject<TWindow> checkerWindow;
// SelectOpmSetupPage is passed as the page selector here; the quick dialog has a single page and
// passes none.
constinit DialogDescriptor checkerRecord =
    ToolDialog(kMsgSetup, kCheckerWindow, &checkerPage, &checkerPageByte, SelectOpmSetupPage);

// ---- PowerCheckerQuickSetupDialog ----

// The rows in table order: labels x 20-180, values x 180-380.
constexpr int32_t kQuickRowTops[4] = {40, 73, 106, 139};
// Takes a row number, not a pixel position: row 2 gives top 106. Valid rows are 0 to 3; in the
// constexpr tables a wrong number fails to compile.
constexpr ToolBox QuickCheckerLabel(int32_t row)
{
    return ToolLine(20, 180, kQuickRowTops[row], 25);
}
constexpr ToolBox QuickCheckerValue(int32_t row)
{
    return ToolLine(180, 380, kQuickRowTops[row], 25);
}
// Row numbers must match those in the list and number tables below, since the shared number is all
// that puts a label beside its value.
constexpr std::array<ToolLabel, 4> kQuickCheckerLabels{{{QuickCheckerLabel(0), kMsgWavelength},
                                                        {QuickCheckerLabel(1), kMsgOffset},
                                                        {QuickCheckerLabel(2), kMsgThreshold},
                                                        {QuickCheckerLabel(3), kMsgReference}}};
constinit ToolLabels<kQuickCheckerLabels.size()> quickCheckerLabels{kQuickCheckerLabels, 0};
constexpr std::array<ToolListRow, 1> kQuickCheckerListRows{{{QuickCheckerValue(0), quickCheckerWavelengthItems,
                                                             std::size(quickCheckerWavelengthItems),
                                                             PowerMonitorKey(PowerMonitorFunction::Wavelength)}}};
constinit ToolListRows<kQuickCheckerListRows.size()> quickCheckerLists{kQuickCheckerListRows};
// Narrower than the setup dialog's range: -70.000 to 5.000 instead of -80.000 to 40.000.
constexpr ScreenDeltaShape kQuickCheckerLevelShape = ToolSignedThousandths(-70000, 5000);
// Unlike the setup dialog, the reference is bound straight to its setting key and has no unit
// condition. The single threshold row edits LowerThreshold.
constexpr std::array<ToolNumberRow, 3> kQuickCheckerNumberRows{
    {{QuickCheckerValue(1), PowerMonitorKey(PowerMonitorFunction::Offset), ToolSignedThousandths(-9900, 9900)},
     {QuickCheckerValue(2), PowerMonitorKey(PowerMonitorFunction::LowerThreshold), kQuickCheckerLevelShape},
     {QuickCheckerValue(3), PowerMonitorKey(PowerMonitorFunction::Reference), kQuickCheckerLevelShape}}};
constinit ToolNumberRows<kQuickCheckerNumberRows.size()> quickCheckerNumbers{kQuickCheckerNumberRows};
constinit TView* const quickCheckerControls[] = {quickCheckerLists.Field(0), quickCheckerNumbers.Field(0),
                                                 quickCheckerNumbers.Field(1), quickCheckerNumbers.Field(2)};
constinit TView* const quickCheckerStatics[] = {quickCheckerLabels[0],         quickCheckerLabels[1],
                                                quickCheckerLabels[2],         quickCheckerLabels[3],
                                                quickCheckerLists.Place(0),    quickCheckerNumbers.Place(0),
                                                quickCheckerNumbers.Place(1), quickCheckerNumbers.Place(2)};
constinit uint8_t quickCheckerFocus = 0;
constinit uint8_t quickCheckerPageByte = 0;
constinit DialogPage quickCheckerPage = ToolPage(std::size(quickCheckerControls), quickCheckerControls,
                                                 std::size(quickCheckerStatics), quickCheckerStatics,
                                                 &quickCheckerFocus);
// 400 wide and 190 high: values end at x 380, leaving 20, and the last row ends at 139 + 25 = 164.
constexpr ToolBox kQuickCheckerWindow{0, 250, 400, 440};
constinit WindowDescriptor quickCheckerWindowRecord{
    {kQuickCheckerWindow.left, kQuickCheckerWindow.top, kQuickCheckerWindow.right, kQuickCheckerWindow.bottom}};
constinit ScreenObject<TWindow> quickCheckerWindow;
constinit DialogDescriptor quickCheckerRecord =
    ToolDialog(kMsgSetup, kQuickCheckerWindow, &quickCheckerPage, &quickCheckerPageByte);

// ---- PowerCheckerKeys and PowerCheckerSetupKeys ----

constinit ButtonDescriptor checkerDrefRecord =
        ScreenRequestKey(kMsgDref, 1, kAreaPowerMonitor, PowerMonitorFunction::TakeReference, 0);
constinit ScreenObject<TActionButton> checkerDrefKey;
// Only the address of the dialog is needed here, so the order in which the two files' objects are
// initialised does not matter.
constinit TView* const checkerAdjustmentViews[1] = {&PowerMonitorAdjustmentDialog};
constinit PopUpDescriptor checkerAdjustmentRecord = ScreenPopUpKey(kMsgAdjustment, 5, checkerAdjustmentViews);
constinit ScreenObject<TPopUp> checkerAdjustmentKey;
constinit ToolEmptyKeys checkerEmptyKeys;
// Index 0 is an empty key and index 1 the adjustment key. Both are made for position 5, so
// swapping them leaves the column's layout unchanged.
constinit TControl* const checkerAdjustmentChoices[2] = {checkerEmptyKeys.At(5), &checkerAdjustmentKey};
// Starts at 0, so the empty key is the initial choice until SelectServiceAdjustmentKey picks
// another.
constinit uint8_t checkerAdjustmentChoice = 0;
constinit SwitchRecord checkerAdjustmentRecordSwitch{checkerAdjustmentChoices, &checkerAdjustmentChoice,
                                                     kToolNoSetting, SelectServiceAdjustmentKey};
constinit ScreenObject<TSwitcher> checkerAdjustmentSwitch;
// Array slot n holds the key made for position n + 1. Unused positions hold empty keys instead of
// null, and the last holds the switch, not the adjustment key itself.
constinit TControl* const checkerKeys[5] = {&checkerDrefKey, checkerEmptyKeys.At(2), checkerEmptyKeys.At(3),
                                            checkerEmptyKeys.At(4), &checkerAdjustmentSwitch};
constinit ToolKeyCluster checkerCluster{kMsgPowerChecker, checkerKeys, kMsgDetailSetupGuide};

constinit TView* const checkerSystemViews[1] = {&SystemSetupKeys};
constinit PopUpDescriptor checkerSystemRecord = ScreenPopUpKey(kMsgSystem, 5, checkerSystemViews);
constinit ScreenObject<TPopUp> checkerSystemKey;
// A second set of empty keys, so the setup column does not share key objects with the power
// checker column.
constinit ToolEmptyKeys checkerSetupEmptyKeys;
constinit TControl* const checkerSetupKeys[5] = {checkerSetupEmptyKeys.At(1), checkerSetupEmptyKeys.At(2),
                                                 checkerSetupEmptyKeys.At(3), checkerSetupEmptyKeys.At(4),
                                                 &checkerSystemKey};
constinit ToolKeyCluster checkerSetupCluster{kMsgSetup, checkerSetupKeys, 0, kClusterArrowKeyMask};
constinit TView* const checkerSetupSubViews[1] = {&PowerCheckerSetupDialog};
// The sub-view array has one entry, so 0 is the only valid index.
constinit uint8_t checkerSetupSubView = 0;
constinit SubViewSwitch checkerSetupSubViewSwitch{&checkerSetupSubView, checkerSetupSubViews, nullptr, 1};

// ---- LightSourceKeys ----

constinit ButtonDescriptor lightSourceButtonRecords[2] = {
    ScreenActionKey(kMsgLightSourceOn, 1, RunScreenKeyAction<SwitchLightSourceOn>),
    ScreenRequestKey(kMsgLightSourceOff, 2, kAreaLightSource, LightSourceFunction::StopLightSource, 0)};
// The two keys work differently: ON runs SwitchLightSourceOn as a callback, while OFF sends the
// StopLightSource request directly.
constinit ScreenObject<TActionButton> lightSourceButtons[2];
// Room for the unit's wavelengths.
constinit auto lightSourceWavelengthItems = kScreenWavelengthItems;
constinit auto lightSourceModulationItems = kToolModulationItems;
// Index 0 is the wavelength and 1 the modulation. The tops, list windows, list objects and
// registrations below rely on the same numbering. Each list also names a lister for its items.
constinit RadioButtonDescriptor lightSourceListRecords[2] = {
        ScreenPoppedList(lightSourceWavelengthItems.data(), kScreenWavelengthCount,
                         {kAreaLightSource, LightSourceFunction::Wavelength, 0, 0}, ListAdjustWavelengths),
        ScreenPoppedList(lightSourceModulationItems.data(), lightSourceModulationItems.size(),
                         {kAreaLightSource, LightSourceFunction::Modulation, 0, 0}, ListLightSourceModulations)};
// One byte per list, so the position of one list is independent of the other's.
constinit uint8_t lightSourceListTops[2] = {};
constinit ListWindow lightSourceListWindows[2] = {{&lightSourceListTops[0], kToolListRows},
                                                  {&lightSourceListTops[1], kToolListRows}};
constinit ScreenObject<TTouchPoppedRotaryRB> lightSourceLists[2];
constinit TView* const lightSourceWavelengthViews[1] = {&lightSourceLists[0]};
constinit TView* const lightSourceModulationViews[1] = {&lightSourceLists[1]};
constinit TView* const lightSourceAdjustmentViews[1] = {&OtdrAdjustmentDialog};
// Entries 0, 1 and 2 belong to key positions 3, 4 and 5, after the ON and OFF keys.
constinit PopUpDescriptor lightSourcePopUpRecords[3] = {
    ScreenPopUpKey(kMsgWavelength, 3, lightSourceWavelengthViews),
    ScreenPopUpKey(kMsgModulation, 4, lightSourceModulationViews),
    ScreenPopUpKey(kMsgAdjustment, 5, lightSourceAdjustmentViews)};
constinit ScreenObject<TPopUp> lightSourcePopUps[3];
constinit ToolEmptyKeys lightSourceEmptyKeys;
// Same arrangement as on the power checker: the selector function is shared, but the choice byte
// and the empty key are this column's own.
constinit TControl* const lightSourceAdjustmentChoices[2] = {lightSourceEmptyKeys.At(5), &lightSourcePopUps[2]};
constinit uint8_t lightSourceAdjustmentChoice = 0;
constinit SwitchRecord lightSourceAdjustmentRecord{lightSourceAdjustmentChoices, &lightSourceAdjustmentChoice,
                                                   kToolNoSetting, SelectServiceAdjustmentKey};
constinit ScreenObject<TSwitcher> lightSourceAdjustmentSwitch;
// The third pop-up is missing here on purpose of the switch: it is reached through
// lightSourceAdjustmentSwitch, which stands at position 5.
constinit TControl* const lightSourceKeys[5] = {&lightSourceButtons[0], &lightSourceButtons[1],
                                                &lightSourcePopUps[0], &lightSourcePopUps[1],
                                                &lightSourceAdjustmentSwitch};
constinit ToolKeyCluster lightSourceCluster{kMsgLightSource, lightSourceKeys};

} // namespace power_checker_decl

// Defined outside power_checker_decl because these five views are used by name beyond this file's
// tables; checkerSetupSubViews already takes the address of this one above.
constinit ScreenObject<TScrollDialogView> PowerCheckerSetupDialog;
constinit ScreenObject<CTransparentDialogView> PowerCheckerQuickSetupDialog;
constinit ScreenObject<TCluster2> PowerCheckerKeys;
constinit ScreenObject<TCluster2> PowerCheckerSetupKeys;
constinit ScreenObject<TCluster2> LightSourceKeys;

// Builds in dependency order: each dialog's rows, then its window, then the dialog; each column's
// keys and switch, then its cluster. Registration comes last, so the registry and sets receive
// only views that are already built.
void BuildPowerCheckerScreens()
{
    using namespace power_checker_decl;
    TWindow* const owner = GetScreenOwner();

    // The rows receive the window's address before checkerWindow.Build runs, so they may keep the
    // pointer but should not count on the window's contents while being built.
    TWindow* const window = &checkerWindow;
    checkerLabels.Build(window);
    checkerLists.Build(window);
    checkerNumbers.Build(window);
    checkerZeroSet.Build(&checkerZeroSetRecord, 0, window);
    checkerUnit.Build(&checkerUnitRecord, nullptr, window);
    checkerWindow.Build(&checkerWindowRecord);
    PowerCheckerSetupDialog.Build(&checkerRecord, 0, 1, owner);

    TWindow* const quick = &quickCheckerWindow;
    quickCheckerLabels.Build(quick);
    quickCheckerLists.Build(quick);
    quickCheckerNumbers.Build(quick);
    quickCheckerWindow.Build(&quickCheckerWindowRecord);
    PowerCheckerQuickSetupDialog.Build(&quickCheckerRecord, owner);

    checkerDrefKey.Build(&checkerDrefRecord, 0, owner);
    checkerAdjustmentKey.Build(&checkerAdjustmentRecord, owner);
    checkerEmptyKeys.Build();
    // Follows the empty keys and the adjustment key because its record chooses between them.
    checkerAdjustmentSwitch.Build(&checkerAdjustmentRecordSwitch, owner);
    PowerCheckerKeys.Build(&checkerCluster.record);
    checkerSystemKey.Build(&checkerSystemRecord, owner);
    checkerSetupEmptyKeys.Build();
    PowerCheckerSetupKeys.Build(&checkerSetupCluster.record, &checkerSetupSubViewSwitch);

    // Object and record are paired by index here and in the next two loops, so the arrays of a
    // pair must keep equal length and order.
    for (size_t key = 0; key < std::size(lightSourceButtons); ++key) {
        lightSourceButtons[key].Build(&lightSourceButtonRecords[key], 0, owner);
    }
    for (size_t list = 0; list < std::size(lightSourceLists); ++list) {
        lightSourceLists[list].Build(&lightSourceListRecords[list], nullptr, &lightSourceListWindows[list], owner);
    }
    for (size_t key = 0; key < std::size(lightSourcePopUps); ++key) {
        lightSourcePopUps[key].Build(&lightSourcePopUpRecords[key], owner);
    }
    // The remaining parts of position 5: pop-up 2 was built in the loop above, so both choices
    // exist before the switch is built.
    lightSourceEmptyKeys.Build();
    lightSourceAdjustmentSwitch.Build(&lightSourceAdjustmentRecord, owner);
    LightSourceKeys.Build(&lightSourceCluster.record);

    RegisterMenuView(MenuViewRole::PowerCheckerMenu, &PowerCheckerKeys);
    RegisterMenuView(MenuViewRole::LightSourceMenu, &LightSourceKeys);
    RegisterMenuView(MenuViewRole::LightSourceWavelengthList, &lightSourceLists[0]);
    RegisterMenuView(MenuViewRole::LightSourceModulationList, &lightSourceLists[1]);
    // The setup column joins the strip set instead of getting a role of its own, and it is not
    // among the EscExclusions entries added below.
    AddMenuSetView(MenuViewSet::SetupStripSet, &PowerCheckerSetupKeys);
    AddMenuSetView(MenuViewSet::EscExclusions, &PowerCheckerKeys);
    AddMenuSetView(MenuViewSet::EscExclusions, &LightSourceKeys);
}
