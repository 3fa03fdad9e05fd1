/*
 * Builds the system setup dialog with its file list, date and time and power save sub-dialogs, the
 * soft-key clusters around them, and the switcher behind the SETUP key. Constant tables supply the
 * list items, and fixed-size static pools hold the records and widgets. A builder function fills
 * one dialog's parts with rows from those pools, and BuildSystemSetupScreens then finishes the
 * parts, builds the views and registers the key. The row pool has one current window shared by the
 * dialogs, so a dialog builder sets it before it adds rows. The functions at the end measure or
 * open the setup cluster that belongs to a pull-down cluster number.
 */
#include "screens/menus/system/SystemSetupScreens.h"

#include "menus/callbacks/AdminPinCallbacks.h"
#include "menus/callbacks/SystemScreenCallbacks.h"
#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/measurement/FaultLocatorScreens.h"
#include "screens/menus/measurement/FiberProbeScreens.h"
#include "screens/menus/measurement/MeasurementMenuKeys.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/measurement/OtdrPreferenceScreens.h"
#include "screens/menus/measurement/ScheduleScreens.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/power/LossTestMenuScreens.h"
#include "screens/menus/power/PowerMeterScreens.h"
#include "screens/menus/project/ProjectScreens.h"
#include "screens/menus/system/FirmwareUpdateScreens.h"
#include "screens/menus/system/InformationScreens.h"
#include "screens/menus/system/NetworkSetupScreens.h"
#include "screens/menus/system/OperationLockScreens.h"
#include "screens/menus/system/SystemSetupRules.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/previews/FileListPreview.h"
#include "widgets/rotary/BoxRadioButton.h"

#include <memory>

using namespace lumidoc::message_ids;

// Screen texts of this group: 5500 "System Setup", 5501 "System\nSetup ",
// 5502 to 5504 the headings, 5505 to 5516 the system setup lines, 5517 to
// 5533 their items, 5534 and 5535 the system setup keys, 5536 to 5550 the
// file list setup, 5551 to 5557 the date and time, 5558 to 5568 the power
// save texts.

const std::array<RadioItem, kStaticLanguageCount> kStaticLanguageItems = {{
    {kMsgEnglish, 1, 1, 0, "English"},     {kMsgDeutsch, 3, 1, 0, "Deutsch"},
    {kMsgNederlands, 12, 1, 0, "Nederlands"}, {kMsgPolski, 16, 1, 0, "Polski"},
    {2632, 20, 1, 0, "T\xC3\xBCrk"},
    {2621, 2, 1, 0, "Fran\xC3\xA7" "ais"},
    {kMsgItaliano, 5, 1, 0, "Italiano"},    {kMsgEspanol, 4, 1, 0, "Espa\xC3\xB1ol"}, {kMsgSuomi, 13, 1, 0, "Suomi"},
    {kMsgNorske, 14, 1, 0, "Norske"},     {2618, 15, 1, 0, "\xC4\x8C" "esk\xC3\xBD"},
    {kMsgSvenskt, 17, 1, 0, "Svenskt"},    {2627, 18, 1, 0, "Portugu\xC3\xAAs"},
    {2631, 19, 1, 0, "\xD0\xA3\xD0\xBA\xD1\x80\xD0\xB0\xD1\x97\xD0\xBD\xD1\x81\xD1\x8C\xD0\xBA\xD0\xB8\xD0\xB9"},
    {2617, 11, 1, 0, "\xE4\xB8\xAD\xE6\x96\x87"}, {kMsgPortuguesBr, 21, 1, 0, "Portugu\xC3\xAAs BR"},
    {2633, 23, 1, 0, "Rom\xC3\xA2nesc"},
}};

