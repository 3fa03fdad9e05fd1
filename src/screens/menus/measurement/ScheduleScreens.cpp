/*
 * Builds the soft keys and dialogs of the schedule measurement screen from static records and ties
 * them to the schedule settings. Records and widgets are constant-initialised;
 * BuildScheduleScreens then builds the key clusters, fills each dialog's rows or message, builds
 * its window and view, and finally registers views by role. The row dialogs draw on one shared
 * pool, whose window pointer is moved to the dialog being filled, so their builders run one after
 * the other. While the menus are in use, list callbacks rewrite the item tables from the current
 * settings, which is how the wavelength and item choices follow the measurement.
 */
#include "screens/menus/measurement/ScheduleScreens.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/PresetScheduleCallbacks.h"
#include "menus/callbacks/ScheduleMenuActions.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/TraceViewActions.h"
#include "menus/callbacks/TraceViewCallbacks.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/otdr/schedule/ScheduleTouchSelectors.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/Switcher.h"
#include "widgets/rotary/RotaryRadioButton.h"
#include "widgets/rotary/StepRadioButton.h"

#include <array>
#include <iterator>
#include <memory>
#include <utility>

using namespace lumidoc::message_ids;

// Screen texts of this group: 4773 the schedule keys' guide, 4774 and 4775
// the start and stop keys, 4776 "Display\n Item", 4777 "  Point\n
// Monitoring", 4778 "Return to\nLog Graph", 4779 "@@20043@@", 4780
// "@@20044@@", 4781 "Delete\nPoint", 4782 "Point Setup", 4783 "Display Item",
// 4784 "Item", 4785 "Schedule Measurement Start", 4786 its text, 4787
// "Schedule Stop", 4788 its question, 4789 the display-item hint, 4790
// "Schedule Measurement", 4791 "Setting Possible ", 4792 to 4796 "Year",
// "Month", "Day", "Hour", "Minute".

