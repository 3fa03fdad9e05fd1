/*
 * Builds the detail mode's setup dialog as six pages, a measurement page and an analysis page for
 * each of three wavelength counts, all from objects in static storage. BuildDetailSetupScreens
 * first gives the row pool its window and builds the shared lists and editors, then lets the page
 * builders add rows, and only after that turns the collected items into the pages the dialog
 * reads. Pages alternate, with measurement at even indexes and analysis at odd ones. The sample
 * interval and average count lists and the IOR and backscatter editors are single objects that
 * several pages point to, while the threshold editors exist once per analysis page.
 */
#include "platform/messages/MessageIds.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/menus/measurement/DetailSetupScreens.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/AnalysisSetupSelectors.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MenuFunction.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/Switcher.h"

#include <array>
#include <memory>

using namespace lumidoc::message_ids;

// Screen texts of this group: 4300 "Meas Setup", 4301 "Analysis Setup",
// 4302 "High SNR Mode", 4303 "Average Conditions", 4304 "Before Measurement
// Action", 4305 "After Measurement Action", 4306 "Connector Loss/Splice
// Loss", 4307 "Launch Fiber Setting", 4308 "Advanced Analysis", 4309 "Pass
// Fail Judgement", 4310 "Event".

namespace detail_setup_decl {

constexpr int32_t kLayouts = 3; // units of two, three and four wavelengths
constexpr int32_t kSlots = 4;
// A measurement page has index 2 * layout and the analysis page 2 * layout + 1, so the analysis
// page for four wavelengths is 2 * 2 + 1 = 5.
constexpr int32_t kPages = 2 * kLayouts;
// Step between row tops. The tops written in the page builders already lie on this grid from 30
// (30, 63, 96, 129 and so on up to 624), so a change here alone would shift the wavelength rows
// away from the rows below them.
constexpr int32_t kPitch = 33;
constexpr int16_t kLabelLeft = 40;
constexpr int16_t kLabelRight = 250;
constexpr int16_t kHeadingLeft = 20;
// Same as kLabelRight: the value column begins exactly where the label column ends.
constexpr int16_t kValueLeft = 250;
constexpr int16_t kValueRight = 480;
constexpr int16_t kNarrowValueRight = 390;
constexpr int16_t kHeadingLine = kLineDoubleRule;
constexpr int16_t kLabelLine = 0;
// "Default" of the measurement and analysis pages by layout.
constexpr int16_t kMeasurementDefaultTop[kLayouts] = {665, 698, 735};
// These tops are set by hand, not by the row formula. The last analysis row lies at 624, 690 and
// 756, so the button stands 38, 33 and 37 below it; a row added at the end of the page means
// moving these too.
constexpr int16_t kAnalysisDefaultTop[kLayouts] = {662, 723, 793};

constexpr std::array<RadioItem, 2> kAverageMethodItems = {
    {{kMsgHiReflection, 2, 1, 0, "Hi-Reflection"}, {kMsgHiSpeed, 1, 1, 0, "Hi-Speed"}}};



// ---- value callbacks ----

constexpr ItemValueAccess kWavelengthAccess[kSlots] = {{SetWavelengthEntry<0>, GetWavelengthEntry<0>, nullptr},
                                                       {SetWavelengthEntry<1>, GetWavelengthEntry<1>, nullptr},
                                                       {SetWavelengthEntry<2>, GetWavelengthEntry<2>, nullptr},
                                                       {SetWavelengthEntry<3>, GetWavelengthEntry<3>, nullptr}};
// Indexed by wavelength slot, like the access and enable tables around it; the three tables must
// keep the same order, because one slot number picks from them all.
constexpr RadioItemCountCallback kWavelengthProviders[kSlots] = {ListUnitWavelengths, ListSecondWavelengths,
                                                                 ListThirdWavelengths, ListFourthWavelengths};
// The first entry only keeps the index equal to the slot: BuildMeasurementPage gives slot 0 no
// enable key, since the first wavelength row does not depend on a menu flag.
constexpr GramFunctionKey kWavelengthEnableKeys[kSlots] = {
    {-1, -1, 0, 0},
    {kAreaMenu, MenuFunction::SecondWavelengthEditable, 0, 0},
    {kAreaMenu, MenuFunction::ThirdWavelengthEditable, 0, 0},
    {kAreaMenu, MenuFunction::FourthWavelengthEditable, 0, 0}};
constexpr ItemValueAccess kAttenuationAccess{SetAttenuationSetting, GetAttenuationForList, nullptr};
constexpr ItemValueAccess kSamplingAccess{SetSamplingInterval, GetSamplingInterval, nullptr};
constexpr ItemValueAccess kAverageMethodAccess{
        SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::AverageMode>,
        ReadSetupValueOf<SetupDialogValue::AverageMethod>, nullptr};
// Acquisition 26 (counts) and 27 (durations).
constexpr ItemValueAccess kAverageCountAccess{SetAverageCount, ReadSetupValueOf<SetupDialogValue::AverageDuration>,
                                              nullptr};
constexpr ItemValueAccess kSplitterSearchAccess{SetSplitterSearchValue,
                                                ReadSetupValueOf<SetupDialogValue::SplitterSearch>, nullptr};
constexpr GramFunctionKey kRangeEnableKey{kAreaMenu, MenuFunction::DistanceRangeEditable, 0, 0};
constexpr GramFunctionKey kPulseEnableKey{kAreaMenu, MenuFunction::PulseWidthEditable, 0, 0};
constexpr GramFunctionKey kAttenuationEnableKey{kAreaMenu, MenuFunction::AttenuationEditable, 0, 0};
constexpr GramFunctionKey kHighSnrEnableKey{kAreaAcquisition, AcquisitionFunction::PonSelectable, 0, 0};

constexpr TextBoxValueOps kBackscatterHeadingOps{nullptr, WriteSetupBackscatterHeading, nullptr};
// The first slot has no test because each layout shows at least two wavelengths; the further slots
// ask whether their wavelength is on the row.
constexpr ControlEnableCallback kSlotOnRows[kSlots] = {nullptr, IsWavelengthSlotOnRow<1>, IsWavelengthSlotOnRow<2>,
                                                       IsWavelengthSlotOnRow<3>};

// The measurement pages restore their defaults through this action. The analysis pages do it
// differently: their button has no action and carries a setting key in its record instead.
void RestoreMeasurementDefaults(ButtonDescriptor*)
{
    SetDefaultConditions(0);
}

// ---- object pools ----

constexpr size_t kNameBytes = 48;
constinit ScreenObject<TWindow> window;
constinit SetupRowObjects<200, 120, 48, 16, 24, kNameBytes> rows;
// One "Default" button for each page.
constinit SetupPool<TActionButton, ButtonDescriptor, kPages> buttons;
// Three switchers on each of the three measurement pages: the average label, the average field and
// "Auto Save". Another switcher on these pages raises this by three.
constexpr size_t kSwitchCapacity = 9;
constinit SetupPool<TSwitcher, SwitchRecord, kSwitchCapacity> switchers;
// The switch records keep pointers into this table, so it has static storage and a pair must not
// be moved once AddSwitcher has handed it out.
constinit std::array<std::array<TControl*, 2>, kSwitchCapacity> switchChildren{};
// One byte per layout, shared by the label switcher and the field switcher of the average row.
constinit std::array<uint8_t, kLayouts> averageIndexes{};
constinit std::array<uint8_t, kLayouts> autoSaveIndexes{};

// The shared editors: IOR (Acquisition 41-44) and backscatter level
// (Acquisition 36-39) of slots 0 to 3.
constinit SetupNumberBank<2 * kSlots> sharedEditors;
// Per analysis page: splice, return loss, end of fibre, splitter loss.
constexpr size_t kThresholds = 4;
// Each analysis page has its own four editors, found at layout * kThresholds + threshold. The
// splitter loss of the four-wavelength page is 2 * 4 + 3 = 11, the last one.
constinit SetupNumberBank<kLayouts * kThresholds> thresholdEditors;

// The six pages.
constexpr size_t kPageControls = 40;
constexpr size_t kPageStatics = 60;
// The page builders collect rows here; pages below stays empty until BuildDetailSetupScreens
// converts these items at the end.
constinit std::array<SetupPageItems<kPageControls, kPageStatics>, kPages> pageItems{};
constinit std::array<DialogPage, kPages> pages{};
constinit uint8_t currentPage = 0;
constexpr uint32_t kTitles[2] = {kMsgMeasSetup, kMsgAnalysisSetup};
constinit DialogTitleSelector titleSelector{SelectSetupTitle, kTitles};
constexpr int16_t kDialogLeft = 160;
constexpr int16_t kDialogTop = 30;
constexpr int16_t kDialogRight = 660;
constexpr int16_t kDialogBottom = 590;
// The window is 560 high while the "Default" buttons start as low as 735 and 793, which is why the
// pages need a scrolling dialog.
constinit WindowDescriptor windowRecord{{kDialogLeft, kDialogTop, kDialogRight, kDialogBottom}};
// The dialog holds the address of pages, not a copy, so it can be described here before the pages
// are filled in. The number of pages and their order must agree with what SelectDetailSetupPage
// chooses.
constinit DialogDescriptor dialogRecord{
    {kTypeDialog, 0, kDialogEventMask, 0, PackPoint(kDialogLeft, kDialogTop), PackPoint(kDialogRight, kDialogBottom)},
    0, 0, pages.data(), &currentPage, SelectDetailSetupPage, kPages, nullptr, 0, nullptr, nullptr, 0,
    &titleSelector};

// The views the dialog-opening rows open.
constinit TView* const fileSetupViews[1] = {&FileSetupDialog};
constinit TView* const launchViews[1] = {&LaunchFiberSettingDialog};
constinit TView* const passFailViews[1] = {&PassFailJudgementDialog};
constinit TView* const macroViews[1] = {&MacroBendingDialog};

// ---- row builders ----

template <size_t C, size_t S>
void AddHeading(SetupPageItems<C, S>& page, int16_t top, uint32_t id)
{
    // A heading spans both columns, from 20 to 480, and carries the double rule that sets it apart
    // from a label.
    page.Static(&rows.Text(kHeadingLeft, top, kValueRight, id, kHeadingLine));
}

template <size_t C, size_t S>
void AddLabel(SetupPageItems<C, S>& page, int16_t top, uint32_t id)
{
    page.Static(&rows.Text(kLabelLeft, top, kLabelRight, id));
}

// A row can be enabled by a setting key or by a callback; the rows of these pages use one or the
// other, or neither. The flags default to those of a field that opens a list, and rows that open a
// whole dialog pass kSetupDialogFieldFlags.
template <size_t C, size_t S>
TPopUp& AddField(SetupPageItems<C, S>& page, int16_t top, int16_t right, TView* const* views,
                 const GramFunctionKey* enableKey = nullptr, ControlEnableCallback enable = nullptr,
                 uint32_t flags = kDialogLinePopUpFlags)
{
    return rows.Field(page, kValueLeft, top, right, views, enableKey, enable, flags);
}

template <size_t C, size_t S>
void AddListRow(SetupPageItems<C, S>& page, int16_t top, uint32_t label, int16_t right, TView* const* views,
                const GramFunctionKey* enableKey = nullptr, ControlEnableCallback enable = nullptr)
{
    AddLabel(page, top, label);
    AddField(page, top, right, views, enableKey, enable);
}

// The value comes either from the setting key or from the access callbacks: "High SNR Mode" passes
// a key and no access, the fibre alarm passes kSetupNoSetting and an access. With listed false the
// label is still placed but the check is left off the page, for a caller that puts it inside a
// switcher.
template <size_t C, size_t S>
TLineCheckButton& AddCheckRow(SetupPageItems<C, S>& page, int16_t top, uint32_t label, GramFunctionKey key,
                              const ItemValueAccess* access, const GramFunctionKey* enableKey = nullptr,
                              ControlEnableCallback enable = nullptr, bool listed = true)
{
    AddLabel(page, top, label);
    TLineCheckButton& check = rows.Check(SetupCheck(0, kValueLeft, top, kValueRight, key, enableKey, enable), access);
    if (listed) {
        page.Control(&check);
    }
    return check;
}

// A switcher over two children on an index byte.
TSwitcher& AddSwitcher(TControl* first, TControl* second, uint8_t* index, uint8_t (*selector)())
{
    // The count is read before Add so that the children and the record get the same index.
    const size_t at = switchers.used;
    switchChildren[at] = {first, second};
    // The record gets the address of the stored pair, so the children must be in the table first.
    // The index byte belongs to the caller, which lets two switchers follow one choice.
    return switchers.Add(SwitchRecord{switchChildren[at].data(), index, kSetupNoSetting, selector},
                         GetScreenOwner());
}

// ---- measurement pages ----

void BuildMeasurementPage(int32_t layout, TView* const* samplingViews, TView* const* countViews)
{
    // The two shared lists arrive as arguments because their view arrays are defined further down,
    // after the list objects.
    auto& page = pageItems[static_cast<size_t>(2 * layout)];
    const int32_t slots = 2 + layout;
    // The base is the row's top on the page for two wavelengths; each further wavelength adds one
    // row above and pushes the rest down by 33. row(162) gives 162, 195 and 228 for the three
    // layouts.
    const auto row = [layout](int32_t base) { return static_cast<int16_t>(base + kPitch * layout); };

    AddHeading(page, 30, kMsgWavelength);
    for (int32_t slot = 0; slot < slots; ++slot) {
        const auto top = static_cast<int16_t>(63 + kPitch * slot);
        TView* const* views = rows.List(kSetupWavelengthLineItems.data(), kSetupWavelengthLineItems.size(),
                                        kSetupNoSetting, kWavelengthProviders[slot], &kWavelengthAccess[slot]);
        // The label is found by adding the slot to the first message number, so the wavelength
        // captions must have consecutive numbers.
        AddListRow(page, top, kMsgWavelength1 + static_cast<uint32_t>(slot), kValueRight, views,
                   slot == 0 ? nullptr : &kWavelengthEnableKeys[slot]);
    }
    AddHeading(page, row(129), kMsgMeasureConditions);
    TView* const* range = rows.List(kScreenDistanceRangeItems.data(), kScreenDistanceRangeItems.size(),
                                    kSetupNoSetting, nullptr, &kSetupRangeAccess);
    // LastRecord means the list just made, so this call must follow its own rows.List directly.
    // With another list made in between, the distance range would be registered with the wrong
    // record. The pulse width and attenuation below follow the same rule.
    RegisterConditionRotary(ConditionKind::DistanceRange, &rows.lists.LastRecord());
    AddListRow(page, row(162), kMsgDistanceRange, kValueRight, range, &kRangeEnableKey);
    TView* const* pulse = rows.List(kScreenPulseWidthItems.data(), kScreenPulseWidthItems.size(), kSetupNoSetting,
                                    nullptr, &kSetupPulseAccess);
    RegisterConditionRotary(ConditionKind::PulseWidth, &rows.lists.LastRecord());
    AddListRow(page, row(195), kMsgPulseWidth, kValueRight, pulse, &kPulseEnableKey);
    AddCheckRow(page, row(228), kMsgHighSnrMode, {kAreaAcquisition, AcquisitionFunction::PonState, 0, 0}, nullptr,
                &kHighSnrEnableKey);
    // Uses the one shared list instead of making a list per page, unlike the rows around it.
    AddListRow(page, row(261), kMsgSampleInterval, kValueRight, samplingViews);
    TView* const* attenuation = rows.List(kScreenAttenuationItems.data(), kScreenAttenuationItems.size(),
                                          kSetupNoSetting, nullptr, &kAttenuationAccess);
    RegisterConditionRotary(ConditionKind::Attenuation, &rows.lists.LastRecord());
    AddListRow(page, row(294), kMsgAttenuation, kValueRight, attenuation, &kAttenuationEnableKey);

    AddHeading(page, row(327), kMsgAverageConditions);
    AddListRow(page, row(360), kMsgAverageMethod, kValueRight,
               rows.List(kAverageMethodItems.data(), kAverageMethodItems.size(), kSetupNoSetting, nullptr,
                         &kAverageMethodAccess));
    AddListRow(page, row(393), kMsgAverageUnit, kNarrowValueRight,
               rows.List(kSetupAverageUnitItems.data(), kSetupAverageUnitItems.size(), kSetupNoSetting, nullptr,
                         &kSetupAverageUnitAccess),
               nullptr, IsAverageUnitEditable);
    // The average row: labels and fields switched together (duration with
    // Acquisition 25 = 2), all in one rectangle.
    const int16_t average = row(426);
    TView* const* durations = rows.List(kScreenAverageTimeItems.data(), kScreenAverageTimeItems.size(),
                                        kSetupNoSetting, nullptr, &kSetupAverageTimeAccess);
    // Both switchers of this row get the same byte and the same selector, so a label for times
    // cannot stand beside a field for duration.
    uint8_t* averageIndex = &averageIndexes[static_cast<size_t>(layout)];
    TLineStaticText& timesLabel = rows.Text(kLabelLeft, average, kLabelRight, kMsgAverageTimes);
    TLineStaticText& durationLabel = rows.Text(kLabelLeft, average, kLabelRight, kMsgAverageDuration);
    page.Static(&AddSwitcher(&timesLabel, &durationLabel, averageIndex, SelectAverageLabel));
    page.Static(&rows.Plain(SetupText(kValueLeft, average, kValueRight, 0)));
    // The two fields are taken from the pool directly instead of through AddField, because the
    // page must list only the switcher that holds them.
    TPopUp& timesField = rows.fields.Add(SetupField(kValueLeft, average, kValueRight, countViews), &window);
    TPopUp& durationField = rows.fields.Add(SetupField(kValueLeft, average, kValueRight, durations), &window);
    page.Control(&AddSwitcher(&timesField, &durationField, averageIndex, SelectAverageLabel));

    AddHeading(page, row(459), kMsgBeforeMeasurementAction);
    AddCheckRow(page, row(492), kMsgFiberInUseAlarm, kSetupNoSetting, &kSetupFiberInUseAccess, nullptr,
                IsFiberInUseAlarmEditable);
    AddCheckRow(page, row(525), kMsgConnectionCheck, kSetupNoSetting, &kSetupConnectionCheckAccess, nullptr,
                AnalysisSettingsEditable);
    AddHeading(page, row(558), kMsgAfterMeasurementAction);
    AddListRow(page, row(591), kMsgEventSearch, kNarrowValueRight,
               rows.List(kSetupEventSearchItems.data(), kSetupEventSearchItems.size(), kSetupNoSetting, nullptr,
                         &kSetupEventSearchAccess),
               nullptr, IsEventSearchEditable);
    // "Auto Save": the check, or in the schedule function a field that opens
    // the file setup.
    const int16_t autoSave = row(624);
    // The last argument keeps the check off the page's control list: the switcher added below is
    // the page's control, and a check listed as well would be on the page even when the schedule
    // field takes its place.
    TLineCheckButton& autoSaveCheck =
            AddCheckRow(page, autoSave, kMsgAutoSave, {kAreaAcquisition, AcquisitionFunction::AutoDataSave, 0, 0},
                        nullptr, nullptr, nullptr, false);
    TPopUp& autoSaveField =
        rows.fields.Add(SetupField(kValueLeft, autoSave, kValueRight, fileSetupViews, nullptr, nullptr,
                                   kSetupDialogFieldFlags),
                        &window);
    page.Control(&AddSwitcher(&autoSaveCheck, &autoSaveField, &autoSaveIndexes[static_cast<size_t>(layout)],
                              SelectScheduleMenuKeys));
    page.Control(&buttons.Add(SetupButton(kMsgDefault, kMeasurementDefaultTop[layout], {-1, -1, 0, 0, 0},
                                          RestoreMeasurementDefaults),
                              0, &window));
}

// ---- analysis pages ----

void BuildAnalysisPage(int32_t layout)
{
    auto& page = pageItems[static_cast<size_t>(2 * layout + 1)];
    const int32_t slots = 2 + layout;
    // Two groups of wavelength rows stand on this page, so rows below the first group move by 33
    // per extra wavelength and rows below both by 66. On the page for four wavelengths below(129,
    // 1) is 129 + 66 = 195 and below(261, 2) is 261 + 132 = 393.
    const auto below = [layout](int32_t base, int32_t groups) {
        return static_cast<int16_t>(base + kPitch * layout * groups);
    };

    AddHeading(page, 30, kMsgIor);
    for (int32_t slot = 0; slot < slots; ++slot) {
        const auto top = static_cast<int16_t>(63 + kPitch * slot);
        // The name is a text box filled by a callback, not a fixed message, since the wavelength
        // in a slot can change.
        page.Static(&rows.Box(kLabelLeft, top, kLabelRight, &kSetupSlotNameOps[slot]));
        AddField(page, top, kValueRight, sharedEditors.ViewsOf(static_cast<size_t>(slot)), nullptr, kSlotOnRows[slot]);
    }
    // This heading is a box too, because its text is written at run time; it still takes the
    // heading's column and double rule.
    page.Static(&rows.Box(kHeadingLeft, below(129, 1), kValueRight, &kBackscatterHeadingOps, kHeadingLine));
    for (int32_t slot = 0; slot < slots; ++slot) {
        const auto top = static_cast<int16_t>(below(162, 1) + kPitch * slot);
        page.Static(&rows.Box(kLabelLeft, top, kLabelRight, &kSetupSlotNameOps[slot]));
        AddField(page, top, kValueRight, sharedEditors.ViewsOf(static_cast<size_t>(kSlots + slot)), nullptr,
                 kSlotOnRows[slot]);
    }
    // Turns a threshold's position into this page's own editor. The positions 0 to 3 follow the
    // order in which BuildEditors lists them: splice, return loss, end of fibre, splitter loss.
    const auto threshold = [layout](size_t which) {
        return thresholdEditors.ViewsOf(static_cast<size_t>(layout) * kThresholds + which);
    };
    AddHeading(page, below(228, 2), kMsgEventSearchConditions);
    AddListRow(page, below(261, 2), kMsgConnectorLossSpliceLoss, kValueRight, threshold(0));
    AddListRow(page, below(294, 2), kMsgReturnLoss, kValueRight, threshold(1));
    AddListRow(page, below(327, 2), kMsgEndOfFiber, kValueRight, threshold(2), nullptr, IsEndOfFiberEditable);
    AddCheckRow(page, below(360, 2), kMsgSplitterSearch, kSetupNoSetting, &kSplitterSearchAccess);
    AddListRow(page, below(393, 2), kMsgSplitterLoss, kValueRight, threshold(3), nullptr, IsSplitterLossEditable);
    AddLabel(page, below(426, 2), kMsgLaunchFiberSetting);
    AddField(page, below(426, 2), kValueRight, launchViews, nullptr, AnalysisSettingsEditable, kSetupDialogFieldFlags);
    AddHeading(page, below(459, 2), kMsgAdvancedAnalysis);
    AddLabel(page, below(492, 2), kMsgPassFailJudgement);
    AddField(page, below(492, 2), kValueRight, passFailViews, nullptr, AnalysisSettingsEditable,
             kSetupDialogFieldFlags);
    AddLabel(page, below(525, 2), kMsgMacroBending);
    AddField(page, below(525, 2), kValueRight, macroViews, nullptr, AnalysisSettingsEditable, kSetupDialogFieldFlags);
    AddHeading(page, below(558, 2), kMsgApproxMethod);
    // This row and the next offer the same items but are bound to two separate settings, so the
    // marker and the event method can differ.
    AddListRow(page, below(591, 2), kMsgMarker, kNarrowValueRight,
               rows.List(kSetupApproxItems.data(), kSetupApproxItems.size(),
                         {kAreaAnalysis, AnalysisFunction::FreeMarkerTechnique, 0, 0}, nullptr, nullptr),
               nullptr, AnalysisSettingsEditable);
    AddListRow(page, below(624, 2), kMsgEvent, kNarrowValueRight,
               rows.List(kSetupApproxItems.data(), kSetupApproxItems.size(),
                         {kAreaAnalysis, AnalysisFunction::EventMarkerTechnique, 0, 0}, nullptr, nullptr),
               nullptr, AnalysisSettingsEditable);
    // No action is given: the button works through the RestoreDefaultConditions setting in its
    // record.
    page.Control(
            &buttons.Add(SetupButton(kMsgDefault, kAnalysisDefaultTop[layout],
                                     {kAreaAnalysis, AnalysisFunction::RestoreDefaultConditions, 0, 0, 0}, nullptr),
                         0, &window));
}

// Position in the arrays is what ties an editor to its row, so the order here must match the
// indexes used by BuildAnalysisPage and by the two getters below. Numbers bound to a plain setting
// carry a key; the others carry kSetupNoSetting and an access.
void BuildEditors()
{
    // Values are edited as whole numbers: 130000 to 179999 with five decimals is an index from
    // 1.30000 to 1.79999.
    constexpr ScreenDeltaShape kIor{"%6u", 6, 1, 0, 130000, 179999, true};
    // The limits are 0 here because the level's range is not fixed; the entries below name
    // callbacks for the minimum and maximum. The format is signed, unlike the other shapes.
    constexpr ScreenDeltaShape kLevel{"%6d", 5, 2, 1, 0, 0, true};
    const SetupNumber shared[2 * kSlots] = {
        {kIor, -5, {kAreaAcquisition, AcquisitionFunction::FirstWavelengthIndexOfRefraction, 0, 0}, nullptr},
        {kIor, -5, {kAreaAcquisition, AcquisitionFunction::SecondWavelengthIndexOfRefraction, 0, 0}, nullptr},
        {kIor, -5, {kAreaAcquisition, AcquisitionFunction::ThirdWavelengthIndexOfRefraction, 0, 0}, nullptr},
        {kIor, -5, {kAreaAcquisition, AcquisitionFunction::FourthWavelengthIndexOfRefraction, 0, 0}, nullptr},
        {kLevel, -3, kSetupNoSetting, &GetBackscatterLevelAccess(36), GetBackscatterMinimum, GetBackscatterMaximum},
        {kLevel, -3, kSetupNoSetting, &GetBackscatterLevelAccess(37), GetBackscatterMinimum, GetBackscatterMaximum},
        {kLevel, -3, kSetupNoSetting, &GetBackscatterLevelAccess(38), GetBackscatterMinimum, GetBackscatterMaximum},
        {kLevel, -3, kSetupNoSetting, &GetBackscatterLevelAccess(39), GetBackscatterMinimum, GetBackscatterMaximum}};
    sharedEditors.Build(shared, &window);

    // With three decimals, 10 to 9990 is 0.010 to 9.990.
    constexpr ScreenDeltaShape kSplice{"%4u", 4, 1, 0, 10, 9990, true};
    constexpr ScreenDeltaShape kReturn{"%5u", 5, 2, 0, 20000, 70000, true};
    constexpr ScreenDeltaShape kEnd{"%5u", 5, 2, 0, 3000, 65000, true};
    constexpr ScreenDeltaShape kSplitter{"%5u", 5, 2, 0, 1000, 20000, true};
    const SetupNumber splice{kSplice, -3, {kAreaAnalysis, AnalysisFunction::SpliceLossThreshold, 0, 0}, nullptr};
    const SetupNumber returnLoss{kReturn, -3, kSetupNoSetting, &kSetupReturnLossAccess};
    const SetupNumber endOfFiber{kEnd, -3, kSetupNoSetting, &kSetupEndOfFiberAccess};
    const SetupNumber splitter{kSplitter, -3, kSetupNoSetting, &kSetupSplitterLossAccess};
    // The same four numbers once per layout; the three editors of one threshold work on the same
    // setting.
    const SetupNumber thresholds[kLayouts * kThresholds] = {splice, returnLoss, endOfFiber, splitter,
                                                           splice, returnLoss, endOfFiber, splitter,
                                                           splice, returnLoss, endOfFiber, splitter};
    thresholdEditors.Build(thresholds, &window);
}

} // namespace detail_setup_decl

