// The project's Setup menu (SetupScreenKeys) and the dialogs of the project
// setup: ProjectSetupDialog, NewProjectDialog and ProjectLabelDialog. Every
// project setting goes through the project's change gate: a value equal to
// the current one does nothing, another may be asked about first.

#include "menus/callbacks/AnalysisSetupSelectors.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ProjectConditionSetters.h"
#include "menus/callbacks/ProjectMenuActions.h"
#include "menus/callbacks/ProjectSettingGate.h"
#include "menus/callbacks/ProjectSetupCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/file/FileNamingRules.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/framework/ScreenValueRecords.h"
#include "screens/menus/measurement/OtdrPreferenceScreens.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/project/ProjectScreenShared.h"
#include "screens/menus/project/ProjectScreens.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "widgets/controls/PopUp.h"
#include "widgets/core/WidgetRequests.h"

#include <array>
#include <iterator>
#include <memory>

using namespace lumidoc::message_ids;

// Screen texts of this file: 5314 the Setup menu's guide line, 5315
// "Project\n Setup", 5316 "Num of Units", 5317 "Initialize setting", 5318
// "Takeover current setting ", 5319 "Create a new project file?", 5320
// "A -> B", 5321 "B -> A".

constinit ScreenObject<TEscEventCluster> SetupScreenKeys;
// A single control that covers all five soft keys of the Setup menu. Its items are the setup
// screens.
constinit ScreenObject<TBoxRadioButton> SetupScreenSelector;
constinit ScreenObject<TScrollDialogView> ProjectSetupDialog;
constinit ScreenObject<TDialogView> NewProjectDialog;
constinit ScreenObject<TDialogView> ProjectLabelDialog;