namespace schedule_screens_decl {

// One setting with two uses in the start-time rows: the check row edits it, and the date and time
// fields take it as the key that enables them.
constexpr GramFunctionKey kStartTimeKey{kAreaSchedule, ScheduleFunction::StartTimeSet, 0, 0};

// ---- the soft keys ----

constinit auto emptyKeyRecords = std::array{ScreenEmptyKey(1), ScreenEmptyKey(2), ScreenEmptyKey(3), ScreenEmptyKey(4),
                                           ScreenEmptyKey(5)};
// Placeholders indexed by key position less one, so emptyKeys[3] fills position 4 in both the zoom
// and the display-item cluster.
constinit ScreenObject<TNothingCntl> emptyKeys[5];

// ScreenActionKey takes no enable callback, so the finished record is copied and the callback set
// on the copy. EnabledPopUp does the same for pop-up keys.
constexpr ButtonDescriptor EnabledAction(uint32_t label, int32_t key, ButtonActionCallback action,
                                         ControlEnableCallback enable)
{
    ButtonDescriptor record = ScreenActionKey(label, key, action);
    record.enableCallback = enable;
    return record;
}
constexpr PopUpDescriptor EnabledPopUp(uint32_t label, int32_t key, TView* const* views,
                                       ControlEnableCallback enable)
{
    PopUpDescriptor record = ScreenPopUpKey(label, key, views);
    record.enableCallback = enable;
    return record;
}

// "Display": "Trace" shows page 1, "Logging" page 0.
uint16_t GetScheduleDisplayChoice()
{
    return GetScheduleDisplayPage();
}
// The Display record names no setting (-1, -1), so its value passes through this pair: the first
// callback applies a choice and the second reports the current one.
constexpr ItemValueAccess kDisplayAccess{SetScheduleDisplayStep, GetScheduleDisplayChoice, nullptr};
// The item values are page numbers and not list positions. Trace is listed first but carries 1, so
// the getter can return the page number unchanged.
constinit RadioItem displayItems[2] = {{kMsgTrace, 1, 1, 0, "Trace"}, {kMsgLogging, 0, 1, 0, "Logging"}};
constinit RadioButtonDescriptor displayRecord =
    ScreenStepRadioKey(kMsgDisplay4926, 1, displayItems, 2, {-1, -1, 0, 0}, IsMeasurementIdle);
constinit ScreenObject<TStepRadioButton> displayKey;

// Key 5: start while the schedule is off, stop while it runs.
constinit ButtonDescriptor startStopRecords[2] = {
    ScreenActionKey(kMsgStartScheduleMeasurement, 5, RunScreenKeyAction<StartScheduleMeasurement>),
    ScreenActionKey(kMsgStopScheduleMeasurement, 5, RunScreenKeyAction<OpenScheduleStopDialog>)};
constinit ScreenObject<TActionButton> startStopKeys[2];
// The order is fixed by IsScheduleRunning, which picks the child: entry 0 has to be the start key,
// shown for a result of 0, and entry 1 the stop key.
constinit TControl* const startStopChildren[2] = {&startStopKeys[0], &startStopKeys[1]};
constinit uint8_t startStopIndex = 0;
constinit SwitchRecord startStopRecord{startStopChildren, &startStopIndex, {-1, -1, 0, 0}, IsScheduleRunning};
constinit ScreenObject<TSwitcher> startStopKey;

// Page 0: the series list (Schedule 45), the zoom keys, the display items.
constinit RadioItem seriesItems[4] = {{kMsgTrace1, 0, 1, 0, "Trace 1"},
                                      {kMsgTrace1 + 1, 1, 1, 0, "Trace 2"},
                                      {kMsgTrace1 + 2, 2, 1, 0, "Trace 3"},
                                      {kMsgTrace1 + 3, 3, 1, 0, "Trace 4"}};
// The record itself names the OverviewTrace setting, so unlike the Display key this list is built
// with a null value access.
constinit RadioButtonDescriptor seriesListRecord =
    ScreenPoppedList(seriesItems, 4, {kAreaSchedule, ScheduleFunction::OverviewTrace, 0, 0}, ListScheduleSeries);
constinit uint8_t seriesListTop = 0;
constinit ListWindow seriesListWindow{&seriesListTop, kSetupListRows};
constinit ScreenObject<TTouchPoppedRotaryRB> seriesList;
constinit TView* const seriesViews[1] = {&seriesList};
constinit TView* const auxViews[1] = {&ScheduleAuxKeys};
constinit PopUpDescriptor pageZeroPopUpRecords[2] = {
        ScreenPopUpKey(0, 2, seriesViews), EnabledPopUp(kMsgAuxiliaryFunction, 3, auxViews, IsMeasurementIdle)};
constinit ScreenObject<TPopUp> pageZeroPopUps[2];
constinit ButtonDescriptor itemSetupRecord =
    EnabledAction(kMsgDisplayItemSetup, 4, RunScreenKeyAction<OpenScheduleDisplayItems>, IsDisplayItemSetupEnabled);
constinit ScreenObject<TActionButton> itemSetupKey;

// Page 1 and the display-item keys: "Marker" (the picture dialog prepared)
// and "Event Analysis" (an automatic search first).
constinit PopUpAction markerAction{{-1, -1, 0, 0, 0}, PrepareMarkerImageDialog};
// The two actions are opposites: the marker action has a callback and no setting (-1, -1), while
// this one has a setting request, RunEventAnalysis, and no callback.
constinit PopUpAction eventAnalysisAction{{kAreaAnalysis, AnalysisFunction::RunEventAnalysis, 0, 0, 0}, nullptr};
constinit TView* const markerViews[1] = {&MarkerKeys};
constinit TView* const eventAnalysisViews[1] = {&EventAnalysisKeys};
// Marker needs two records because a record fixes its key position: 2 on page 1 of the schedule
// keys and 1 in the display-item cluster. The second has no enable callback. BuildScheduleKeys
// gives both the same markerAction.
constinit PopUpDescriptor traceActionRecords[3] = {
    EnabledPopUp(kMsgMarker, 2, markerViews, IsMarkerMenuEnabled),
    EnabledPopUp(kMsgEventAnalysis, 3, eventAnalysisViews, IsMarkerMenuEnabled),
    ScreenPopUpKey(kMsgMarker, 1, markerViews)};
constinit ScreenObject<TActionPopUp> traceActionKeys[3];
constexpr ItemValueAccess kWavelengthAccess{SelectWavelengthTrace, GetCurrentTraceWavelengthIndex, nullptr};
// Declaring it with auto drops the const, so this key owns a modifiable copy and the shared
// wavelength table stays as it is.
constinit auto wavelengthItems = kScreenWavelengthItems;
// The helper for step keys takes no count callback, so it is added here. The count passed in is
// the size of the full table; ListMeasuredWavelengths decides how many entries are offered.
constexpr RadioButtonDescriptor WavelengthKeyRecord()
{
    RadioButtonDescriptor record = ScreenStepRadioKey(kMsgWavelength, 4, wavelengthItems.data(),
                                                      kScreenWavelengthCount, {-1, -1, 0, 0}, IsMeasurementIdle);
    record.countCallback = ListMeasuredWavelengths;
    return record;
}
constinit RadioButtonDescriptor wavelengthRecord = WavelengthKeyRecord();
constinit ScreenObject<TFuncRadioButon> wavelengthKey;

constinit ScreenKeyCluster<2> scheduleCluster;

// The zoom keys.
constinit ButtonDescriptor zoomRecords[2] = {
    EnabledAction(kMsgAutoZoom, 2, RunScreenKeyAction<AutoZoomSchedule>, IsMeasurementIdle),
    EnabledAction(kMsgZoomInitialize, 3, RunScreenKeyAction<InitializeScheduleZoom>, IsMeasurementIdle)};
constinit ScreenObject<TActionButton> zoomKeys[2];
constinit ScreenKeyCluster<1> auxCluster;

// The display-item keys.
constinit TView* const itemDialogViews[1] = {&ScheduleItemDialog};
constinit TView* const pointViews[1] = {&SchedulePointKeys};
constinit PopUpDescriptor itemPopUpRecords[2] = {ScreenPopUpKey(kMsgDisplayItem, 2, itemDialogViews),
                                                 ScreenPopUpKey(kMsgPointMonitoring, 3, pointViews)};
constinit ScreenObject<TPopUp> itemPopUps[2];
// Adds an idle check to a request key, so the return to the log graph is tied to IsMeasurementIdle
// like the other display keys.
constexpr ButtonDescriptor ReturnToLogRecord()
{
    ButtonDescriptor record =
            ScreenRequestKey(kMsgReturnToLogGraph, 5, kAreaSchedule, ScheduleFunction::ShowLogGraph, 0);
    record.enableCallback = IsMeasurementIdle;
    return record;
}
constinit ButtonDescriptor returnToLogRecord = ReturnToLogRecord();
constinit ScreenObject<TActionButton> returnToLogKey;
constinit ScreenKeyCluster<1> itemCluster;

// The monitoring points 1 to 4 and their deletion.
constinit ButtonDescriptor pointRecords[5] = {ScreenActionKey(kMsgPreset1, 1, RunScreenKeyAction<SelectSchedulePoint0>),
                                              ScreenActionKey(kMsgPreset2, 2, RunScreenKeyAction<SelectSchedulePoint1>),
                                              ScreenActionKey(kMsgPreset3, 3, RunScreenKeyAction<SelectSchedulePoint2>),
                                              ScreenActionKey(kMsgPreset4, 4, RunScreenKeyAction<SelectSchedulePoint3>),
                                              ScreenActionKey(kMsgDeletePoint, 5,
                                                              RunScreenKeyAction<DeleteSchedulePoint>)};
// The point number sits in the callback, one function per point, so the record order, the key
// position and the callback have to stay matched: pointKeys[2] is key 3 and runs
// SelectSchedulePoint2.
constinit ScreenObject<TActionButton> pointKeys[5];
constinit ScreenKeyCluster<1> pointCluster;

// Builds the widgets of a cluster before the pages that list them, cluster by cluster: the two
// schedule pages, the zoom keys, the display-item keys and the monitoring points. A page's list
// runs in key order, so a widget's place in it has to match the key number in its record.
void BuildScheduleKeys()
{
    for (size_t key = 0; key < std::size(emptyKeys); ++key) {
        emptyKeys[key].Build(&emptyKeyRecords[key]);
    }
    displayKey.Build(&displayRecord, &kDisplayAccess, GetScreenOwner());
    for (size_t key = 0; key < 2; ++key) {
        startStopKeys[key].Build(&startStopRecords[key], 0, GetScreenOwner());
    }
    startStopKey.Build(&startStopRecord, GetScreenOwner());
    seriesList.Build(&seriesListRecord, nullptr, &seriesListWindow, GetScreenOwner());
    for (size_t key = 0; key < 2; ++key) {
        pageZeroPopUps[key].Build(&pageZeroPopUpRecords[key], GetScreenOwner());
    }
    itemSetupKey.Build(&itemSetupRecord, 0, GetScreenOwner());
    traceActionKeys[0].Build(&traceActionRecords[0], &markerAction, GetScreenOwner());
    traceActionKeys[1].Build(&traceActionRecords[1], &eventAnalysisAction, GetScreenOwner());
    traceActionKeys[2].Build(&traceActionRecords[2], &markerAction, GetScreenOwner());
    wavelengthKey.Build(&wavelengthRecord, &kWavelengthAccess, GetScreenOwner());
    // Both pages use the same displayKey at position 1 and the same startStopKey at position 5.
    // Changing the display therefore swaps positions 2 to 4 and leaves the other two keys in
    // place.
    scheduleCluster.Page(0, kMsgScheduleMeasurement,
                         {&displayKey, &pageZeroPopUps[0], &pageZeroPopUps[1], &itemSetupKey, &startStopKey},
                         kClusterFlaggedOptions, kMsgScheduleGuide);
    scheduleCluster.Page(1, kMsgScheduleMeasurement,
                         {&displayKey, &traceActionKeys[0], &traceActionKeys[1], &wavelengthKey, &startStopKey},
                         kClusterFlaggedOptions, kMsgScheduleGuide);

    for (size_t key = 0; key < 2; ++key) {
        zoomKeys[key].Build(&zoomRecords[key], 0, GetScreenOwner());
    }
    auxCluster.Page(0, 0, {&zoomKeys[0], &zoomKeys[1], &emptyKeys[3]}, kClusterOptions);
    // The page above lists three views and not five. They belong to positions 2 to 4, as the key
    // numbers in their records say, and this call gives the cluster that range.
    auxCluster.Partial(0, 2, 4);

    for (size_t key = 0; key < 2; ++key) {
        itemPopUps[key].Build(&itemPopUpRecords[key], GetScreenOwner());
    }
    returnToLogKey.Build(&returnToLogRecord, 0, GetScreenOwner());
    itemCluster.Page(0, kMsgDisplayItemSetup,
                     {&traceActionKeys[2], &itemPopUps[0], &itemPopUps[1], &emptyKeys[3], &returnToLogKey},
                     kClusterOptions);

    for (size_t key = 0; key < std::size(pointKeys); ++key) {
        pointKeys[key].Build(&pointRecords[key], 0, GetScreenOwner());
    }
    pointCluster.Page(0, kMsgPointSetup, {&pointKeys[0], &pointKeys[1], &pointKeys[2], &pointKeys[3], &pointKeys[4]},
                      kClusterOptions);
}

// Page selector of ScheduleKeys; the result has to be 0 or 1, the two pages filled in
// BuildScheduleKeys. It reads the same source as GetScheduleDisplayChoice, which keeps the Display
// key's choice and the visible page in step.
uint8_t SelectScheduleDisplayPage()
{
    return GetScheduleDisplayPage();
}

// ---- the dialogs' rows ----

// Every schedule dialog's label, field, list and check rows.
constinit SetupRowObjects<32, 24, 9, 2, 1, 1> rows;

// ---- ScheduleItemDialog ----

// The slots' wavelengths in list order; until a list is first built it
// holds the four common wavelengths.
constexpr std::array<RadioItem, 9> kSlotWavelengthOrder = {{{kMsgGi850nm, 1, 1, 0, "GI 850nm"},
                                                            {kMsgGi1300nm, 2, 1, 0, "GI 1300nm"},
                                                            {kMsgSm1240nm, 9, 1, 0, "SM 1240nm"},
                                                            {kMsgSm1310nm, 3, 1, 0, "SM 1310nm"},
                                                            {kMsgSm1383nm, 8, 1, 0, "SM 1383nm"},
                                                            {kMsgSm1490nm, 4, 1, 0, "SM 1490nm"},
                                                            {kMsgSm1550nm, 5, 1, 0, "SM 1550nm"},
                                                            {kMsgSm1625nm, 6, 1, 0, "SM 1625nm"},
                                                            {kMsgSm1650nm, 7, 1, 0, "SM 1650nm"}}};
// The values are the codes used in kSlotWavelengthOrder, for example 3 for 1310nm and 5 for
// 1550nm, so a stored series wavelength matches under either table.
constexpr std::array<RadioItem, 4> kCommonWavelengthItems = {
    {{kMsgWavelength1310nm, 3, 1, 0, "1310nm"}, {kMsgWavelength1490nm, 4, 1, 0, "1490nm"},
     {kMsgWavelength1550nm, 5, 1, 0, "1550nm"}, {kMsgWavelength1625nm, 6, 1, 0, "1625nm"}}};
// "Off" first, so series 1 lists the items after it.
constexpr std::array<RadioItem, 11> kSeriesItems = {{{kMsgOff, 0, 1, 0, "Off"},
                                                     {kMsgSpliceLoss, 1, 1, 0, "Splice Loss"},
                                                     {kMsgReturnLoss, 2, 1, 0, "Return Loss"},
                                                     {kMsgLossSection1, 3, 1, 0, "Loss(@@20033@@-@@20035@@)"},
                                                     {kMsgDbPerKmSection1, 4, 1, 0, "dB/km(@@20033@@-@@20035@@)"},
                                                     {kMsgLossSection2, 5, 1, 0, "Loss(@@20035@@-@@20037@@)"},
                                                     {kMsgDbPerKmSection2, 6, 1, 0, "dB/km(@@20035@@-@@20037@@)"},
                                                     {kMsgSeriesPoint1, 7, 1, 0, "Point@@20039@@"},
                                                     {kMsgSeriesPoint2, 8, 1, 0, "Point@@20041@@"},
                                                     {kMsgSeriesPoint3, 9, 1, 0, "Point@@20043@@"},
                                                     {kMsgSeriesPoint4, 10, 1, 0, "Point@@20044@@"}}};

// The series' wavelength (Schedule 46 to 49) and item (50 to 53) values.
template <int32_t Rotary>
uint16_t GetSeriesSetting()
{
    // Works for both groups because the item settings follow directly on the wavelengths. Rotary 1
    // reads 46 + 1 = 47, the wavelength of series 2, and Rotary 5 reads 51, the item of the same
    // series.
    return ReadSettingShort(kAreaSchedule, ScheduleFunction::FirstTraceWavelength + Rotary);
}
// Series 0 gets a list without the Off entry, so its count is 10 and not 11. The count has to
// equal the one BuildItemDialog gives that list, or the marking would run past its last item.
template <int32_t Series>
uint8_t MarkUsedScheduleItems(const RadioItem* items)
{
    return MarkUsedScheduleItemsOf(Series, items,
                                   static_cast<uint8_t>(Series == 0 ? kSeriesItems.size() - 1 : kSeriesItems.size()));
}
// Entries 0 to 3 serve the wavelength rotaries and 4 to 7 the item rotaries. BuildItemDialog picks
// them as series and 4 + series, and getter and setter in a row carry the same index.
constexpr ItemValueAccess kSeriesAccess[8] = {
    {SetScheduleDisplayItem<0>, GetSeriesSetting<0>, nullptr},
    {SetScheduleDisplayItem<1>, GetSeriesSetting<1>, nullptr},
    {SetScheduleDisplayItem<2>, GetSeriesSetting<2>, nullptr},
    {SetScheduleDisplayItem<3>, GetSeriesSetting<3>, nullptr},
    {SetScheduleDisplayItem<4>, GetSeriesSetting<4>, nullptr},
    {SetScheduleDisplayItem<5>, GetSeriesSetting<5>, nullptr},
    {SetScheduleDisplayItem<6>, GetSeriesSetting<6>, nullptr},
    {SetScheduleDisplayItem<7>, GetSeriesSetting<7>, nullptr}};
// A count callback receives nothing but the item pointer, so the series has to be a template
// argument, with one instantiation per series.
constexpr RadioItemCountCallback kMarkUsedItems[4] = {MarkUsedScheduleItems<0>, MarkUsedScheduleItems<1>,
                                                      MarkUsedScheduleItems<2>, MarkUsedScheduleItems<3>};

constinit ScreenObject<TWindow> itemWindow;
// Four series with a wavelength and an item field each take up the 8 control places, so a further
// field needs a larger first argument.
constinit SetupPageItems<8, 20> itemRows{};
// itemRecord keeps the address of this page. It can therefore be empty at first and be filled by
// BuildItemDialog, but it has to remain the same object.
constinit DialogPage itemPage{};
constinit uint8_t itemPageByte = 0;
constinit WindowDescriptor itemWindowRecord{{320, 30, 660, 496}};
constinit DialogDescriptor itemRecord =
    ScreenOnePageDialog(kMsgDisplayItemTitle, 320, 30, 660, 496, &itemPage, &itemPageByte);

// Lays out three lines per series: a ruled heading, the wavelength and the item. The fields name
// no setting of their own, because their values go through kSeriesAccess.
void BuildItemDialog()
{
    // The row pool takes the window for new rows from this pointer, so it has to be set before the
    // first row is made.
    rows.window = std::addressof(itemWindow);
    constexpr int16_t kPitch = 33;
    for (int32_t series = 0; series < 4; ++series) {
        // Each series takes three pitches, 99 in all. Series index 1 has its heading at 139, its
        // wavelength at 172 and its item at 205; the last item row is at 403, within the window's
        // height of 466.
        const auto top = static_cast<int16_t>(40 + 3 * kPitch * series);
        itemRows.Static(&rows.Text(20, top, 320, kMsgTrace1 + static_cast<uint32_t>(series), kLineDoubleRule));
        const auto wavelengthTop = static_cast<int16_t>(top + kPitch);
        itemRows.Static(&rows.Text(40, wavelengthTop, 160, kMsgWavelength));
        // The four common wavelengths are just the starting content. BuildScheduleWavelengthList
        // replaces them with the wavelengths found in the slots and returns the new count.
        rows.Field(itemRows, 160, wavelengthTop, 320,
                   rows.List(kCommonWavelengthItems.data(), kCommonWavelengthItems.size(), kSetupNoSetting,
                             BuildScheduleWavelengthList, &kSeriesAccess[series]));
        const auto itemTop = static_cast<int16_t>(wavelengthTop + kPitch);
        itemRows.Static(&rows.Text(40, itemTop, 160, kMsgItem));
        // Series 1 starts at entry 1 and so cannot be switched off. Its list has 10 items, the
        // others have 11, and MarkUsedScheduleItems has to use the same counts.
        const size_t first = series == 0 ? 1 : 0;
        rows.Field(itemRows, 160, itemTop, 320,
                   rows.List(kSeriesItems.data() + first, kSeriesItems.size() - first, kSetupNoSetting,
                             kMarkUsedItems[series], &kSeriesAccess[4 + series]));
    }
    // The page is taken after the last row has been added, so that it covers the whole dialog.
    itemPage = itemRows.Page();
}

// ---- the start, stop and hint dialogs ----

struct MessageDialog {
    StaticTextDescriptor textRecord;
    std::array<ButtonDescriptor, 2> buttonRecords;
    // How many of the two button places are in use. hintDialog sets 1, so its second record is
    // never built, and the page's control count leaves out the null second pointer.
    uint32_t buttonCount;
    ScreenObject<TStaticText> text;
    ScreenObject<TActionButton> buttons[2];
    ScreenObject<TWindow> window;
    WindowDescriptor windowRecord;
    // Build stores addresses of this object's own members in the page and the record, so a
    // MessageDialog must not be copied or moved once it is built.
    std::array<TView*, 2> controls{};
    TView* statics[1] = {};
    uint8_t focus = 0;
    uint8_t pageByte = 0;
    DialogPage page{};
    DialogDescriptor record{};

