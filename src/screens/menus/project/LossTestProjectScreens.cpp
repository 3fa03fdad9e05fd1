// The multi-core loss test's project screens: the "New Project" menu with
// its setup dialog, and the two "Multi-Core Loss Test" menus of the master
// and slave instruments, the project side (opened by the top menu) and the
// measurement side (opened once a project is loaded or completed). Both
// show page 0 on a master and page 1 on a slave. Every start goes through
// the start lock first.

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/OperationLock.h"
#include "menus/callbacks/ProjectSetupCallbacks.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/callbacks/ToolScreenSelectors.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceViewCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MultiFiberLossTestFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/file/FileNamingRules.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/power/ToolScreenRows.h"
#include "screens/menus/project/ProjectScreenShared.h"
#include "screens/menus/project/ProjectScreens.h"
#include "widgets/controls/Switcher.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/rotary/StepRadioButton.h"

#include <array>
#include <iterator>

using namespace lumidoc::message_ids;

// Screen texts of this file: 5324 "New\nProject", 5325 "Complete", 5326
// "Master", 5327 "Slave", 5328 "Previous\nProject  ", 5329
// "Receive\nProject\nfrom Master", 5330 and 5331 "Project\nTransmission\n"
// "START" and "STOP".

constinit ScreenObject<TDialogView> LossTestProjectSetupDialog;
// The dialog above and these three clusters are static objects without content until
// BuildLossTestProjectScreens has run, so nothing may show them before that call.
constinit ScreenObject<TCluster2> LossTestNewProjectKeys;
constinit ScreenObject<TCluster2> LossTestProjectKeys;
constinit ScreenObject<TCluster2> LossTestMeasurementKeys;

