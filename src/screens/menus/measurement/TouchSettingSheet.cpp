/*
 * Holds the setting editors for touch operation on one 800 x 600 sheet and lends them to the
 * screens that open them directly. A TouchSheetField has a rectangle, a value field, an empty
 * static in the same place and a popped control, which is a rotary list, a number editor or, for
 * MultiWavelength, a dialog. The lists and numbers reach their values either through a setting key
 * or through access functions. BuildTouchSettingSheet collects the popped controls in
 * poppedControls first, because both the value fields and the selectors given to other screens are
 * taken from that array.
 */
#include "screens/menus/measurement/TouchSettingSheet.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/SystemScreenCallbacks.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/callbacks/ToolScreenSelectors.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceViewActions.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenValueRecords.h"
#include "screens/menus/measurement/MeasurementDialogs.h"
#include "screens/menus/measurement/MeasurementMenuKeys.h"
#include "screens/otdr/trace/ScaleTouchSelectors.h"
#include "screens/otdr/schedule/ScheduleTouchSelectors.h"
#include "screens/panels/EventListTouchSelectors.h"
#include "screens/panels/MeasureTouchSelectors.h"
#include "screens/tools/ToolPanelSupport.h"
#include "widgets/controls/StaticText.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <array>
#include <iterator>

using namespace lumidoc::message_ids;

// Screen texts of this file: 4154 "0", 4155 "1m/div", 4156 "2m/div",
// 4157 "5m/div", 4158 "60km/div", 4159 "@@20023@@", 4160 "@@20027@@",
// 4161 "@@20025@@", 4162 "@@20018@@", 4163 "@@20029@@".

namespace touch_sheet_decl {

constexpr uint32_t kFieldMask = 0x100;
constexpr uint32_t kFieldFlags = 0x45;
// Differs from kFieldFlags in one bit, 0x20. FieldFlagsOf decides which of the two a field gets.
constexpr uint32_t kEventFieldFlags = 0x65;
constexpr uint32_t kListFlags = 0x2208;
// Has bit 0x100 where kListFlags has 0x200. The two power unit lists, the drive list and the two
// event-type lists use it.
constexpr uint32_t kNarrowListFlags = 0x2108;
constexpr uint32_t kNumberMask = 0xF00;
constexpr uint32_t kNumberFlags = 0x2008;
constexpr uint16_t kListRows = 8;
// Sizes the arrays that are indexed by field. A new field enlarges them without an error, so a
// forgotten table entry shows up as a rectangle of zeros or a null popped control and not as a
// failed build.
constexpr size_t kFieldCount = static_cast<size_t>(TouchSheetField::Count);
// Fills the setting slot of a record whose value goes through access functions. A row of the list
// or number tables has either a real key or an access pointer, never both.
constexpr GramFunctionKey kNoSetting{-1, -1, 0, 0};

// Wraps the setting in a function without arguments, the form in which ItemValueAccess takes its
// reader. ReadAverageTime exists for the same reason.
uint16_t ReadAverageCount()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AverageIndex);
}

uint16_t ReadAverageTime()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AverageTime);
}

// Edges, not sizes: {32, 110, 239, 130} is 207 wide and 20 high on the 800 x 600 sheet.
struct FieldPlace {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};
// The value field of each row, in TouchSheetField order.
constexpr FieldPlace kPlaces[kFieldCount] = {
    {32, 110, 239, 130}, {32, 135, 239, 155}, {32, 160, 239, 180}, {32, 185, 239, 205}, {32, 210, 239, 230},
    {32, 235, 239, 255}, {32, 260, 220, 280}, {32, 260, 220, 280}, {32, 285, 239, 305}, {32, 60, 128, 80},
    {32, 35, 220, 55},   {32, 85, 142, 105},  {32, 310, 220, 330}, {32, 335, 220, 355}, {32, 360, 220, 380},
    {32, 385, 220, 405}, {33, 410, 221, 430}, {32, 435, 220, 455}, {32, 460, 220, 480}, {32, 485, 220, 505},
    {32, 510, 220, 530}, {32, 535, 220, 555}, {32, 560, 220, 580}, {259, 35, 447, 55},  {259, 60, 447, 80},
    {259, 85, 466, 105}, {259, 110, 466, 130}, {259, 135, 466, 155}, {259, 160, 466, 180}, {259, 185, 466, 205},
    {259, 185, 466, 205}, {259, 210, 466, 230}, {259, 235, 466, 255}, {259, 260, 466, 280}};

// Packs the corner into the single word that control records take. It is constexpr, as is
// BottomRightOf, because the constinit record tables below call it.
constexpr uint32_t TopLeftOf(TouchSheetField field)
{
    return PackPoint(kPlaces[static_cast<size_t>(field)].left, kPlaces[static_cast<size_t>(field)].top);
}
constexpr uint32_t BottomRightOf(TouchSheetField field)
{
    return PackPoint(kPlaces[static_cast<size_t>(field)].right, kPlaces[static_cast<size_t>(field)].bottom);
}

// ---- item tables ----