    // Makes the text and buttons as children of the window, gathers them into a page and builds
    // the window last; the children need just its address. The other dialogs here keep the same
    // order. `record` is empty until this has run, so the dialog view has to be built afterwards.
    void Build(uint32_t title)
    {
        text.Build(&textRecord, &window.Get());
        statics[0] = &text;
        for (uint32_t at = 0; at < buttonCount; ++at) {
            controls[at] = &buttons[at].Build(&buttonRecords[at], 1, &window.Get());
        }
        page = DialogPage{buttonCount, controls.data(), 1, statics, nullptr, &focus, &gScreenSharedZeroByte,
                          0,           nullptr,         0, 0,       0};
        // The dialog takes its box from the window record, so the two rectangles cannot drift
        // apart when one is changed.
        const WidgetRect& box = windowRecord.rect;
        record = ScreenOnePageDialog(title, box.left, box.top, box.right, box.bottom, &page, &pageByte);
        window.Build(&windowRecord);
    }
};

// The buttons share one band, 180 to 210, and differ in their left and right edges. The message
// window is 480 wide, so OK at 70 to 190 and Cancel at 290 to 410 leave 70 free on each side, and
// the hint's single button at 180 to 300 is centred.
constexpr ButtonDescriptor DialogButton(uint32_t label, int16_t left, int16_t right, ButtonActionCallback action)
{
    return ButtonDescriptor{{kTypeActionButton, label, kSetupExecMask, kScreenButtonFlags, PackPoint(left, 180),
                             PackPoint(right, 210)},
                            {-1, -1, 0, 0, 0}, action, 0, 0, nullptr, nullptr, nullptr, nullptr};
}
// A button that only closes its dialog.
constexpr ButtonActionCallback kCloseOnly = RunScreenKeyAction<NoAction>;
constexpr StaticTextDescriptor kMessageText = ScreenText(40, 60, 440, 160, 0);
// Puts the message id into a copy of the common text box, which is declared with id 0. The box
// ends at 160, above the button band that starts at 180.
constexpr StaticTextDescriptor MessageText(uint32_t id)
{
    StaticTextDescriptor record = kMessageText;
    record.messageId = id;
    return record;
}
constexpr WindowDescriptor kMessageWindow{{160, 130, 640, 370}};

// The three empty braces stand for the text, the buttons and the window, which Build sets up
// later. The members after the window record take their default initialisers.
constinit MessageDialog startDialog{
    MessageText(kMsgStartScheduleNote),
    {DialogButton(kMsgOk, 70, 190, RunScreenKeyAction<ConfirmScheduleStart>),
     DialogButton(kMsgCancel, 290, 410, kCloseOnly)},
    2, {}, {}, {}, kMessageWindow};
constinit MessageDialog stopDialog{
    MessageText(kMsgStopScheduleQuestion),
    {DialogButton(kMsgOk, 70, 190, RunScreenKeyAction<ConfirmScheduleStop>),
     DialogButton(kMsgCancel, 290, 410, kCloseOnly)},
    2, {}, {}, {}, kMessageWindow};
constinit MessageDialog hintDialog{MessageText(kMsgSetMarkersGuide), {DialogButton(kMsgOk, 180, 300, kCloseOnly)}, 1,
                                   {}, {}, {}, kMessageWindow};

// ---- ScheduleSetupDialog and ScheduleStartTimeDialog ----

constexpr ScreenDeltaShape WholeShape(const char* format, uint8_t digits, int32_t minimum, int32_t maximum)
{
    // The width in the format and the digit count describe the same field and have to grow with
    // the maximum: 120 needs "%3u" and 3 digits, 2030 needs "%4u" and 4.
    return ScreenDeltaShape{format, digits, digits, 0, minimum, maximum, true};
}
// Interval, duration, then year to minute (Schedule 12, 13, 0 to 4).
constexpr SetupNumber kSetupNumbers[7] = {
        {WholeShape("%2u", 2, 1, 60), 0, {kAreaSchedule, ScheduleFunction::IntervalMinutes, 0, 0}, nullptr},
        {WholeShape("%3u", 3, 1, 120), 0, {kAreaSchedule, ScheduleFunction::DurationDays, 0, 0}, nullptr},
        {WholeShape("%4u", 4, 2014, 2030), 0, {kAreaSchedule, ScheduleFunction::StartYear, 0, 0}, nullptr},
        {WholeShape("%2u", 2, 1, 12), 0, {kAreaSchedule, ScheduleFunction::StartMonth, 0, 0}, nullptr},
        {WholeShape("%2u", 2, 1, 31), 0, {kAreaSchedule, ScheduleFunction::StartDay, 0, 0}, nullptr},
        {WholeShape("%2u", 2, 0, 23), 0, {kAreaSchedule, ScheduleFunction::StartHour, 0, 0}, nullptr},
        {WholeShape("%2u", 2, 0, 59), 0, {kAreaSchedule, ScheduleFunction::StartMinute, 0, 0}, nullptr}};
// Entries 2 to 6 of the setup table, so both dialogs edit the same settings within the same
// limits. The year is index 0 here and index 2 there, which is why AddStartTimeRows is told where
// the first editor is.
constexpr SetupNumber kStartTimeNumbers[5] = {kSetupNumbers[2], kSetupNumbers[3], kSetupNumbers[4], kSetupNumbers[5],
                                              kSetupNumbers[6]};
constinit SetupNumberBank<7> setupEditors;
// The start-time dialog has its own editors, since a bank is built for one window and the setup
// dialog's editors belong to another.
constinit SetupNumberBank<5> startTimeEditors;

// One constant sizes the buffer and is also given to the text box as its length, so the two agree.
constexpr size_t kPossibleTextBytes = 32;
constinit std::array<char, kPossibleTextBytes> possibleText{};
constinit TextBoxDescriptor possibleRecord{kTypeText,
                                           0x14, PackPoint(250, 106), PackPoint(480, 106 + kSetupRowHeight),
                                           kPossibleTextBytes, possibleText.data(),
                                           {kAreaSchedule, ScheduleFunction::StorageDaysText, 0, 0}, nullptr, 0,
                                           nullptr, nullptr, nullptr};
constinit ScreenObject<TLineTextBox> possibleBox;
constinit auto driveItems = kScreenDriveItems;
constinit ButtonDescriptor defaultRecord =
    SetupButton(kMsgDefault, 501, {-1, -1, 0, 0, 0}, RunScreenKeyAction<ResetScheduleDefault>);
constinit ScreenObject<TActionButton> defaultButton;

constinit ScreenObject<TWindow> setupWindow;
// The rows come to ten controls: interval, duration, drive, the start-time check, five date and
// time fields and the Default button. They have to fit the first argument.
constinit SetupPageItems<11, 24> setupRows{};
constinit DialogPage setupPage{};
constinit uint8_t setupPageByte = 0;
constinit WindowDescriptor setupWindowRecord{{160, 30, 660, 590}};
constinit DialogDescriptor setupRecord =
    ScreenOnePageDialog(kMsgScheduleMeasurementTitle, 160, 30, 660, 590, &setupPage, &setupPageByte);

constinit ScreenObject<TWindow> startTimeWindow;
constinit SetupPageItems<6, 16> startTimeRows{};
constinit DialogPage startTimePage{};
constinit uint8_t startTimePageByte = 0;
constinit WindowDescriptor startTimeWindowRecord{{250, 200, 690, 520}};
constinit DialogDescriptor startTimeRecord =
    ScreenOnePageDialog(kMsgStartTimeSet, 250, 200, 690, 520, &startTimePage, &startTimePageByte);

// The place of a dialog's rows: label and value columns.
struct RowColumns {
    // Labels run from labelLeft to valueLeft and fields from valueLeft to valueRight, while the
    // date and time headings span the full width from labelLeft to valueRight.
    int16_t labelLeft;
    int16_t valueLeft;
    int16_t valueRight;
};

// "Start Time Set", then the date (a heading, year, month, day) and the time
// (a heading, hour, minute) rows from `top` on; the entries are enabled while
// the start time is set.
template <size_t C, size_t S, size_t N>
void AddStartTimeRows(SetupPageItems<C, S>& page, SetupNumberBank<N>& editors, size_t firstEditor, int16_t checkTop,
                      int16_t top, RowColumns columns)
{
    constexpr int16_t kPitch = 33;
    page.Static(&rows.Text(columns.labelLeft, checkTop, columns.valueLeft, kMsgStartTimeSet));
    // The check edits the very setting that the fields below are given as their enabling key, so
    // clearing it disables all five of them.
    page.Control(
        &rows.Check(SetupCheck(0, columns.valueLeft, checkTop, columns.valueRight, kStartTimeKey), nullptr, 1));
    // Headings and entries each take one pitch. With top 213 the date heading is at 213, year,
    // month and day at 246, 279 and 312, the time heading at 345, and hour and minute at 378 and
    // 411.
    int16_t rowTop = top;
    size_t editor = firstEditor;
    for (const uint32_t heading : {kMsgDate, kMsgTime}) {
        page.Static(&rows.Text(columns.labelLeft, rowTop, columns.valueRight, heading, kLineDoubleRule));
        rowTop = static_cast<int16_t>(rowTop + kPitch);
        // The editor index is not reset between the headings, so the two time entries carry on
        // after the three date entries with hour and minute.
        const size_t entries = heading == kMsgDate ? 3 : 2;
        for (size_t entry = 0; entry < entries; ++entry, ++editor) {
            // The labels are consecutive messages from Year to Minute, so the offset has to count
            // from the first start-time editor. In the setup dialog the hour is editor 5, and 5 -
            // 2 = 3 steps from Year lead to Hour.
            page.Static(&rows.Text(columns.labelLeft, rowTop, columns.valueLeft,
                                   kMsgYear + static_cast<uint32_t>(editor - firstEditor)));
            rows.Field(page, columns.valueLeft, rowTop, columns.valueRight, editors.ViewsOf(editor), &kStartTimeKey);
            rowTop = static_cast<int16_t>(rowTop + kPitch);
        }
    }
}

// Fills the setup dialog and then the start-time dialog. Before each one the pool's window is set
// and that dialog's editors are built, because the rows refer to both.
void BuildSetupDialogs()
{
    rows.window = std::addressof(setupWindow);
    setupEditors.Build(kSetupNumbers, &setupWindow);
    constexpr RowColumns kSetupColumns{20, 250, 480};
    const uint32_t numberLabels[2] = {kMsgIntervalMin, kMsgDurationDays};
    for (size_t row = 0; row < 2; ++row) {
        // The two rows come out at 40 and 73, so the next is at 106. possibleRecord has that top
        // written into it as well, and moving the row means changing both places.
        const auto top = static_cast<int16_t>(40 + 33 * row);
        setupRows.Static(&rows.Text(20, top, 250, numberLabels[row]));
        rows.Field(setupRows, 250, top, 480, setupEditors.ViewsOf(row));
    }
    setupRows.Static(&rows.Text(20, 106, 250, kMsgSettingPossible));
    // Added as a static and not as a control, since the text comes from the StorageDaysText
    // setting and is not entered here.
    setupRows.Static(&possibleBox.Build(&possibleRecord, &setupWindow.Get(), 0, kTextBoxAlignDefault, 0));
    setupRows.Static(&rows.Text(20, 147, 250, kMsgDrive));
    // The drive is stored in the File area and not among the schedule settings.
    rows.Field(
            setupRows, 250, 147, 480,
            rows.List(driveItems.data(), driveItems.size(), {kAreaFile, FileFunction::Drive, 0, 0}, nullptr, nullptr));
    AddStartTimeRows(setupRows, setupEditors, 2, 180, 213, kSetupColumns);
    setupRows.Control(&defaultButton.Build(&defaultRecord, 0, &setupWindow.Get()));
    setupPage = setupRows.Page();

    rows.window = std::addressof(startTimeWindow);
    startTimeEditors.Build(kStartTimeNumbers, &startTimeWindow);
    AddStartTimeRows(startTimeRows, startTimeEditors, 0, 40, 73, RowColumns{20, 220, 420});
    startTimePage = startTimeRows.Page();
}

} // namespace schedule_screens_decl