namespace loss_test_project_decl {

// Builds the four-part key of a setting in the loss-test area, with the last two parts zero. The
// dialog rows, the text access and the enable keys in this namespace use it, so a setting is named
// in one way wherever it is read, written or watched.
constexpr GramFunctionKey LossTestKey(int32_t function)
{
    return {kAreaMultiFiberLossTest, function, 0, 0};
}
// The same for the power meter area. The dialog needs both, because tape type, start number, fiber
// count and offset live there, while the name and the wavelengths belong to the loss-test area.
constexpr GramFunctionKey PowerMeterKey(int32_t function)
{
    return {kAreaPowerMeter, function, 0, 0};
}

// ---- LossTestProjectSetupDialog ----

constexpr ToolBox LossTestValue(int32_t top)
{
    // Labels run from 31 to 151 and values from 151 to 290, so the two columns meet at 151. A row
    // lines up when its label and its value get the same top.
    return ToolLine(151, 290, top, 22);
}
constexpr ToolBox LossTestLabel(int32_t top)
{
    return ToolLine(31, 151, top, 22);
}

// Reader half of the name's value operations. It also serves ShowLossTestProjectName, so the
// keyboard and the field show the same stored text.
void ReadLossTestProjectName(char* buffer, size_t size)
{
    GetGramText(LossTestKey(MultiFiberLossTestFunction::ProjectName), buffer, size);
}
void WriteLossTestProjectName(const char* text)
{
    SetGramText(LossTestKey(MultiFiberLossTestFunction::ProjectName), text);
}
// Fills the field's text on display. No size is passed in, so the buffer handed over must hold at
// least kTextPopUpBytes.
void ShowLossTestProjectName(char* text)
{
    ReadLossTestProjectName(text, kTextPopUpBytes);
}
// The name becomes part of the project's file names: it is checked like
// every file-name part before it is stored.
constexpr TextBoxValueOps kLossTestNameOps{WriteLossTestProjectName, ReadLossTestProjectName, CheckNamePartText};
constexpr size_t kLossTestNameBytes = 33;
constinit ProjectKeyboardEntry<kLossTestNameBytes> nameEntry;
constinit ScreenObject<TKeyboardCluster> nameKeyboard;
// The record points at the views inside nameEntry, which ties the field to that keyboard entry.
// The entry must therefore live as long as the field.
constinit PopUpDescriptor nameFieldRecord = ToolField(ToolLine(32, 289, 88, 20), nameEntry.views);
constinit ScreenObject<TTextPopUp> nameField;

// The number in brackets is the stored value plus one: value 3 is "a-d (4)". Value 0 is Off, which
// is also the case in which the count row speaks of fibers instead of tapes.
constinit RadioItem tapeTypeItems[] = {{kMsgOff, 0, 1, 0, "Off"},     {kMsgTapeAToB, 1, 1, 0, "a-b (2)"},
                                       {kMsgTapeAToC, 2, 1, 0, "a-c (3)"}, {kMsgTapeAToD, 3, 1, 0, "a-d (4)"},
                                       {kMsgTapeAToE, 4, 1, 0, "a-e (5)"}, {kMsgTapeAToF, 5, 1, 0, "a-f (6)"},
                                       {kMsgTapeAToG, 6, 1, 0, "a-g (7)"}, {kMsgTapeAToH, 7, 1, 0, "a-h (8)"}};
// The seven wavelengths of the first list; the other two lists are rebuilt
// by their providers in tables of their own.
constexpr std::array<RadioItem, 7> kLossTestWavelengthItems = {{{kMsgGi850nm, 1, 1, 0, "GI 850nm"},
                                                                {kMsgGi1300nm, 2, 1, 0, "GI 1300nm"},
                                                                {kMsgSm1310nm, 3, 1, 0, "SM 1310nm"},
                                                                {kMsgSm1550nm, 5, 1, 0, "SM 1550nm"},
                                                                {kMsgSm1625nm, 6, 1, 0, "SM 1625nm"},
                                                                {kMsgSm1650nm, 7, 1, 0, "SM 1650nm"},
                                                                {kMsgOff2791, 0, 1, 0, "OFF"}}};
// One writable copy for each wavelength row, so refilling one list leaves the others alone. The
// stored value is not the position in the list: "SM 1550nm" stands fourth and has value 5, and
// "OFF" stands last with value 0.
constinit std::array<std::array<RadioItem, 7>, 3> wavelengthItems = {
    kLossTestWavelengthItems, kLossTestWavelengthItems, kLossTestWavelengthItems};

// The order is fixed by the index used further down: setupControls and setupStatics take row 0 as
// the tape type and rows 1 to 3 as the wavelengths. The three wavelength rows also name a provider
// for their items; the tape list is constant and has none. The literal 7 must match the length of
// the item arrays.
constexpr std::array<ToolListRow, 4> kLossTestListRows{{
    {LossTestValue(162), tapeTypeItems, std::size(tapeTypeItems), PowerMeterKey(PowerMeterFunction::TapeType)},
    {LossTestValue(275), wavelengthItems[0].data(), 7, LossTestKey(MultiFiberLossTestFunction::FirstWavelength), nullptr, nullptr,
     ListLossTestFirstWavelengths},
    {LossTestValue(311), wavelengthItems[1].data(), 7, LossTestKey(MultiFiberLossTestFunction::SecondWavelength), nullptr, nullptr,
     ListLossTestSecondWavelengths},
    {LossTestValue(347), wavelengthItems[2].data(), 7, LossTestKey(MultiFiberLossTestFunction::ThirdWavelength), nullptr, nullptr,
     ListLossTestThirdWavelengths},
}};
constinit ToolListRows<kLossTestListRows.size()> lists{kLossTestListRows};

// The limits 0 and 0 are placeholders in the shape; the two count rows get their range from
// GetMinFiberCount and GetMaxFiberCount instead.
constexpr ScreenDeltaShape kCountShape = ToolWholeNumber("%3u", 3, 0, 0);
// Rows 1 and 2 are the same count setting at the same place. They exist twice because the switcher
// below needs a separate field for fibers and for tapes. The start number has the fixed range 1 to
// 9900, and the offset runs from -9900 to 9900 thousandths, which is -9.900 to 9.900.
constexpr std::array<ToolNumberRow, 4> kLossTestNumberRows{{
    {LossTestValue(124), PowerMeterKey(PowerMeterFunction::LossTestStartNumber), ToolWholeNumber("%4u", 4, 1, 9900)},
    {LossTestValue(200), PowerMeterKey(PowerMeterFunction::LossTestFiberCount), kCountShape, nullptr, nullptr, kToolFieldMask, nullptr, GetMinFiberCount,
     GetMaxFiberCount},
    {LossTestValue(200), PowerMeterKey(PowerMeterFunction::LossTestFiberCount), kCountShape, nullptr, nullptr, kToolFieldMask, nullptr, GetMinFiberCount,
     GetMaxFiberCount},
    {LossTestValue(397), PowerMeterKey(PowerMeterFunction::Offset), ToolSignedThousandths(-9900, 9900), nullptr, &kToolIndex0},
}};
constinit ToolNumberRows<kLossTestNumberRows.size()> numbers{kLossTestNumberRows};

// Entries 3 and 4 share the top 200, since one of them is shown at a time. The second and third
// wavelength captions are reached by adding 1 and 2 to the first message id, so those three ids
// must stay consecutive.
constinit ToolLabels<9> labels{{{{LossTestLabel(66), kMsgProjectName},
                                 {LossTestLabel(124), kMsgStartNo},
                                 {LossTestLabel(162), kMsgTapeNoType5103},
                                 {LossTestLabel(200), kMsgFiberCount},
                                 {LossTestLabel(200), kMsgTapeCount},
                                 {LossTestLabel(275), kMsgWavelength1},
                                 {LossTestLabel(311), kMsgWavelength1 + 1},
                                 {LossTestLabel(347), kMsgWavelength1 + 2},
                                 {LossTestLabel(397), kMsgOffset}}},
                               0};
// "Num Of Fibers" or, with a tape type, "Num of Tapes".
constinit TControl* const countLabelChoices[2] = {labels[3], labels[4]};
// Same order as the label choices: entry 0 goes with fibers, entry 1 with tapes.
constinit TControl* const countFieldChoices[2] = {numbers.Field(1), numbers.Field(2)};
// One byte serves both switch records. Together with the common selector SelectTapeLabel this
// keeps the label and the field on the same choice.
constinit uint8_t countChoice = 0;
constinit SwitchRecord countLabelRecord{countLabelChoices, &countChoice, kToolNoSetting, SelectTapeLabel};
constinit SwitchRecord countFieldRecord{countFieldChoices, &countChoice, kToolNoSetting, SelectTapeLabel};
constinit ScreenObject<TSwitcher> countLabel;
constinit ScreenObject<TSwitcher> countField;
// The first frame surrounds the rows from the name to the count. The second ends at 385 and so
// takes in the wavelength rows, the last of which starts at 347, but not the offset row at 397.
constinit StaticTextDescriptor frameRecords[2] = {ToolText({18, 37, 303, 239}, kMsgProjectSetup),
                                                  ToolText({17, 250, 304, 385}, kMsgWavelength)};
constinit ScreenObject<TStaticBox> frames[2];

// The controls follow the rows from top to bottom, with tops 88, 124, 162, 200, 275, 311, 347 and
// 397. countField stands in for number fields 1 and 2; listing those directly would bypass the
// choice between them.
constinit TView* const setupControls[] = {&nameField,      numbers.Field(0), lists.Field(0), &countField,
                                          lists.Field(1),  lists.Field(2),   lists.Field(3), numbers.Field(3)};
// Labels 3 and 4 are absent because countLabel shows one of them. Of the two count rows only
// numbers.Place(1) is listed, as both have the same rectangle.
constinit TView* const setupStatics[] = {&frames[0],        &frames[1],        labels[0],         labels[1],
                                         labels[2],         &countLabel,       labels[5],         labels[6],
                                         labels[7],         labels[8],         numbers.Place(0),  lists.Place(0),
                                         numbers.Place(1),  lists.Place(1),    lists.Place(2),    lists.Place(3),
                                         numbers.Place(3)};
constinit uint8_t setupFocus = 0;
constinit uint8_t setupPageByte = 0;
// The counts come from the arrays themselves, so a control or static added above is picked up
// without a second edit.
constinit DialogPage setupPage =
    ToolPage(std::size(setupControls), setupControls, std::size(setupStatics), setupStatics, &setupFocus);
// Used by the window record and by the dialog record, which must describe the same rectangle: 323
// wide and 436 high.
constexpr ToolBox kSetupWindow{200, 19, 523, 455};
constinit WindowDescriptor setupWindowRecord{{kSetupWindow.left, kSetupWindow.top, kSetupWindow.right,
                                              kSetupWindow.bottom}};
constinit ScreenObject<TWindow> setupWindow;
constinit DialogDescriptor setupRecord = ToolDialog(kMsgProjectSetup, kSetupWindow, &setupPage, &setupPageByte);

// Builds the parts of the dialog and then the dialog. Each part is tied to its record here, and
// the parts that depend on others, the two switchers and the field for the name, come after the
// objects they refer to.
void BuildLossTestSetupDialog()
{
    // The rows receive this address before setupWindow.Build has run further down. That works
    // because the window is a static object whose address is fixed from the start.
    TWindow* const window = &setupWindow;
    nameEntry.Build(&kLossTestNameOps, nameKeyboard);
    nameField.Build(&nameFieldRecord, ShowLossTestProjectName, window);
    lists.Build(window);
    numbers.Build(window);
    labels.Build(window);
    countLabel.Build(&countLabelRecord, window);
    countField.Build(&countFieldRecord, window);
    for (size_t frame = 0; frame < std::size(frames); ++frame) {
        frames[frame].Build(&frameRecords[frame], window);
    }
    setupWindow.Build(&setupWindowRecord);
    // Last step, because the record reaches the page and through it the controls and statics built
    // above.
    LossTestProjectSetupDialog.Build(&setupRecord, GetScreenOwner());
}

// ---- the menus ----

// Starts wait for the lock code when the start lock asks for it.
template <LockedAction Action>
void RunLockedLossTestAction()
{
    // The action is a template argument so that this function takes no parameters and can itself
    // be the argument of RunScreenKeyAction. START, Skip and the start of a transmission use it;
    // the STOP keys call their action directly.
    RunLockedAction(Action);
}

// "File": the file menu over the loss-test files.
void OpenLossTestFileMenu()
{
    // Runs as the action of the File key. It sets the operation and the file type for the file
    // menu and then clears the pending entry index, so that no entry chosen earlier carries over.
    PresetSetting(kAreaFile, FileFunction::FileOperation, 1);
    PresetSetting(kAreaFile, FileFunction::FileType, 4);
    ResetPendingEntryIndex();
}

// Fillers for unused key positions, shared by the pages of the three menus. The argument of At is
// the key position counted from 1, so At(2) belongs in array element 1.
constinit ToolEmptyKeys blank;

// New Project menu: "Complete" live on page 0, greyed on page 1.
constinit ButtonDescriptor completeRecords[2] = {
    ScreenActionKey(kMsgComplete, 1, RunScreenKeyAction<CompleteLossTest>),
    DisabledKey(ScreenActionKey(kMsgComplete, 1, RunScreenKeyAction<CompleteLossTest>))};
constinit ScreenObject<TActionButton> completeKeys[2];
// Cancel works the same on both pages, so a single key object is placed in both arrays.
constinit ButtonDescriptor cancelRecord = ScreenActionKey(kMsgCancel, 5, RunScreenKeyAction<CancelLossTest>);
constinit ScreenObject<TActionButton> cancelKey;
// The first index is the page, the second the key position less one. The position given in a key's
// record must agree with its place here: Complete has 1 and is element 0, Cancel has 5 and is
// element 4.
constinit TControl* const newProjectKeyArrays[2][5] = {
    {&completeKeys[0], blank.At(2), blank.At(3), blank.At(4), &cancelKey},
    {&completeKeys[1], blank.At(2), blank.At(3), blank.At(4), &cancelKey}};

// Makes a page of five keys with the usual cluster options and then replaces its key mask by the
// arrow-key mask. The pages of the three menus go through here, so a change of the mask reaches
// them together.
constexpr ClusterControlList LossTestKeyPage(uint32_t caption, TControl* const* keys)
{
    ClusterControlList page = ScreenKeyPage(caption, keys, kClusterOptions);
    page.keyMask = kClusterArrowKeyMask;
    return page;
}
constinit ClusterControlList newProjectPages[2] = {LossTestKeyPage(kMsgNewProjectKey5324, newProjectKeyArrays[0]),
                                                   LossTestKeyPage(kMsgNewProjectKey5324, newProjectKeyArrays[1])};
constinit ClusterControlList* newProjectGroups[] = {newProjectPages};
// Page count for the single group of each menu, shared by the three cluster descriptors. It must
// equal the length of the page arrays; a third page in one menu would need a count of its own.
constinit uint8_t twoPages = 2;
constinit uint8_t newProjectPageByte = 0;
// This menu has its own page selector, while the project and measurement menus share
// SelectLossTestMenuPage. The page byte is separate for each menu.
constinit ClusterDescriptor newProjectRecord{&newProjectPageByte, &gScreenSharedZeroByte, newProjectGroups,
                                             SelectNewProjectMenuPage, 1, &twoPages};
constinit uint8_t newProjectViewIndex = 0;
constinit TView* const newProjectViews[1] = {&LossTestProjectSetupDialog};
// Ties the setup dialog to this menu as its one sub view. It is passed to the cluster's Build, and
// the other two menus are built without one.
constinit SubViewSwitch newProjectSubViews{&newProjectViewIndex, newProjectViews, nullptr, 1};

// Project side.
constinit RadioItem roleItems[] = {{kMsgMaster, 0, 1, 0, "Master"}, {kMsgSlave, 1, 1, 0, "Slave"}};
constinit RadioButtonDescriptor roleRecords[2] = {
        ScreenStepRadioKey(0, 1, roleItems, 2, LossTestKey(MultiFiberLossTestFunction::TestRole)), [] {
            RadioButtonDescriptor record =
                    ScreenStepRadioKey(0, 1, roleItems, 2, LossTestKey(MultiFiberLossTestFunction::TestRole));
            // With an empty event mask this copy shows the role but does not react to input. The
            // role switch picks it while a project is being received, so the role cannot be
            // changed from this key in the middle of a reception.
            record.common.eventMask = 0;
            return record;
        }()};
constinit ScreenObject<TStepRadioButton> roleKeys[2];
constinit TControl* const roleChoices[2] = {&roleKeys[0], &roleKeys[1]};
constinit uint8_t roleChoice = 0;
// A false result of IsLossTestReceiving selects entry 0, the live role key, and a true one entry
// 1, the copy without events.
constinit SwitchRecord roleSwitchRecord{roleChoices, &roleChoice, kToolNoSetting, IsLossTestReceiving};
constinit ScreenObject<TSwitcher> roleSwitch;
// Gates the slave's power adjustment and the File key. The records keep a pointer to it, so it has
// to be an object with static lifetime and not a temporary.
constexpr GramFunctionKey kProjectReadyKey = LossTestKey(MultiFiberLossTestFunction::ProjectAvailable);
constinit ButtonDescriptor slaveAdjustRecord =
    EnabledByKey(ScreenActionKey(kMsgLsPowerAdjust, 2, RunScreenKeyAction<StartSlaveSourceAdjustment>),
                 &kProjectReadyKey);
constinit ScreenObject<TActionButton> slaveAdjustKey;
constinit ButtonDescriptor newProjectKeyRecord =
    ScreenActionKey(kMsgNewProjectKey5324, 3, RunScreenKeyAction<OpenNewProjectMenu>);
constinit ScreenObject<TActionButton> newProjectKey;
// Both records are for position 3, as one replaces the other: the receive key normally, Abort
// while a reception runs. The switch asks the same IsLossTestReceiving as the role switch, so
// Abort appears together with the locked role key.
constinit ButtonDescriptor receiveRecords[2] = {
    ScreenActionKey(kMsgReceiveProjectFromMaster, 3, RunScreenKeyAction<ReceiveProjectFromMaster>),
    ScreenActionKey(kMsgAbort, 3, RunScreenKeyAction<AbortLossTest>)};
constinit ScreenObject<TActionButton> receiveKeys[2];
constinit TControl* const receiveChoices[2] = {&receiveKeys[0], &receiveKeys[1]};
constinit uint8_t receiveChoice = 0;
constinit SwitchRecord receiveSwitchRecord{receiveChoices, &receiveChoice, kToolNoSetting, IsLossTestReceiving};
constinit ScreenObject<TSwitcher> receiveSwitch;
// The greyed twin is entry 1 because the selector HasNoPreviousProject answers true, that is 1,
// when there is nothing to go back to.
constinit ButtonDescriptor previousRecords[2] = {
    ScreenActionKey(kMsgPreviousProject, 4, RunScreenKeyAction<ExecuteFunction22_2AndSwitchMenu>),
    DisabledKey(ScreenActionKey(kMsgPreviousProject, 4, RunScreenKeyAction<ExecuteFunction22_2AndSwitchMenu>))};
constinit ScreenObject<TActionButton> previousKeys[2];
constinit TControl* const previousChoices[2] = {&previousKeys[0], &previousKeys[1]};
constinit uint8_t previousChoice = 0;
constinit SwitchRecord previousSwitchRecord{previousChoices, &previousChoice, kToolNoSetting, HasNoPreviousProject};
constinit ScreenObject<TSwitcher> previousSwitch;
constinit TView* const fileViews[1] = {&FileWaitKeys};
constinit PopUpDescriptor fileKeyRecord = ScreenPopUpKey(kMsgFile, 5, fileViews, &kProjectReadyKey);
// Gives the File key its action in addition to the view it opens; without it the file menu would
// not be set to the loss-test operation and file type.
constinit PopUpAction fileKeyAction{{-1, -1, 0, 0, 0}, OpenLossTestFileMenu};
constinit ScreenObject<TActionPopUp> fileKey;
// Page 0 holds the role key itself, which is also choice 0 of the role switch on page 1. Previous
// and File are common to both pages, while positions 2 and 3 differ: New Project on the master,
// power adjustment and reception on the slave.
constinit TControl* const projectKeyArrays[2][5] = {
    {&roleKeys[0], blank.At(2), &newProjectKey, &previousSwitch, &fileKey},
    {&roleSwitch, &slaveAdjustKey, &receiveSwitch, &previousSwitch, &fileKey}};
constinit ClusterControlList projectPages[2] = {LossTestKeyPage(kMsgMultiCoreLossTest, projectKeyArrays[0]),
                                                LossTestKeyPage(kMsgMultiCoreLossTest, projectKeyArrays[1])};
constinit ClusterControlList* projectGroups[] = {projectPages};
constinit uint8_t projectPageByte = 0;
constinit ClusterDescriptor projectRecord{&projectPageByte, &gScreenSharedZeroByte, projectGroups,
                                          SelectLossTestMenuPage, 1, &twoPages};

// Measurement side.
constinit RadioItem displayItems[] = {{kMsgCoreList, 0, 1, 0, "Core List"}, {kMsgList, 1, 1, 0, "List"}};
// Chooses between the core list, value 0, and the list, value 1. Both measurement pages use this
// one key.
constinit RadioButtonDescriptor displayRecord =
        ScreenStepRadioKey(kMsgDisplay4926, 1, displayItems, 2, PowerMeterKey(PowerMeterFunction::LossTestListView));
constinit ScreenObject<TStepRadioButton> displayKey;
constexpr GramFunctionKey kStartReadyKey = LossTestKey(MultiFiberLossTestFunction::MeasureAvailable);
constexpr GramFunctionKey kSkipReadyKey = PowerMeterKey(PowerMeterFunction::SkipAvailable);
constexpr GramFunctionKey kTransmitReadyKey = LossTestKey(MultiFiberLossTestFunction::TransmitAvailable);
// START, STOP and the greyed START of the master (page 0) and the slave.
constinit ButtonDescriptor startStopRecords[2][3] = {
    {EnabledByKey(ScreenActionKey(kMsgLossTestStart, 3, RunScreenKeyAction<RunLockedLossTestAction<StartLossTest>>),
                  &kStartReadyKey),
     ScreenActionKey(kMsgLossTestStop, 3, RunScreenKeyAction<StopLossTest>),
     DisabledKey(ScreenActionKey(kMsgLossTestStart, 3, nullptr))},
    {ScreenActionKey(kMsgLossTestStart, 3, RunScreenKeyAction<RunLockedLossTestAction<StartProjectLossTest>>),
     ScreenActionKey(kMsgLossTestStop, 3, RunScreenKeyAction<StopProjectLossTest>),
     DisabledKey(ScreenActionKey(kMsgLossTestStart, 3, nullptr))}};
// Indexed by page and then by choice: 0 is START, 1 STOP and 2 the greyed START.
// SelectLossTestStartStop must return its result in this order. The master's START also depends on
// kStartReadyKey; the slave's record has no such condition, and the greyed ones have no action.
constinit ScreenObject<TActionButton> startStopKeys[2][3];
constinit TControl* const startStopChoices[2][3] = {
    {&startStopKeys[0][0], &startStopKeys[0][1], &startStopKeys[0][2]},
    {&startStopKeys[1][0], &startStopKeys[1][1], &startStopKeys[1][2]}};
// One byte per page, so the two switches do not write over each other although they use the same
// selector.
constinit uint8_t startStopChoice[2] = {};
constinit SwitchRecord startStopSwitchRecords[2] = {
    {startStopChoices[0], &startStopChoice[0], kToolNoSetting, SelectLossTestStartStop},
    {startStopChoices[1], &startStopChoice[1], kToolNoSetting, SelectLossTestStartStop}};
constinit ScreenObject<TSwitcher> startStopSwitches[2];
// Placed on the master's page alone; the slave's page has a blank key in position 4.
constinit ButtonDescriptor skipRecord =
    EnabledByKey(ScreenActionKey(kMsgSkip, 4, RunScreenKeyAction<RunLockedLossTestAction<SkipLossTestFiber>>),
                 &kSkipReadyKey);
constinit ScreenObject<TActionButton> skipKey;
// Starting calls an action through the start lock and needs kTransmitReadyKey. Stopping is a plain
// request to the loss-test area and depends on neither, so a running transmission can be ended
// without a lock code.
constinit ButtonDescriptor transmissionRecords[2] = {
        EnabledByKey(ScreenActionKey(kMsgProjectTransmissionStart, 5,
                                     RunScreenKeyAction<RunLockedLossTestAction<StartProjectTransmission>>),
                     &kTransmitReadyKey),
        ScreenRequestKey(kMsgProjectTransmissionStop, 5, kAreaMultiFiberLossTest,
                         MultiFiberLossTestFunction::StopProjectTransmission, 0)};
constinit ScreenObject<TActionButton> transmissionKeys[2];
constinit TControl* const transmissionChoices[2] = {&transmissionKeys[0], &transmissionKeys[1]};
constinit uint8_t transmissionChoice = 0;
constinit SwitchRecord transmissionSwitchRecord{transmissionChoices, &transmissionChoice, kToolNoSetting,
                                                IsProjectTransmitting};
constinit ScreenObject<TSwitcher> transmissionSwitch;
constinit ButtonDescriptor adjustRecords[2] = {
    ScreenActionKey(kMsgLsPowerAdjust, 5, RunScreenKeyAction<StartSourceAdjustment>),
    DisabledKey(ScreenActionKey(kMsgLsPowerAdjust, 5, RunScreenKeyAction<StartSourceAdjustment>))};
constinit ScreenObject<TActionButton> adjustKeys[2];
constinit TControl* const adjustChoices[2] = {&adjustKeys[0], &adjustKeys[1]};
constinit uint8_t adjustChoice = 0;
// Choice 1 is the greyed key, so the slave cannot start the adjustment from here while it
// receives.
constinit SwitchRecord adjustSwitchRecord{adjustChoices, &adjustChoice, kToolNoSetting, IsLossTestReceiving};
constinit ScreenObject<TSwitcher> adjustSwitch;
// Position 5 is the difference that matters between the pages: the master sends the project there,
// the slave adjusts its light source.
constinit TControl* const measurementKeyArrays[2][5] = {
    {&displayKey, blank.At(2), &startStopSwitches[0], &skipKey, &transmissionSwitch},
    {&displayKey, blank.At(2), &startStopSwitches[1], blank.At(4), &adjustSwitch}};
constinit ClusterControlList measurementPages[2] = {
    LossTestKeyPage(kMsgMultiCoreLossTest, measurementKeyArrays[0]),
    LossTestKeyPage(kMsgMultiCoreLossTest, measurementKeyArrays[1])};
constinit ClusterControlList* measurementGroups[] = {measurementPages};
constinit uint8_t measurementPageByte = 0;
// Uses the selector of the project menu, so both menus follow the same master or slave rule, but
// keeps its own page byte.
constinit ClusterDescriptor measurementRecord{&measurementPageByte, &gScreenSharedZeroByte, measurementGroups,
                                              SelectLossTestMenuPage, 1, &twoPages};

// Builds from the inside out: blanks and single keys, then the switches that choose among them,
// then the clusters. A new key must be built here as well as listed in a key array, otherwise the
// cluster would hold an object without its record.
void BuildLossTestMenus()
{
    TWindow* const owner = GetScreenOwner();
    blank.Build();
    // Handles everything that exists in pairs. For most arrays the index is the state, live or
    // alternative; for the start/stop keys it is the page, which is why they need the inner loop
    // over three choices.
    for (size_t key = 0; key < 2; ++key) {
        completeKeys[key].Build(&completeRecords[key], 0, owner);
        roleKeys[key].Build(&roleRecords[key], nullptr, owner);
        receiveKeys[key].Build(&receiveRecords[key], 0, owner);
        previousKeys[key].Build(&previousRecords[key], 0, owner);
        transmissionKeys[key].Build(&transmissionRecords[key], 0, owner);
        adjustKeys[key].Build(&adjustRecords[key], 0, owner);
        for (size_t choice = 0; choice < 3; ++choice) {
            startStopKeys[key][choice].Build(&startStopRecords[key][choice], 0, owner);
        }
        startStopSwitches[key].Build(&startStopSwitchRecords[key], owner);
    }
    cancelKey.Build(&cancelRecord, 0, owner);
    roleSwitch.Build(&roleSwitchRecord, owner);
    slaveAdjustKey.Build(&slaveAdjustRecord, 0, owner);
    newProjectKey.Build(&newProjectKeyRecord, 0, owner);
    receiveSwitch.Build(&receiveSwitchRecord, owner);
    previousSwitch.Build(&previousSwitchRecord, owner);
    fileKey.Build(&fileKeyRecord, &fileKeyAction, owner);
    displayKey.Build(&displayRecord, nullptr, owner);
    skipKey.Build(&skipRecord, 0, owner);
    transmissionSwitch.Build(&transmissionSwitchRecord, owner);
    adjustSwitch.Build(&adjustSwitchRecord, owner);

    // The clusters come last because their records lead to the keys built above. The setup dialog
    // named in newProjectSubViews has been built by then too, in BuildLossTestSetupDialog.
    LossTestNewProjectKeys.Build(&newProjectRecord, &newProjectSubViews);
    LossTestProjectKeys.Build(&projectRecord);
    LossTestMeasurementKeys.Build(&measurementRecord);
}

} // namespace loss_test_project_decl

// Entry point of these screens. It needs the screen owner to be available, since both build steps
// fetch it through GetScreenOwner.
void BuildLossTestProjectScreens()
{
    using namespace loss_test_project_decl;
    BuildLossTestSetupDialog();
    BuildLossTestMenus();
    // The views are registered once they are complete, so a lookup by role finds a finished menu.
    // The project side takes the first of the two loss-test roles and the measurement side the
    // second.
    RegisterMenuView(MenuViewRole::NewProjectMenu, &LossTestNewProjectKeys);
    RegisterMenuView(MenuViewRole::MultiCoreLossTestMenu, &LossTestProjectKeys);
    RegisterMenuView(MenuViewRole::SecondMultiCoreLossTestMenu, &LossTestMeasurementKeys);
}