// Room for the unit's wavelengths and "Multi WL".
constinit auto measureWavelengthItems = kScreenWavelengthItems;
// The wavelength lists have separate copies of the same starting items, since they are paired with
// different list functions: ListSimpleWavelengths here, ListUnitWavelengths or
// ListAdjustWavelengths for the others. A change to the items of one list then leaves the others
// alone.
constinit auto simpleWavelengthItems = kScreenWavelengthItems;
constinit auto lightSourceWavelengthItems = kScreenWavelengthItems;
constinit auto unitWavelengthItems = kScreenWavelengthItems;
constinit auto rangeItems = kScreenDistanceRangeItems;
constinit auto pulseItems = kScreenPulseWidthItems;
constinit auto attenuationItems = kScreenAttenuationItems;
constinit auto averageCountItems = kScreenAverageCountItems;
constinit auto averageTimeItems = kScreenAverageTimeItems;
constinit auto samplingItems = kScreenSamplingItems;
constinit auto levelScaleItems = kScreenLevelScaleItems;
// Item value = entry index of the division table (ListDistancePerDivision
// keeps the entries within the viewer's range).
constinit RadioItem distanceScaleItems[kDivisionWidthEntries] = {{kMsgNumber0, 0, 1, 0, "0"},
                                                                 {kMsgDistance1mPerDiv, 1, 1, 0, "1m/div"},
                                                                 {kMsgDistance2mPerDiv, 2, 1, 0, "2m/div"},
                                                                 {kMsgDistance5mPerDiv, 3, 1, 0, "5m/div"},
                                                                 {kMsgDistance10mPerDiv, 4, 1, 0, "10m/div"},
                                                                 {kMsgDistance20mPerDiv, 5, 1, 0, "20m/div"},
                                                                 {kMsgDistance50mPerDiv, 6, 1, 0, "50m/div"},
                                                                 {kMsgDistance100mPerDiv, 7, 1, 0, "100m/div"},
                                                                 {kMsgDistance200mPerDiv, 8, 1, 0, "200m/div"},
                                                                 {kMsgDistance500mPerDiv, 9, 1, 0, "500m/div"},
                                                                 {kMsgDistance1kmPerDiv, 10, 1, 0, "1km/div"},
                                                                 {kMsgDistance2kmPerDiv, 11, 1, 0, "2km/div"},
                                                                 {kMsgDistance5kmPerDiv, 12, 1, 0, "5km/div"},
                                                                 {kMsgDistance10kmPerDiv, 13, 1, 0, "10km/div"},
                                                                 {kMsgDistance20kmPerDiv, 14, 1, 0, "20km/div"},
                                                                 {kMsgDistance30kmPerDiv, 15, 1, 0, "30km/div"},
                                                                 {kMsgDistance40kmPerDiv, 16, 1, 0, "40km/div"},
                                                                 {kMsgDistance60kmPerDiv, 17, 1, 0, "60km/div"}};
constinit RadioItem lightSourceModulationItems[] = {{kMsgModulationCw, 0, 1, 0, "CW"},
                                                    {kMsgModulation270Hz, 1, 1, 0, "270Hz"},
                                                    {kMsgModulation1kHz, 2, 1, 0, "1kHz"},
                                                    {kMsgModulation2kHz, 3, 1, 0, "2kHz"}};
constinit RadioItem powerMeterModulationItems[] = {{kMsgModulationCw, 0, 1, 0, "CW"},
                                                   {kMsgModulation270Hz, 1, 1, 0, "270Hz"},
                                                   {kMsgModulation1kHz, 2, 1, 0, "1kHz"},
                                                   {kMsgModulation2kHz, 3, 1, 0, "2kHz"}};
// Values count from 1 here and in the power-checker list, while the modulation and unit lists
// count from 0. So 850nm is value 1, and a setting of 0 matches no item.
constinit RadioItem powerMeterWavelengthItems[] = {{kMsgWavelength850nm, 1, 1, 0, "850nm"},
                                                   {kMsgWavelength1300nm, 2, 1, 0, "1300nm"},
                                                   {kMsgWavelength1310nm, 3, 1, 0, "1310nm"},
                                                   {kMsgWavelength1490nm, 4, 1, 0, "1490nm"},
                                                   {kMsgWavelength1550nm, 5, 1, 0, "1550nm"},
                                                   {kMsgWavelength1625nm, 6, 1, 0, "1625nm"},
                                                   {kMsgWavelength1650nm, 7, 1, 0, "1650nm"}};
// The same rows as the power-meter list, but in an array of their own: this list is paired with
// ListPowerCheckerWavelengths, while the power-meter list has no list function.
constinit RadioItem powerCheckerWavelengthItems[] = {{kMsgWavelength850nm, 1, 1, 0, "850nm"},
                                                     {kMsgWavelength1300nm, 2, 1, 0, "1300nm"},
                                                     {kMsgWavelength1310nm, 3, 1, 0, "1310nm"},
                                                     {kMsgWavelength1490nm, 4, 1, 0, "1490nm"},
                                                     {kMsgWavelength1550nm, 5, 1, 0, "1550nm"},
                                                     {kMsgWavelength1625nm, 6, 1, 0, "1625nm"},
                                                     {kMsgWavelength1650nm, 7, 1, 0, "1650nm"}};
constinit RadioItem powerMeterUnitItems[] = {{kMsgDb, 0, 1, 0, "dB"}, {kMsgDbm, 1, 1, 0, "dBm"},
                                             {kMsgWatt, 2, 1, 0, "W"}};
