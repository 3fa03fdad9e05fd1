/*
 * Builds the controls that can sit on soft key 1 and answer the knob and arrow keys: delta
 * controls that pass on a step, and lists that pick one of a set of values. Constant tables
 * describe each control, and descriptors and ranges are derived from them at compile time.
 * BuildKnobKeys then turns these into live controls, files each under its KnobControl slot, builds
 * the six-key cluster around them and registers the slots. GetKnobValueControl reads the same slot
 * table, so it yields null until the build has run.
 */
#include "screens/menus/measurement/KnobKeys.h"

#include "menus/callbacks/TraceViewActions.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/ReroutingFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenValueRecords.h"

#include <array>
#include <iterator>
#include <utility>

using namespace lumidoc::message_ids;

// Screen texts of this file: 4110 "10m/div" to 4122 "40km/div".

namespace knob_keys_decl {

// Soft key 1, the knob, up/down and left/right.
constexpr uint32_t kKnobEventMask = 0xE01;
constexpr uint32_t kKnobNumberFlags = 0x4;
// Differs from the number flags only by the added bit 0x100; the records that carry an item array
// use this one.
constexpr uint32_t kKnobListFlags = 0x104;
constexpr int32_t kTraceCursorFunction = 1;

// A delta control has no stored value to read back. With a base of zero, what reaches the step
// function is the movement itself and not a running total.
int32_t ReadKnobStepBase()
{
    return 0;
}

// The table below keeps the addresses of these two objects, so they must stay at namespace scope
// and outlive the controls.
constexpr NumericValueAccess kTraceCursorOps{StepTraceCursor, ReadKnobStepBase, nullptr};
constexpr NumericValueAccess kDivideDistanceOps{StepDivideDistance, ReadKnobStepBase, nullptr};

// One delta control: its slot, the setting stepped (or the ops) and its
// width ("%2d", or "%1u" for power meter 4).
struct KnobDelta {
    KnobControl knob;
    // Area and function name the setting to step. Both are -1 in rows that supply ops instead.
    int32_t area;
    int32_t function;
    // Null in rows that go through area and function; otherwise it supplies the step and read
    // functions.
    const NumericValueAccess* ops;
    bool singleDigit;
};

// The row number is the shared index of the ranges, records, state bytes and controls below. New
// rows belong at the end: knobCandidates takes rows 0 to 6 by number and knobKeyControls takes row
// 0, so an insertion near the top would silently change what key 1 can be.
constexpr KnobDelta kKnobDeltas[] = {
    {KnobControl::TraceCursor, -1, -1, &kTraceCursorOps, false},
    {KnobControl::Knob2, kAreaAnalysis, AnalysisFunction::MoveEventMarkerPoint, nullptr, false},
    {KnobControl::Knob3, kAreaDisplay, DisplayFunction::ScrollView, nullptr, false},
    {KnobControl::DivideDistance, -1, -1, &kDivideDistanceOps, false},
    {KnobControl::Knob5, kAreaDisplay, DisplayFunction::ShiftLevel, nullptr, false},
    {KnobControl::CurrentEvent, kAreaAnalysis, AnalysisFunction::CurrentEventIndex, nullptr, false},
    {KnobControl::Knob7, kAreaAnalysis, AnalysisFunction::MergedCurrentEvent, nullptr, false},
    {KnobControl::PowerMeter1, kAreaPowerMeter, PowerMeterFunction::MoveLossTestPosition, nullptr, false},
    {KnobControl::PowerMeter2, kAreaPowerMeter, PowerMeterFunction::StepLossTestRow, nullptr, false},
    {KnobControl::PowerMeter3, kAreaPowerMeter, PowerMeterFunction::StepLossTestColumn, nullptr, false},
    {KnobControl::PowerMeter4, kAreaPowerMeter, PowerMeterFunction::StepSelectedCursor, nullptr, true},
    {KnobControl::MultiFiber1, kAreaMultiFiber, MultiFiberFunction::StepFiber, nullptr, false},
    {KnobControl::MultiFiber2, kAreaMultiFiber, MultiFiberFunction::StepFiberGroup, nullptr, false},
    {KnobControl::MultiFiber3, kAreaMultiFiber, MultiFiberFunction::StepFiberInGroup, nullptr, false},
    {KnobControl::Rerouting1, kAreaRerouting, ReroutingFunction::FirstKnobTurn, nullptr, false},
    {KnobControl::Rerouting2, kAreaRerouting, ReroutingFunction::SecondKnobTurn, nullptr, false},
    {KnobControl::Rerouting3, kAreaRerouting, ReroutingFunction::ThirdKnobTurn, nullptr, false},
    {KnobControl::Schedule1, kAreaSchedule, ScheduleFunction::OverviewVerticalZoom, nullptr, false},
    {KnobControl::Schedule2, kAreaSchedule, ScheduleFunction::OverviewHorizontalZoom, nullptr, false},
    {KnobControl::Schedule3, kAreaSchedule, ScheduleFunction::MoveOverviewCursor, nullptr, false},
};
constexpr size_t kKnobDeltaCount = std::size(kKnobDeltas);

// Each control gets its own cursor and prefix byte, whose address goes into its range record, so
// no two controls share editing state.
constinit uint8_t knobCursorBytes[kKnobDeltaCount] = {};
constinit uint8_t knobPrefixBytes[kKnobDeltaCount] = {};

// No digit cursor, no limits (the setting's own handler bounds the value),
// no typing box.
constexpr ScreenDeltaShape kKnobShape{"%2d", 2, 2, 1, 0, 0, false};
constexpr ScreenDeltaShape kSingleDigitKnobShape{"%1u", 1, 1, 0, 0, 0, false};

// Places every knob control on the rectangle of soft key 1, so they overlap by design. The record
// keeps the items pointer without copying, so the array must have static lifetime. Delta controls
// leave items null and count 0.
constexpr RadioButtonDescriptor KnobRecord(uint32_t flags, GramFunctionKey key, RadioItem* items = nullptr,
                                           uint8_t count = 0)
{
    return RadioButtonDescriptor{{kTypeOtdrDeltaRotary, 0, kKnobEventMask, flags, SoftKeyTopLeft(1),
                                  SoftKeyBottomRight(1)},
                                 count, {0, 0, 0}, items, key, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr};
}

// Expands to one range per table row, in row order. Row 10, PowerMeter4, is the one with
// singleDigit set and gets the "%1u" shape; the other rows get "%2d".
template <size_t... Index>
constexpr std::array<DeltaRangeRecord, kKnobDeltaCount> MakeKnobRanges(std::index_sequence<Index...>)
{
    return {ScreenDeltaRange(kKnobDeltas[Index].singleDigit ? kSingleDigitKnobShape : kKnobShape,
                             &knobCursorBytes[Index], &knobPrefixBytes[Index])...};
}
// Expands in the same row order as the ranges, so record and range with the same index describe
// the same control. Rows with ops carry -1, -1 as their key.
template <size_t... Index>
constexpr std::array<RadioButtonDescriptor, kKnobDeltaCount> MakeKnobRecords(std::index_sequence<Index...>)
{
    return {KnobRecord(kKnobNumberFlags, {kKnobDeltas[Index].area, kKnobDeltas[Index].function, 0, 0})...};
}

constinit std::array<DeltaRangeRecord, kKnobDeltaCount> knobRanges =
    MakeKnobRanges(std::make_index_sequence<kKnobDeltaCount>());
constinit std::array<RadioButtonDescriptor, kKnobDeltaCount> knobDeltaRecords =
    MakeKnobRecords(std::make_index_sequence<kKnobDeltaCount>());
constinit ScreenObject<TOtdrDeltaRotaryRB> knobDeltas[kKnobDeltaCount];

// ---- the knob lists ----

constinit RadioItem distanceScaleItems[] = {{kMsgDistance10mPerDiv, 10, 1, 0, "10m/div"},
                                            {kMsgDistance20mPerDiv, 20, 1, 0, "20m/div"},
                                            {kMsgDistance50mPerDiv, 50, 1, 0, "50m/div"},
                                            {kMsgDistance100mPerDiv, 100, 1, 0, "100m/div"},
                                            {kMsgDistance200mPerDiv, 200, 1, 0, "200m/div"},
                                            {kMsgDistance500mPerDiv, 500, 1, 0, "500m/div"},
                                            {kMsgDistance1kmPerDiv, 1000, 1, 0, "1km/div"},
                                            {kMsgDistance2kmPerDiv, 2000, 1, 0, "2km/div"},
                                            {kMsgDistance5kmPerDiv, 5000, 1, 0, "5km/div"},
                                            {kMsgDistance10kmPerDiv, 10000, 1, 0, "10km/div"},
                                            {kMsgDistance20kmPerDiv, 20000, 1, 0, "20km/div"},
                                            {kMsgDistance30kmPerDiv, 30000, 1, 0, "30km/div"},
                                            {kMsgDistance40kmPerDiv, static_cast<int16_t>(40000), 1, 0, "40km/div"}};
// Declared with auto, this is a separate writable array, so a change to its items does not reach
// the shared table.
constinit auto levelScaleItems = kScreenLevelScaleItems;
// Texts filled at run time by the power-meter screens.
constinit RadioItem powerMeterItems104[] = {{0, 0, 1, 0, ""}, {0, 1, 1, 0, ""}, {0, 2, 1, 0, ""},
                                            {0, 3, 1, 0, ""}, {0, 4, 1, 0, ""}, {0, 5, 1, 0, ""}};
// Kept apart from the array above although it starts out identical, so that the two zoom lists can
// hold different texts. The values 0 to 5 equal the item positions.
constinit RadioItem powerMeterItems105[] = {{0, 0, 1, 0, ""}, {0, 1, 1, 0, ""}, {0, 2, 1, 0, ""},
                                            {0, 3, 1, 0, ""}, {0, 4, 1, 0, ""}, {0, 5, 1, 0, ""}};

// The order must match kKnobListSlots, which gives each record its slot by position.
constinit RadioButtonDescriptor knobListRecords[] = {
        KnobRecord(kKnobListFlags, {kAreaDisplay, DisplayFunction::ShiftLevel, 0, 0}, distanceScaleItems,
                   std::size(distanceScaleItems)),
        KnobRecord(kKnobListFlags, {kAreaDisplay, DisplayFunction::LevelDivision, 0, 0}, levelScaleItems.data(),
                   levelScaleItems.size()),
        KnobRecord(kKnobListFlags, {kAreaPowerMeter, PowerMeterFunction::LogVerticalZoom, 0, 0}, powerMeterItems104,
                   std::size(powerMeterItems104)),
        KnobRecord(kKnobListFlags, {kAreaPowerMeter, PowerMeterFunction::LogHorizontalZoom, 0, 0}, powerMeterItems105,
                   std::size(powerMeterItems105))};
constexpr KnobControl kKnobListSlots[] = {KnobControl::DistanceScale, KnobControl::LevelScale,
                                          KnobControl::PowerMeterList1, KnobControl::PowerMeterList2};
// Catches a list added to one table but not the other. It cannot notice two entries in a different
// order.
static_assert(std::size(kKnobListSlots) == std::size(knobListRecords));
constinit ScreenObject<TRotaryRadioButton> knobLists[std::size(knobListRecords)];

// Indexed by KnobControl and null at start. A slot that neither table names stays null after the
// build too.
constinit std::array<TRotaryRadioButton*, static_cast<size_t>(KnobControl::Count)> knobSlots{};

// ---- KnobKeys ----

constinit PlaceholderDescriptor knobEmptyRecords[5] = {ScreenEmptyKey(2), ScreenEmptyKey(3), ScreenEmptyKey(4),
                                                       ScreenEmptyKey(5), ScreenEmptyKey(6)};
constinit ScreenObject<TNothingCntl> knobEmptyKeys[5];
// Key 1 starts as the trace cursor control, and keys 2 to 6 hold empty placeholders.
constinit TControl* const knobKeyControls[6] = {&knobDeltas[0], &knobEmptyKeys[0], &knobEmptyKeys[1],
                                                &knobEmptyKeys[2], &knobEmptyKeys[3], &knobEmptyKeys[4]};
// The seven controls that key 1 can be.
constinit TControl* const knobCandidates[8] = {&knobDeltas[0], &knobDeltas[1], &knobDeltas[2], &knobDeltas[3],
                                               &knobDeltas[4], &knobDeltas[5], &knobDeltas[6], nullptr};
constinit uint8_t knobFocus = 0;
constinit ClusterControlList knobPage{0, 0, kClusterSixKeyMask, kClusterOptions, kSoftKeyColumnTopLeft,
                                      kSoftKeySixColumnBottomRight, 6, knobKeyControls, {0, 0}, 0, 0,
                                      &knobFocus, knobCandidates, nullptr, nullptr, 0};
constinit ClusterControlList* knobGroups[] = {&knobPage};
constinit uint8_t knobPageByte = 0;
constinit uint8_t knobPageCount = 1;
constinit ClusterDescriptor knobRecord{&knobPageByte, &gScreenSharedZeroByte, knobGroups, nullptr, 1,
                                       &knobPageCount};

} // namespace knob_keys_decl

