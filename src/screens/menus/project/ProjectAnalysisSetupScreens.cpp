// ProjectAnalysisSetupDialog: the Detail setup dialog's six pages while a
// multi-fibre project is measured. Its labels, headings, name boxes and the
// rows that change nothing shared by the project's fibres are the Detail
// dialog's own objects, placed again; every condition the fibres share is a
// control of this dialog whose change goes through the project's gate (a
// measurement change may discard the measured traces, an analysis change
// re-runs the event search). The IOR and backscatter rows write at once.

#include "menus/callbacks/AnalysisSetupSelectors.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/ProjectConditionSetters.h"
#include "menus/callbacks/ProjectSettingGate.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/project/ProjectScreenShared.h"
#include "screens/menus/project/ProjectScreens.h"
#include "widgets/controls/Switcher.h"

#include <array>
#include <cstdlib>
#include <memory>

using namespace lumidoc::message_ids;

// Built by BuildProjectAnalysisSetupDialog, which reads the pages of DetailAnalysisSetupDialog.
// That dialog must therefore be built first.
constinit ScreenObject<TScrollDialogView> ProjectAnalysisSetupDialog;

namespace project_analysis_decl {

// A layout is the number of wavelengths shown less two, so layouts 0, 1 and 2 show 2, 3 and 4
// slots. Each has two pages: measurement at index 2 * layout and analysis at the next one. Layout
// 1 thus uses pages 2 and 3.
constexpr int32_t kLayouts = 3;
constexpr int32_t kSlots = 4;
constexpr int32_t kPages = 2 * kLayouts;

// Positions of the rows in the Detail dialog's focus order. Measurement
// pages: the wavelengths, then these offsets after them.
enum MeasurementRow : int32_t {
    // The order must match the Detail dialog's control order exactly, because the values are used
    // as indexes into it. With three wavelengths PulseRow is control 3 + 1 = 4.
    RangeRow,
    PulseRow,
    HighSnrRow,
    SamplingRow,
    AttenuationRow,
    MethodRow,
    UnitRow,
    AverageRow,
    FiberInUseRow,
    ConnectionRow,
    EventSearchRow,
    AutoSaveRow,
    MeasurementDefaultRow,
};
// Analysis pages: IOR and backscatter rows, then these.
enum AnalysisRow : int32_t {
    // The first three values also serve as indexes into the threshold editors and their enable
    // callbacks. SplitterLossRow does not fit that pattern: it is row 4 but editor 3.
    SpliceRow,
    ReturnLossRow,
    EndOfFiberRow,
    SplitterSearchRow,
    SplitterLossRow,
    LaunchRow,
    PassFailRow,
    MacroRow,
    MarkerRow,
    EventRow,
    AnalysisDefaultRow,
};

// ---- setters ----

// A list row of a measurement condition: an unchanged value does nothing,
// another goes through the gate (the list on top closes while it asks).
template <int32_t Function, int32_t Index = 0>
void ChangeProjectAcquisitionItem(uint16_t value)
{
    // Index tells apart settings that exist once per wavelength slot; the other conditions leave
    // it at 0. Being a template, each use yields a plain function that fits into an
    // ItemValueAccess.
    ChangeProjectConditionOf<kAreaAcquisition, Function, Index>(value);
}
// Passes false as the last template argument where the list rows take its default, because a check
// row opens no list. The setting behind this row is PonState.
void ChangeProjectHighSnr(uint16_t value)
{
    ChangeProjectConditionOf<kAreaAcquisition, AcquisitionFunction::PonState, 0, false>(value);
}
void ChangeProjectSplitterSearch(uint16_t value)
{
    ChangeProjectConditionOf<kAreaAnalysis, AnalysisFunction::SplitterState, 0, false>(value);
}
uint16_t ReadProjectHighSnr()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::PonState);
}
// Reads the value the matching threshold setter changes. Setter and reader in kThresholdAccess
// must name the same function, or the editor would show one threshold and change another.
template <int32_t Function>
int32_t ReadProjectThreshold()
{
    return ReadSettingInt(kAreaAnalysis, Function);
}

