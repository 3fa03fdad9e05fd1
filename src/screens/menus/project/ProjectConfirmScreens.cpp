// The confirmations of the project screens: applying or abandoning the
// label changes, and the summary shown before a project of more than 100
// fibres is created, with the question asked when it is left uncreated.

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/ProjectMenuActions.h"
#include "menus/callbacks/ProjectSetupCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/project/ProjectScreenShared.h"
#include "screens/menus/project/ProjectScreens.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/StaticText.h"
#include "widgets/controls/Switcher.h"

#include <array>
#include <iterator>

using namespace lumidoc::message_ids;

// Screen texts of this file: 5322 the question of a project left uncreated,
// 5323 the question before a project over 100 fibres is created.

constinit ScreenObject<TDialogView> LabelApplyConfirmDialog;
constinit ScreenObject<TDialogView> LabelAbortConfirmDialog;
constinit ScreenObject<TDialogView> ProjectDiscardConfirmDialog;
constinit ScreenObject<TDialogView> ProjectCreateConfirmDialog;

namespace project_confirm_decl {

// One OK/Cancel question: its text, two buttons and their window.
struct ConfirmQuestion {
    StaticTextDescriptor textRecord;
    ButtonDescriptor buttonRecords[2];
    WindowDescriptor windowRecord;
    ScreenObject<TStaticText> text{};
    ScreenObject<TActionButton> buttons[2]{};
    ScreenObject<TWindow> window{};
    TView* controls[2] = {};
    TView* statics[1] = {};
    uint8_t focus = 0;
    // Focus and page byte are separate for each question, so the questions do not disturb each
    // other's state; gScreenSharedZeroByte is the one byte their pages have in common.
    uint8_t pageByte = 0;
    DialogPage page{};
    DialogDescriptor record{};