namespace project_setup_decl {

// Lies outside 0 to 3, the values of the other setup screens, so the project setup can share one
// variable with them.
constexpr uint16_t kProjectSetupScreen = 100;

// ---- the setup screen variable ----

// The Setup menu's sub-views by the setup screen.
uint8_t SetupDialogOfScreen(uint16_t screen)
{
    // Screens 0 and 1 share the conditions dialog, so five screens map to four views. Screen 100
    // and any unlisted value fall to 0, the project setup. The result therefore stays within the
    // four entries of setupDialogs.
    switch (screen) {
    case 0:
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    default: return 0;
    }
}

// ---- setters of the project setup rows ----

template <uint16_t (*Current)(), void (*Apply)(int32_t)>
void ChangeProjectSetupItem(uint16_t value)
{
    // Apply is handed over as a function and not called here, because the change may have to wait
    // for an answer. When this returns, the setting can still have its old value. Picking tape
    // type 3 while 2 is set passes on 3; picking 2 again ends here.
    if (value != Current()) {
        ConfirmProjectSettingChange(Apply, value, true);
    }
}
// The counterpart for number rows. It is a separate template because NumericValueAccess works with
// int32_t getters and setters, while ItemValueAccess uses uint16_t.
template <int32_t (*Current)(), void (*Apply)(int32_t)>
void ChangeProjectSetupNumber(int32_t value)
{
    if (value != Current()) {
        ConfirmProjectSettingChange(Apply, value, true);
    }
}

// A new drive is kept as the pending one; the project name is applied again
// with it, which moves the project to the drive.
void ApplyProjectDriveChoice(int32_t drive)
{
    std::array<char, kProjectNameBytes> name{};
    // The current name is fetched into a local buffer because the name action below needs a text
    // to apply, even though the name itself does not change.
    GetGramText({kAreaMultiFiber, MultiFiberFunction::ProjectName, 0, 0}, name.data(), name.size());
    // Has to come before RunProjectNameAction, which applies the name together with the pending
    // drive. In the other order the project would not move to the new drive. The cast loses
    // nothing, since the value started as a uint16_t list item.
    SetPendingProjectDrive(static_cast<uint16_t>(drive));
    RunProjectNameAction(name.data());
}

void SetOver100FibersChoice(uint16_t value)
{
    // Compares for itself and then calls SwitchProjectMode, not ConfirmProjectSettingChange, so
    // the switch between the two project sizes follows its own route.
    if (value != GetOver100Fibers()) {
        SwitchProjectMode(value);
    }
}

// Setter and getter of the drive row. The rows of this dialog are built with kSetupNoSetting, so
// reading and writing go through such access pairs and a change cannot bypass the comparison in
// the setter.
constexpr ItemValueAccess kDriveAccess{ChangeProjectSetupItem<GetProjectDrive, ApplyProjectDriveChoice>,
                                       GetProjectDrive, nullptr};
constexpr NumericValueAccess kStartNoAccess{ChangeProjectSetupNumber<GetProjectStartNo, SetProjectStartNumber>,
                                            GetProjectStartNo, nullptr};
constexpr NumericValueAccess kFiberCountAccess{
    ChangeProjectSetupNumber<GetProjectFiberCount, SetProjectFibreCount>, GetProjectFiberCount, nullptr};
constexpr ItemValueAccess kOver100Access{SetOver100FibersChoice, GetOver100Fibers, nullptr};
// Tape type and naming rule need no special apply step, so both use the general
// ApplyProjectConditionOf with their own setting. The drive, the two numbers and the unit count
// have dedicated functions.
constexpr ItemValueAccess kTapeTypeAccess{
        ChangeProjectSetupItem<GetProjectTapeType,
                               ApplyProjectConditionOf<kAreaMultiFiber, MultiFiberFunction::TapeType>>,
        GetProjectTapeType, nullptr};
constexpr ItemValueAccess kUnitCountAccess{ChangeProjectSetupItem<GetProjectUnitCount, SetProjectFibreNumbering>,
                                           GetProjectUnitCount, nullptr};
constexpr ItemValueAccess kNamingAccess{
        ChangeProjectSetupItem<GetProjectNaming,
                               ApplyProjectConditionOf<kAreaMultiFiber, MultiFiberFunction::NamingRule>>,
        GetProjectNaming, nullptr};

// ---- ProjectSetupDialog ----

constexpr int16_t SetupRowTop(int32_t row)
{
    // Rows are 33 pixels apart from 40 down: row 0 is at 40, row 5 at 205 and row 10 at 370. The
    // label dialog uses the same spacing.
    return static_cast<int16_t>(40 + 33 * row);
}

// A copy of the shared drive table, so this list has its own storage. The new-project dialog makes
// another copy.
constinit auto setupDriveItems = kScreenDriveItems;
// Value 0 switches the tape number off. Otherwise the value is one less than the number of
// letters: 1 is a-b with 2, and 7 is a-h with 8.
constinit RadioItem tapeTypeItems[] = {{kMsgOff2791, 0, 1, 0, "OFF"},     {kMsgTapeAToB, 1, 1, 0, "a-b (2)"},
                                       {kMsgTapeAToC, 2, 1, 0, "a-c (3)"}, {kMsgTapeAToD, 3, 1, 0, "a-d (4)"},
                                       {kMsgTapeAToE, 4, 1, 0, "a-e (5)"}, {kMsgTapeAToF, 5, 1, 0, "a-f (6)"},
                                       {kMsgTapeAToG, 6, 1, 0, "a-g (7)"}, {kMsgTapeAToH, 7, 1, 0, "a-h (8)"}};
// The item values are the core counts themselves, 8 and 10, and not list positions.
constinit RadioItem unitCountItems[] = {{kMsgEightCores, 8, 1, 0, "8 cores"}, {kMsgTenCores, 10, 1, 0, "10 cores"}};
// The values 7, 8, 4, 5, 6 do not follow the order on the screen. They are what the NamingRule
// setting stores, so lines may be moved but not renumbered.
constinit RadioItem namingItems[] = {{kMsgWlNo, 7, 1, 0, "WL + No."},
                                     {kMsgNoWl, 8, 1, 0, "No. + WL"},
                                     {kMsgProjectNameWlNo, 4, 1, 0, "Project Name + WL + No."},
                                     {kMsgNoProjectNameWl, 5, 1, 0, "No. + Project Name + WL"},
                                     {kMsgWlProjectNameNo, 6, 1, 0, "WL + Project Name + No."}};

constexpr ScreenDeltaShape kSetupCountShape{"%4u", 4, 4, 0, 0, 0, true};
constinit SetupNumberBank<2> setupNumbers;
// The index matters: the build code asks for ViewsOf(0) as the start number and ViewsOf(1) as the
// fibre count. Both limits are callbacks, so the permitted range can depend on the present project
// state.
constexpr SetupNumber kSetupNumberRows[2] = {
    {kSetupCountShape, 0, kSetupNoSetting, &kStartNoAccess, GetStartNoMinimum, GetStartNoMaximum},
    {kSetupCountShape, 0, kSetupNoSetting, &kFiberCountAccess, GetFiberCountMinimum, GetFiberCountMaximum}};

// The sizes are fixed at compile time. The build function takes seven texts, six fields, four
// lists and one check box from here, so adding rows may require larger template arguments.
constinit SetupRowObjects<8, 7, 4, 1, 1, 2> setupRows;
constinit SetupPageItems<10, 24> setupItems;
constinit ProjectKeyboardEntry<kProjectNameBytes> setupNameEntry;
constinit ScreenObject<TKeyboardCluster> setupNameKeyboard;
// The top of 40 is SetupRowTop(0) written out and has to move with it if the row layout changes.
constinit PopUpDescriptor setupNameFieldRecord =
    ScreenLinePopUp(200, 40, 450, 40 + kSetupRowHeight, setupNameEntry.views);
constinit ScreenObject<TTextPopUp> setupNameField;
constinit TView* const labelSetupViews[1] = {&ProjectLabelDialog};
// Placed at 308, four pixels below the regular row 8 at 304. The over-100 check box has the same
// offset, 176 against 172 for row 4. The final member makes the line depend on
// AnalysisSettingsEditable like most rows above it.
constinit PopUpDescriptor labelSetupRecord{
    {kTypePopUp, kMsgLabelSetup, 0x100, kSoftKeyPopUpFlags, PackPoint(20, 308), PackPoint(450, 333)},
    1, labelSetupViews, &gScreenSharedZeroByte, 0, nullptr, nullptr, nullptr, AnalysisSettingsEditable};
// The setting part is blank and the callback does the work: the label values are loaded into their
// buffer as part of opening the label dialog.
constinit PopUpAction labelSetupAction{{-1, -1, 0, 0, 0}, LoadProjectLabelBuffer};
constinit ScreenObject<TActionPopUp> labelSetupLine;
// Starts empty and is filled by BuildProjectSetupDialog. setupRecord already points to this
// storage, so the page must be written here and not replaced by another object.
constinit std::array<DialogPage, 1> setupPages{};
constinit uint8_t setupPageByte = 0;
constinit WindowDescriptor setupWindowRecord{{190, 30, 660, 393}};
constinit ScreenObject<TWindow> setupWindow;
constinit DialogDescriptor setupRecord =
    ScreenOnePageDialog(kMsgProjectSetup, 190, 30, 660, 393, setupPages.data(), &setupPageByte);

// Adds the rows from top to bottom, each as a label followed by its control, and collects them in
// setupItems. The page is taken from there at the end. Editable rows name the callback that locks
// or frees them.
void BuildProjectSetupDialog()
{
    auto& rows = setupRows;
    auto& page = setupItems;
    // std::addressof yields the address of the ScreenObject holder itself, whatever its operator&
    // does. Elsewhere a plain & on these objects is used as a widget pointer.
    rows.window = std::addressof(setupWindow);
    TWindow* const window = rows.Window();
    // Comes before the rows that call ViewsOf, which place the number views in their fields.
    setupNumbers.Build(kSetupNumberRows, window);

    page.Static(&rows.Text(20, SetupRowTop(0), 200, kMsgProjectName));
    // This keyboard is separate from the one popped by "New Project" in the project menu, though
    // both use the same name callbacks.
    setupNameEntry.Build(&kProjectNameTextOps, setupNameKeyboard);
    page.Control(&setupNameField.Build(&setupNameFieldRecord, ShowProjectNameText, window));

    page.Static(&rows.Text(20, SetupRowTop(1), 200, kMsgDrive));
    // The list has no setting and no key, so kDriveAccess alone connects it with the project.
    // Choosing an item runs ChangeProjectSetupItem with ApplyProjectDriveChoice.
    rows.Field(page, 200, SetupRowTop(1), 450,
               rows.List(setupDriveItems.data(), setupDriveItems.size(), kSetupNoSetting, nullptr, &kDriveAccess),
               nullptr, AnalysisSettingsEditable);
    page.Static(&rows.Text(20, SetupRowTop(2), 200, kMsgStartNo));
    rows.Field(page, 200, SetupRowTop(2), 450, setupNumbers.ViewsOf(0), nullptr, AnalysisSettingsEditable);
    page.Static(&rows.Text(20, SetupRowTop(3), 200, kMsgFiberCount));
    rows.Field(page, 200, SetupRowTop(3), 450, setupNumbers.ViewsOf(1), nullptr, AnalysisSettingsEditable);
    // The check box fills row 4, and its left edge of 40 indents it under the fibre count it
    // extends.
    CheckButtonDescriptor over100 = SetupCheck(kMsgCreateOver100Fibers, 40, 176, 450, kSetupNoSetting, nullptr,
                                               AnalysisSettingsEditable);
    page.Control(&rows.Check(over100, &kOver100Access, 0));
    page.Static(&rows.Text(20, SetupRowTop(5), 200, kMsgTapeNo));
    // The tape number and the unit count each have an editable test of their own, whereas the
    // drive, numbers and naming rows share AnalysisSettingsEditable.
    rows.Field(page, 200, SetupRowTop(5), 450,
               rows.List(tapeTypeItems, std::size(tapeTypeItems), kSetupNoSetting, nullptr, &kTapeTypeAccess),
               nullptr, IsProjectTapeNoEditable);
    page.Static(&rows.Text(20, SetupRowTop(6), 200, kMsgUnitCount));
    rows.Field(page, 200, SetupRowTop(6), 450,
               rows.List(unitCountItems, std::size(unitCountItems), kSetupNoSetting, nullptr, &kUnitCountAccess),
               nullptr, IsProjectUnitCountEditable);
    page.Static(&rows.Text(20, SetupRowTop(7), 200, kMsgNameConfiguration));
    rows.Field(page, 200, SetupRowTop(7), 450,
               rows.List(namingItems, std::size(namingItems), kSetupNoSetting, nullptr, &kNamingAccess), nullptr,
               AnalysisSettingsEditable);
    page.Control(&labelSetupLine.Build(&labelSetupRecord, &labelSetupAction, window));

    // Taken after the last Static and Control call, so that the page covers all the collected
    // items.
    setupPages[0] = page.Page();
    setupWindow.Build(&setupWindowRecord);
    ProjectSetupDialog.Build(&setupRecord, 0, 1, GetScreenOwner());
}

// ---- NewProjectDialog ----

constinit StaticTextDescriptor createQuestionRecord = ScreenText(30, 40, 400, 65, kMsgCreateProjectQuestion);
constinit ScreenObject<TStaticText> createQuestion;
// The dialog closes before the creation runs: the creation may ask about
// an existing project file, and that question must stay open.
template <void (*Create)()>
void CloseNewProjectThen()
{
    // CloseTopView acts on whichever view is on top, which at this point is still the new-project
    // dialog. After Create it could be the question that Create opened.
    CloseTopView();
    Create();
}
// All three buttons, Cancel included, go through CloseNewProjectThen, so the dialog is gone before
// any of the three actions starts.
constinit ButtonDescriptor newProjectButtonRecords[3] = {
    ProjectDialogButton(kMsgInitializeSetting, 75, 90, 355, 120,
                        RunScreenKeyAction<CloseNewProjectThen<CreateFreshProject>>),
    ProjectDialogButton(kMsgTakeoverCurrentSetting, 75, 136, 355, 166,
                        RunScreenKeyAction<CloseNewProjectThen<TakeOverProjectSettings>>),
    ProjectDialogButton(kMsgCancel, 75, 182, 355, 212, RunScreenKeyAction<CloseNewProjectThen<CancelNewProject>>)};
constinit ScreenObject<TActionButton> newProjectButtons[3];
constinit StaticTextDescriptor newDriveLabelRecord = ScreenText(75, 230, 175, 255, kMsgDrive);
constinit ScreenObject<TLineStaticText> newDriveLabel;
constinit auto newDriveItems = kScreenDriveItems;
constinit RadioButtonDescriptor newDriveListRecord =
    ScreenLineList(newDriveItems.size(), newDriveItems.data(), kSetupNoSetting);
// Unlike kDriveAccess, a choice here just stores the pending drive. No confirmation is asked and
// the name is not applied again, because the project is yet to be created by one of the buttons.
constexpr ItemValueAccess kPendingDriveAccess{SetPendingProjectDrive, GetProjectDrive, nullptr};
constinit uint8_t newDriveTop = 0;
// Ties the scroll position to newDriveTop, which begins at the first item, and shows
// kSetupListRows lines at a time.
constinit ListWindow newDriveRows{&newDriveTop, kSetupListRows};
constinit ScreenObject<TTouchPoppedRotaryRB> newDriveList;
// Has no text of its own (message 0) and lies under the same rectangle as newDriveFieldRecord, so
// the two have to be moved together.
constinit StaticTextDescriptor newDrivePlaceRecord = ScreenText(175, 230, 355, 255, 0);
constinit ScreenObject<TStaticText> newDrivePlace;
constinit TView* const newDriveViews[1] = {&newDriveList};
constinit PopUpDescriptor newDriveFieldRecord = ScreenLinePopUp(175, 230, 355, 255, newDriveViews);
constinit ScreenObject<TPopUp> newDriveField;
constinit TView* const newProjectControls[4] = {&newProjectButtons[0], &newProjectButtons[1], &newProjectButtons[2],
                                                &newDriveField};
constinit TView* const newProjectStatics[3] = {&createQuestion, &newDriveLabel, &newDrivePlace};
constinit uint8_t newProjectFocus = 0;
constinit uint8_t newProjectPageByte = 0;
// The counts 4 and 3 must match newProjectControls and newProjectStatics. The drive field is the
// last control, after the three buttons.
constinit DialogPage newProjectPage = SetupPage(4, newProjectControls, 3, newProjectStatics, &newProjectFocus);
constinit WindowDescriptor newProjectWindowRecord{{210, 111, 640, 391}};
constinit ScreenObject<TWindow> newProjectWindow;
constinit DialogDescriptor newProjectRecord =
    ScreenOnePageDialog(kMsgNewProject, 210, 111, 640, 391, &newProjectPage, &newProjectPageByte);

void BuildNewProjectDialog()
{
    TWindow* const window = &newProjectWindow;
    createQuestion.Build(&createQuestionRecord, window);
    // The closing flag is 0 because CloseNewProjectThen has closed the dialog already. A second
    // close could remove a question that the action has just opened.
    for (size_t button = 0; button < std::size(newProjectButtons); ++button) {
        newProjectButtons[button].Build(&newProjectButtonRecords[button], 0, window);
    }
    newDriveLabel.Build(&newDriveLabelRecord, 0, window);
    newDriveList.Build(&newDriveListRecord, &kPendingDriveAccess, &newDriveRows, window);
    newDrivePlace.Build(&newDrivePlaceRecord, window);
    newDriveField.Build(&newDriveFieldRecord, window);
    newProjectWindow.Build(&newProjectWindowRecord);
    NewProjectDialog.Build(&newProjectRecord, GetScreenOwner());
}

// ---- ProjectLabelDialog ----

using LabelSlot = ProjectLabelSlot;
constexpr size_t kLabelTextRows = 8;
constexpr LabelSlot kLabelTextSlots[kLabelTextRows] = {
    LabelSlot::Label,     LabelSlot::Company,   LabelSlot::Operator,            LabelSlot::CableId,
    LabelSlot::FiberId,   LabelSlot::CableCode, LabelSlot::OriginatingLocation, LabelSlot::TerminatingLocation};
// Row labels in slot order, then "Direction".
constexpr uint32_t kLabelRowTexts[] = {kMsgLabel,           kMsgCompanyName,     kMsgName,      kMsgCableId,
                                       kMsgFiberId,         kMsgFiberType,       kMsgCableCode, kMsgOriginatingLocA,
                                       kMsgTerminatingLocB, kMsgCurrentDataFlag, kMsgDirection};

// The getter receives a bare pointer and no size, so it writes into a local buffer of
// kCallbackTextBytes. The last byte is then forced to zero, and CopyWidgetText shortens the text
// to the size the widget offers. A caller with a smaller buffer is thus not overrun.
template <LabelSlot Slot>
void ReadLabelSlotBox(char* buffer, size_t size)
{
    std::array<char, kCallbackTextBytes> text{};
    GetProjectLabelTextAccess(Slot).get(text.data());
    text.back() = '\0';
    CopyWidgetText(buffer, size, text.data());
}
// Gives the closed field its text. It shares the reader with the keyboard, so field and keyboard
// start from the same value.
template <LabelSlot Slot>
void ShowLabelSlot(char* text)
{
    ReadLabelSlotBox<Slot>(text, kTextPopUpBytes);
}
template <LabelSlot Slot>
void WriteLabelSlotBox(const char* text)
{
    GetProjectLabelTextAccess(Slot).set(text);
}
// The label text is no file-name item and is not checked.
template <LabelSlot Slot>
constexpr TextBoxValueOps kLabelSlotOps{WriteLabelSlotBox<Slot>, ReadLabelSlotBox<Slot>,
                                        Slot == LabelSlot::Label ? nullptr : CheckNamePartText};

// The two callbacks that a text row needs: one set for its keyboard, one function for the field
// that displays the result.
struct LabelTextBinding {
    const TextBoxValueOps* ops;
    PopUpTextCallback shown;
};
// A loop variable cannot be a template argument, so this turns each slot into a plain table row
// that the build loop can index. The pointers stay valid because kLabelSlotOps has static storage.
template <LabelSlot Slot>
constexpr LabelTextBinding LabelBindingOf()
{
    return {&kLabelSlotOps<Slot>, ShowLabelSlot<Slot>};
}
// The order must be that of the text slots as the build loop meets them, with the list slots left
// out. A swapped pair would let one row edit the value of another.
constexpr LabelTextBinding kLabelTextBindings[kLabelTextRows] = {
    LabelBindingOf<LabelSlot::Label>(),     LabelBindingOf<LabelSlot::Company>(),
    LabelBindingOf<LabelSlot::Operator>(),  LabelBindingOf<LabelSlot::CableId>(),
    LabelBindingOf<LabelSlot::FiberId>(),   LabelBindingOf<LabelSlot::CableCode>(),
    LabelBindingOf<LabelSlot::OriginatingLocation>(), LabelBindingOf<LabelSlot::TerminatingLocation>()};

// Each text row has its own entry, keyboard, record and field, all four found under the same
// index.
constinit ProjectKeyboardEntry<kProjectLabelLineBytes> labelEntries[kLabelTextRows];
constinit ScreenObject<TKeyboardCluster> labelKeyboards[kLabelTextRows];
constinit std::array<PopUpDescriptor, kLabelTextRows> labelFieldRecords{};
constinit ScreenObject<TTextPopUp> labelFields[kLabelTextRows];
constinit auto labelFiberTypeItems = kScreenFiberTypeItems;
constinit auto labelDataFlagItems = kScreenDataFlagItems;
constinit RadioItem labelDirectionItems[] = {{kMsgAToB, 0, 1, 0, "A -> B"}, {kMsgAToB + 1, 1, 1, 0, "B -> A"}};
constinit SetupRowObjects<11, 3, 3, 1, 1, 2> labelRows;
// Exactly thirteen controls go in: eight text fields, three list fields and the two buttons.
// Another row or button needs a larger first argument.
constinit SetupPageItems<13, 16> labelItems;
// The last row starts at 40 + 33 * 10 = 370 and ends at 395, so the buttons at 403 clear it by 8
// pixels.
constinit ButtonDescriptor labelButtonRecords[2] = {
    ProjectDialogButton(kMsgCommit, 20, 403, 250, 433, RunScreenKeyAction<CommitProjectLabels>),
    ProjectDialogButton(kMsgCancel, 290, 403, 520, 433, RunScreenKeyAction<CancelProjectLabels>)};
constinit ScreenObject<TActionButton> labelButtons[2];
constinit std::array<DialogPage, 1> labelPages{};
constinit uint8_t labelPageByte = 0;
constinit WindowDescriptor labelWindowRecord{{80, 30, 620, 475}};
constinit ScreenObject<TWindow> labelWindow;
constinit DialogDescriptor labelRecord =
    ScreenOnePageDialog(kMsgLabelSetup, 80, 30, 620, 475, labelPages.data(), &labelPageByte);

// Places the eleven row labels first, then walks the slots and gives each one either a keyboard
// field or a list, and adds the two buttons last. Slot numbers decide the vertical position, so
// labels and fields line up only while kLabelRowTexts keeps the slot order.
void BuildProjectLabelDialog()
{
    auto& rows = labelRows;
    auto& page = labelItems;
    rows.window = std::addressof(labelWindow);
    TWindow* const window = rows.Window();
    for (size_t row = 0; row < std::size(kLabelRowTexts); ++row) {
        page.Static(&rows.Text(20, SetupRowTop(static_cast<int32_t>(row)), 200, kLabelRowTexts[row]));
    }
    // Counts text slots alone and so falls behind the slot number. Fiber ID is slot 4 and text 4;
    // the fibre type in slot 5 is a list, so the cable code in slot 6 is text 5.
    size_t text = 0;
    for (size_t slot = 0; slot < kProjectLabelSlots; ++slot) {
        const auto kind = static_cast<LabelSlot>(slot);
        const int16_t top = SetupRowTop(static_cast<int32_t>(slot));
        if (!IsProjectLabelValueSlot(kind)) {
            // Built before its views go into the field record on the next line, and the record
            // before the field that keeps a pointer to it.
            labelEntries[text].Build(kLabelTextBindings[text].ops, labelKeyboards[text]);
            labelFieldRecords[text] = ScreenLinePopUp(200, top, 520, top + kSetupRowHeight, labelEntries[text].views);
            page.Control(&labelFields[text].Build(&labelFieldRecords[text], kLabelTextBindings[text].shown, window));
            ++text;
            continue;
        }
        // The direction list is the default. A new list slot without a branch below would
        // therefore show "A -> B" and "B -> A".
        RadioItem* items = labelDirectionItems;
        size_t count = std::size(labelDirectionItems);
        if (kind == LabelSlot::FiberType) {
            items = labelFiberTypeItems.data();
            count = labelFiberTypeItems.size();
        } else if (kind == LabelSlot::CurrentDataFlag) {
            items = labelDataFlagItems.data();
            count = labelDataFlagItems.size();
        }
        // No editable test is passed here. The way into the dialog is guarded instead, by the
        // callback in labelSetupRecord.
        rows.Field(page, 200, top, 520,
                   rows.List(items, count, kSetupNoSetting, nullptr, &GetProjectLabelValueAccess(kind)));
    }
    for (size_t button = 0; button < std::size(labelButtons); ++button) {
        // Commit and Cancel close the dialog themselves (or ask first).
        page.Control(&labelButtons[button].Build(&labelButtonRecords[button], 0, window));
    }
    labelPages[0] = page.Page();
    labelWindow.Build(&labelWindowRecord);
    ProjectLabelDialog.Build(&labelRecord, GetScreenOwner());
}

// ---- SetupScreenKeys ----

constinit RadioItem setupScreenItems[] = {{kMsgProjectSetupKey, kProjectSetupScreen, 1, 0, "Project Setup"},
                                          {kMsgMeasSetupScreen, 0, 1, 0, "Meas Setup"},
                                          {kMsgAnalysisSetupScreen, 1, 1, 0, "Analysis Setup"},
                                          {kMsgOtdrSetupScreen, 2, 1, 0, "OTDR Setup"},
                                          {kMsgSystemSetupScreen, 3, 1, 0, "System Setup"}};
// The selector works on the setup screen variable through this pair, so a choice also decides
// which dialog SelectProjectSetupDialog reports.
constexpr ItemValueAccess kSetupScreenAccess{SetSetupScreen, GetSetupScreen, nullptr};
// Stretches from the top of soft key 1 to the bottom of soft key 5, one box for each of the five
// items.
constinit RadioButtonDescriptor setupScreenRecord{
    {kTypeBoxRadio, 0, 0x1F, 9, SoftKeyTopLeft(1), SoftKeyBottomRight(5)},
    std::size(setupScreenItems), {0, 0, 0}, setupScreenItems, kSetupNoSetting, 0, 0, 0, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr};
// The same control is entered five times, so that each soft key leads to the selector.
constinit TControl* const setupScreenKeyArray[5] = {&SetupScreenSelector, &SetupScreenSelector, &SetupScreenSelector,
                                                    &SetupScreenSelector, &SetupScreenSelector};
constinit ClusterControlList setupScreenPage =
    ScreenKeyPage(kMsgSetup, setupScreenKeyArray, kClusterOptions, kMsgProjectAutoSaveGuide);
constinit ClusterControlList* setupScreenGroups[] = {&setupScreenPage};
constinit uint8_t setupScreenPageByte = 0;
constinit uint8_t setupScreenPageCount = 1;
constinit ClusterDescriptor setupScreenRecordKeys{&setupScreenPageByte, &gScreenSharedZeroByte, setupScreenGroups,
                                                  nullptr, 1, &setupScreenPageCount};
constinit uint8_t setupDialogIndex = 0;
// The order is fixed by SetupDialogOfScreen: index 0 project setup, 1 conditions, 2 OTDR, 3 system
// setup.
constinit TView* const setupDialogs[4] = {&ProjectSetupDialog, &ProjectAnalysisSetupDialog, &OtdrSetupDialog,
                                          &SystemSetupDialog};
constinit SubViewSwitch setupDialogSwitch{&setupDialogIndex, setupDialogs, SelectProjectSetupDialog, 4};

// ESC: the changed project settings are applied (or, over 100 fibres, the
// creation is asked about).
void LeaveProjectSetup(TEscEventCluster*)
{
    ApplyProjectSettings();
}

} // namespace project_setup_decl