// The parameter is unused. It is there because ConfirmProjectSettingChange takes a function that
// receives the new value, and a reset has none.
void ApplyMeasurementDefaults(int32_t)
{
    ResetProjectAcquisitionDefaults();
}
void ApplyAnalysisDefaults(int32_t)
{
    ResetProjectAnalysisDefaults();
}
// The button does not reset anything itself: it hands the reset to the gate, with 0 as a dummy
// value. The kind passed must suit the settings being reset, as it tells the gate which
// consequence the change has.
void AskMeasurementDefaults(ButtonDescriptor*)
{
    ConfirmProjectSettingChange(ApplyMeasurementDefaults, 0, false, ProjectSettingKind::Measurement);
}
void AskAnalysisDefaults(ButtonDescriptor*)
{
    ConfirmProjectSettingChange(ApplyAnalysisDefaults, 0, false, ProjectSettingKind::Analysis);
}

// IOR and backscatter level of a slot: nothing while the slot is off or for
// the value already set; else written at once, and the project's
// conditions are marked changed.
template <int32_t Slot>
void SetProjectSlotIor(int32_t value)
{
    // The IOR settings of the slots have consecutive function numbers, so slot 2 is the first one
    // plus 2. The slot is tested first; for a slot that is off the current value is not even read.
    if (ReadWavelengthSlot(Slot) != kWavelengthOffCode &&
        value != ReadSettingInt(kAreaAcquisition, AcquisitionFunction::FirstWavelengthIndexOfRefraction + Slot)) {
        // What is passed here is the IOR, although the function called speaks of a second
        // threshold; the backscatter level goes to its counterpart without "Second".
        SetProjectWavelengthSecondThreshold(Slot, value);
    }
}
template <int32_t Slot>
int32_t GetProjectSlotIor()
{
    return ReadSettingInt(kAreaAcquisition, AcquisitionFunction::FirstWavelengthIndexOfRefraction + Slot);
}
template <int32_t Slot>
void SetProjectSlotBackscatter(int32_t value)
{
    // Slots 0 to 3 use the access numbers 36 to 39. GetProjectSlotBackscatter uses the same sum,
    // and the comparison is only meaningful while the two agree.
    if (ReadWavelengthSlot(Slot) != kWavelengthOffCode && value != GetBackscatterLevelAccess(36 + Slot).get()) {
        SetProjectWavelengthThreshold(Slot, value);
    }
}
template <int32_t Slot>
int32_t GetProjectSlotBackscatter()
{
    return GetBackscatterLevelAccess(36 + Slot).get();
}

// Indexed by slot. The access holds functions without a slot argument, so every slot needs its own
// instance of setter and getter.
constexpr ItemValueAccess kWavelengthAccess[kSlots] = {
    {ChangeProjectAcquisitionItem<AcquisitionFunction::WavelengthListEntry, 0>, GetWavelengthEntry<0>, nullptr},
    {ChangeProjectAcquisitionItem<AcquisitionFunction::WavelengthListEntry, 1>, GetWavelengthEntry<1>, nullptr},
    {ChangeProjectAcquisitionItem<AcquisitionFunction::WavelengthListEntry, 2>, GetWavelengthEntry<2>, nullptr},
    {ChangeProjectAcquisitionItem<AcquisitionFunction::WavelengthListEntry, 3>, GetWavelengthEntry<3>, nullptr}};
// For the wavelength rows of the measurement pages. Slot 0 depends only on the settings being
// editable, while the later slots have conditions of their own.
constexpr ControlEnableCallback kWavelengthEnable[kSlots] = {AnalysisSettingsEditable, IsProjectWavelength2Editable,
                                                             IsProjectWavelength3Editable,
                                                             IsProjectWavelength4Editable};
// For the IOR and backscatter rows of the analysis pages, where one entry covers both rows of a
// slot.
constexpr ControlEnableCallback kSlotEnable[kSlots] = {AnalysisSettingsEditable, IsEditableSlotOnRow<1>,
                                                       IsEditableSlotOnRow<2>, IsEditableSlotOnRow<3>};
constexpr ItemValueAccess kRangeAccess{ChangeProjectAcquisitionItem<AcquisitionFunction::DistanceRange>,
                                       GetDistanceRangeForList, nullptr};
constexpr ItemValueAccess kPulseAccess{ChangeProjectAcquisitionItem<AcquisitionFunction::PulseWidth>,
                                       GetPulseWidthForList, nullptr};
// The setter and the reader both work on PonState, which is the setting shown as the high SNR
// check.
constexpr ItemValueAccess kHighSnrAccess{ChangeProjectHighSnr, ReadProjectHighSnr, nullptr};
constexpr ItemValueAccess kSamplingAccess{ChangeProjectAcquisitionItem<AcquisitionFunction::SamplingInterval>,
                                          GetSamplingInterval, nullptr};