constinit RadioItem powerCheckerUnitItems[] = {{kMsgDb, 0, 1, 0, "dB"}, {kMsgDbm, 1, 1, 0, "dBm"},
                                               {kMsgWatt, 2, 1, 0, "W"}};
constinit auto driveItems = kScreenDriveItems;
constinit RadioItem eventTypeItems[] = {{kMsgEventTypeGlyph1, 1, 1, 0, "@@20023@@"},
                                        {kMsgEventTypeGlyph2, 2, 1, 0, "@@20027@@"},
                                        {kMsgEventTypeGlyph3, 3, 1, 0, "@@20025@@"},
                                        {kMsgEventTypeGlyph4, 4, 1, 0, "@@20018@@"},
                                        {kMsgEventTypeGlyph5, 5, 1, 0, "@@20029@@"}};
// Shares glyphs with eventTypeItems but not values: glyph 1 is value 1 there and 6 here, glyph 5
// is value 5 there and 7 here. Both lists work on EditedEventType, so the value alone tells from
// which list a choice came.
constinit RadioItem secondEventTypeItems[] = {{kMsgEventTypeGlyph1, 6, 1, 0, "@@20023@@"},
                                              {kMsgEventTypeGlyph5, 7, 1, 0, "@@20029@@"}};

// ---- the popped lists ----

struct SheetList {
    // The slot of poppedControls in which the built list is filed.
    TouchSheetField field;
    // Null when the list works on the setting key in its record instead.
    const ItemValueAccess* access;
};

// Differs from kSimpleWavelengthAccess in the reader alone; both write through
// SetSimpleWavelength. The MeasureWavelength and UnitWavelength lists share this access, so a
// change here affects both.
constexpr ItemValueAccess kMeasureWavelengthAccess{SetSimpleWavelength, GetSelectedWavelength, nullptr};
constexpr ItemValueAccess kSimpleWavelengthAccess{SetSimpleWavelength, GetSimpleWavelength, nullptr};
constexpr ItemValueAccess kRangeAccess{SetPonDistanceRange, GetDistanceRangeForList, nullptr};
constexpr ItemValueAccess kPulseAccess{SetPulseWidthSetting, GetPulseWidthForList, nullptr};
constexpr ItemValueAccess kAttenuationAccess{SetAttenuationSetting, GetAttenuationForList, nullptr};
constexpr ItemValueAccess kAverageCountAccess{SetAverageCount, ReadAverageCount, nullptr};
constexpr ItemValueAccess kAverageTimeAccess{SetAverageTime, ReadAverageTime, nullptr};
constexpr ItemValueAccess kSamplingAccess{SetSamplingInterval, GetSamplingInterval, nullptr};
constexpr ItemValueAccess kDistanceScaleAccess{SetDistancePerDivision, GetDistancePerDivision, nullptr};
constexpr ItemValueAccess kPowerMeterUnitAccess{SetPowerMeterUnit, GetPowerMeterUnit, nullptr};
constexpr ItemValueAccess kPowerCheckerUnitAccess{SetPowerCheckerUnit, GetPowerCheckerUnit, nullptr};

// Row n here belongs to listRecords[n]; the build joins the two by index, and nothing checks that
// they agree. With an extra row at the top of this table alone, Attenuation would move from index
// 4 to 5 and get the average-count items.
constexpr SheetList kLists[] = {
    {TouchSheetField::MeasureWavelength, &kMeasureWavelengthAccess},
    {TouchSheetField::FaultLocatorWavelength, &kSimpleWavelengthAccess},
    {TouchSheetField::DistanceRange, &kRangeAccess},
    {TouchSheetField::PulseWidth, &kPulseAccess},
    {TouchSheetField::Attenuation, &kAttenuationAccess},
    {TouchSheetField::AverageCount, &kAverageCountAccess},
    {TouchSheetField::AverageTime, &kAverageTimeAccess},
    {TouchSheetField::SamplingInterval, &kSamplingAccess},
    {TouchSheetField::LevelScale, nullptr},
    {TouchSheetField::DistanceScale, &kDistanceScaleAccess},
    {TouchSheetField::LightSourceWavelength, nullptr},
    {TouchSheetField::LightSourceModulation, nullptr},
    {TouchSheetField::PowerMeterWavelength, nullptr},
    {TouchSheetField::PowerMeterModulation, nullptr},
    {TouchSheetField::PowerMeterUnit, &kPowerMeterUnitAccess},
    {TouchSheetField::PowerCheckerUnit, &kPowerCheckerUnitAccess},
    {TouchSheetField::PowerCheckerWavelength, nullptr},
    {TouchSheetField::Drive, nullptr},
    {TouchSheetField::EventType, nullptr},
    {TouchSheetField::SecondEventType, nullptr},
    {TouchSheetField::UnitWavelength, &kMeasureWavelengthAccess},
};
// Follows kLists and sizes the records, windows and list objects. Too many records fail to
// compile, but too few do not: the missing ones at the end are merely zero-initialised.
constexpr size_t kListCount = std::size(kLists);