// The copy takes any screen, including 100, while the SetupPage setting is left alone for 100.
// After screen 2 and then 100, the copy holds 100 and SetupPage still holds 2.
void SetSetupScreen(uint16_t screen)
{
    SetAnalysisKindCopy(screen);
    if (screen != project_setup_decl::kProjectSetupScreen) {
        PresetSetting(kAreaMenu, MenuFunction::SetupPage, screen);
    }
}

// Reads the copy and not the SetupPage setting, which is not written for the project setup and
// would report an earlier screen.
uint16_t GetSetupScreen()
{
    return GetAnalysisKindCopy();
}

// Works out the index from the current screen at each call and stores nothing, so the sub-view
// cannot drift from the selector.
uint8_t SelectProjectSetupDialog()
{
    return project_setup_decl::SetupDialogOfScreen(GetSetupScreen());
}

// Builds the dialogs before the cluster whose sub-view switch lists them. The OTDR and system
// setup dialogs also in that list are not built by this function. The project setup and label
// dialogs get no role: one is reached as a sub-view, the other through its pop-up line.
void BuildProjectSetupScreens()
{
    using namespace project_setup_decl;
    BuildProjectSetupDialog();
    BuildNewProjectDialog();
    BuildProjectLabelDialog();
    BuildProjectAnalysisSetupDialog();
    SetupScreenSelector.Build(&setupScreenRecord, &kSetupScreenAccess, GetScreenOwner());
    // Passes LeaveProjectSetup as the ESC handler, so leaving the menu applies the project
    // settings and is not a cancel.
    SetupScreenKeys.Build(&setupScreenRecordKeys, LeaveProjectSetup, &setupDialogSwitch);

    RegisterMenuView(MenuViewRole::MultiFiberSetupMenu, &SetupScreenKeys);
    RegisterMenuView(MenuViewRole::NewProjectDialog, &NewProjectDialog);
}