namespace system_setup_decl {

constexpr std::array<RadioItem, 2> kStartMenuItems = {{{kMsgStartTopMenu, 0, 1, 0, "Top Menu"},
                                                       {kMsgStartLastFunction, 1, 1, 0, "Last Function"}}};
// The second number of an item is its value, not its position: the third colour passes 3 to
// SetScreenColor, and 2 is not offered.
constexpr std::array<RadioItem, 3> kScreenColorItems = {
    {{kMsgScreenColor1, 0, 1, 0, "Color 1"}, {kMsgScreenColor2, 1, 1, 0, "Color 2"},
     {kMsgScreenBlackWhite, 3, 1, 0, "B&W"}}};
// The order on the screen is free of the values, as 18 stands between 14 and 15. Items can be
// moved without harm, but a changed number would give an assignment that is already stored another
// meaning.
constexpr std::array<RadioItem, 10> kUtilKeyItems = {{{kMsgSaveExecute, 7, 1, 0, "Save Execute"},
                                                       {kMsgPrintExecute, 8, 1, 0, "Print Execute"},
                                                       {kMsgReportExecute, 12, 1, 0, "Report Execute"},
                                                       {kMsgUtilityMenu, 13, 1, 0, "Utility Menu"},
                                                       {kMsgUtilKeyPowerMeter, 14, 1, 0, "Power Meter"},
                                                       {kMsgUtilKeyPowerChecker, 18, 1, 0, "Power Checker"},
                                                       {kMsgUtilKeyLightSource, 15, 1, 0, "Light Source"},
                                                       {kMsgUtilKeyVls, 16, 1, 0, "VLS"},
                                                       {kMsgFiberInspecProbe, 17, 1, 0, "Fiber Inspec. Probe"},
                                                       {kMsgUtilKeyFileNameSetup, 19, 1, 0, "File Name Setup"}}};
constexpr std::array<RadioItem, 2> kUsbItems = {{{kMsgUsbStorage, 0, 1, 0, "Storage"},
                                                 {kMsgUsbControlIo, 1, 1, 0, "Control I/O"}}};
// The value 2 of "Customize" is the one IsFileListCustomized tests, so changing it here alone
// would leave the customising lines disabled.
constexpr std::array<RadioItem, 3> kFileListDisplayItems = {
    {{kMsgListModeDefault, 0, 1, 0, "Default"}, {kMsgListModeFileList, 1, 1, 0, "File List"},
     {kMsgCustomize, 2, 1, 0, "Customize"}}};
constexpr std::array<RadioItem, 5> kDateFormatItems = {{{kMsgDateYmdHms, 0, 1, 0, "2009/11/25 12:00:00"},
                                                         {kMsgDateYmdHm, 1, 1, 0, "2009/11/25 12:00"},
                                                         {kMsgDateShortYmdHm, 2, 1, 0, "09/11/25 12:00"},
                                                         {kMsgDateMdHm, 3, 1, 0, "11/25 12:00"},
                                                         {kMsgTimeHm, 4, 1, 0, "12:00"}}};
constexpr std::array<RadioItem, 2> kSortByItems = {{{kMsgDate, 0, 1, 0, "Date"}, {kMsgFileName, 1, 1, 0, "File Name"}}};
constexpr std::array<RadioItem, 2> kSortOrderItems = {{{kMsgSortAToZ, 0, 1, 0, "A -> Z"},
                                                       {kMsgSortZToA, 1, 1, 0, "Z -> A"}}};
// "Off" comes first in the list but has the value 3, so a setting of 0 means the year-first date
// and not "Off".
constexpr std::array<RadioItem, 4> kDateTypeItems = {{{kMsgOff, 3, 1, 0, "Off"},
                                                       {kMsgDateYmdHm, 0, 1, 0, "2009/11/25 12:00"},
                                                       {kMsgDateDmyHm, 1, 1, 0, "25/11/2009 12:00"},
                                                       {kMsgDateYMonDHm, 2, 1, 0, "2009.NOV.25 12:00"}}};
// Both brightness lines of the power save dialog share these items. "Off" is 3 here, while it is 0
// in the auto power off list below.
constexpr std::array<RadioItem, 4> kBrightnessItems = {
    {{kMsgBright, 0, 1, 0, "Bright"}, {kMsgNormal, 1, 1, 0, "Normal"}, {kMsgBrightnessPowerSave, 2, 1, 0, "Power save"},
     {kMsgOff, 3, 1, 0, "Off"}}};
constexpr std::array<RadioItem, 5> kAutoPowerOffItems = {{{kMsgOff, 0, 1, 0, "Off"},
                                                           {kMsgAutoOff1min, 1, 1, 0, "1m"},
                                                           {kMsgAutoOff5min, 2, 1, 0, "5m"},
                                                           {kMsgAutoOff10min, 3, 1, 0, "10m"},
                                                           {kMsgAutoOff30min, 4, 1, 0, "30m"}}};

// The colour goes through functions instead of a plain setting key because a choice has two
// effects: SetScreenColor stores the setting and also switches the colour scheme.
constexpr ItemValueAccess kScreenColorAccess{SetScreenColor, GetScreenColor, nullptr};
// The network line passes this key by address, so it stands at namespace scope, where it lasts as
// long as the dialog.
constexpr GramFunctionKey kNetworkEnableKey{kAreaSystem, SystemFunction::NetworkSetupAvailable, 0, 0};

// The date and time entries: Misc 9 to 14 within their ranges.
constexpr SetupNumber kDateTimeNumbers[6] = {
    {ScreenDeltaShape{"%4u", 4, 4, 0, 2009, 2037, true}, 0, {kAreaMisc, MiscFunction::DateYear, 0, 0}, nullptr},
    {ScreenDeltaShape{"%2u", 2, 2, 0, 1, 12, true}, 0, {kAreaMisc, MiscFunction::DateMonth, 0, 0}, nullptr},
    {ScreenDeltaShape{"%2u", 2, 2, 0, 1, 31, true}, 0, {kAreaMisc, MiscFunction::DateDay, 0, 0}, nullptr},
    {ScreenDeltaShape{"%2u", 2, 2, 0, 0, 23, true}, 0, {kAreaMisc, MiscFunction::DateHour, 0, 0}, nullptr},
    {ScreenDeltaShape{"%2u", 2, 2, 0, 0, 59, true}, 0, {kAreaMisc, MiscFunction::DateMinute, 0, 0}, nullptr},
    {ScreenDeltaShape{"%2u", 2, 2, 0, 0, 59, true}, 0, {kAreaMisc, MiscFunction::DateSecond, 0, 0}, nullptr},
};

// ---- object pools ----

constinit SetupRowObjects<36, 26, 14, 6, 1, 1> rows;
// One editor for each entry of kDateTimeNumbers; the date and time dialog finds them by the same
// index.
constinit SetupNumberBank<6> dateTimeEditors;
// Room for exactly two: the date and time line and the operation lock line, the two calls of
// AddActionLine. A third action line needs a larger pool.
constinit SetupPool<TActionPopUp, PopUpDescriptor, 2> actionFields;
// Used by the factory setting button of the system dialog and the "Set" button of the date and
// time dialog.
constinit SetupPool<TActionButton, ButtonDescriptor, 2> buttons;
// This action names a setting function, LoadCurrentDate, and no callback. The operation lock
// action below is the reverse: -1 for the area and function, and a callback.
constinit PopUpAction dateTimeAction{{kAreaMisc, MiscFunction::LoadCurrentDate, 0, 0, 0}, nullptr};
constinit PopUpAction operationLockAction{{-1, -1, 0, 0, 0}, OpenOperationLockSetup};

// These arrays hold one view each because SubDialogLine sets a view count of 1 for whatever array
// it is given; a second entry would not be counted.
constinit TView* const dateTimeViews[1] = {&DateTimeDialog};
constinit TView* const powerSaveViews[1] = {&PowerSaveDialog};
constinit TView* const fileListViews[1] = {&FileListSetupDialog};
constinit TView* const adminCheckViews[1] = {&AdminPinCheckDialog};
constinit TView* const networkViews[1] = {&NetworkSetupDialog};

// The two sizes are the controls and the statics that the builder adds. For the system dialog
// these are 13 controls, and 15 statics from three headings, seven labels and five plain lines
// under the sub-dialog and action lines. A new row must raise the matching sizes.
constinit OnePageDialogParts<13, 15> systemParts;
constinit OnePageDialogParts<7, 13> fileListParts;
constinit OnePageDialogParts<8, 14> dateTimeParts;
constinit OnePageDialogParts<4, 9> powerSaveParts;
// These are references, not copies, so rows added through them land in the parts that Finish later
// turns into the dialog's record.
constinit auto& systemItems = systemParts.items;
constinit auto& fileListItems = fileListParts.items;
constinit auto& dateTimeItems = dateTimeParts.items;
constinit auto& powerSaveItems = powerSaveParts.items;
// The top, 304, is one row step of 33 below the last customising line at 271, so a further line
// there would have to push the preview down.
constinit StaticTextDescriptor previewRecord{kTypeText, 80, 304, 350, 424, 0, 0, 2};
constinit ScreenObject<TFileListPreview> preview;

// ---- SystemSetupKeys ----

constinit ButtonDescriptor productKeyRecord =
    ScreenActionKey(kMsgProductInformationKey, 1, RunScreenKeyAction<OpenProductInformationKeys>);
constinit ScreenObject<TActionButton> productKey;
// The numbers 3 and 4 are the key places these fill in the system cluster, between the firmware
// update key and the self-test key.
constinit PlaceholderDescriptor emptyKeyRecords[2] = {ScreenEmptyKey(3), ScreenEmptyKey(4)};
constinit std::array<ScreenObject<TNothingCntl>, 2> emptyKeys;
constinit ScreenKeyCluster<1> systemKeys;
constinit TView* const systemSubViews[2] = {&SystemSetupDialog, &OtdrSetupDialog};
// The index pointer stays null until BuildSystemKeys sets it to the byte kept with the rules, so
// that function has to run before the switch is used.
constinit SubViewSwitch systemSubViewSwitch{nullptr, systemSubViews, GetSystemSetupSubView, 2};

// ---- SetupMenuKeys ----

constinit RadioItem setupMenuItems[] = {{kMsgScheduleMeasurementKey, 101, 1, 0, "Schedule\nMeasurement"},
                                        {kMsgMeasSetupKey, 0, 1, 0, "Meas \nSetup"},
                                        {kMsgAnalysisSetupKey, 1, 1, 0, "Analysis\n Setup  "},
                                        {kMsgOtdrSetupKey, 2, 1, 0, "OTDR\nSetup"},
                                        {kMsgSystemSetupKey, 3, 1, 0, "System\nSetup "}};
// The selector reads and stores through the rules' functions, so a choice of 0 or 1 also reaches
// the setup page setting. The record below therefore has -1 for its own setting.
constexpr ItemValueAccess kSetupMenuAccess{SetSetupMenuSelection, GetSetupMenuSelection, nullptr};
// One selector takes soft keys 1 to 5, one for each of the five items. The item count follows the
// array by itself, but the key bits here and the five places in BuildSetupMenuKeys do not, so a
// change in the number of items touches all three.
constinit RadioButtonDescriptor setupMenuRecord{
    {kTypeBoxRadio, 0, SoftKeyBit(1) | SoftKeyBit(2) | SoftKeyBit(3) | SoftKeyBit(4) | SoftKeyBit(5), 0x1,
     kSoftKeyColumnTopLeft, kSoftKeyColumnBottomRight},
    std::size(setupMenuItems), {0, 0, 0}, setupMenuItems, {-1, -1, 0, 0}, 0, 0, 0, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr};
constinit ScreenObject<TBoxRadioButton> setupMenuSelector;
constinit ScreenKeyCluster<1> setupMenuKeys;
// This switch has its own index byte and a rule that computes the index from the selection, unlike
// the system switch, whose byte is set from elsewhere.
constinit uint8_t setupSubView = 0;
// The order is that of SelectSetupSubView's answers. Selections 0 and 1 both give 1 and so share
// DetailAnalysisSetupDialog, while 101 gives 0, the schedule dialog.
constinit TView* const setupSubViews[4] = {&ScheduleSetupDialog, &DetailAnalysisSetupDialog, &OtdrSetupDialog,
                                           &SystemSetupDialog};
constinit SubViewSwitch setupSubViewSwitch{&setupSubView, setupSubViews, SelectSetupSubView, 4};

// ---- SetupKeySwitcher and SetupKey ----

// In the order SelectSetupKeys answers.
constinit TControl* setupKeyChildren[13] = {
    &OtdrSetupKeys,    &PowerMeterSetupKeys,  &FaultLocatorSetupKeys, &SystemSetupKeys, &SetupScreenKeys,
    &ProjectFileKeys,  &ScaleKeys,            &SetupMenuKeys,         &PowerCheckerSetupKeys,
    &SecondSetupKeys,  &EventSearchSetupKeys, &OpmSetupKeys,          &ProbeSetupKeys};
// Index into the children above. SelectSetupKeys supplies it, so a child put in the middle would
// shift the later ones: the probe function answers 12 and must find ProbeSetupKeys there.
constinit uint8_t setupKeySelection = 0;
constinit SwitchRecord setupKeySwitchRecord{setupKeyChildren, &setupKeySelection, {-1, -1, 0, 0}, SelectSetupKeys};
// The path from the key to a cluster has three steps: the key table entry names SetupKey, this
// entry names the switcher, and the switcher's record names the clusters.
constinit MenuKeyEntry setupKeyEntry{&SetupKeySwitcher};
constinit KeyTableEntry setupKeyTableEntry{0, &SetupKey};

// ---- rows ----

constexpr int16_t kPitch = 33;

// The template sizes are deduced from the page, so one helper serves the four dialogs with their
// different capacities. The text itself lives in the shared row pool and the page receives its
// address, so every label uses up one pool entry.
template <size_t C, size_t S>
void AddLabel(SetupPageItems<C, S>& page, int16_t left, int16_t top, int16_t right, uint32_t id)
{
    page.Static(&rows.Text(left, top, right, id));
}

template <size_t C, size_t S>
void AddHeading(SetupPageItems<C, S>& page, int16_t left, int16_t top, int16_t right, uint32_t id)
{
    page.Static(&rows.Text(left, top, right, id, kLineDoubleRule));
}

// A value pop-up of the system setup dialog: the pop-up alone beside its label.
void AddSystemValue(int16_t top, uint32_t label, TView* const* views, ControlEnableCallback enable = nullptr)
{
    // Label and pop-up meet at 250: the label runs from 40 to 250 and the value from 250 to 480.
    // The other dialogs use rows.Field for their values instead of adding the pop-up directly.
    AddLabel(systemItems, 40, top, 250, label);
    systemItems.Control(&rows.fields.Add(SetupField(250, top, 480, views, nullptr, enable), rows.Window()));
}

void AddSystemCheck(int16_t top, uint32_t label, GramFunctionKey key)
{
    AddLabel(systemItems, 40, top, 250, label);
    systemItems.Control(&rows.Check(SetupCheck(0, 250, top, 480, key), nullptr, 1));
}

// A line that only opens a sub-dialog: one pop-up over the whole line.
PopUpDescriptor SubDialogLine(int16_t top, uint32_t label, TView* const* views,
                              const GramFunctionKey* enableKey = nullptr)
{
    PopUpDescriptor record = SetupField(40, top, 480, views, enableKey, nullptr, kSetupDialogFieldFlags);
    // The pop-up carries the label itself, because the text laid under it by the callers has the
    // id 0 and brings no words of its own.
    record.common.labelId = label;
    // The record comes from the ordinary field helper, so the count is set here to fit the
    // one-entry view arrays; without views it is 0.
    record.viewCount = views != nullptr ? 1 : 0;
    return record;
}

void AddSubDialogLine(int16_t top, uint32_t label, TView* const* views, const GramFunctionKey* enableKey = nullptr)
{
    systemItems.Static(&rows.Plain(SetupText(40, top, 480, 0)));
    systemItems.Control(&rows.fields.Add(SubDialogLine(top, label, views, enableKey), rows.Window()));
}

// Lays out the line as AddSubDialogLine does, but takes the pop-up from the action pool so that it
// can carry an action besides its view. The action is passed by pointer and has to outlive the
// dialog, as the two static ones do.
void AddActionLine(int16_t top, uint32_t label, TView* const* views, PopUpAction* action)
{
    systemItems.Static(&rows.Plain(SetupText(40, top, 480, 0)));
    systemItems.Control(&actionFields.Add(SubDialogLine(top, label, views), action, rows.Window()));
}

TView* const* List(const RadioItem* items, size_t count, GramFunctionKey key,
                   const ItemValueAccess* access = nullptr)
{
    // With an access pair the given key is dropped for kSetupNoSetting, so the value has one path
    // only. Without a pair the key is used as it is.
    return rows.List(items, count, access != nullptr ? kSetupNoSetting : key, nullptr, access);
}

void BuildSystemDialog()
{
    // The window comes first because the row helpers hand rows.Window() to each pop-up they add;
    // left unset, the rows would get the window of the dialog built before. std::addressof takes
    // the object's real address even where its type overloads &.
    rows.window = std::addressof(systemParts.window);
    // The lines stand 33 apart, from 40 for this heading to 40 + 33 * 14 = 502 for the network
    // line. A line put in between moves all those below it, and the factory button at 543 too.
    AddHeading(systemItems, 20, 40, 480, kMsgGeneral);
    // Calls rows.List directly because the List helper above always passes null where
    // BuildLanguageList has to go.
    AddSystemValue(73, kMsgLanguage,
                   rows.List(kStaticLanguageItems.data(), kStaticLanguageItems.size(),
                             {kAreaMisc, MiscFunction::Language, 0, 0}, BuildLanguageList, nullptr));
    AddActionLine(106, kMsgDateTimeSet, dateTimeViews, &dateTimeAction);
    AddSubDialogLine(139, kMsgPowerSave, powerSaveViews);
    AddHeading(systemItems, 20, 172, 480, kMsgDevice);
    AddSystemValue(205, kMsgStartMenu,
                   List(kStartMenuItems.data(), kStartMenuItems.size(), {kAreaMisc, MiscFunction::StartupMenu, 0, 0}));
    AddSystemValue(238, kMsgScreenColor,
                   List(kScreenColorItems.data(), kScreenColorItems.size(), kSetupNoSetting, &kScreenColorAccess));
    AddSystemCheck(271, kMsgTouchOperation, {kAreaMisc, MiscFunction::TouchOperation, 0, 0});
    AddSystemCheck(304, kMsgBeep, {kAreaMisc, MiscFunction::AlarmSound, 0, 0});
    AddSystemValue(
        337, kMsgUtilKeyAssign,
        List(kUtilKeyItems.data(), kUtilKeyItems.size(), {kAreaMenu, MenuFunction::UtilityKeyAssignment, 0, 0}));
    AddSubDialogLine(370, kMsgFileListSetup, fileListViews);
    // The line has both a view, the administrator PIN check, and a callback,
    // OpenOperationLockSetup. It does not name OperationLockDialog itself.
    AddActionLine(403, kMsgOperationLockSetup, adminCheckViews, &operationLockAction);
    AddHeading(systemItems, 20, 436, 480, kMsgConnection);
    // This line is enabled by a callback, while the network line below is enabled by a setting,
    // through kNetworkEnableKey.
    AddSystemValue(469, kMsgUsbFunction,
                   List(kUsbItems.data(), kUsbItems.size(), {kAreaMisc, MiscFunction::UsbFunction, 0, 0}),
                   IsUsbFunctionEditable);
    AddSubDialogLine(502, kMsgNetworkSetup, networkViews, &kNetworkEnableKey);
    systemItems.Control(&buttons.Add(
        SetupButton(kMsgFactorySetting, 543, {-1, -1, 0, 0, 0}, RunScreenKeyAction<OpenFactorySettingDialog>), 0,
        rows.Window()));
}

// "Display", the "Customize" heading, then the six customising lines.
void BuildFileListDialog()
{
    rows.window = std::addressof(fileListParts.window);
    AddLabel(fileListItems, 20, 40, 220, kMsgDisplay);
    rows.Field(fileListItems, 220, 40, 410,
               List(kFileListDisplayItems.data(), kFileListDisplayItems.size(),
                    {kAreaMenu, MenuFunction::FileListDisplayType, 0, 0}));
    AddHeading(fileListItems, 20, 73, 410, kMsgCustomize);
    // The lines made by these two helpers share one enable rule, IsFileListCustomized. With
    // "Display" on "Default" or "File List", values 0 and 1, the rule answers 0; with "Customize",
    // value 2, it answers 1. The "Display" field is added without the rule, so the user can still
    // switch back.
    const auto customizedCheck = [](int16_t top, uint32_t label, int32_t function) {
        AddLabel(fileListItems, 40, top, 220, label);
        fileListItems.Control(&rows.Check(
            SetupCheck(0, 220, top, 410, {kAreaMenu, function, 0, 0}, nullptr, IsFileListCustomized), nullptr, 1));
    };
    const auto customizedList = [](int16_t top, uint32_t label, TView* const* views) {
        AddLabel(fileListItems, 40, top, 220, label);
        rows.Field(fileListItems, 220, top, 410, views, nullptr, IsFileListCustomized);
    };
    // The last argument is a function number in the menu area, here 49, and 50 and 54 for the
    // other two checks.
    customizedCheck(106, kMsgSize, 49);
    customizedCheck(139, kMsgDate, 50);
    customizedList(
        172, kMsgDateFormat,
        List(kDateFormatItems.data(), kDateFormatItems.size(), {kAreaMenu, MenuFunction::FileDateFormat, 0, 0}));
    customizedList(205, kMsgFileSortBy,
                   List(kSortByItems.data(), kSortByItems.size(), {kAreaMenu, MenuFunction::FileSortKind, 0, 0}));
    customizedList(
        238, kMsgFileSortOrder,
        List(kSortOrderItems.data(), kSortOrderItems.size(), {kAreaMenu, MenuFunction::FileSortDirection, 0, 0}));
    customizedCheck(271, kMsgTreeView, 54);
    fileListItems.Static(&preview.Build(&previewRecord, rows.Window()));
}

void BuildDateTimeDialog()
{
    rows.window = std::addressof(dateTimeParts.window);
    // The editors have to be built before the loop, which asks for their views by line number.
    dateTimeEditors.Build(kDateTimeNumbers, &dateTimeParts.window);
    const uint32_t labels[6] = {kMsgYear, kMsgMonth, kMsgDay, kMsgHour, kMsgMinute, kMsgSecond};
    // One index joins three lists: the label, the number's range and setting in kDateTimeNumbers,
    // and its editor. Index 3 is the hour in all of them, so they must be reordered together.
    for (size_t line = 0; line < 6; ++line) {
        // The last line, seconds, gets 40 + 33 * 5 = 205, one step above the "Set" button at 238.
        const auto top = static_cast<int16_t>(40 + kPitch * line);
        // Month, Day, Minute and Second are indented under Year and Hour.
        const int16_t left = line == 0 || line == 3 ? 20 : 65;
        AddLabel(dateTimeItems, left, top, 180, labels[line]);
        rows.Field(dateTimeItems, 180, top, 340, dateTimeEditors.ViewsOf(line));
    }
    ButtonDescriptor setRecord = SetupButton(kMsgSet5555, 238, {kAreaMisc, MiscFunction::SetDate, 0, 0, 0}, nullptr);
    // Replaces the corner that SetupButton chose, so the button ends at 340, in line with the
    // right edge of the fields, and is 30 high, from 238 to 268.
    setRecord.common.bottomRight = PackPoint(340, 268);
    dateTimeItems.Control(&buttons.Add(setRecord, 0, rows.Window()));
    AddLabel(dateTimeItems, 20, 276, 160, kMsgType);
    rows.Field(dateTimeItems, 160, 276, 340,
               List(kDateTypeItems.data(), kDateTypeItems.size(), {kAreaMisc, MiscFunction::DateMode, 0, 0}));
}

void BuildPowerSaveDialog()
{
    rows.window = std::addressof(powerSaveParts.window);
    // The lists of this dialog differ only in items and function number within the misc area. The
    // two brightness lines share their items but store apart: 26 for AC power and 27 for battery.
    const auto listLine = [](int16_t top, uint32_t label, const RadioItem* items, size_t count, int32_t function) {
        AddLabel(powerSaveItems, 40, top, 200, label);
        rows.Field(powerSaveItems, 200, top, 360, List(items, count, {kAreaMisc, function, 0, 0}));
    };
    AddHeading(powerSaveItems, 20, 40, 360, kMsgUsingAcPower);
    listLine(73, kMsgLcdBrightness, kBrightnessItems.data(), kBrightnessItems.size(), 26);
    AddHeading(powerSaveItems, 20, 106, 360, kMsgUsingBattery);
    listLine(139, kMsgAutoPowerOff, kAutoPowerOffItems.data(), kAutoPowerOffItems.size(), 23);
    listLine(172, kMsgLcdBrightness, kBrightnessItems.data(), kBrightnessItems.size(), 27);
    AddLabel(powerSaveItems, 40, 205, 200, kMsgScreenSave);
    powerSaveItems.Control(
            &rows.Check(SetupCheck(0, 200, 205, 360, {kAreaMisc, MiscFunction::BacklightOff, 0, 0}), nullptr, 1));
}

void BuildSystemKeys()
{
    TWindow* const owner = GetScreenOwner();
    productKey.Build(&productKeyRecord, 0, owner);
    for (size_t key = 0; key < emptyKeys.size(); ++key) {
        emptyKeys[key].Build(&emptyKeyRecords[key]);
    }
    // The order of the list is the order of the key places, so the two empty keys keep the
    // self-test key in the fifth place.
    systemKeys.Page(0, kMsgSystemSetupKey,
                    {&productKey, &FirmwareUpdateKey, &emptyKeys[0], &emptyKeys[1], &SelfTestKey},
                    kClusterOptions);
    // Connects the switch to the byte behind GetSystemSetupSubView, so the pointer and the select
    // function refer to the same value.
    systemSubViewSwitch.index = SystemSetupSubViewByte();
}

void BuildSetupMenuKeys()
{
    setupMenuSelector.Build(&setupMenuRecord, &kSetupMenuAccess, GetScreenOwner());
    // The same selector stands in all five places because it is one widget that covers the whole
    // key column.
    setupMenuKeys.Page(0, kMsgSetup5569,
                       {&setupMenuSelector, &setupMenuSelector, &setupMenuSelector, &setupMenuSelector,
                        &setupMenuSelector},
                       kClusterOptions);
}

} // namespace system_setup_decl

