/*
 * Lays out and builds the project's soft-key menus, its information dialog and its save question.
 * Records, widgets and the arrays linking them are static and constant-initialised, so a record
 * can hold the address of a widget that is not built yet. BuildProjectScreens then builds
 * keyboards, keys, clusters and dialogs, and registers the views by role. At run time a key sends
 * a setting request, runs a callback or pops another view, and a switch shows one of two controls
 * according to a setting or a callback. Project data stays behind the settings and callbacks.
 */
#include "screens/menus/project/ProjectScreens.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ProjectMenuActions.h"
#include "menus/callbacks/ProjectSetupCallbacks.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/callbacks/ToolScreenSelectors.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/LabelFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileMenuCallbacks.h"
#include "screens/menus/file/FileNamingRules.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/FiberProbeScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/power/ToolScreenRows.h"
#include "screens/menus/project/ProjectScreenShared.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/input/KeyboardScreens.h"
#include "widgets/rotary/RotaryRadioButton.h"

#include <array>
#include <iterator>

using namespace lumidoc::message_ids;

// Screen texts of this group: 5300 "  New  \nProject", 5301 "Project\n Info
// ", 5302 "Delete\nCheck\nMark ", 5303 "Screen\nImage \nSave  ", 5304
// "Project Information", 5305 "Drive Name", 5306 "Fiber Information", 5307
// "Tape No", 5308 "Return to\nMulti-Core\nFiberMenu", 5309 "Save\nTrace",
// 5310 and 5311 the two questions of a replaced trace, 5312 to 5314 the
// guide lines of the project, average and Setup menus.

constinit ScreenObject<TCluster2> MultiCoreProjectKeys;
constinit ScreenObject<TCluster2> ProjectInfoKeys;
constinit ScreenObject<TDialogView> ProjectInformationDialog;
constinit ScreenObject<TCluster2> ProjectAverageKeys;
constinit ScreenObject<TCluster2> ProjectFileKeys;
constinit ScreenObject<TDialogView> ProjectSaveConfirmDialog;
constinit ScreenObject<TCluster2> ProjectPowerMeterKeys;
constinit ScreenObject<TCluster2> ProjectDeleteDataKeys;
constinit ScreenObject<TCluster2> ProjectProbeKeys;
constinit ScreenObject<TKeyboardCluster> ProjectLabelKeyboard;