// Pop-up tables further up, such as auxViews, hold the addresses of these views from constant
// initialisation on, before BuildScheduleScreens builds them.
constinit ScreenObject<TCluster2> ScheduleKeys;
constinit ScreenObject<TCluster2> ScheduleAuxKeys;
constinit ScreenObject<TCluster2> ScheduleItemKeys;
constinit ScreenObject<TCluster2> SchedulePointKeys;
constinit ScreenObject<TDialogView> ScheduleItemDialog;
constinit ScreenObject<TDialogView> ScheduleStartDialog;
constinit ScreenObject<TDialogView> ScheduleStopDialog;
constinit ScreenObject<TDialogView> ScheduleItemHintDialog;
constinit ScreenObject<TScrollDialogView> ScheduleSetupDialog;
constinit ScreenObject<TDialogView> ScheduleStartTimeDialog;

// Rewrites the front of the item table with the wavelengths held by the slots and returns how many
// there are, 0 if none matches. The outer loop runs over the fixed order, so slots holding 5, 3
// and 5 give 1310nm and then 1550nm. The table needs room for as many entries as there are
// different wavelengths in the slots.
uint8_t BuildScheduleWavelengthList(const RadioItem* items)
{
    using schedule_screens_decl::kSlotWavelengthOrder;
    RadioItem* table = WritableItems(items);
    uint8_t count = 0;
    for (const RadioItem& item : kSlotWavelengthOrder) {
        for (int32_t slot = 0; slot < kWavelengthSlots; ++slot) {
            if (ReadWavelengthSlot(slot) == static_cast<uint16_t>(item.value)) {
                table[count++] = item;
                // Stopping at the first matching slot keeps a wavelength that several slots share
                // from being listed twice.
                break;
            }
        }
    }
    return count;
}