// Constant-initialised storage, so view arrays in any file can hold the address of these objects
// before Build has run.
constinit ScreenObject<TScrollDialogView> DetailAnalysisSetupDialog;
constinit ScreenObject<TTouchPoppedRotaryRB> DetailSampleIntervalList;
constinit ScreenObject<TTouchPoppedRotaryRB> DetailAverageCountList;

namespace detail_setup_decl {

// Writable copies of the constant item tables. The records below point into them, so they must
// live as long as the lists.
constinit auto samplingItems = kScreenSamplingItems;
constinit auto averageCountItems = kScreenAverageCountItems;
constinit RadioButtonDescriptor samplingRecord = ScreenPoppedList(
    samplingItems.data(), samplingItems.size(), kSetupNoSetting, ListSampleIntervals);
constinit RadioButtonDescriptor averageCountRecord = ScreenPoppedList(
    averageCountItems.data(), averageCountItems.size(), kSetupNoSetting, ListAverageCounts);
// Each list has its own scroll byte. As the list itself is shared, its scroll position is shared
// by all pages that open it.
constinit uint8_t sharedListTops[2] = {};
constinit ListWindow sharedListWindows[2] = {{&sharedListTops[0], kSetupListRows},
                                             {&sharedListTops[1], kSetupListRows}};
constinit TView* const samplingViews[1] = {&DetailSampleIntervalList};
constinit TView* const averageCountViews[1] = {&DetailAverageCountList};

} // namespace detail_setup_decl