constexpr ItemValueAccess kAttenuationAccess{ChangeProjectAcquisitionItem<AcquisitionFunction::Attenuation>,
                                             GetAttenuationForList, nullptr};
constexpr ItemValueAccess kMethodAccess{ChangeProjectAcquisitionItem<AcquisitionFunction::AverageMode>,
                                        ReadSetupValueOf<SetupDialogValue::AverageMethod>, nullptr};
constexpr ItemValueAccess kUnitAccess{ChangeProjectAcquisitionItem<AcquisitionFunction::AverageType>,
                                      ReadSetupValueOf<SetupDialogValue::AverageUnit>, nullptr};
// Count and time are two settings behind one row of the dialog. The names differ between the
// sides: the count is written as AverageIndex and read as AverageDuration, the time is written as
// AverageTime and read as AverageValue.
constexpr ItemValueAccess kCountAccess{ChangeProjectAcquisitionItem<AcquisitionFunction::AverageIndex>,
                                       ReadSetupValueOf<SetupDialogValue::AverageDuration>, nullptr};
constexpr ItemValueAccess kTimeAccess{ChangeProjectAcquisitionItem<AcquisitionFunction::AverageTime>,
                                      ReadSetupValueOf<SetupDialogValue::AverageValue>, nullptr};
constexpr ItemValueAccess kSplitterSearchAccess{ChangeProjectSplitterSearch,
                                                ReadSetupValueOf<SetupDialogValue::SplitterSearch>, nullptr};
constexpr NumericValueAccess kIorAccess[kSlots] = {{SetProjectSlotIor<0>, GetProjectSlotIor<0>, nullptr},
                                                   {SetProjectSlotIor<1>, GetProjectSlotIor<1>, nullptr},
                                                   {SetProjectSlotIor<2>, GetProjectSlotIor<2>, nullptr},
                                                   {SetProjectSlotIor<3>, GetProjectSlotIor<3>, nullptr}};
constexpr NumericValueAccess kBackscatterAccess[kSlots] = {
    {SetProjectSlotBackscatter<0>, GetProjectSlotBackscatter<0>, nullptr},
    {SetProjectSlotBackscatter<1>, GetProjectSlotBackscatter<1>, nullptr},
    {SetProjectSlotBackscatter<2>, GetProjectSlotBackscatter<2>, nullptr},
    {SetProjectSlotBackscatter<3>, GetProjectSlotBackscatter<3>, nullptr}};
// The order is splice, return loss, end of fiber, splitter loss. kThresholdEnable, the shapes in
// BuildEditors and the editor numbers in BuildAnalysisPage rely on it.
constexpr NumericValueAccess kThresholdAccess[4] = {
    {ChangeProjectConditionOf<kAreaAnalysis, AnalysisFunction::SpliceLossThreshold, 0, false>, ReadProjectThreshold<AnalysisFunction::SpliceLossThreshold>, nullptr},
    {ChangeProjectConditionOf<kAreaAnalysis, AnalysisFunction::ReturnLossThreshold, 0, false>, ReadProjectThreshold<AnalysisFunction::ReturnLossThreshold>, nullptr},
    {ChangeProjectConditionOf<kAreaAnalysis, AnalysisFunction::EndOfFiberThreshold, 0, false>, ReadProjectThreshold<AnalysisFunction::EndOfFiberThreshold>, nullptr},
    {ChangeProjectConditionOf<kAreaAnalysis, AnalysisFunction::SplitterLossThreshold, 0, false>, ReadProjectThreshold<AnalysisFunction::SplitterLossThreshold>, nullptr}};
constexpr ControlEnableCallback kThresholdEnable[4] = {AnalysisSettingsEditable, AnalysisSettingsEditable,
                                                       IsProjectEndPointEditable, IsProjectSecondEndPointEditable};

// ---- objects ----