// Blocks an item that another series already shows at the same wavelength, so that two series do
// not plot the same thing. If series 1 has wavelength 3 and item 1, Splice Loss is blocked for
// series 2 at wavelength 3 but stays open at wavelength 5. Blocked items remain in the list, so
// the count is returned unchanged.
uint8_t MarkUsedScheduleItemsOf(int32_t series, const RadioItem* items, uint8_t count)
{
    RadioItem* table = WritableItems(items);
    const uint16_t wavelength = ReadSettingShort(kAreaSchedule, ScheduleFunction::FirstTraceWavelength + series);
    for (uint8_t at = 0; at < count; ++at) {
        bool used = false;
        // The test for value 0 keeps the loop from running for Off, so several series can be off
        // at the same wavelength.
        for (int32_t other = 0; other < kScheduleSeriesCount && table[at].value != 0; ++other) {
            // The series itself is left out, or its own current item would count as taken. Once a
            // match is found, the remaining settings are no longer read.
            used = used ||
                   (other != series &&
                    ReadSettingShort(kAreaSchedule, ScheduleFunction::FirstTraceWavelength + other) == wavelength &&
                    ReadSettingShort(kAreaSchedule, ScheduleFunction::FirstTraceItem + other) ==
                            static_cast<uint16_t>(table[at].value));
        }
        // The flag is written in both directions on each call, so an item that another series has
        // given up becomes selectable again.
        table[at].selectable = used ? 0 : 1;
    }
    return count;
}