// The wavelength lists pass kScreenWavelengthCount instead of their array's size. The setting is
// kNoSetting where kLists names an access and a real key elsewhere. Distance range, pulse width
// and attenuation pass no list function; the build registers their records with
// RegisterConditionRotary instead. Because the records point into the item arrays, those arrays
// must stay at namespace scope.
constinit RadioButtonDescriptor listRecords[kListCount] = {
        ScreenPoppedList(measureWavelengthItems.data(), kScreenWavelengthCount, kNoSetting, ListUnitWavelengths,
                         kListFlags),
        ScreenPoppedList(simpleWavelengthItems.data(), kScreenWavelengthCount, kNoSetting, ListSimpleWavelengths,
                         kListFlags),
        ScreenPoppedList(rangeItems.data(), rangeItems.size(), kNoSetting, nullptr, kListFlags),
        ScreenPoppedList(pulseItems.data(), pulseItems.size(), kNoSetting, nullptr, kListFlags),
        ScreenPoppedList(attenuationItems.data(), attenuationItems.size(), kNoSetting, nullptr, kListFlags),
        ScreenPoppedList(averageCountItems.data(), averageCountItems.size(), kNoSetting, ListAverageCounts, kListFlags),
        ScreenPoppedList(averageTimeItems.data(), averageTimeItems.size(), kNoSetting, nullptr, kListFlags),
        ScreenPoppedList(samplingItems.data(), samplingItems.size(), kNoSetting, ListSampleIntervals, kListFlags),
        ScreenPoppedList(levelScaleItems.data(), levelScaleItems.size(),
                         {kAreaDisplay, DisplayFunction::LevelDivision, 0, 0}, nullptr, kListFlags),
        ScreenPoppedList(distanceScaleItems, std::size(distanceScaleItems), kNoSetting, ListDistancePerDivision,
                         kListFlags),
        ScreenPoppedList(lightSourceWavelengthItems.data(), kScreenWavelengthCount,
                         {kAreaLightSource, LightSourceFunction::Wavelength, 0, 0}, ListAdjustWavelengths, kListFlags),
        ScreenPoppedList(lightSourceModulationItems, std::size(lightSourceModulationItems),
                         {kAreaLightSource, LightSourceFunction::Modulation, 0, 0}, ListLightSourceModulations,
                         kListFlags),
        ScreenPoppedList(powerMeterWavelengthItems, std::size(powerMeterWavelengthItems),
                         {kAreaPowerMeter, PowerMeterFunction::WavelengthChoice, 0, 0}, nullptr, kListFlags),
        ScreenPoppedList(powerMeterModulationItems, std::size(powerMeterModulationItems),
                         {kAreaPowerMeter, PowerMeterFunction::Modulation, 0, 0}, nullptr, kListFlags),
        ScreenPoppedList(powerMeterUnitItems, std::size(powerMeterUnitItems), kNoSetting, nullptr, kNarrowListFlags),
        ScreenPoppedList(powerCheckerUnitItems, std::size(powerCheckerUnitItems), kNoSetting, nullptr,
                         kNarrowListFlags),
        ScreenPoppedList(powerCheckerWavelengthItems, std::size(powerCheckerWavelengthItems),
                         {kAreaPowerMonitor, PowerMonitorFunction::Wavelength, 0, 0}, ListPowerCheckerWavelengths,
                         kListFlags),
        ScreenPoppedList(driveItems.data(), driveItems.size(), {kAreaFile, FileFunction::Drive, 0, 0}, nullptr,
                         kNarrowListFlags),
        ScreenPoppedList(eventTypeItems, std::size(eventTypeItems),
                         {kAreaAnalysis, AnalysisFunction::EditedEventType, 0, 0}, nullptr, kNarrowListFlags),
        ScreenPoppedList(secondEventTypeItems, std::size(secondEventTypeItems),
                         {kAreaAnalysis, AnalysisFunction::EditedEventType, 0, 0}, nullptr, kNarrowListFlags),
        ScreenPoppedList(unitWavelengthItems.data(), kScreenWavelengthCount, kNoSetting, ListUnitWavelengths,
                         kListFlags),
};
// A list has a byte of its own here; with a shared byte, the windows of several lists would be
// tied together.
constinit uint8_t listTops[kListCount] = {};
// Expands the index sequence into one window per list: index 3 gives {&listTops[3], 8}. The pack
// is what lets each entry hold a different address while the array remains a constant initialiser.
template <size_t... Index>
constexpr std::array<ListWindow, kListCount> MakeListWindows(std::index_sequence<Index...>)
{
    return {ListWindow{&listTops[Index], kListRows}...};
}
constinit std::array<ListWindow, kListCount> listWindows = MakeListWindows(std::make_index_sequence<kListCount>());
constinit ScreenObject<TTouchPoppedRotaryRB> lists[kListCount];

// ---- the popped numbers ----

struct SheetNumber {
    // The slot of poppedControls for the built editor, and also the source of its rectangle.
    TouchSheetField field;
    // Set to kNoSetting in the rows where ops supplies the value.
    GramFunctionKey setting;
    // Null in the rows that use the setting key.
    const NumericValueAccess* ops;
    // The width is the digit count plus one place for a sign: "%6d" with five digits leaves room
    // for the minus of -80000, while an unsigned six-digit number has "%6u".
    const char* format;
    // Total digits, those after the decimal point included.
    uint8_t digits;
    // How many of the digits stand after the decimal point: with 5, the stored integer 130000
    // means 1.30000.
    uint8_t decimals;
    uint8_t isSigned;
    // Limits are in stored units, before the decimal point is placed: -80000 with three decimals
    // is -80.000, and 40000 is 40.000.
    int32_t minimum;
    int32_t maximum;
};