constinit ScreenObject<TWindow> window;
// Storage for the fields, lists and checks that the Own... helpers add. Its window pointer must be
// set before the first of them runs, since they pass rows.Window() on.
constinit SetupRowObjects<1, 96, 40, 12, 1, 2> rows;
// IOR and backscatter editors of slots 0-3, each shared by the pages that
// show the slot; the four thresholds likewise.
constinit SetupNumberBank<2 * kSlots> slotEditors;
constinit SetupNumberBank<4> thresholdEditors;
// One entry per page, because every page ends with its own defaults button.
constinit SetupPool<TActionButton, ButtonDescriptor, kPages> buttons;
constinit SetupPool<TSwitcher, SwitchRecord, kLayouts> averageSwitchers;
// The switch records point into this array, so it has to outlive the build functions. Child 0 is
// the count field and child 1 the duration field.
constinit std::array<std::array<TControl*, 2>, kLayouts> averageChildren{};
constinit std::array<uint8_t, kLayouts> averageIndexes{};
// Upper limit for the controls of a page. The fullest one is the analysis page with four slots: 8
// slot rows and 11 others make 19.
constexpr size_t kPageControls = 40;
// The pages keep pointers to these rows, so the arrays are static. Entries beyond a page's count
// stay null and are not part of it.
constinit std::array<std::array<TView*, kPageControls>, kPages> pageControls{};
constinit std::array<DialogPage, kPages> pages{};
// One byte per page, so moving to another page does not overwrite the focus position of the one
// left.
constinit std::array<uint8_t, kPages> focusBytes{};
constinit uint8_t currentPage = 0;
// Measurement title first, analysis title second, the same order as the two pages of a layout.
constexpr uint32_t kTitles[2] = {kMsgMeasSetup, kMsgAnalysisSetup};
constinit DialogTitleSelector titleSelector{SelectSetupTitle, kTitles};
// The same corners, 160, 30 and 660, 560, are repeated in dialogRecord and must be changed
// together. The window is 530 high while the pages reach further down, with the auto-save check at
// 624 or lower, hence the scrolling dialog type.
constinit WindowDescriptor windowRecord{{160, 30, 660, 560}};
constinit DialogDescriptor dialogRecord{{kTypeDialog, 0, kDialogEventMask, 0, PackPoint(160, 30), PackPoint(660, 560)},
                                        0, 0, pages.data(), &currentPage, SelectProjectAnalysisPage, 0x60006, nullptr,
                                        0, nullptr, nullptr, 0, &titleSelector};
// The one sampling and count lists of the dialog.
constinit TView* const* samplingViews = nullptr;
// Null until BuildProjectAnalysisSetupDialog sets it, which must happen before the first
// measurement page copies it into a field.
constinit TView* const* countViews = nullptr;

// ---- builders from the Detail dialog's rows ----

const DialogPage& DetailPage(int32_t page)
{
    // Page numbers mean the same in both dialogs. The reference leads into the Detail dialog's own
    // descriptor, so that dialog must remain in place.
    return DetailAnalysisSetupDialog->GetDescriptor()->pages[page];
}

// Returns the Detail dialog's record itself, not a copy, so callers must not change it. The type
// test stops the program when the row is not a pop-up. It does not notice two pop-up rows that
// have changed places, so the row enums must be kept in step by hand.
PopUpDescriptor& DetailField(const DialogPage& page, int32_t index)
{
    auto* field = dynamic_cast<TPopUp*>(page.controls[index]);
    if (field == nullptr) {
        std::abort();
    }
    return *field->GetDescriptor();
}

// A value field of this dialog over the Detail field's rectangle.
TPopUp& OwnField(const PopUpDescriptor& shared, TView* const* views, ControlEnableCallback enable)
{
    // Works on a copy, so the Detail field keeps its own list and condition. The enable key is
    // cleared because this dialog decides by callback; a key left over from the copy would add a
    // second condition.
    PopUpDescriptor record = shared;
    record.views = views;
    record.enableKey = nullptr;
    record.enableCallback = enable;
    return rows.fields.Add(record, rows.Window());
}

// A list of this dialog with the items of the Detail field's list.
TView* const* OwnList(const PopUpDescriptor& shared, const ItemValueAccess* access)
{
    // Expects the first view of the Detail field to be its list and aborts otherwise.
    auto* list = dynamic_cast<TRadioButton*>(shared.views[0]);
    if (list == nullptr) {
        std::abort();
    }
    const RadioButtonDescriptor& record = *list->GetDescriptor();
    // The items are those of the Detail list, so both dialogs offer the same choices. No setting
    // is attached, which leaves the access functions as the way to read and write; that is what
    // sends a change through the gate.
    return rows.List(record.items, record.GetItemCount(), kSetupNoSetting, record.countCallback, access);
}