    // Passes closes to both buttons. The label questions give 1 and can therefore leave Cancel
    // with an empty action; the discard question gives 0, and its two actions close the views
    // themselves. Changing one side means changing the other.
    void Build(uint32_t title, uint8_t closes, ScreenObject<TDialogView>& dialog)
    {
        // The controls take the window's address as their owner before window.Build runs further
        // down. The address is already fixed, because the window is a member of this object.
        TWindow* const owner = &window;
        statics[0] = &text.Build(&textRecord, owner);
        for (size_t button = 0; button < 2; ++button) {
            controls[button] = &buttons[button].Build(&buttonRecords[button], closes, owner);
        }
        page = DialogPage{2, controls, 1, statics, nullptr, &focus, &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
        // The dialog takes its rectangle from the window record, so the two cannot drift apart
        // when a question is moved or resized.
        const WidgetRect& rect = windowRecord.rect;
        record = ScreenOnePageDialog(title, rect.left, rect.top, rect.right, rect.bottom, &page, &pageByte);
        window.Build(&windowRecord);
        dialog.Build(&record, GetScreenOwner());
    }
};

// Cancel of the label questions: the changes are neither applied nor abandoned.
void DoNothing() {}

// OK of the discard question: the question, the summary and the setup
// menu close, then the project starts afresh without the over-100 option.
void DiscardNewProject()
{
    // One call for each view on the stack, from the top down. The number depends on how the
    // question was reached, so another view placed between the setup menu and the question would
    // need another call here.
    CloseTopView();
    CloseTopView();
    CloseTopView();
    GetMenuCallbackHost().ReleaseProjectTraceRecord();
    // Comes last, once the old views are closed and the trace record of the dropped project is
    // released.
    ConfirmNewProjectSetup();
}

constinit ConfirmQuestion applyQuestion{
    ScreenText(30, 40, 550, 140, kMsgApplyLabelsNote, 1),
    {ProjectDialogButton(kMsgOk, 140, 150, 280, 190, RunScreenKeyAction<ApplyProjectLabels>),
     ProjectDialogButton(kMsgCancel, 300, 150, 440, 190, RunScreenKeyAction<DoNothing>)},
    {{20, 100, 600, 320}}};
constinit ConfirmQuestion abortQuestion{
    ScreenText(30, 40, 550, 140, kMsgAbortLabelsQuestion, 1),
    {ProjectDialogButton(kMsgOk, 140, 150, 280, 190, RunScreenKeyAction<CloseLabelSetup>),
     ProjectDialogButton(kMsgCancel, 300, 150, 440, 190, RunScreenKeyAction<DoNothing>)},
    {{20, 100, 600, 320}}};
// Control coordinates count from the window's corner, not the screen's: the text starts at x 20
// while the window starts at 190. The window is 460 wide and 165 high, so the buttons, ending at
// 145, leave 20 below them.
constinit ConfirmQuestion discardQuestion{
    ScreenText(20, 40, 440, 100, kMsgDiscardProjectQuestion, 1),
    {ProjectDialogButton(kMsgOk, 80, 115, 220, 145, RunScreenKeyAction<DiscardNewProject>),
     ProjectDialogButton(kMsgCancel, 240, 115, 380, 145, RunScreenKeyAction<CloseTwoViews>)},
    {{190, 140, 650, 305}}};

// ---- ProjectCreateConfirmDialog ----

struct SummaryRow {
    uint32_t label;
    int16_t left;
    int16_t split;
    int16_t right;
    int16_t top;
    const TextBoxValueOps* ops;
};
// Rows are 28 apart and 25 high, which leaves 3 between them. The last project row starts at 181 +
// 4 * 28 = 293 and ends at 318, above the next headings at 335.
constexpr int16_t kSummaryRowHeight = 25;
constexpr int16_t SummaryTop(int32_t row)
{
    return static_cast<int16_t>(181 + 28 * row);
}
// Row tops of the lower block, shared by its three columns so that their lines align. Row 4 starts
// at 363 + 112 = 475 and ends at 500.
constexpr int16_t MeasureTop(int32_t row)
{
    return static_cast<int16_t>(363 + 28 * row);
}
template <int32_t (*Text)(char*)>
constexpr const TextBoxValueOps* SummaryOps()
{
    return &kScreenCallbackTextOps<Text>;
}
// The position in this table is also the index into the label, box and text arrays below, whose
// sizes follow from it. The wavelength rows count up from kMsgWavelength1, so those four message
// ids must stay consecutive.
constexpr SummaryRow kSummaryRows[] = {
    {kMsgProjectName, 40, 220, 670, SummaryTop(0), SummaryOps<FormatProjectNameField>()},
    {kMsgDriveName, 40, 220, 670, SummaryTop(1), SummaryOps<FormatProjectMediumLine>()},
    {kMsgDestFolder, 40, 220, 670, SummaryTop(2), SummaryOps<FormatProjectDestinationLine>()},
    {kMsgSaveFolderSor, 40, 220, 670, SummaryTop(3), SummaryOps<FormatProjectSaveFolderLine>()},
    {kMsgFileName, 40, 220, 670, SummaryTop(4), SummaryOps<FormatProjectFileNameField>()},
    {kMsgWavelength1, 40, 170, 240, MeasureTop(0), SummaryOps<FormatMeasureWavelengthField<0>>()},
    {kMsgWavelength1 + 1, 40, 170, 240, MeasureTop(1), SummaryOps<FormatMeasureWavelengthField<1>>()},
    {kMsgWavelength1 + 2, 40, 170, 240, MeasureTop(2), SummaryOps<FormatMeasureWavelengthField<2>>()},
    {kMsgWavelength1 + 3, 40, 170, 240, MeasureTop(3), SummaryOps<FormatMeasureWavelengthField<3>>()},
    {kMsgAutoSave, 40, 170, 240, MeasureTop(4), SummaryOps<FormatAutoSaveField>()},
    {kMsgDistanceRange, 240, 400, 460, MeasureTop(0), SummaryOps<FormatProjectDistanceRangeLine>()},
    {kMsgPulseWidth, 240, 400, 460, MeasureTop(1), SummaryOps<FormatProjectPulseWidthLine>()},
    {kMsgAverageMethod, 240, 400, 460, MeasureTop(2), SummaryOps<FormatProjectAverageMethodLine>()},
    // The label of this row is the switcher below.
    {0, 240, 400, 460, MeasureTop(3), SummaryOps<FormatProjectAverageLine>()},
    {kMsgEventSearch, 240, 400, 460, MeasureTop(4), SummaryOps<FormatEventSearchField>()},
    {kMsgStartNo, 490, 610, 670, MeasureTop(0), SummaryOps<FormatProjectStartNoField>()},
    {kMsgFiberCount, 490, 610, 670, MeasureTop(1), SummaryOps<FormatProjectFiberCountField>()}};
constexpr size_t kSummaryRowCount = std::size(kSummaryRows);
// Room for 20 characters and the terminating zero in each value box.
constexpr size_t kSummaryBoxBytes = 21;

// The records and text buffers are static because the widgets are built from pointers to them. The
// entry of the row without a label stays empty, which keeps the indexes equal to those of the
// table.
constinit std::array<StaticTextDescriptor, kSummaryRowCount> summaryLabelRecords{};
constinit ScreenObject<TStaticText> summaryLabels[kSummaryRowCount];
constinit std::array<TextBoxDescriptor, kSummaryRowCount> summaryBoxRecords{};
constinit std::array<std::array<char, kSummaryBoxBytes>, kSummaryRowCount> summaryTexts{};
constinit ScreenObject<TTextBox> summaryBoxes[kSummaryRowCount];
// Both texts cover the same rectangle, from 447 to 472, beside the average value; the switcher
// shows one of them, for a number of averages or for a duration.
constinit StaticTextDescriptor averageLabelRecords[2] = {
    ScreenText(240, MeasureTop(3), 400, MeasureTop(3) + kSummaryRowHeight, kMsgAverageTimes),
    ScreenText(240, MeasureTop(3), 400, MeasureTop(3) + kSummaryRowHeight, kMsgAverageDuration)};
constinit ScreenObject<TStaticText> averageLabels[2];
constinit TControl* const averageLabelChoices[2] = {&averageLabels[0], &averageLabels[1]};
constinit uint8_t averageLabelSelection = 0;
constinit SwitchRecord averageLabelRecord{averageLabelChoices, &averageLabelSelection, {-1, -1, 0, 0},
                                          SelectAverageLabel};
constinit ScreenObject<TSwitcher> averageLabel;
// The first record is the question, built as plain static text. The other three are headings built
// as line texts, so heading n uses record n + 1.
constinit StaticTextDescriptor headingRecords[4] = {ScreenText(20, 40, 670, 100, kMsgCreateLargeProjectQuestion),
                                                    ScreenText(20, 153, 670, 178, kMsgProjectSetup),
                                                    ScreenText(20, 335, 460, 360, kMsgMeasureConditions),
                                                    ScreenText(470, 335, 670, 360, kMsgFiberInformation)};
constinit ScreenObject<TStaticText> createQuestion;
constinit ScreenObject<TLineStaticText> headings[3];
// "Cancel" opens the discard question over the summary.
void OpenProjectDiscardConfirm()
{
    // Opened on top of the summary, which stays open below it; DiscardNewProject counts on that
    // when it closes three views.
    ProjectDiscardConfirmDialog->Open(0);
}
constinit ButtonDescriptor createButtonRecords[2] = {
    ProjectDialogButton(kMsgOk, 371, 110, 511, 140, RunScreenKeyAction<ConfirmProjectSetup>),
    ProjectDialogButton(kMsgCancel, 531, 110, 671, 140, RunScreenKeyAction<OpenProjectDiscardConfirm>)};
constinit ScreenObject<TActionButton> createOk;
constinit std::array<TView*, 2> createControls{};
// Upper bound: a label and a box for each row, plus the question, three headings and the switcher.
// With 17 rows that is 39 entries.
constinit std::array<TView*, 2 * kSummaryRowCount + 5> createStatics{};
constinit uint8_t createFocus = 0;
constinit uint8_t createPageByte = 0;
constinit DialogPage createPage{2, createControls.data(), createStatics.size(), createStatics.data(), nullptr,
                                &createFocus, &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit WindowDescriptor createWindowRecord{{50, 40, 740, 570}};
constinit ScreenObject<TWindow> createWindow;
// Repeats the rectangle of createWindowRecord by hand, so a change of size has to be made in both
// places.
constinit DialogDescriptor createRecord =
    ScreenOnePageDialog(kMsgProjectSetup, 50, 40, 740, 570, &createPage, &createPageByte);
constinit ScreenObject<TActionButton> createCancel;

// Fills the tables that createPage already points to, counting the static entries as it goes, and
// builds the window and the dialog after their contents.
void BuildProjectCreateConfirmDialog()
{
    TWindow* const window = &createWindow;
    size_t statics = 0;
    createStatics[statics++] = &createQuestion.Build(&headingRecords[0], window);
    for (size_t heading = 0; heading < 3; ++heading) {
        createStatics[statics++] = &headings[heading].Build(&headingRecords[heading + 1], 0, window);
    }
    for (size_t row = 0; row < kSummaryRowCount; ++row) {
        const SummaryRow& line = kSummaryRows[row];
        const auto bottom = static_cast<int16_t>(line.top + kSummaryRowHeight);
        if (line.label != 0) {
            summaryLabelRecords[row] = ScreenText(line.left, line.top, line.split, bottom, line.label);
            createStatics[statics++] = &summaryLabels[row].Build(&summaryLabelRecords[row], window);
        }
        summaryBoxRecords[row] = TextBoxDescriptor{kTypeText,         0x14,           PackPoint(line.split, line.top),
                                                   PackPoint(line.right, bottom), kSummaryBoxBytes,
                                                   summaryTexts[row].data(),       {-1, -1, 0, 0},
                                                   nullptr,           0,              nullptr,
                                                   nullptr,           nullptr};
        createStatics[statics++] =
            &summaryBoxes[row].Build(&summaryBoxRecords[row], window, line.ops, 0, kTextBoxAlignDefault);
    }
    // The two labels are built but not entered in createStatics. The page reaches them through the
    // switcher; listed directly, both would be drawn in the same place.
    for (size_t label = 0; label < 2; ++label) {
        averageLabels[label].Build(&averageLabelRecords[label], window);
    }
    createStatics[statics++] = &averageLabel.Build(&averageLabelRecord, window);
    // Replaces the array size by the number of entries filled. One row has no label, so 38 of the
    // 39 are used, and without this the page would also count the null pointer at the end.
    createPage.staticCount = static_cast<uint32_t>(statics);
    // Both buttons get 0 for closing, so what happens to the summary is left to their actions.
    createControls[0] = &createOk.Build(&createButtonRecords[0], 0, window);
    createControls[1] = &createCancel.Build(&createButtonRecords[1], 0, window);
    createWindow.Build(&createWindowRecord);
    ProjectCreateConfirmDialog.Build(&createRecord, GetScreenOwner());
}

} // namespace project_confirm_decl

// Builds all four dialogs before registering any, so that a registered view is already
// constructed. The discard question gets no role here, since OpenProjectDiscardConfirm opens it
// directly.
void BuildProjectConfirmScreens()
{
    using namespace project_confirm_decl;
    applyQuestion.Build(kMsgLabelSetup, 1, LabelApplyConfirmDialog);
    abortQuestion.Build(kMsgLabelSetup, 1, LabelAbortConfirmDialog);
    discardQuestion.Build(kMsgProjectSetup, 0, ProjectDiscardConfirmDialog);
    BuildProjectCreateConfirmDialog();

    RegisterMenuView(MenuViewRole::LabelApplyConfirmDialog, &LabelApplyConfirmDialog);
    RegisterMenuView(MenuViewRole::LabelAbortConfirmDialog, &LabelAbortConfirmDialog);
    // The over-100 summary is the "Project Setup" view the project actions
    // reopen after the creation is confirmed.
    RegisterMenuView(MenuViewRole::ProjectSetupDialog, &ProjectCreateConfirmDialog);
}