namespace project_screens_decl {

// Area and function -1 mean that no setting is attached. A record carrying this key takes its
// value from elsewhere: the switches from their callback, the information boxes from their text
// callbacks.
constexpr GramFunctionKey kProjectNoKey{-1, -1, 0, 0};

// ---- the keyboards of the project name and the project label ----

// The name box's value callbacks, shared with the project setup dialog.
void ReadProjectNameBox(char* buffer, size_t size)
{
    GetGramText({kAreaMultiFiber, MultiFiberFunction::ProjectName, 0, 0}, buffer, size);
}
// Goes through ChangeProjectName instead of writing the ProjectName setting that
// ReadProjectNameBox reads, so a typed name takes the project's own route for name changes.
void CommitProjectNameBox(const char* text)
{
    ChangeProjectName(text);
}
void ReadProjectLabelBox(char* buffer, size_t size)
{
    GetGramText({kAreaLabel, LabelFunction::Label, 0, 0}, buffer, size);
}

// The last member is the text check. It is null because the label does not become part of a file
// name, unlike the project name, whose callbacks carry CheckNamePartText.
constexpr TextBoxValueOps kProjectLabelOps{SetProjectLabelLine, ReadProjectLabelBox, nullptr};
// The entry holds the view list that newProjectKeyRecord points to and is bound to
// menuNameKeyboard in BuildProjectMenus. Its size parameter is that of the project name, while
// labelEntry uses that of a label line.
constinit ProjectKeyboardEntry<kProjectNameBytes> menuNameEntry;
constinit ScreenObject<TKeyboardCluster> menuNameKeyboard;
constinit ProjectKeyboardEntry<kProjectLabelLineBytes> labelEntry;
// Both label keys share this list, so the average menu and the file menu pop the same keyboard
// object.
constinit TView* const labelKeyboardViews[1] = {&ProjectLabelKeyboard};

// ---- MultiCoreProjectKeys and ProjectInfoKeys ----

constinit PopUpDescriptor newProjectKeyRecord = ScreenPopUpKey(kMsgNewProjectKey, 1, menuNameEntry.views);
constinit ScreenObject<TPopUp> newProjectKey;
constinit TView* const infoViews[1] = {&ProjectInfoKeys};
constinit PopUpDescriptor infoKeyRecord = ScreenPopUpKey(kMsgProjectInfo, 2, infoViews);
// The setting half is filled and the callback half is null, so the key's extra work is the
// PrepareProjectInfo request. labelSetupAction in the setup dialog is the reverse case.
constinit PopUpAction infoKeyAction{{kAreaMultiFiber, MultiFiberFunction::PrepareProjectInfo, 0, 0, 0}, nullptr};
constinit ScreenObject<TActionPopUp> infoKey;
// Five of the eight slots are filled and the other three are zero. The record passes 5 as the
// count, so a further fixed entry needs that count raised as well.
constinit std::array<RadioItem, 8> projectWavelengthItems = {{{kMsgGi850nm, 0, 1, 0, "GI 850nm"},
                                                              {kMsgGi1300nm, 1, 1, 0, "GI 1300nm"},
                                                              {kMsgSm1310nm, 2, 1, 0, "SM 1310nm"},
                                                              {kMsgSm1550nm, 3, 1, 0, "SM 1550nm"},
                                                              {kMsgAll2798, 4, 1, 0, "All"}}};
constinit RadioButtonDescriptor projectWavelengthRecord =
        ProjectWavelengthKey(kMsgWavelength, 3, projectWavelengthItems.data(), 5,
                             {kAreaMultiFiber, MultiFiberFunction::TraceSelector, 0, 0}, ListProjectWavelengthsWithAll);
constinit ScreenObject<TFuncRadioButon> projectWavelengthKey;
// Both records use key position 4 because markKey puts just one of them on the screen at a time.
constinit ButtonDescriptor markKeyRecords[2] = {
        ScreenRequestKey(kMsgDeleteCheckMark, 4, kAreaMultiFiber, MultiFiberFunction::ClearCheckMark, 0),
        ScreenRequestKey(kMsgSkip, 4, kAreaMultiFiber, MultiFiberFunction::SkipFiber, 0)};
constinit ScreenObject<TActionButton> markKeys[2];
constinit TControl* const markChoices[2] = {&markKeys[0], &markKeys[1]};
constinit uint8_t markSelection = 0;
// The setting's value is the index into markChoices: 0 shows "Delete Check Mark" and 1, for a
// fibre that is still empty, shows "Skip". Swapping the two array entries would reverse the
// meaning.
constinit SwitchRecord markSwitchRecord{
        markChoices, &markSelection, {kAreaMultiFiber, MultiFiberFunction::CurrentFiberEmpty, 0, 0}, nullptr};
constinit ScreenObject<TSwitcher> markKey;
// Enabled while the current fibre's entry holds a stored trace to open.
constexpr GramFunctionKey kOpenTraceKey{kAreaMenu, MenuFunction::ProjectTracesMeasured, 0, 0};
// ScreenRequestKey is called here without an enable key, so the record is completed in a lambda
// that runs during constant initialisation. Assigning the member later in the build code would
// work only if it came before openTraceKey.Build.
constinit ButtonDescriptor openTraceRecord = [] {
    ButtonDescriptor record =
            ScreenRequestKey(kMsgOpenTrace, 5, kAreaMultiFiber, MultiFiberFunction::LoadFiberTraces, 0);
    // The record keeps a pointer, so the key it names has to outlive it. kOpenTraceKey has static
    // storage and does.
    record.enableKey = &kOpenTraceKey;
    return record;
}();
constinit ScreenObject<TActionButton> openTraceKey;
// The index in this array and the position in each key's record have to agree: markKey stands at
// index 3 and its records say position 4. The same holds for the other key arrays below.
constinit TControl* const projectKeyArray[5] = {&newProjectKey, &infoKey, &projectWavelengthKey, &markKey,
                                                &openTraceKey};
constinit ToolKeyCluster projectKeys{kMsgMultiFiberProject3351, projectKeyArray, kMsgProjectGuide};

constinit ButtonDescriptor screenSaveRecord =
        ScreenRequestKey(kMsgScreenImageSave, 1, kAreaFile, FileFunction::SaveInformationPicture, 2);
constinit ScreenObject<TActionButton> screenSaveKey;
// Fillers for unused soft keys, shared by the information, file and delete-data menus. At takes
// the position counted from 1, so At(2) belongs at index 1 of a key array.
constinit ToolEmptyKeys emptyKeys;
constinit TControl* const infoKeyArray[5] = {&screenSaveKey, emptyKeys.At(2), emptyKeys.At(3), emptyKeys.At(4),
                                             emptyKeys.At(5)};
constinit ToolKeyCluster infoKeys{kMsgProjectInfo, infoKeyArray};
constinit uint8_t infoViewIndex = 0;
constinit TView* const infoDialogs[1] = {&ProjectInformationDialog};
// There is one dialog and no selector callback, so infoViewIndex keeps its initial 0 in this code
// and the information dialog is the view shown with these keys. Compare setupDialogSwitch, which
// has four views and a selector.
constinit SubViewSwitch infoSubViews{&infoViewIndex, infoDialogs, nullptr, 1};

// ---- ProjectInformationDialog ----

struct InformationRow {
    uint32_t label;
    int16_t left;
    int16_t top;
    // The x position where the label ends and the value box begins, so the two share an edge
    // without overlapping.
    int16_t split;
    int16_t right;
    // Supplies the box text through a formatting callback, since the box records have no setting
    // key.
    const TextBoxValueOps* ops;
};
// Positions are relative to the dialog window. The window is 550 wide (100 to 650), so a right
// edge of 530 leaves a margin of 20. Rows are 33 apart, and the step from 172 to 238 skips one
// row, where the two headings stand at 205. The wavelength labels rely on four consecutive message
// numbers starting at kMsgWavelength1.
constexpr InformationRow kInformationRows[] = {
    {kMsgProjectName, 20, 40, 200, 530, &kScreenCallbackTextOps<FormatProjectNameField>},
    {kMsgDriveName, 20, 73, 200, 530, &kScreenCallbackTextOps<FormatProjectDriveField>},
    {kMsgDestFolder, 20, 106, 200, 530, &kScreenCallbackTextOps<FormatProjectFolderField>},
    {kMsgSaveFolderSor, 20, 139, 200, 530, &kScreenCallbackTextOps<FormatProjectText36Field>},
    {kMsgFileName, 20, 172, 200, 530, &kScreenCallbackTextOps<FormatProjectFileNameField>},
    {kMsgWavelength1, 20, 238, 160, 265, &kScreenCallbackTextOps<FormatMeasureWavelengthField<0>>},
    {kMsgWavelength1 + 1, 20, 271, 160, 265, &kScreenCallbackTextOps<FormatMeasureWavelengthField<1>>},
    {kMsgWavelength1 + 2, 20, 304, 160, 265, &kScreenCallbackTextOps<FormatMeasureWavelengthField<2>>},
    {kMsgWavelength1 + 3, 20, 337, 160, 265, &kScreenCallbackTextOps<FormatMeasureWavelengthField<3>>},
    {kMsgStartNo, 285, 238, 425, 530, &kScreenCallbackTextOps<FormatStartNoSettingField>},
    {kMsgFiberCount, 285, 271, 425, 530, &kScreenCallbackTextOps<FormatFiberCountSettingField>},
    {kMsgTapeNo, 285, 304, 425, 530, &kScreenCallbackTextOps<FormatCorePairingField>},
    {kMsgEventSearch, 20, 370, 160, 265, &kScreenCallbackTextOps<FormatEventSearchField>},
    {kMsgAutoSave, 20, 403, 160, 265, &kScreenCallbackTextOps<FormatAutoSaveField>}};
// Sizes all the per-row arrays below, so a new table row enlarges them by itself. With the present
// 14 rows there are 14 labels and 14 boxes.
constexpr size_t kInformationRowCount = std::size(kInformationRows);
constexpr int16_t kInformationRowHeight = 25;
// Each row owns a buffer of this size for the life of the program, which makes 14 * 512 = 7168
// bytes in informationTexts.
constexpr size_t kInformationBoxBytes = 512;

// Filled from kInformationRows during the build. The labels are built from pointers to these
// elements, so the array must stay in static storage.
constinit std::array<StaticTextDescriptor, kInformationRowCount> informationLabelRecords{};
constinit ScreenObject<TStaticText> informationLabels[kInformationRowCount];
constinit std::array<StaticTextDescriptor, 2> informationHeadingRecords = {
    ScreenText(20, 205, 265, 230, kMsgMeasureConditions, 1), ScreenText(285, 205, 530, 230, kMsgFiberInformation, 1)};
constinit ScreenObject<TLineStaticText> informationHeadings[2];
constinit std::array<TextBoxDescriptor, kInformationRowCount> informationBoxRecords{};
constinit std::array<std::array<char, kInformationBoxBytes>, kInformationRowCount> informationTexts{};
constinit ScreenObject<TTextBox> informationBoxes[kInformationRowCount];
// Holds a label and a box for each row, then the two headings: 2 * 14 + 2 = 30 entries. The page
// below states the same number, so a further static has to be added in both places.
constinit std::array<TView*, 2 * kInformationRowCount + 2> informationStatics{};
constinit uint8_t informationFocus = 0;
constinit uint8_t informationPageByte = 0;
// The control count is 0 and the control list is null: the page has statics alone, which leaves
// nothing in the dialog to edit or to move the focus to.
constinit DialogPage informationPage{0, nullptr, 2 * kInformationRowCount + 2, informationStatics.data(), nullptr,
                                     &informationFocus, &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit WindowDescriptor informationWindowRecord{{100, 30, 650, 550}};
constinit ScreenObject<TWindow> informationWindow;
// Repeats the rectangle of informationWindowRecord. A change of size or position has to be made in
// both records, as with the other dialogs of this group.
constinit DialogDescriptor informationRecord =
    ScreenOnePageDialog(kMsgProjectInformation, 100, 30, 650, 550, &informationPage, &informationPageByte);

// Turns each table row into a label record and a box record, builds both widgets and appends them
// to informationStatics. The two headings come last and fill the remaining slots, so the number of
// entries ends at exactly what informationPage announces.
void BuildInformationDialog()
{
    // The children receive the window's address here although the window itself is built after
    // them. The other dialogs are put together in the same order.
    TWindow* const window = &informationWindow;
    size_t statics = 0;
    for (size_t row = 0; row < kInformationRowCount; ++row) {
        const InformationRow& line = kInformationRows[row];
        // Adding to an int16_t gives an int, so the sum is converted back. For the last row it is
        // 403 + 25 = 428, well inside the window height of 520.
        const auto bottom = static_cast<int16_t>(line.top + kInformationRowHeight);
        informationLabelRecords[row] = ScreenText(line.left, line.top, line.split, bottom, line.label);
        informationStatics[statics++] = &informationLabels[row].Build(&informationLabelRecords[row], window);
        // The two lower left boxes sit one pixel higher than their labels.
        const int16_t boxTop = line.top >= 370 ? static_cast<int16_t>(line.top - 1) : line.top;
        // Both edges derive from boxTop, so a shifted box keeps its height: the row at 370 gets a
        // box from 369 to 394. The record is complete before Build receives its address.
        informationBoxRecords[row] = TextBoxDescriptor{kTypeText,
                                                       0x14, PackPoint(line.split, boxTop),
                                                       PackPoint(line.right, boxTop + kInformationRowHeight),
                                                       kInformationBoxBytes, informationTexts[row].data(),
                                                       kProjectNoKey, nullptr, 0, nullptr, nullptr, nullptr};
        // The running index places row 0 at entries 0 and 1, row 1 at 2 and 3, and row 13 at 26
        // and 27.
        informationStatics[statics++] =
            &informationBoxes[row].Build(&informationBoxRecords[row], window, line.ops, 0, kTextBoxAlignDefault);
    }
    // Takes entries 28 and 29, the last two that the page counts.
    for (size_t heading = 0; heading < 2; ++heading) {
        informationStatics[statics++] =
            &informationHeadings[heading].Build(&informationHeadingRecords[heading], 0, window);
    }
    informationWindow.Build(&informationWindowRecord);
    ProjectInformationDialog.Build(&informationRecord, GetScreenOwner());
}

// ---- ProjectAverageKeys, ProjectFileKeys ----

constinit PopUpDescriptor labelKeyRecords[2] = {ScreenPopUpKey(kMsgLabel, 3, labelKeyboardViews),
                                                ScreenPopUpKey(kMsgLabel, 4, labelKeyboardViews)};
// Two objects are needed because the position is part of a key's record: the label is key 3 on the
// average menu and key 4 on the file menu. Title and keyboard are the same.
constinit ScreenObject<TPopUp> labelKeys[2];
constinit TView* const sectionViews[1] = {&SectionAnalysisKeys};
constinit PopUpDescriptor sectionKeyRecord = ScreenPopUpKey(kMsgSectionAnalysis, 3, sectionViews);
constinit PopUpAction sectionAction{{kAreaAnalysis, AnalysisFunction::AnalysisMode, 4, 0, 0}, nullptr};
constinit ScreenObject<TActionPopUp> sectionKey;
// While a measurement runs the label keyboard, else "Section Analysis".
uint8_t SelectProjectAverageKey()
{
    // Reduces whatever non-zero answer the idle test gives to 1, so the result fits the two
    // entries of averageChoices. An idle instrument gives 1 and "Section Analysis", a running
    // measurement 0 and the label key.
    return IsMeasurementIdle() != 0 ? 1 : 0;
}
constinit TControl* const averageChoices[2] = {&labelKeys[0], &sectionKey};
constinit uint8_t averageSelection = 0;
// Here the choice comes from the callback and the setting key is left blank, the opposite of
// markSwitchRecord.
constinit SwitchRecord averageSwitchRecord{averageChoices, &averageSelection, kProjectNoKey, SelectProjectAverageKey};
constinit ScreenObject<TSwitcher> averageSwitch;
// The setting behind the wavelength key: the selected item is the current trace of the analysis
// area.
constexpr GramFunctionKey kTraceWavelengthKey{kAreaAnalysis, AnalysisFunction::CurrentTrace, 0, 0};
// Enabled while more than one trace is loaded to choose between.
constexpr GramFunctionKey kTraceWavelengthEnableKey{kAreaMenu, MenuFunction::MultipleTracesLoaded, 0, 0};
// Four of the eight slots are filled. Value 3 is SM 1490nm here but SM 1550nm in
// projectWavelengthItems, so the two tables cannot stand in for each other.
constinit std::array<RadioItem, 8> traceWavelengthItems = {{{kMsgGi850nm, 0, 1, 0, "GI 850nm"},
                                                            {kMsgGi1300nm, 1, 1, 0, "GI 1300nm"},
                                                            {kMsgSm1310nm, 2, 1, 0, "SM 1310nm"},
                                                            {kMsgSm1490nm, 3, 1, 0, "SM 1490nm"}}};
constinit RadioButtonDescriptor traceWavelengthRecord =
    ProjectWavelengthKey(kMsgWavelength, 4, traceWavelengthItems.data(), 4, kTraceWavelengthKey,
                         ListTraceWavelengths, &kTraceWavelengthEnableKey);
constinit ScreenObject<TFuncRadioButon> traceWavelengthKey;
// Always enabled: MultiFiber 17 is a run whose read gives 0, so it cannot
// serve as the key's enable setting.
constinit ButtonDescriptor returnRecord =
        ScreenRequestKey(kMsgReturnToFiberMenu, 5, kAreaMultiFiber, MultiFiberFunction::EndProjectMeasurement, 0);
// Shared by the average, power-meter and probe menus. One object is enough because it is the fifth
// key on all three.
constinit ScreenObject<TActionButton> returnKey;
constinit TControl* const averageKeyArray[5] = {&OtdrMarkerKey, &OtdrEventAnalysisKey, &averageSwitch,
                                                &traceWavelengthKey, &returnKey};
// No sub-view: the trace stays in sight while the fibre is measured, and the
// label keyboard shows only when key 3 pops it.
constinit ToolKeyCluster averageKeys{kMsgAverage, averageKeyArray, kMsgSaveSorGuide};

// Runs SaveCurrentFile directly, where the request keys of this group write a setting instead.
// RunScreenKeyAction adapts the plain function to the key's callback.
constinit ButtonDescriptor saveTraceRecord =
    ScreenActionKey(kMsgSaveTrace, 5, RunScreenKeyAction<SaveCurrentFile>);
constinit ScreenObject<TActionButton> saveTraceKey;
constinit TControl* const fileKeyArray[5] = {emptyKeys.At(1), emptyKeys.At(2), emptyKeys.At(3), &labelKeys[1],
                                             &saveTraceKey};
constinit ToolKeyCluster fileKeys{kMsgFile, fileKeyArray};

// ---- ProjectSaveConfirmDialog ----

constinit StaticTextDescriptor pleaseConfirmRecord = ScreenText(20, 33, 396, 53, kMsgPleaseConfirm, 1);
constinit ScreenObject<TStaticText> pleaseConfirmText;
// The two questions use the same rectangle because questionSwitch shows one of them at a time.
constinit StaticTextDescriptor questionRecords[2] = {ScreenText(20, 67, 396, 201, kMsgTraceChangedQuestion, 1),
                                                     ScreenText(20, 67, 396, 201, kMsgNoResultsFileQuestion, 1)};
constinit ScreenObject<TStaticText> questionTexts[2];
constinit TControl* const questionChoices[2] = {&questionTexts[0], &questionTexts[1]};
constinit uint8_t questionSelection = 0;
// The value of UnsavedTraces picks the text: 0 gives the question about a changed trace, 1 the one
// about a missing results file.
constinit SwitchRecord questionSwitchRecord{
        questionChoices, &questionSelection, {kAreaMultiFiber, MultiFiberFunction::UnsavedTraces, 0, 0}, nullptr};
constinit ScreenObject<TSwitcher> questionSwitch;
constinit ButtonDescriptor answerRecords[3] = {
    ProjectDialogButton(kMsgYes, 20, 206, 120, 237, RunScreenKeyAction<AnswerProjectExecuteYes>),
    ProjectDialogButton(kMsgNo, 159, 206, 259, 237, RunScreenKeyAction<AnswerProjectExecuteNo>),
    ProjectDialogButton(kMsgCancel, 297, 206, 397, 237, RunScreenKeyAction<AnswerProjectExecuteCancel>)};
constinit ScreenObject<TActionButton> answerButtons[3];
constinit TView* const saveConfirmControls[3] = {&answerButtons[0], &answerButtons[1], &answerButtons[2]};
constinit TView* const saveConfirmStatics[2] = {&pleaseConfirmText, &questionSwitch};
constinit uint8_t saveConfirmFocus = 0;
constinit uint8_t saveConfirmPageByte = 0;
// The three answers are controls, the heading and the question switch are statics, so the focus
// moves among the answers alone. The counts 3 and 2 must follow the two arrays.
constinit DialogPage saveConfirmPage{3, saveConfirmControls, 2, saveConfirmStatics, nullptr, &saveConfirmFocus,
                                     &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit WindowDescriptor saveConfirmWindowRecord{{100, 130, 522, 379}};
constinit ScreenObject<TWindow> saveConfirmWindow;
constinit DialogDescriptor saveConfirmRecord =
    ScreenOnePageDialog(kMsgConfirmToExecute, 100, 130, 522, 379, &saveConfirmPage, &saveConfirmPageByte);

// ---- ProjectPowerMeterKeys, ProjectDeleteDataKeys, ProjectProbeKeys ----

constinit ButtonDescriptor drefRecord = ScreenActionKey(kMsgDref, 1, RunScreenKeyAction<ExecuteDrefAndSelectDb>);
constinit ScreenObject<TActionButton> drefKey;
// Each record requests the state opposite to the one in which it is shown, so the pair acts as a
// toggle.
constinit ButtonDescriptor holdRecords[2] = {
        ScreenRequestKey(kMsgHold, 2, kAreaPowerMeter, PowerMeterFunction::Hold, 1),
        ScreenRequestKey(kMsgHold, 2, kAreaPowerMeter, PowerMeterFunction::Hold, 0)};
constinit ScreenObject<TActionButton> holdKeys[2];
constinit TControl* const holdChoices[2] = {&holdKeys[0], &holdKeys[1]};
constinit uint8_t holdSelection = 0;
// While the reading is live the callback gives 0 and the key requests Hold 1. Once held, the
// callback gives 1 and the second key requests Hold 0.
constinit SwitchRecord holdSwitchRecord{holdChoices, &holdSelection, kProjectNoKey, IsPowerMeterHeld};
constinit ScreenObject<TSwitcher> holdKey;
constinit TView* const deleteDataViews[1] = {&ProjectDeleteDataKeys};
constinit PopUpDescriptor deleteDataKeyRecord = ScreenPopUpKey(kMsgDeleteData, 3, deleteDataViews);
constinit ScreenObject<TPopUp> deleteDataKey;
constinit ButtonDescriptor savePowerRecord =
        ScreenRequestKey(kMsgSave, 4, kAreaMultiFiber, MultiFiberFunction::SavePowerMeterReading, 0);
constinit ScreenObject<TActionButton> savePowerKey;
constinit TControl* const powerKeyArray[5] = {&drefKey, &holdKey, &deleteDataKey, &savePowerKey, &returnKey};
constinit ToolKeyCluster powerKeys{kMsgPowerMeter, powerKeyArray};

// The data of core 1, 2, 3 or all three (MultiFiber 52), then the menu
// closes.
template <int32_t Cores>
void DeleteProjectCoreData()
{
    // The value is a template argument because RunScreenKeyAction takes a function without
    // parameters, so each key needs a function of its own.
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::DeletePowerMeterReading, Cores);
    // The handler closes the menu itself, since the delete keys are built with the closing flag 0.
    CloseTopView();
}
// Values count from 0 and positions from 1: key 1 passes 0, and key 4 passes 3 for all cores. The
// titles need four consecutive message numbers from kMsgNo1.
constinit ButtonDescriptor deleteCoreRecords[4] = {
    ScreenActionKey(kMsgNo1, 1, RunScreenKeyAction<DeleteProjectCoreData<0>>),
    ScreenActionKey(kMsgNo1 + 1, 2, RunScreenKeyAction<DeleteProjectCoreData<1>>),
    ScreenActionKey(kMsgNo1 + 2, 3, RunScreenKeyAction<DeleteProjectCoreData<2>>),
    ScreenActionKey(kMsgNo1 + 3, 4, RunScreenKeyAction<DeleteProjectCoreData<3>>)};
constinit ScreenObject<TActionButton> deleteCoreKeys[4];
constinit TControl* const deleteKeyArray[5] = {&deleteCoreKeys[0], &deleteCoreKeys[1], &deleteCoreKeys[2],
                                               &deleteCoreKeys[3], emptyKeys.At(5)};
constinit ToolKeyCluster deleteKeys{kMsgDeleteData, deleteKeyArray};

// Completed in a lambda like openTraceRecord, but this key is enabled by a callback and not by a
// setting.
constinit ButtonDescriptor probeSaveRecord = [] {
    ButtonDescriptor record = ScreenRequestKey(kMsgSave, 4, kAreaMultiFiber, MultiFiberFunction::SaveEndFacePicture, 0);
    record.enableCallback = IsFiberScopeSaveEnabled;
    return record;
}();
constinit ScreenObject<TActionButton> probeSaveKey;
// ProbeImageModeKey is entered for keys 1 and 2, in the way SetupScreenSelector is entered for all
// the keys it covers. Save and return keep positions 4 and 5.
constinit TControl* const probeKeyArray[5] = {&ProbeImageModeKey, &ProbeImageModeKey, &ProbeJudgeKey, &probeSaveKey,
                                              &returnKey};
constinit ToolKeyCluster probeKeys{kMsgFiberProbe, probeKeyArray, 0, kClusterArrowKeyMask};

// Builds the keyboards first, then the keys, then the clusters that list them, and last the save
// question. Each switch is built after the controls it chooses from. The order of the statements
// need not follow the order on the screen, which the records and key arrays fix.
void BuildProjectMenus()
{
    // Soft keys belong to the common screen owner. The children of the save question are given
    // that dialog's own window instead.
    TWindow* const owner = GetScreenOwner();
    menuNameEntry.Build(&kProjectNameTextOps, menuNameKeyboard);
    labelEntry.Build(&kProjectLabelOps, ProjectLabelKeyboard);
    newProjectKey.Build(&newProjectKeyRecord, owner);
    infoKey.Build(&infoKeyRecord, &infoKeyAction, owner);
    projectWavelengthKey.Build(&projectWavelengthRecord, nullptr, owner);
    // One index serves three unrelated pairs of keys, so all three arrays have to keep two
    // elements.
    for (size_t key = 0; key < 2; ++key) {
        markKeys[key].Build(&markKeyRecords[key], 0, owner);
        labelKeys[key].Build(&labelKeyRecords[key], owner);
        holdKeys[key].Build(&holdRecords[key], 0, owner);
    }
    markKey.Build(&markSwitchRecord, owner);
    openTraceKey.Build(&openTraceRecord, 0, owner);
    screenSaveKey.Build(&screenSaveRecord, 0, owner);
    emptyKeys.Build();
    sectionKey.Build(&sectionKeyRecord, &sectionAction, owner);
    averageSwitch.Build(&averageSwitchRecord, owner);
    traceWavelengthKey.Build(&traceWavelengthRecord, nullptr, owner);
    returnKey.Build(&returnRecord, 0, owner);
    // The menu closes after the save.
    saveTraceKey.Build(&saveTraceRecord, 1, owner);
    drefKey.Build(&drefRecord, 0, owner);
    holdKey.Build(&holdSwitchRecord, owner);
    deleteDataKey.Build(&deleteDataKeyRecord, owner);
    savePowerKey.Build(&savePowerRecord, 0, owner);
    for (size_t key = 0; key < std::size(deleteCoreKeys); ++key) {
        deleteCoreKeys[key].Build(&deleteCoreRecords[key], 0, owner);
    }
    probeSaveKey.Build(&probeSaveRecord, 0, owner);

    MultiCoreProjectKeys.Build(&projectKeys.record);
    // The information menu is the one cluster here that gets a sub-view switch. Its dialog is
    // built later by BuildInformationDialog, which is fine because the switch holds just the
    // address.
    ProjectInfoKeys.Build(&infoKeys.record, &infoSubViews);
    ProjectAverageKeys.Build(&averageKeys.record);
    ProjectFileKeys.Build(&fileKeys.record);
    ProjectPowerMeterKeys.Build(&powerKeys.record);
    ProjectDeleteDataKeys.Build(&deleteKeys.record);
    ProjectProbeKeys.Build(&probeKeys.record);

    pleaseConfirmText.Build(&pleaseConfirmRecord, &saveConfirmWindow);
    for (size_t text = 0; text < 2; ++text) {
        questionTexts[text].Build(&questionRecords[text], &saveConfirmWindow);
    }
    questionSwitch.Build(&questionSwitchRecord, &saveConfirmWindow);
    // The flag is 1 for index 2 alone, so Cancel is closed by the button, as "Save Trace" is.
    // Reordering answerRecords means adjusting this test.
    for (size_t button = 0; button < std::size(answerButtons); ++button) {
        // Yes and No close the question themselves.
        answerButtons[button].Build(&answerRecords[button], button == 2 ? 1 : 0, &saveConfirmWindow);
    }
    saveConfirmWindow.Build(&saveConfirmWindowRecord);
    ProjectSaveConfirmDialog.Build(&saveConfirmRecord, GetScreenOwner());
}

} // namespace project_screens_decl

// Adapts the name reader to a text pop-up, whose callback passes no size. The caller's buffer must
// therefore hold at least kTextPopUpBytes.
void ShowProjectNameText(char* text)
{
    project_screens_decl::ReadProjectNameBox(text, kTextPopUpBytes);
}
// Stands outside the namespace because the project setup dialog binds its own name keyboard to it
// too. Both places thus read, check and commit the name in the same way.
constexpr TextBoxValueOps kProjectNameTextOps{project_screens_decl::CommitProjectNameBox,
                                              project_screens_decl::ReadProjectNameBox, CheckNamePartText};

void OpenMultiFiberProject()
{
    EnterProjectMenu();
}

// Must run before a project view is looked up by role. It registers the views after building them.
// The information dialog and the delete-data menu get no role, as they are reached through their
// parent menu. BuildProjectSetupScreens registers its own views.
void BuildProjectScreens()
{
    using namespace project_screens_decl;
    BuildProjectMenus();
    BuildInformationDialog();
    BuildProjectSetupScreens();
    BuildProjectConfirmScreens();
    BuildLossTestProjectScreens();

    RegisterMenuView(MenuViewRole::MultiFiberProjectMenu, &MultiCoreProjectKeys);
    RegisterMenuView(MenuViewRole::MultiFiberInfoMenu, &ProjectInfoKeys);
    RegisterMenuView(MenuViewRole::MultiFiberAverageMenu, &ProjectAverageKeys);
    RegisterMenuView(MenuViewRole::MultiFiberKeyboard, &ProjectLabelKeyboard);
    RegisterMenuView(MenuViewRole::YesNoDialog, &ProjectSaveConfirmDialog);
    RegisterMenuView(MenuViewRole::MultiFiberPowerMeterMenu, &ProjectPowerMeterKeys);
    RegisterMenuView(MenuViewRole::MultiFiberInspectionMenu, &ProjectProbeKeys);
}