// After this call rows.lists.LastRecord() is the record of the list just made. The registrations
// in BuildMeasurementPage depend on that.
TPopUp& OwnListField(const PopUpDescriptor& shared, const ItemValueAccess* access, ControlEnableCallback enable)
{
    return OwnField(shared, OwnList(shared, access), enable);
}

TLineCheckButton& OwnCheck(int16_t top, const ItemValueAccess* access, ControlEnableCallback enable)
{
    // The check gets no setting of its own, for the same reason as the lists: its value passes
    // through the access functions.
    return rows.Check(SetupCheck(0, 250, top, 480, kSetupNoSetting, nullptr, enable), access);
}

TActionButton& OwnDefault(TView* shared, ButtonActionCallback action)
{
    auto* button = dynamic_cast<TButton*>(shared);
    if (button == nullptr) {
        std::abort();
    }
    // Copies the Detail button for its looks and place, then replaces what it does. The preset is
    // overwritten so that the Detail dialog's own one is not carried along with the new action.
    ButtonDescriptor record = *button->GetDescriptor();
    record.preset = {-1, -1, 0, 0, 0};
    record.action = action;
    record.enableKey = nullptr;
    record.enableCallback = AnalysisSettingsEditable;
    return buttons.Add(record, 0, rows.Window());
}