// The tables above already hold the addresses of these views. Because constinit makes their
// initialisation constant, no start-up order matters, but a view is ready for use only after its
// Build call.
constinit ScreenObject<TOtdrMenuEventKey> SetupKey;
constinit ScreenObject<TSwitcher> SetupKeySwitcher;
constinit ScreenObject<TEscEventCluster> SetupMenuKeys;
constinit ScreenObject<TCluster2> SystemSetupKeys;
constinit ScreenObject<TScrollDialogView> SystemSetupDialog;
constinit ScreenObject<TDialogView> FileListSetupDialog;
constinit ScreenObject<TDialogView> DateTimeDialog;
constinit ScreenObject<TDialogView> PowerSaveDialog;

// Meant to run once, since the pools are sized for a single pass. For each dialog the builder must
// come before Finish, which makes the record from the rows added so far; a row added later would
// miss it.
void BuildSystemSetupScreens()
{
    using namespace system_setup_decl;
    BuildFileListDialog();
    FileListSetupDialog.Build(fileListParts.Finish(kMsgFileListSetup, 195, 40, 625, 500), GetScreenOwner());
    BuildDateTimeDialog();
    DateTimeDialog.Build(dateTimeParts.Finish(kMsgDateTimeSet, 230, 100, 590, 430), GetScreenOwner());
    BuildPowerSaveDialog();
    PowerSaveDialog.Build(powerSaveParts.Finish(kMsgPowerSave, 210, 120, 590, 380), GetScreenOwner());
    BuildSystemDialog();
    SystemSetupDialog.Build(systemParts.Finish(kMsgSystemSetup, 160, 30, 660, 590), 1, 1, GetScreenOwner());
    BuildSystemKeys();
    // BuildSystemKeys has to come first: it fills the page that Record describes and sets the
    // switch's index pointer.
    SystemSetupKeys.Build(systemKeys.Record(), &systemSubViewSwitch);
    // Registration under a role lets other code open this menu through the registry without naming
    // the view.
    RegisterMenuView(MenuViewRole::SystemSetupMenu, &SystemSetupKeys);
    BuildSetupMenuKeys();
    SetupMenuKeys.Build(setupMenuKeys.Record(), nullptr, &setupSubViewSwitch);
    SetupKeySwitcher.Build(&setupKeySwitchRecord, GetScreenOwner());
    // PrepareSetupKey goes in as the first callback, so the page is put in range before the
    // cluster opens.
    SetupKey.Build(&setupKeyEntry, nullptr, PrepareSetupKey, IgnoreEvent);
    SetScreenKeyEntry(kKeyCodeSetup, &setupKeyTableEntry);
}