// The slot must be 0 to 3. It is not checked, and 4 would give the backscatter editor of the first
// wavelength, since the levels follow the IOR editors in the same bank.
TTouchPoppedDeltaRotaryRB& GetDetailIorEditor(int32_t slot)
{
    return detail_setup_decl::sharedEditors.Editor(static_cast<size_t>(slot));
}

// The slot must be 0 to 3; slot 3 gives 4 + 3 = 7, the last editor of the bank.
TTouchPoppedDeltaRotaryRB& GetDetailBackscatterEditor(int32_t slot)
{
    return detail_setup_decl::sharedEditors.Editor(static_cast<size_t>(detail_setup_decl::kSlots + slot));
}

void BuildDetailSetupScreens()
{
    using namespace detail_setup_decl;
    // Must come before the first row is made, because the pool gives this window to its controls.
    // std::addressof yields the address of the holder itself, whatever the & operator of
    // ScreenObject returns.
    rows.window = std::addressof(window);
    DetailSampleIntervalList.Build(&samplingRecord, &kSamplingAccess, &sharedListWindows[0], &window);
    DetailAverageCountList.Build(&averageCountRecord, &kAverageCountAccess, &sharedListWindows[1], &window);
    BuildEditors();
    for (int32_t layout = 0; layout < kLayouts; ++layout) {
        BuildMeasurementPage(layout, samplingViews, averageCountViews);
        BuildAnalysisPage(layout);
    }
    // Runs after both builders have finished with all layouts: a page stores how many controls and
    // texts it has, so rows added later would not be counted.
    for (size_t page = 0; page < pages.size(); ++page) {
        pages[page] = pageItems[page].Page();
    }
    // The controls built above already refer to this window by address; the window itself is built
    // here, before the dialog that shows it.
    window.Build(&windowRecord);
    DetailAnalysisSetupDialog.Build(&dialogRecord, 1, 1, GetScreenOwner());
    RegisterMenuView(MenuViewRole::AnalysisScrollDialog, &DetailAnalysisSetupDialog);
    // Builds the dialogs that the analysis rows already point to through passFailViews, macroViews
    // and launchViews.
    BuildAdvancedAnalysisDialogs();
}