// Fills one measurement page row by row. The controls must be added in the order of
// MeasurementRow, after the wavelengths, so that the focus order matches the Detail dialog's.
void BuildMeasurementPage(int32_t layout)
{
    const int32_t index = 2 * layout;
    const DialogPage& shared = DetailPage(index);
    auto& controls = pageControls[static_cast<size_t>(index)];
    const int32_t slots = 2 + layout;
    size_t count = 0;
    for (int32_t slot = 0; slot < slots; ++slot) {
        controls[count++] = &OwnListField(DetailField(shared, slot), &kWavelengthAccess[slot], kWavelengthEnable[slot]);
    }
    // Turns a row into a control index of the Detail page. For layout 2, SamplingRow is 4 + 3 = 7.
    const auto row = [slots](int32_t offset) { return slots + offset; };
    const PopUpDescriptor& range = DetailField(shared, row(RangeRow));
    controls[count++] = &OwnListField(range, &kRangeAccess, IsProjectRangeEditable);
    // Must directly follow the list it registers: another list added in between would become the
    // last record and be registered in its place.
    RegisterConditionRotary(ConditionKind::DistanceRange, &rows.lists.LastRecord());
    controls[count++] = &OwnListField(DetailField(shared, row(PulseRow)), &kPulseAccess, IsProjectPulseWidthEditable);
    RegisterConditionRotary(ConditionKind::PulseWidth, &rows.lists.LastRecord());
    // Each further wavelength moves the rows below it down by 33, giving 228, 261 and 294 for the
    // three layouts.
    const int16_t highSnrTop = static_cast<int16_t>(228 + 33 * layout);
    controls[count++] = &OwnCheck(highSnrTop, &kHighSnrAccess, IsProjectPonCheckEditable);
    // Uses the common sampling list instead of making one per page; just the field is new.
    controls[count++] = &OwnField(DetailField(shared, row(SamplingRow)), samplingViews, AnalysisSettingsEditable);
    controls[count++] =
        &OwnListField(DetailField(shared, row(AttenuationRow)), &kAttenuationAccess, IsProjectAttenuationEditable);
    RegisterConditionRotary(ConditionKind::Attenuation, &rows.lists.LastRecord());
    controls[count++] = &OwnListField(DetailField(shared, row(MethodRow)), &kMethodAccess, AnalysisSettingsEditable);
    controls[count++] = &OwnListField(DetailField(shared, row(UnitRow)), &kUnitAccess, AnalysisSettingsEditable);

    // The average count or duration: the Detail switcher's children give
    // the rectangle and the duration items.
    auto* average = dynamic_cast<TSwitcher*>(shared.controls[row(AverageRow)]);
    // If the row is not a switcher both pointers become null, so the one test below covers a wrong
    // row as well as wrong children.
    auto* timesField = average != nullptr ? dynamic_cast<TPopUp*>(average->GetRecord()->children[0]) : nullptr;
    auto* durationField = average != nullptr ? dynamic_cast<TPopUp*>(average->GetRecord()->children[1]) : nullptr;
    if (timesField == nullptr || durationField == nullptr) {
        std::abort();
    }
    const size_t at = static_cast<size_t>(layout);
    averageChildren[at] = {&OwnField(*timesField->GetDescriptor(), countViews, AnalysisSettingsEditable),
                           &OwnListField(*durationField->GetDescriptor(), &kTimeAccess, AnalysisSettingsEditable)};
    // Shows the count or the duration as SelectAverageLabel decides. The index byte belongs to the
    // layout, so the three pages do not share a choice.
    controls[count++] = &averageSwitchers.Add(
        SwitchRecord{averageChildren[at].data(), &averageIndexes[at], kSetupNoSetting, SelectAverageLabel},
        GetScreenOwner());
    // The checks before the measurement and the event search are the Detail
    // dialog's rows.
    for (const MeasurementRow shown : {FiberInUseRow, ConnectionRow, EventSearchRow}) {
        // Places the Detail dialog's object itself on this page, so a change made here is the same
        // change there.
        controls[count++] = shared.controls[row(shown)];
    }
    // Same step of 33 per wavelength: 624, 657 and 690.
    const int16_t autoSaveTop = static_cast<int16_t>(624 + 33 * layout);
    // Unlike the other checks this one is bound directly to its setting and gets no access
    // functions. Saving automatically alters no condition of the measurement, so the change does
    // not pass through the gate.
    CheckButtonDescriptor autoSave =
            SetupCheck(0, 250, autoSaveTop, 480, {kAreaAcquisition, AcquisitionFunction::AutoDataSave, 0, 0}, nullptr,
                       AnalysisSettingsEditable);
    controls[count++] = &rows.Check(autoSave, nullptr);
    controls[count++] = &OwnDefault(shared.controls[row(MeasurementDefaultRow)], AskMeasurementDefaults);
    // The labels and headings are the Detail page's statics, taken over by pointer and count,
    // while the controls and the focus byte are this dialog's.
    pages[static_cast<size_t>(index)] =
        DialogPage{static_cast<uint32_t>(count), controls.data(), shared.staticCount, shared.statics, nullptr,
                   &focusBytes[static_cast<size_t>(index)], &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
}

// Fills one analysis page: IOR rows for the slots, backscatter rows for the slots, then the rows
// of AnalysisRow in order.
void BuildAnalysisPage(int32_t layout)
{
    const int32_t index = 2 * layout + 1;
    const DialogPage& shared = DetailPage(index);
    auto& controls = pageControls[static_cast<size_t>(index)];
    const int32_t slots = 2 + layout;
    size_t count = 0;
    for (int32_t kind = 0; kind < 2; ++kind) {
        for (int32_t slot = 0; slot < slots; ++slot) {
            // The editors are stored with four slots per kind, but the Detail page has only as
            // many rows as slots shown. With two slots, the backscatter level of slot 1 is editor
            // 1 * 4 + 1 = 5 and Detail row 1 * 2 + 1 = 3.
            const auto editor = static_cast<size_t>(kind * kSlots + slot);
            controls[count++] =
                &OwnField(DetailField(shared, kind * slots + slot), slotEditors.ViewsOf(editor), kSlotEnable[slot]);
        }
    }
    // Two rows per slot come first, so with three slots SpliceRow is control 6.
    const auto row = [slots](int32_t offset) { return 2 * slots + offset; };
    for (const AnalysisRow threshold : {SpliceRow, ReturnLossRow, EndOfFiberRow}) {
        controls[count++] = &OwnField(DetailField(shared, row(threshold)), thresholdEditors.ViewsOf(threshold),
                                      kThresholdEnable[threshold]);
    }
    // A further wavelength adds an IOR row and a backscatter row here, so the step is 66, twice
    // that of the measurement pages: 360, 426 and 492.
    const int16_t splitterTop = static_cast<int16_t>(360 + 66 * layout);
    controls[count++] = &OwnCheck(splitterTop, &kSplitterSearchAccess, AnalysisSettingsEditable);
    // The editor index is written as 3 because the row value, 4, counts the splitter search check
    // in between.
    controls[count++] =
        &OwnField(DetailField(shared, row(SplitterLossRow)), thresholdEditors.ViewsOf(3), kThresholdEnable[3]);
    // Launch fibre, pass/fail judgement, macro bending and the two
    // approximation methods are the Detail dialog's rows.
    for (const AnalysisRow shown : {LaunchRow, PassFailRow, MacroRow, MarkerRow, EventRow}) {
        controls[count++] = shared.controls[row(shown)];
    }
    controls[count++] = &OwnDefault(shared.controls[row(AnalysisDefaultRow)], AskAnalysisDefaults);
    pages[static_cast<size_t>(index)] =
        DialogPage{static_cast<uint32_t>(count), controls.data(), shared.staticCount, shared.statics, nullptr,
                   &focusBytes[static_cast<size_t>(index)], &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
}

// Makes the number editors once for all pages. It must run before the pages, which ask for the
// editors' views.
void BuildEditors()
{
    // Values are whole numbers with the decimal exponent given in the row: with -5 the IOR limits
    // 130000 and 179999 stand for 1.30000 and 1.79999.
    constexpr ScreenDeltaShape kIor{"%6u", 6, 1, 0, 130000, 179999, true};
    // The limits are left at 0 because the backscatter rows take theirs from GetBackscatterMinimum
    // and GetBackscatterMaximum.
    constexpr ScreenDeltaShape kLevel{"%6d", 5, 2, 1, 0, 0, true};
    SetupNumber slotRows[2 * kSlots]{};
    for (size_t slot = 0; slot < kSlots; ++slot) {
        // IOR editors go to entries 0 to 3 and backscatter editors to 4 to 7, the numbering
        // BuildAnalysisPage computes.
        slotRows[slot] = {kIor, -5, kSetupNoSetting, &kIorAccess[slot]};
        slotRows[kSlots + slot] = {kLevel, -3, kSetupNoSetting, &kBackscatterAccess[slot], GetBackscatterMinimum,
                                   GetBackscatterMaximum};
    }
    slotEditors.Build(slotRows, rows.Window());
    // With the exponent -3 the limits are 0.010 to 9.990 for the splice loss, 20.000 to 70.000 for
    // the return loss, 3.000 to 65.000 for the end of fiber and 1.000 to 20.000 for the splitter
    // loss.
    constexpr ScreenDeltaShape kSplice{"%4u", 4, 1, 0, 10, 9990, true};
    constexpr ScreenDeltaShape kReturn{"%5u", 5, 2, 0, 20000, 70000, true};
    constexpr ScreenDeltaShape kEnd{"%5u", 5, 2, 0, 3000, 65000, true};
    constexpr ScreenDeltaShape kSplitter{"%5u", 5, 2, 0, 1000, 20000, true};
    const SetupNumber thresholds[4] = {{kSplice, -3, kSetupNoSetting, &kThresholdAccess[0]},
                                       {kReturn, -3, kSetupNoSetting, &kThresholdAccess[1]},
                                       {kEnd, -3, kSetupNoSetting, &kThresholdAccess[2]},
                                       {kSplitter, -3, kSetupNoSetting, &kThresholdAccess[3]}};
    thresholdEditors.Build(thresholds, rows.Window());
}

} // namespace project_analysis_decl

void BuildProjectAnalysisSetupDialog()
{
    using namespace project_analysis_decl;
    // First step, as the editors and all later rows ask rows for the window. std::addressof gives
    // the address of the ScreenObject itself, whatever its own & operator returns.
    rows.window = std::addressof(window);
    BuildEditors();
    // The sampling and average count lists of the first measurement page
    // serve all three.
    samplingViews = OwnList(DetailField(DetailPage(0), 2 + SamplingRow), &kSamplingAccess);
    // The first page has two wavelengths, hence the 2 in front of the row: AverageRow is control
    // 9. Child 0 of the switcher is the count field, whose list is the pattern for the shared one.
    auto* average = dynamic_cast<TSwitcher*>(DetailPage(0).controls[2 + AverageRow]);
    auto* timesField = average != nullptr ? dynamic_cast<TPopUp*>(average->GetRecord()->children[0]) : nullptr;
    if (timesField == nullptr) {
        std::abort();
    }
    countViews = OwnList(*timesField->GetDescriptor(), &kCountAccess);
    // Runs after the editors and the two common lists exist, since the pages store pointers to
    // their views.
    for (int32_t layout = 0; layout < kLayouts; ++layout) {
        BuildMeasurementPage(layout);
        BuildAnalysisPage(layout);
    }
    window.Build(&windowRecord);
    // The record points at the pages array, so the dialog is built after the loop has filled all
    // six entries.
    ProjectAnalysisSetupDialog.Build(&dialogRecord, 1, 1, GetScreenOwner());
}