namespace {

// The Setup cluster that the SETUP key opens in the functions of each
// pull-down cluster number: 1 (functions 1 and 13) the OTDR's, 2 the power
// checker's, 5 the power meter's, 7 the project's setup screen, 9 the fault
// locator's, 14 the schedule's; every other function the system setup.
TView* PullDownSetupCluster(int32_t cluster)
{
    // These are pull-down cluster numbers and not the answers of SelectSetupKeys, although the
    // ranges overlap: 2 is the power checker here but the fault locator there.
    switch (cluster) {
    case 1: return &OtdrSetupKeys;
    case 2: return &PowerCheckerSetupKeys;
    case 5: return &PowerMeterSetupKeys;
    case 7: return &SetupScreenKeys;
    case 9: return &FaultLocatorSetupKeys;
    case 14: return &SetupMenuKeys;
    default: return &SystemSetupKeys;
    }
}

} // namespace

bool GetPullDownClusterRect(int32_t cluster, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom)
{
    WidgetRect rect{};
    // When the cluster gives no rectangle, the four outputs are left untouched, so the caller must
    // test the result before reading them. On success all four are written, and none of the
    // pointers may be null.
    if (PullDownSetupCluster(cluster)->GetScreenRect(&rect, nullptr) == 0) {
        return false;
    }
    *left = rect.left;
    *top = rect.top;
    *right = rect.right;
    *bottom = rect.bottom;
    return true;
}

void OpenPullDownCluster(int32_t cluster)
{
    // The cluster itself opens, with its page prepared as the SETUP key
    // prepares it: the key would go through the key filter, which refuses
    // SETUP in the event map while its menu is open, and there the SETUP key
    // opens the second setup menu, not the OTDR's that the curtain showed.
    PrepareSetupKey();
    // PrepareSetupKey went by the current instrument function and not by this argument, so the
    // caller should pass the cluster number of that function. Otherwise the page prepared belongs
    // to another menu than the one opened.
    PullDownSetupCluster(cluster)->Open(0);
}