// Has to run before the menus use these views. Within it, cluster pages come before their records,
// and a dialog's rows or message before its view, since the views are built from records that
// these steps complete.
void BuildScheduleScreens()
{
    using namespace schedule_screens_decl;
    BuildScheduleKeys();
    // Of the four clusters this one has two pages, so it alone is given a page selector.
    ScheduleKeys.Build(scheduleCluster.Record(SelectScheduleDisplayPage));
    ScheduleAuxKeys.Build(auxCluster.Record());
    ScheduleItemKeys.Build(itemCluster.Record());
    SchedulePointKeys.Build(pointCluster.Record());

    BuildItemDialog();
    itemWindow.Build(&itemWindowRecord);
    ScheduleItemDialog.Build(&itemRecord, GetScreenOwner());
    startDialog.Build(kMsgScheduleMeasurementStart);
    ScheduleStartDialog.Build(&startDialog.record, GetScreenOwner());
    stopDialog.Build(kMsgScheduleStop);
    ScheduleStopDialog.Build(&stopDialog.record, GetScreenOwner());
    hintDialog.Build(kMsgDisplayItemSetupTitle);
    ScheduleItemHintDialog.Build(&hintDialog.record, GetScreenOwner());
    BuildSetupDialogs();
    setupWindow.Build(&setupWindowRecord);
    ScheduleSetupDialog.Build(&setupRecord, 1, 1, GetScreenOwner());
    startTimeWindow.Build(&startTimeWindowRecord);
    ScheduleStartTimeDialog.Build(&startTimeRecord, GetScreenOwner());

    // SchedulePointKeys and ScheduleItemDialog have no role here, as the pop-up keys reach them
    // through pointViews and itemDialogViews. The DisplayItemDialog role stands for the hint
    // dialog and not for ScheduleItemDialog.
    const std::pair<MenuViewRole, TView*> roles[] = {{MenuViewRole::ScheduleMenu, &ScheduleKeys},
                                                     {MenuViewRole::ScheduleZoomMenu, &ScheduleAuxKeys},
                                                     {MenuViewRole::DisplayItemMenu, &ScheduleItemKeys},
                                                     {MenuViewRole::DisplayItemDialog, &ScheduleItemHintDialog},
                                                     {MenuViewRole::ScheduleStartDialog, &ScheduleStartDialog},
                                                     {MenuViewRole::ScheduleStopDialog, &ScheduleStopDialog},
                                                     {MenuViewRole::ScheduleSeriesSelector, &seriesList}};
    for (const auto& [role, view] : roles) {
        RegisterMenuView(role, view);
    }
    // The schedule screen's condition panel opens the start-time dialog.
    ScheduleTouchSelectors selectors = GetScheduleTouchSelectors();
    // The current selectors are read, one field is changed and the whole set is written back, so
    // the other selectors keep their values.
    selectors.startTime = &ScheduleStartTimeDialog.Get();
    SetScheduleTouchSelectors(selectors);
}