// The two reference levels are the numbers without a setting key of their own; these functions
// read and write them, so their rows carry kNoSetting.
constexpr NumericValueAccess kPowerMeterReferenceOps{SetPowerMeterReference, GetPowerMeterReference, nullptr};
constexpr NumericValueAccess kPowerCheckerReferenceOps{SetPowerCheckerReference, GetPowerCheckerReference, nullptr};

// The limits must fit the digit count: 40000000 fills the eight digits of AnalysisFunction45 and
// means 400.00000. Change digits, format and limits together. The two nanometre rows edit the same
// setting with different limits, 800 to 1700 and 1270 to 1610, so a value set through the first
// can lie outside the range of the second.
constexpr SheetNumber kNumbers[] = {
    {TouchSheetField::GroupIndex, {kAreaAcquisition, AcquisitionFunction::IndexOfRefraction, 0, 0}, nullptr, "%6u", 6, 5, 0, 130000, 179999},
    {TouchSheetField::PowerMeterNanometres, {kAreaPowerMeter, PowerMeterFunction::WavelengthNanometres, 0, 0}, nullptr, "%4u", 4, 0, 0, 800, 1700},
    {TouchSheetField::SecondDetectorNanometres, {kAreaPowerMeter, PowerMeterFunction::WavelengthNanometres, 0, 0}, nullptr, "%4u", 4, 0, 0, 1270, 1610},
    {TouchSheetField::PowerMeterReference, kNoSetting, &kPowerMeterReferenceOps, "%6d", 5, 3, 1, -80000, 40000},
    {TouchSheetField::PowerCheckerReference, kNoSetting, &kPowerCheckerReferenceOps, "%6d", 5, 3, 1, -80000, 40000},
    {TouchSheetField::PowerCheckerOffset, {kAreaPowerMonitor, PowerMonitorFunction::Offset, 0, 0}, nullptr, "%6d", 5, 3, 1, -50000, 50000},
    {TouchSheetField::PowerMonitorFunction8, {kAreaPowerMonitor, PowerMonitorFunction::LowerThreshold, 0, 0}, nullptr, "%6d", 5, 3, 1, -99900, 50000},
    {TouchSheetField::ScheduleFunction12, {kAreaSchedule, ScheduleFunction::IntervalMinutes, 0, 0}, nullptr, "%2u", 2, 0, 0, 1, 60},
    {TouchSheetField::ScheduleFunction13, {kAreaSchedule, ScheduleFunction::DurationDays, 0, 0}, nullptr, "%3u", 3, 0, 0, 1, 120},
    {TouchSheetField::EventGroupIndex, {kAreaAnalysis, AnalysisFunction::CurrentEventIndexOfRefraction, 0, 0}, nullptr, "%6u", 6, 5, 0, 130000, 179999},
    {TouchSheetField::AnalysisFunction45, {kAreaAnalysis, AnalysisFunction::CurrentEventDistance, 0, 0}, nullptr, "%8u", 8, 5, 0, 0, 40000000},
    {TouchSheetField::AnalysisFunction52, {kAreaAnalysis, AnalysisFunction::EditedReturnLoss, 0, 0}, nullptr, "%5u", 5, 3, 0, 0, 99999},
};
constexpr size_t kNumberCount = std::size(kNumbers);

// The range records keep the addresses of these bytes and of the prefixes. One of each per number
// means that two editors do not share their editing state.
constinit uint8_t numberCursors[kNumberCount] = {};
constinit uint8_t numberPrefixes[kNumberCount] = {};

// The table gives total and fractional digits, whereas the shape takes the digits before the
// point: 6 - 5 = 1 for the group index, 5 - 3 = 2 for a reference level, 2 - 0 = 2 for the
// schedule interval. The cast is needed because the subtraction yields an int, which brace
// initialisation refuses to narrow. The table must never give more decimals than digits, or the
// result wraps to a large value.
constexpr DeltaRangeRecord NumberRange(const SheetNumber& number, uint8_t* cursor, uint8_t* prefix)
{
    const ScreenDeltaShape shape{number.format,
                                 number.digits,
                                 static_cast<uint8_t>(number.digits - number.decimals),
                                 number.isSigned,
                                 number.minimum,
                                 number.maximum,
                                 true};
    return ScreenDeltaRange(shape, cursor, prefix);
}
// A number has no item list, so many members of this shared record form stay 0 or null; the ones
// that vary are the rectangle and the setting key. The rectangle is that of the value field, so
// the editor takes the field's place when it opens. Limits and format travel separately, in the
// DeltaRangeRecord.
constexpr RadioButtonDescriptor NumberRecord(const SheetNumber& number)
{
    return RadioButtonDescriptor{{kTypeDeltaRotary, 0, kNumberMask, kNumberFlags, TopLeftOf(number.field),
                                  BottomRightOf(number.field)},
                                 0, {0, 0, 0}, nullptr, number.setting, 0, 0, 0, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr};
}
// Row, cursor and prefix are picked with the same index, which keeps the ranges aligned with
// kNumbers without a second table to maintain.
template <size_t... Index>
constexpr std::array<DeltaRangeRecord, kNumberCount> MakeNumberRanges(std::index_sequence<Index...>)
{
    return {NumberRange(kNumbers[Index], &numberCursors[Index], &numberPrefixes[Index])...};
}
template <size_t... Index>
constexpr std::array<RadioButtonDescriptor, kNumberCount> MakeNumberRecords(std::index_sequence<Index...>)
{
    return {NumberRecord(kNumbers[Index])...};
}
constinit std::array<DeltaRangeRecord, kNumberCount> numberRanges =
    MakeNumberRanges(std::make_index_sequence<kNumberCount>());