constinit ScreenObject<TCluster2> KnobKeys;

// Step function of kTraceCursorOps; it adds the fixed function number that the trace update
// expects beside the step.
void StepTraceCursor(int32_t step)
{
    UpdateTraceKnobValue(knob_keys_decl::kTraceCursorFunction, step);
}

// Returns null for a value at or beyond Count, and for a slot not yet filled, so callers must
// check the result.
TRotaryRadioButton* GetKnobValueControl(KnobControl knob)
{
    using namespace knob_keys_decl;
    return knob < KnobControl::Count ? knobSlots[static_cast<size_t>(knob)] : nullptr;
}

// Must run before anything asks for a knob control. Slots are filled in the two loops first,
// because the registration at the end reads them.
void BuildKnobKeys()
{
    using namespace knob_keys_decl;
    TWindow* const owner = GetScreenOwner();
    for (size_t index = 0; index < kKnobDeltaCount; ++index) {
        // Row, record and range are joined by the same index here. For rows without ops a null is
        // passed, leaving the record's area and function to identify the setting.
        knobDeltas[index].Build(&knobDeltaRecords[index], kKnobDeltas[index].ops, &knobRanges[index], owner);
        knobSlots[static_cast<size_t>(kKnobDeltas[index].knob)] = &knobDeltas[index].Get();
    }
    for (size_t index = 0; index < std::size(knobLists); ++index) {
        // Lists take their values from the items in the record, so no ops are passed.
        knobLists[index].Build(&knobListRecords[index], nullptr, owner);
        knobSlots[static_cast<size_t>(kKnobListSlots[index])] = &knobLists[index].Get();
    }
    for (size_t key = 0; key < std::size(knobEmptyKeys); ++key) {
        knobEmptyKeys[key].Build(&knobEmptyRecords[key]);
    }
    // The record leads through knobGroups and knobPage to the controls built above.
    KnobKeys.Build(&knobRecord);
    // In table order: the knob and arrow keys step through the set.
    for (size_t slot = 0; slot < knobSlots.size(); ++slot) {
        // Walks the slots in KnobControl order, not in the order of the tables, so renumbering
        // that enum changes the registration order.
        RegisterKnobControl(static_cast<KnobControl>(slot), knobSlots[slot]);
    }
}