// Records and ranges are both computed from kNumbers at compile time, so adding or changing a
// number means editing that table alone.
constinit std::array<RadioButtonDescriptor, kNumberCount> numberRecords =
    MakeNumberRecords(std::make_index_sequence<kNumberCount>());
constinit ScreenObject<TTouchPoppedDeltaRotaryRB> numbers[kNumberCount];

// ---- the value fields over their empty statics ----

// The popped control of each field and the one-view list its value field
// opens, filled at build.
constinit std::array<TView*, kFieldCount> poppedControls{};
// One-element lists, because a pop-up takes an array of views. The field records hold the address
// of these lists from the start, so the build only has to store the control's pointer in them.
constinit TView* fieldViewLists[kFieldCount][1] = {};

// Named objects, not temporaries, because the field records keep pointers to these keys.
constexpr GramFunctionKey kRangeEnableKey{kAreaMenu, MenuFunction::DistanceRangeEditable, 0, 0};
constexpr GramFunctionKey kPulseEnableKey{kAreaMenu, MenuFunction::PulseWidthEditable, 0, 0};
constexpr GramFunctionKey kAttenuationEnableKey{kAreaMenu, MenuFunction::AttenuationEditable, 0, 0};

// Ties three of the measurement conditions to the menu settings that say whether they can be
// edited. Other fields get null, so their records carry no enable setting.
constexpr const GramFunctionKey* EnableKeyOf(TouchSheetField field)
{
    switch (field) {
    case TouchSheetField::DistanceRange:
        return &kRangeEnableKey;
    case TouchSheetField::PulseWidth:
        return &kPulseEnableKey;
    case TouchSheetField::Attenuation:
        return &kAttenuationEnableKey;
    default:
        return nullptr;
    }
}

// Picks out the three numbers of the analysis area that belong to an event. The two event-type
// lists edit an event as well but keep the ordinary flags.
constexpr uint32_t FieldFlagsOf(TouchSheetField field)
{
    const bool eventNumber = field == TouchSheetField::EventGroupIndex ||
                             field == TouchSheetField::AnalysisFunction45 ||
                             field == TouchSheetField::AnalysisFunction52;
    return eventNumber ? kEventFieldFlags : kFieldFlags;
}

// A value field over an empty static of its rectangle.
template <size_t... Index>
constexpr std::array<PopUpDescriptor, kFieldCount> MakeFieldRecords(std::index_sequence<Index...>)
{
    return {PopUpDescriptor{{kTypePopUp, 0, kFieldMask, FieldFlagsOf(static_cast<TouchSheetField>(Index)),
                             TopLeftOf(static_cast<TouchSheetField>(Index)),
                             BottomRightOf(static_cast<TouchSheetField>(Index))},
                            1, fieldViewLists[Index], &gScreenSharedZeroByte, 0,
                            EnableKeyOf(static_cast<TouchSheetField>(Index)), nullptr, nullptr, nullptr}...};
}
// Uses the same kPlaces row as the field record, so moving a field moves its static with it.
template <size_t... Index>
constexpr std::array<StaticTextDescriptor, kFieldCount> MakePlaceRecords(std::index_sequence<Index...>)
{
    return {StaticTextDescriptor{kTypeText, kPlaces[Index].left, kPlaces[Index].top, kPlaces[Index].right,
                                 kPlaces[Index].bottom, 0, 0, 2}...};
}
constinit std::array<PopUpDescriptor, kFieldCount> fieldRecords =
    MakeFieldRecords(std::make_index_sequence<kFieldCount>());
constinit std::array<StaticTextDescriptor, kFieldCount> placeRecords =
    MakePlaceRecords(std::make_index_sequence<kFieldCount>());
constinit ScreenObject<TPopUp> fields[kFieldCount];
constinit ScreenObject<TStaticText> places[kFieldCount];

// ---- the averaging line: two switchers on one index byte ----

constinit uint8_t averagingIndex = 0;
// Both labels have one rectangle, so switching between them does not shift the line. It is written
// out here and not taken from kPlaces, so moving the averaging fields means changing these numbers
// too.
constinit StaticTextDescriptor averagingLabelRecords[2] = {{kTypeText, 32, 260, 220, 280, 0, 0, 2},
                                                           {kTypeText, 32, 260, 220, 280, 0, 0, 2}};
constinit ScreenObject<TStaticText> averagingLabels[2];
constinit TControl* const averagingLabelChoices[2] = {&averagingLabels[0], &averagingLabels[1]};
// Index 0 is the average count and index 1 the average time. The labels must keep the same order,
// since one index serves both switchers.
constinit TControl* const averagingFieldChoices[2] = {
    &fields[static_cast<size_t>(TouchSheetField::AverageCount)],
    &fields[static_cast<size_t>(TouchSheetField::AverageTime)]};
// This switcher and the next share averagingIndex and SelectAverageLabel, so label and value field
// change together. With an index of its own, one of them could show the count while the other
// shows the time.
constinit SwitchRecord averagingLabelRecord{averagingLabelChoices, &averagingIndex, {-1, -1, 0, 0},
                                            SelectAverageLabel};
constinit SwitchRecord averagingFieldRecord{averagingFieldChoices, &averagingIndex, {-1, -1, 0, 0},
                                            SelectAverageLabel};
constinit ScreenObject<TSwitcher> averagingLabelSwitch;
constinit ScreenObject<TSwitcher> averagingFieldSwitch;

// ---- the sheet ----

// Every field but the two of the averaging switcher, then the switchers.
constexpr size_t kControlCount = kFieldCount - 2 + 2;
// Empty until BuildSheetFields runs, but sheetPage already holds the address of this array and of
// sheetStatics. The counts in that page are fixed, so each slot must be filled before the sheet is
// used.
constinit std::array<TView*, kControlCount> sheetControls{};
constinit std::array<TView*, kFieldCount> sheetStatics{};
constinit uint8_t sheetFocus = 0;
constinit uint8_t sheetPageByte = 0;
// The two counts come out equal: two averaging fields are left out of the controls and two
// switchers are added, while the statics keep one entry for each field.
constinit DialogPage sheetPage{kControlCount, sheetControls.data(), kFieldCount, sheetStatics.data(), nullptr,
                               &sheetFocus,   &gScreenSharedZeroByte, 0,          nullptr, 0, 0, 0};
constinit ScreenObject<TWindow> sheetWindow;
// The window and the dialog on it cover the same 800 x 600 area; the size appears in both records
// and has to be changed in both.
constinit WindowDescriptor sheetWindowRecord{{0, 0, 800, 600}};
constinit DialogDescriptor sheetRecord{{kTypeDialog, 0, kDialogEventMask, 0, PackPoint(0, 0), PackPoint(800, 600)},
                                       0, 0, &sheetPage, &sheetPageByte, nullptr, kDialogOnePage, nullptr, 0,
                                       nullptr, nullptr, 0, nullptr};

// Needs poppedControls to be complete, because it copies each pointer into the view list of its
// field. A field whose slot is still null at this point would keep a null view, even if the slot
// were filled later.
void BuildSheetFields(TWindow* window)
{
    for (size_t index = 0; index < kFieldCount; ++index) {
        fieldViewLists[index][0] = poppedControls[index];
        fields[index].Build(&fieldRecords[index], window);
        places[index].Build(&placeRecords[index], window);
        sheetStatics[index] = &places[index];
    }
    size_t control = 0;
    for (size_t index = 0; index < kFieldCount; ++index) {
        const auto field = static_cast<TouchSheetField>(index);
        // The averaging fields are built above and keep their statics, but they reach the page
        // through averagingFieldSwitch. Listing them here too would put both on the page whatever
        // the index says, and would overrun the array by two.
        if (field != TouchSheetField::AverageCount && field != TouchSheetField::AverageTime) {
            sheetControls[control++] = &fields[index];
        }
    }
    // At this point control is kFieldCount - 2, so the two switchers take exactly the last two
    // slots.
    sheetControls[control++] = &averagingLabelSwitch;
    sheetControls[control++] = &averagingFieldSwitch;
}

} // namespace touch_sheet_decl

constinit ScreenObject<TDialogView> TouchSettingSheet;

// Returns the popped editor of a field, not the value field on the sheet, so another screen can
// open the editor directly. Count and larger values give null, and so does a valid field until
// BuildTouchSettingSheet has filled its slot.
TView* GetTouchSheetField(TouchSheetField field)
{
    using touch_sheet_decl::poppedControls;
    return field < TouchSheetField::Count ? poppedControls[static_cast<size_t>(field)] : nullptr;
}

// Gives out the switcher over the value fields; the one over the labels is used by the sheet
// alone.
TSwitcher* GetTouchSheetAveragingSwitcher()
{
    return &touch_sheet_decl::averagingFieldSwitch.Get();
}

// The order matters: popped controls first, then the value fields that copy their pointers, and
// last the selectors for other screens, which would be null if fetched earlier. The measurement,
// launcher and schedule selectors are read, changed and written back, while those of the event
// lists and scale lines are passed whole.
void BuildTouchSettingSheet()
{
    using namespace touch_sheet_decl;
    // The controls receive the window's address although the window itself is built after them.
    // The object is static, so the address stays the same throughout.
    TWindow* const window = &sheetWindow;
    // The one field whose editor is not created here. MultiWavelength has no row in kLists or
    // kNumbers, so neither loop below fills its slot.
    poppedControls[static_cast<size_t>(TouchSheetField::MultiWavelength)] = &MultiWavelengthDialog;
    for (size_t index = 0; index < kListCount; ++index) {
        // One index picks the record, the access and the window, and the field named in the same
        // kLists row decides where the result is filed.
        lists[index].Build(&listRecords[index], kLists[index].access, &listWindows[index], window);
        poppedControls[static_cast<size_t>(kLists[index].field)] = &lists[index];
    }
    for (size_t index = 0; index < kNumberCount; ++index) {
        // The limits come from numberRanges and the value from either the record's key or ops, so
        // a null ops is normal here.
        numbers[index].Build(&numberRecords[index], kNumbers[index].ops, &numberRanges[index], window);
        poppedControls[static_cast<size_t>(kNumbers[index].field)] = &numbers[index];
    }
    BuildSheetFields(window);
    for (size_t label = 0; label < 2; ++label) {
        averagingLabels[label].Build(&averagingLabelRecords[label], window);
    }
    // Both switchers come after the labels and value fields they choose between.
    averagingLabelSwitch.Build(&averagingLabelRecord, window);
    averagingFieldSwitch.Build(&averagingFieldRecord, window);
    sheetWindow.Build(&sheetWindowRecord);
    TouchSettingSheet.Build(&sheetRecord, GetScreenOwner());

    // The measurement conditions follow the unit's lists.
    RegisterConditionRotary(ConditionKind::DistanceRange, &listRecords[2]);
    // The indices 2, 3 and 4 are the positions of distance range, pulse width and attenuation in
    // listRecords. A list inserted before them shifts these numbers as well, and the compiler does
    // not notice.
    RegisterConditionRotary(ConditionKind::PulseWidth, &listRecords[3]);
    RegisterConditionRotary(ConditionKind::Attenuation, &listRecords[4]);

    // Starting from the current selectors preserves the members that are not assigned below.
    MeasureTouchSelectors selectors = GetMeasureTouchSelectors();
    // The three wavelength members get three different lists. This one offers what
    // ListSimpleWavelengths provides; the realtime and detail ones both use ListUnitWavelengths
    // but are separate objects with their own items and window, so each can be open at its own
    // position.
    selectors.simpleWavelength = GetTouchSheetField(TouchSheetField::FaultLocatorWavelength);
    selectors.realtimeWavelength = GetTouchSheetField(TouchSheetField::MeasureWavelength);
    selectors.detailWavelength = GetTouchSheetField(TouchSheetField::UnitWavelength);
    selectors.wavelengthDialog = GetTouchSheetField(TouchSheetField::MultiWavelength);
    selectors.distanceRange = GetTouchSheetField(TouchSheetField::DistanceRange);
    selectors.pulseWidth = GetTouchSheetField(TouchSheetField::PulseWidth);
    selectors.attenuation = GetTouchSheetField(TouchSheetField::Attenuation);
    selectors.averageTimes = GetTouchSheetField(TouchSheetField::AverageCount);
    selectors.averageDuration = GetTouchSheetField(TouchSheetField::AverageTime);
    // Only the value-field switcher is passed, the same object that GetTouchSheetAveragingSwitcher
    // returns. The two members before it are the editors behind its two choices.
    selectors.averagingSwitcher = &averagingFieldSwitch;
    selectors.groupIndex = GetTouchSheetField(TouchSheetField::GroupIndex);
    SetMeasureTouchSelectors(selectors);

    // The event lists open the sheet's editors at the tapped cell.
    SetEventListTouchSelectors({GetTouchSheetField(TouchSheetField::AnalysisFunction45),
                                GetTouchSheetField(TouchSheetField::AnalysisFunction52),
                                GetTouchSheetField(TouchSheetField::EventType),
                                GetTouchSheetField(TouchSheetField::SecondEventType),
                                GetTouchSheetField(TouchSheetField::EventGroupIndex)});
    // The scale lines of the trace screens open the scale fields.
    SetScaleTouchSelectors({GetTouchSheetField(TouchSheetField::LevelScale),
                            GetTouchSheetField(TouchSheetField::DistanceScale),
                            GetTouchSheetField(TouchSheetField::SamplingInterval)});
    // The launcher's power-meter and power-checker panels open the power
    // fields at their detail rows.
    LauncherToolViews tools = GetLauncherToolViews();
    // The wavelength has three editors: this list picks a code from 1 to 7, while the next two
    // edit one nanometre setting, within 800 to 1700 or within 1270 to 1610.
    tools.opmWavelengthCode = GetTouchSheetField(TouchSheetField::PowerMeterWavelength);
    tools.opmWavelengthNm = GetTouchSheetField(TouchSheetField::PowerMeterNanometres);
    tools.opmWavelengthNmOther = GetTouchSheetField(TouchSheetField::SecondDetectorNanometres);
    tools.opmModulation = GetTouchSheetField(TouchSheetField::PowerMeterModulation);
    tools.opmUnit = GetTouchSheetField(TouchSheetField::PowerMeterUnit);
    tools.opmReference = GetTouchSheetField(TouchSheetField::PowerMeterReference);
    tools.opcWavelength = GetTouchSheetField(TouchSheetField::PowerCheckerWavelength);
    tools.opcUnit = GetTouchSheetField(TouchSheetField::PowerCheckerUnit);
    tools.opcReference = GetTouchSheetField(TouchSheetField::PowerCheckerReference);
    SetLauncherToolViews(tools);
    // The schedule screen's condition panel opens the schedule fields.
    ScheduleTouchSelectors schedule = GetScheduleTouchSelectors();
    // The interval accepts 1 to 60 and goes to IntervalMinutes, the duration 1 to 120 and goes to
    // DurationDays. The drive editor works on the Drive setting of the file area, not on one of
    // the schedule's own.
    schedule.interval = GetTouchSheetField(TouchSheetField::ScheduleFunction12);
    schedule.duration = GetTouchSheetField(TouchSheetField::ScheduleFunction13);
    schedule.drive = GetTouchSheetField(TouchSheetField::Drive);
    SetScheduleTouchSelectors(schedule);
}
