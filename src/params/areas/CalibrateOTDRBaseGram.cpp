/*
 * Holds the OTDR calibration settings in one block and answers numbered function requests on them.
 * Dispatch first tries the functions with a method of their own, then looks the number up in a
 * table that gives the block offset, element count, width and index source of the value. Values
 * that depend on the current wavelength, modulation or power-monitor state take their index from
 * sibling grams, the unit spec or the monitor data, all reached through the owner. The table also
 * drives CopyCalibrationImage, so one row serves both request handling and the image. The zero
 * values of the power monitor live in its data object and the linear filter in a process-wide
 * atomic, so neither is read from the block.
 */
#include "params/areas/CalibrateOTDRBaseGram.h"

#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMonitorData.h"
#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/GramText.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/PowerMonitorBaseGram.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Shared by the grams of this area instead of being part of a block, so a change made through one
// gram is seen by the others, and neither building a gram nor copying an image touches it. It is
// atomic so that it can be read and written from different threads.
std::atomic<uint32_t> LinearFilterSwitch{1};

namespace {

using CalibrateOTDRGram = CCalibrateOTDRBaseGram;
using Block = OtdrCalibrationBlock;
using namespace gram_rows;

constexpr int32_t kCalibrateOTDRUnknownFunction = GetGramAreaInfo(kAreaCalibrateOTDR).unknownFunctionResult;
// Stands for an index that can't be determined. An element count is a uint8_t, at most 255, so
// 0xFFFF fails every range test against a count and needs no test of its own there.
constexpr uint16_t kNoIndex = 0xFFFF;
constexpr uint16_t kAbsValueCode = 3; // power-monitor code of selector 0

// What indexes a table.
enum IndexKind : uint8_t {
    // CurrentIndex receives these values as a plain uint8_t, and a kind without a case there
    // yields kNoIndex. kRequestIndex is such a kind, because its index comes with the request.
    kSingle,            // a single value, index 0
    kRequestIndex,      // the request's index
    kWavelength,        // Acquisition function 16
    kApdSelector,       // the unit's record of the current wavelength
    kLightSourceCode,   // LightSource function 0
    kModulation,        // LightSource function 1
    kMonitorCode,       // PowerMonitor function 5
    kMonitorIndex,      // the power-monitor data object's wavelength index
    kMonitorApdSelector // the unit's power-monitor row of the monitor's code
};

enum EntryFlags : uint8_t {
    // With no flag set, current-index access goes through GetCalibrationEntry and
    // SetCalibrationEntry, so an override in a derived gram takes part.
    kViaVirtual = 0,
    kBaseGet = 1,   // the current-index get calls the base raw body directly
    kBaseSet = 2,   // likewise the set
    kNotImaged = 4, // left out of the calibration image
};

// One row of the function table. The offset does double duty: it locates the data and it is the
// key by which the entry methods find the row again, so two rows with the same offset must agree
// in count and width.
struct EntryFamily {
    uint16_t function;
    uint16_t offset;
    uint8_t count;
    uint8_t width; // 2 or 4 bytes
    IndexKind index;
    uint8_t flags;
};

constexpr EntryFamily Single(uint16_t function, size_t offset, uint8_t width = 4, uint8_t flags = 0)
{
    // Offsets are narrowed to 16 bits, so a field used in the table has to start below byte 65536
    // of the block.
    return {function, static_cast<uint16_t>(offset), 1, width, kSingle, flags};
}

constexpr EntryFamily Table(uint16_t function, size_t offset, uint8_t count, IndexKind index,
                            uint8_t flags = 0, uint8_t width = 4)
{
    return {function, static_cast<uint16_t>(offset), count, width, index, flags};
}

// offsetof needs Block to stay a standard-layout type. The macro is removed right after the table
// so that its short name doesn't leak into the code below.
#define AT(field) offsetof(Block, field)

// The row multipliers are byte sizes: a wavelength row is 10 values of 4 bytes, 40 in all, and an
// APD row 2 values, 8 bytes. Function 110 therefore starts 6 * 40 = 240 bytes into laserPulse.
// Order matters for functions 119 and 120, which share laserCw: a search by offset stops at 119,
// whose index is the light source's code. With 120 first, CurrentIndex would get kRequestIndex and
// return kNoIndex, and function 119 would read 0. Function 120 is kept out of the image because
// 119 already copies the same values.
constexpr EntryFamily kFamilies[] = {
    Single(2, AT(moduleType), 2),
    Single(8, AT(hardwareVersion)),
    Single(9, AT(offsetSwitch), 2),
    Single(10, AT(offsetData1)),
    Single(11, AT(offsetData2)),
    Single(12, AT(offsetData3)),
    Single(22, AT(laserBias)),
    Single(23, AT(laserBias2)),
    Single(24, AT(offsetLimitTop)),
    Single(25, AT(offsetLimitSecond)),
    Single(26, AT(offsetLimitThird)),
    Single(27, AT(divisionIndex), 4, kNotImaged),
    Single(177, AT(optionPc), 2),
    Single(178, AT(optionSls), 2),
    Table(100, AT(referenceDistance), 10, kWavelength),
    Table(103, AT(partVersions), 2, kRequestIndex),
    Table(104, AT(laserPulse) + 0 * 40, 10, kWavelength),
    Table(105, AT(laserPulse) + 1 * 40, 10, kWavelength),
    Table(106, AT(laserPulse) + 2 * 40, 10, kWavelength, kBaseSet),
    Table(107, AT(laserPulse) + 3 * 40, 10, kWavelength),
    Table(108, AT(laserPulse) + 4 * 40, 10, kWavelength),
    Table(109, AT(laserPulse) + 5 * 40, 10, kWavelength, kBaseSet),
    Table(110, AT(laserPulse) + 6 * 40, 10, kWavelength, kBaseGet),
    Table(111, AT(laserPulse) + 7 * 40, 10, kWavelength),
    Table(112, AT(laserPulse) + 8 * 40, 10, kWavelength),
    Table(113, AT(laserPulse) + 9 * 40, 10, kWavelength, kBaseGet),
    Table(114, AT(laserPulse) + 10 * 40, 10, kWavelength),
    Table(115, AT(laserPulse) + 11 * 40, 10, kWavelength),
    Table(116, AT(laserPulse) + 12 * 40, 10, kWavelength),
    Table(117, AT(laserPulse) + 13 * 40, 10, kWavelength),
    Table(118, AT(laserPulse) + 14 * 40, 10, kWavelength),
    Table(119, AT(laserCw), 10, kLightSourceCode),
    Table(120, AT(laserCw), 10, kRequestIndex, kNotImaged),
    Table(121, AT(laserTempCwA), 10, kLightSourceCode),
    Table(122, AT(laserTempCwB), 10, kLightSourceCode),
    Table(123, AT(plug), 10, kWavelength),
    Table(124, AT(reference1), 10, kWavelength),
    Table(125, AT(reference2), 10, kWavelength),
    Table(126, AT(reference3), 10, kWavelength),
    Table(127, AT(laserChop), 10, kWavelength),
    Table(128, AT(laserDelay), 4, kModulation),
    Table(130, AT(laserTempHigh), 10, kWavelength),
    Table(131, AT(laserTempLow), 10, kWavelength),
    Table(132, AT(apdTables) + 0 * 8, 2, kApdSelector),
    Table(133, AT(apdTables) + 1 * 8, 2, kApdSelector),
    Table(134, AT(apdTables) + 2 * 8, 2, kApdSelector),
    Table(135, AT(apdTables) + 3 * 8, 2, kApdSelector),
    Table(136, AT(apdTables) + 4 * 8, 2, kApdSelector),
    Table(137, AT(apdTables) + 5 * 8, 2, kApdSelector),
    Table(138, AT(apdTables) + 6 * 8, 2, kApdSelector),
    Table(139, AT(apdTables) + 7 * 8, 2, kApdSelector),
    Table(140, AT(apdTables) + 8 * 8, 2, kApdSelector),
    Table(141, AT(apdTables) + 9 * 8, 2, kApdSelector),
    Table(142, AT(apdTables) + 10 * 8, 2, kApdSelector),
    Table(143, AT(apdTables) + 11 * 8, 2, kApdSelector),
    Table(144, AT(apdTables) + 12 * 8, 2, kApdSelector),
    Table(147, AT(opmStep), 7, kMonitorIndex),
    Table(148, AT(opmLambda), 10, kMonitorCode),
    Table(149, AT(opmApdDa), 2, kMonitorApdSelector),
    Table(150, AT(function150), 2, kMonitorApdSelector),
    Table(151, AT(function151), 2, kMonitorApdSelector),
    Table(152, AT(olsRange), 10, kLightSourceCode, kViaVirtual, 2),
    Table(153, AT(ddf2), 10, kWavelength),
    Table(154, AT(ddf5), 10, kWavelength),
    Table(155, AT(ddf10), 10, kWavelength),
    Table(156, AT(ddf20), 10, kWavelength),
    Table(158, AT(gateBias) + 0 * 40, 10, kWavelength),
    Table(159, AT(gateBias) + 1 * 40, 10, kWavelength),
    Table(160, AT(gateBias) + 2 * 40, 10, kWavelength, kBaseSet),
    Table(161, AT(gateBias) + 3 * 40, 10, kWavelength),
    Table(162, AT(gateBias) + 4 * 40, 10, kWavelength),
    Table(163, AT(gateBias) + 5 * 40, 10, kWavelength, kBaseSet),
    Table(164, AT(gateBias) + 6 * 40, 10, kWavelength, kBaseGet),
    Table(165, AT(gateBias) + 7 * 40, 10, kWavelength),
    Table(166, AT(gateBias) + 8 * 40, 10, kWavelength),
    Table(167, AT(gateBias) + 9 * 40, 10, kWavelength, kBaseGet),
    Table(168, AT(gateBias) + 10 * 40, 10, kWavelength),
    Table(169, AT(gateBias) + 11 * 40, 10, kWavelength),
    Table(170, AT(gateBias) + 12 * 40, 10, kWavelength),
    Table(171, AT(gateBias) + 13 * 40, 10, kWavelength),
    Table(172, AT(gateBias) + 14 * 40, 10, kWavelength),
    Table(173, AT(gateBias) + 15 * 40, 10, kWavelength),
    Table(179, AT(function179), 10, kWavelength),
    Table(180, AT(function180), 10, kWavelength),
    Table(182, AT(noiseSlope), 10, kWavelength),
    Table(183, AT(noiseUpper), 10, kWavelength),
    Table(184, AT(noiseMargin), 10, kWavelength),
};

#undef AT

const EntryFamily* FamilyOfFunction(uint16_t function)
{
    // Function numbers are unique in the table, so the first hit is the only one. The linear
    // search needs no sorted order, which leaves the rows free to be grouped by subject.
    const auto it = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                 [function](const EntryFamily& f) { return f.function == function; });
    return it != std::end(kFamilies) ? &*it : nullptr;
}

const EntryFamily* FamilyAt(uint16_t offset)
{
    // Only the start of a table matches. An offset that points at a later element finds nothing,
    // or finds another row if one happens to start there, so callers pass the table's start and
    // the index separately.
    const auto it = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                 [offset](const EntryFamily& f) { return f.offset == offset; });
    return it != std::end(kFamilies) ? &*it : nullptr;
}

// The element's place in a block image; null for an unknown table or an
// index outside it.
uint8_t* ElementOf(Block& block, uint16_t offset, uint16_t index, const EntryFamily** family)
{
    *family = FamilyAt(offset);
    // The row pointer is set before this test, so it may be non-null although the result is null.
    // Callers go by the returned element and use the row only when that is non-null.
    if (*family == nullptr || index >= (*family)->count) {
        return nullptr;
    }
    // The index counts elements, not bytes: index 3 of the 2-byte olsRange lies 6 bytes past its
    // offset, index 3 of a 4-byte table 12 bytes past.
    return reinterpret_cast<uint8_t*>(&block) + offset + static_cast<size_t>(index) * (*family)->width;
}

int32_t LoadElement(const uint8_t* element, uint8_t width)
{
    // A 2-byte value is widened without a sign, so a stored 0xFFFF is returned as 65535 and not as
    // -1. Copying with memcpy keeps the access valid whatever the field's declared type and
    // alignment.
    if (width == 2) {
        uint16_t value;
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    int32_t value;
    std::memcpy(&value, element, sizeof value);
    return value;
}

void StoreElement(uint8_t* element, uint8_t width, int32_t value)
{
    if (width == 2) {
        // Only the low 16 bits are kept: 65537 is stored as 1. Nothing outside the two bytes is
        // written, which protects the neighbouring element.
        const auto word = static_cast<uint16_t>(value);
        std::memcpy(element, &word, sizeof word);
    } else {
        std::memcpy(element, &value, sizeof value);
    }
}

template <size_t N>
void FillTable(int32_t (&table)[N], std::initializer_list<int32_t> values)
{
    // The copy has no bounds check, so the list must not be longer than the table. A shorter list
    // leaves the remaining elements as they were, which is zero in a fresh block.
    std::copy(values.begin(), values.end(), table);
}

// One default per APD table, in the order of functions 132 to 144; both selectors of a table start
// with the same value. Entry 2, for example, gives 1900 to both elements of function 134.
constexpr int32_t kApdDefaults[13] = {785, 1100, 1900, 2000, 2000, 2000, 2000, 0, 0, 0, 160, 0, 140};

Block MakeDefaults()
{
    // Value initialisation zeroes the block first, so the fields not named below, such as the
    // model name and the calibration time, start as zero or as empty text.
    Block b{};
    b.moduleType = 1;
    std::strcpy(b.partNames[0], "BIDI01");
    std::strcpy(b.partNames[1], "BIDI02");
    std::strcpy(b.partSerialNumbers[0], "12345678");
    std::strcpy(b.partSerialNumbers[1], "12345678");
    FillTable(b.partVersions, {1, 1});
    b.hardwareVersion = 1;
    b.offsetSwitch = 1;
    b.offsetData1 = b.offsetData2 = b.offsetData3 = 2048;
    for (size_t t = 0; t < std::size(kApdDefaults); ++t) {
        FillTable(b.apdTables[t], {kApdDefaults[t], kApdDefaults[t]});
    }
    // Every row of laserPulse gets the same ten values, and the last two stay 0 because these
    // wavelength codes have no default here. The gate-bias rows below are filled in the same way.
    for (auto& pulse : b.laserPulse) {
        FillTable(pulse, {2300, 2300, 2300, 1000, 2300, 1000, 1000, 1000, 0, 0});
    }
    FillTable(b.laserTempHigh, {12, 12, 12, 12, 12, 10, 5, 0, 0, 0});
    FillTable(b.laserTempLow, {-16, -16, -16, -16, -16, -13, 0, 0, 0, 0});
    FillTable(b.laserCw, {600, 600, 600, 600, 600, 600, 600, 600, 0, 0});
    FillTable(b.laserChop, {20, 20, 20, 20, 20, 20, 20, 20, 0, 0});
    FillTable(b.laserDelay, {0, 10, 8, 9});
    b.opmAbsValue0 = -300;
    std::fill(std::begin(b.opmZeroDa), std::end(b.opmZeroDa), CPowerMonitorData::kDefaultDac);
    std::fill(std::begin(b.opmZeroAd), std::end(b.opmZeroAd), CPowerMonitorData::kDefaultCoefficient);
    FillTable(b.opmStep, {200, 0, 0, 200, 1200, 0, 0});
    // Indexed by the power monitor's code, not by its range index as opmStep is. With code 4
    // current, function 148 reads -300.
    FillTable(b.opmLambda, {0, 0, 0, 0, -300, -500, -400, -350, 0, 0});
    FillTable(b.opmApdDa, {785, 785});
    FillTable(b.ddf2, {4, 4, 4, 4, 4, 4, 4, 4, 0, 0});
    for (auto* ddf : {&b.ddf5, &b.ddf10, &b.ddf20}) {
        FillTable(*ddf, {22, 22, 22, 22, 22, 22, 22, 22, 0, 0});
    }
    // olsRange holds 16-bit values, so FillTable, which takes int32_t tables only, can't be used
    // for it.
    const uint16_t olsRange[10] = {0, 0, 0, 2, 0, 2, 0, 0, 0, 0};
    std::copy(std::begin(olsRange), std::end(olsRange), b.olsRange);
    for (auto& bias : b.gateBias) {
        FillTable(bias, {2147, 2147, 2147, 2147, 2147, 2147, 2147, 2147, 0, 0});
    }
    b.opmAbsValue1 = -300;
    return b;
}

// Filled during static initialisation, because MakeDefaults can't run at compile time. Grams copy
// it in their constructor and so must be built after that point, not from a static object of
// another source file, whose order relative to this one is not fixed.
const Block kDefaults = MakeDefaults();

// A text set keeps at most `limit` characters and zero-fills the rest of the field.
template <size_t N>
int32_t StoreLimitedText(char (&field)[N], size_t limit, const char* text)
{
    static_assert(N > 0);
    // Clearing the whole field first removes the tail of a longer previous text, so no old
    // characters remain after the new terminator. The size passed next is capped at the field:
    // with 16 bytes and a limit of 20 it is min(20, 15) + 1 = 16.
    std::memset(field, 0, N);
    CopyGramText(field, std::min(limit, N - 1) + 1, text, limit);
    return kGramDone;
}

// Text rows of a part: the index is the request's.
template <typename Set, typename Get>
int32_t PartText(GramFunctionRequest& r, CalibrateOTDRGram& g, Set set, Get get)
{
    char* text = TextPointer(r);
    // A request without a text buffer is reported as done and neither stores nor loads anything.
    if (text == nullptr) {
        return kGramDone;
    }
    // The same buffer is the source of a set and the target of a get. The index is not tested
    // here, since the part methods ignore an index outside their array.
    if (IsSetOrRun(r)) {
        return std::invoke(set, g, static_cast<const char*>(text), r.Index16());
    }
    std::invoke(get, g, text, sizeof Block{}.partNames[0], r.Index16());
    return kGramDone;
}

// A run row that carries a 16-bit value.
template <typename Operation>
int32_t RunWithValue16(GramFunctionRequest& r, CalibrateOTDRGram& g, Operation run)
{
    // A get on such a row does nothing and still answers kGramDone.
    return IsSetOrRun(r) ? std::invoke(run, g, r.GetValue16()) : kGramDone;
}

int32_t DispatchEntry(GramFunctionRequest& r, CalibrateOTDRGram& g, const EntryFamily& family)
{
    // Tables indexed by the request bypass the current-index lookup entirely, and with it the
    // kBaseGet and kBaseSet flags. That is how function 120 reaches any laserCw element while
    // function 119 reaches only the light source's current one.
    if (family.index == kRequestIndex) {
        // The index comes before the value here but after it in SetCalibrationEntry. Both are
        // integers, so the compiler wouldn't report a swap.
        const auto set = [&family](CalibrateOTDRGram& gram, uint16_t index, uint32_t value) {
            return gram.SetCalibrationEntry(family.offset, static_cast<int32_t>(value), index);
        };
        const auto get = [&family](CalibrateOTDRGram& gram, uint16_t index) {
            return gram.GetCalibrationEntry(family.offset, index);
        };
        return SetGetIndexed32(r, g, set, get);
    }
    // The value is generic because one lambda serves both the 16-bit and the 32-bit helper; the
    // row's width decides which of the two is used.
    const auto set = [&family](CalibrateOTDRGram& gram, auto value) {
        return gram.SetCurrentCalibrationEntry(family.offset, static_cast<int32_t>(value));
    };
    const auto get = [&family](CalibrateOTDRGram& gram) { return gram.GetCurrentCalibrationEntry(family.offset); };
    return family.width == 2 ? SetGet16(r, g, set, get) : SetGet32(r, g, set, get);
}

} // namespace

CCalibrateOTDRBaseGram* CGram::GetCalibrateOTDRGram() const
{
    // The cast is unchecked and relies on this area's slot holding nothing but
    // CCalibrateOTDRBaseGram or classes derived from it. The registration below must keep to that.
    return static_cast<CCalibrateOTDRBaseGram*>(GetAreaGram(kAreaCalibrateOTDR));
}

void RegisterCalibrateOTDRBaseGram()
{
    RegisterGramForEveryKind(kAreaCalibrateOTDR, &MakeGram<CCalibrateOTDRBaseGram>);
}

CCalibrateOTDRBaseGram::CCalibrateOTDRBaseGram(CGram* owner) : CAreaBlockGram(owner)
{
    // Each gram gets its own copy of the defaults, so later sets change only that gram and never
    // the shared constant.
    Data() = kDefaults;
}

uint16_t CCalibrateOTDRBaseGram::CurrentIndex(uint8_t kind)
{
    // A gram may have no owner. The sibling lookups then yield null, and each case falls back to
    // kNoIndex or to index 0, so a current-index access never follows a null pointer.
    CGram* owner = GetOwner();
    CPowerMonitorBaseGram* monitor = owner != nullptr ? owner->GetPowerMonitorGram() : nullptr;
    CLightSourceBaseGram* lightSource = owner != nullptr ? owner->GetLightSourceGram() : nullptr;
    switch (kind) {
    case kSingle:
        return 0;
    case kWavelength: {
        CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
        return acquisition != nullptr ? acquisition->GetWavelength() : kNoIndex;
    }
    case kApdSelector: {
        // Two steps: the Acquisition wavelength code is found first, then the unit spec translates
        // it into an APD selector. Unlike the other kinds, a failed lookup gives 0 and not
        // kNoIndex, so the first APD element is still read and written. A selector above 1 also
        // becomes 0, because the APD tables have two elements.
        const uint16_t code = CurrentIndex(kWavelength);
        const COtdrUnitSpec* unitSpec = owner != nullptr ? owner->GetOtdrUnitSpec() : nullptr;
        int32_t laser = 0, auxiliary = 0, route = 0, path = 0;
        uint16_t selector = 0;
        if (unitSpec == nullptr || code == kNoIndex ||
            !unitSpec->GetWavelengthHardware(code, &laser, &auxiliary, &selector, &route, &path)) {
            return 0;
        }
        return selector <= 1 ? selector : 0;
    }
    case kLightSourceCode:
        return lightSource != nullptr ? lightSource->GetWavelength() : kNoIndex;
    case kModulation:
        return lightSource != nullptr ? lightSource->GetModulation() : kNoIndex;
    case kMonitorCode:
        return monitor != nullptr ? monitor->GetWavelength() : kNoIndex;
    case kMonitorIndex: {
        const CPowerMonitorData* data = owner != nullptr ? owner->GetPowerMonitorManager() : nullptr;
        return data != nullptr ? data->GetRange() : kNoIndex;
    }
    case kMonitorApdSelector: {
        const COtdrUnitSpec* unitSpec = owner != nullptr ? owner->GetOtdrUnitSpec() : nullptr;
        int32_t selector = 0;
        // As with kApdSelector, a missing gram or unit spec or a failed lookup selects element 0.
        if (monitor == nullptr || unitSpec == nullptr ||
            !unitSpec->GetPowerMonitorApdIndex(monitor->GetWavelength(), &selector)) {
            return 0;
        }
        // The selector is signed, so it is compared before the cast; a negative value would
        // otherwise turn into a large unsigned index.
        return selector == 0 || selector == 1 ? static_cast<uint16_t>(selector) : 0;
    }
    default:
        return kNoIndex;
    }
}

int32_t CCalibrateOTDRBaseGram::ReadEntry(uint16_t offset, uint16_t index) const
{
    const EntryFamily* family = nullptr;
    // ElementOf works on a writable block so that reading and writing can share it. The cast is
    // only for that call, and the element is just read here. An unknown offset or an index outside
    // the table reads as 0.
    const uint8_t* element = ElementOf(const_cast<Block&>(Data()), offset, index, &family);
    return element != nullptr ? LoadElement(element, family->width) : 0;
}

int32_t CCalibrateOTDRBaseGram::WriteEntry(uint16_t offset, int32_t value, uint16_t index)
{
    const EntryFamily* family = nullptr;
    // A write outside the table is dropped and still returns kGramDone, so the result doesn't tell
    // a caller whether anything was stored. HasCalibrationEntry answers that beforehand.
    if (uint8_t* element = ElementOf(Data(), offset, index, &family)) {
        StoreElement(element, family->width, value);
    }
    return kGramDone;
}

bool CCalibrateOTDRBaseGram::HasCalibrationEntry(uint16_t offset, uint16_t index)
{
    const EntryFamily* family = FamilyAt(offset);
    return family != nullptr && index < family->count;
}

int32_t CCalibrateOTDRBaseGram::GetCalibrationEntry(uint16_t offset, uint16_t index)
{
    return ReadEntry(offset, index);
}

int32_t CCalibrateOTDRBaseGram::SetCalibrationEntry(uint16_t offset, int32_t value, uint16_t index)
{
    return WriteEntry(offset, value, index);
}

int32_t CCalibrateOTDRBaseGram::GetCurrentCalibrationEntry(uint16_t offset)
{
    const EntryFamily* family = FamilyAt(offset);
    // An unknown offset is given kNoIndex, so the row is not followed when there is none. The
    // range test also catches a current code too large for the table, such as wavelength code 10
    // in a table of ten, and the get then returns 0.
    const uint16_t index = family != nullptr ? CurrentIndex(family->index) : kNoIndex;
    if (family == nullptr || index >= family->count) {
        return 0;
    }
    // Rows with kBaseGet read the block directly, so an override of GetCalibrationEntry has no
    // effect on their current-index get. Among these are functions 110 and 113.
    return (family->flags & kBaseGet) != 0 ? ReadEntry(offset, index) : GetCalibrationEntry(offset, index);
}

int32_t CCalibrateOTDRBaseGram::SetCurrentCalibrationEntry(uint16_t offset, int32_t value)
{
    const EntryFamily* family = FamilyAt(offset);
    const uint16_t index = family != nullptr ? CurrentIndex(family->index) : kNoIndex;
    if (family == nullptr || index >= family->count) {
        return kGramDone;
    }
    // Mirrors the get with its own flag: a row marked kBaseSet, such as function 106, skips an
    // override on the set but not on the get.
    return (family->flags & kBaseSet) != 0 ? WriteEntry(offset, value, index)
                                           : SetCalibrationEntry(offset, value, index);
}

int64_t CCalibrateOTDRBaseGram::GetCalibrationTime() { return Data().calibrationTime; }

int32_t CCalibrateOTDRBaseGram::GetPartNameAt(char* buffer, size_t size, uint16_t index)
{
    // With an index outside the array the caller's buffer is left untouched, so it should hold
    // something valid before the call.
    if (index < std::size(Data().partNames)) {
        LoadGramText(Data().partNames[index], buffer, size);
    }
    return kGramDone;
}

int32_t CCalibrateOTDRBaseGram::SetPartNameAt(const char* text, uint16_t index)
{
    return index < std::size(Data().partNames) ? StoreLimitedText(Data().partNames[index], kPartTextLimit, text)
                                               : kGramDone;
}

int32_t CCalibrateOTDRBaseGram::GetPartSerialNumberAt(char* buffer, size_t size, uint16_t index)
{
    if (index < std::size(Data().partSerialNumbers)) {
        LoadGramText(Data().partSerialNumbers[index], buffer, size);
    }
    return kGramDone;
}

int32_t CCalibrateOTDRBaseGram::SetPartSerialNumberAt(const char* text, uint16_t index)
{
    return index < std::size(Data().partSerialNumbers)
               ? StoreLimitedText(Data().partSerialNumbers[index], kPartTextLimit, text)
               : kGramDone;
}

int32_t CCalibrateOTDRBaseGram::GetModelName(char* buffer, size_t size)
{
    LoadGramText(Data().modelName, buffer, size);
    return kGramDone;
}

int32_t CCalibrateOTDRBaseGram::SetModelName(const char* text)
{
    return StoreLimitedText(Data().modelName, kModelTextLimit, text);
}

int32_t CCalibrateOTDRBaseGram::GetSerialNumber(char* buffer, size_t size)
{
    LoadGramText(Data().serialNumber, buffer, size);
    return kGramDone;
}

int32_t CCalibrateOTDRBaseGram::SetSerialNumber(const char* text)
{
    return StoreLimitedText(Data().serialNumber, kModelTextLimit, text);
}

int32_t CCalibrateOTDRBaseGram::GetConnector(char* buffer, size_t size)
{
    LoadGramText(Data().connector, buffer, size);
    return kGramDone;
}

int32_t CCalibrateOTDRBaseGram::SetConnector(const char* text)
{
    return StoreLimitedText(Data().connector, kConnectorTextLimit, text);
}

uint8_t CCalibrateOTDRBaseGram::IsCalibrationValid() { return Data().calibrationValid; }

int32_t CCalibrateOTDRBaseGram::SetCalibrationValid(uint8_t value)
{
    Data().calibrationValid = value;
    return kGramDone;
}

int32_t CCalibrateOTDRBaseGram::GetOpmAbsValueAt(uint16_t selector)
{
    // Any selector other than 0 means the second value, so no index is out of range.
    return selector == 0 ? Data().opmAbsValue0 : Data().opmAbsValue1;
}

int32_t CCalibrateOTDRBaseGram::SetOpmAbsValueAt(uint16_t selector, int32_t value)
{
    (selector == 0 ? Data().opmAbsValue0 : Data().opmAbsValue1) = value;
    return kGramDone;
}

int32_t CCalibrateOTDRBaseGram::GetOpmAbsValue()
{
    const uint16_t code = CurrentIndex(kMonitorCode);
    // Monitor code 3 uses the first value and every other code the second. Without a power-monitor
    // gram there is no code, and the get returns 0 and the set does nothing.
    return code != kNoIndex ? GetOpmAbsValueAt(code == kAbsValueCode ? 0 : 1) : 0;
}

int32_t CCalibrateOTDRBaseGram::SetOpmAbsValue(int32_t value)
{
    const uint16_t code = CurrentIndex(kMonitorCode);
    return code != kNoIndex ? SetOpmAbsValueAt(code == kAbsValueCode ? 0 : 1, value) : kGramDone;
}

int32_t CCalibrateOTDRBaseGram::GetOpmZeroDaAt(uint16_t index)
{
    // The zero values are taken from the power-monitor data object and not from the block's own
    // fields. Without an owner or data object, the gets return 0 and the sets are dropped. The
    // index goes on to that object unchecked by this class.
    const CPowerMonitorData* data = GetOwner() != nullptr ? GetOwner()->GetPowerMonitorManager() : nullptr;
    return data != nullptr ? data->GetCalibrationDac(index) : 0;
}

int32_t CCalibrateOTDRBaseGram::SetOpmZeroDaAt(int32_t value, uint16_t index)
{
    if (CPowerMonitorData* data = GetOwner() != nullptr ? GetOwner()->GetPowerMonitorManager() : nullptr) {
        data->SetCalibrationDac(value, index);
    }
    return kGramDone;
}

int32_t CCalibrateOTDRBaseGram::GetOpmZeroAdAt(uint16_t index)
{
    const CPowerMonitorData* data = GetOwner() != nullptr ? GetOwner()->GetPowerMonitorManager() : nullptr;
    return data != nullptr ? data->GetCalibrationCoefficient(index) : 0;
}

int32_t CCalibrateOTDRBaseGram::SetOpmZeroAdAt(int32_t value, uint16_t index)
{
    if (CPowerMonitorData* data = GetOwner() != nullptr ? GetOwner()->GetPowerMonitorManager() : nullptr) {
        data->SetCalibrationCoefficient(value, index);
    }
    return kGramDone;
}

// When the data object is missing, CurrentIndex gives kNoIndex, but the indexed method finds no
// object either and never uses that index. This holds for all four current-range methods.
int32_t CCalibrateOTDRBaseGram::GetOpmZeroDa() { return GetOpmZeroDaAt(CurrentIndex(kMonitorIndex)); }
int32_t CCalibrateOTDRBaseGram::SetOpmZeroDa(int32_t value) { return SetOpmZeroDaAt(value, CurrentIndex(kMonitorIndex)); }
int32_t CCalibrateOTDRBaseGram::GetOpmZeroAd() { return GetOpmZeroAdAt(CurrentIndex(kMonitorIndex)); }
int32_t CCalibrateOTDRBaseGram::SetOpmZeroAd(int32_t value) { return SetOpmZeroAdAt(value, CurrentIndex(kMonitorIndex)); }

uint16_t CCalibrateOTDRBaseGram::GetNoiseState() { return Data().noiseState; }

int32_t CCalibrateOTDRBaseGram::SetNoiseState(uint16_t value)
{
    Data().noiseState = value;
    if (CDisplayBaseGram* display = GetOwner() != nullptr ? GetOwner()->GetDisplayGram() : nullptr) {
        // Sets the display's colour to the value it already has, so the display gram's colour set
        // runs again after a change of the noise state. The new state is stored before this, so
        // code reached from the call sees it.
        display->SetColor(display->GetColor());
    }
    return kGramDone;
}

int32_t CCalibrateOTDRBaseGram::SetLinearFilter(uint16_t value)
{
    LinearFilterSwitch.store(value);
    return kGramDone;
}

uint16_t CCalibrateOTDRBaseGram::GetLinearFilter()
{
    // SetLinearFilter takes 16 bits, so a value stored through it survives the narrowing
    // unchanged.
    return static_cast<uint16_t>(LinearFilterSwitch.load());
}

void CCalibrateOTDRBaseGram::CopyCalibrationImage(OtdrCalibrationBlock* image)
{
    if (image == nullptr) {
        return;
    }
    // The image is built through the getters and not by copying the block, so values supplied by
    // overridden getters or by the power-monitor data end up in it.
    image->calibrationTime = GetCalibrationTime();
    for (uint16_t i = 0; i < std::size(image->partNames); ++i) {
        GetPartNameAt(image->partNames[i], sizeof image->partNames[i], i);
        GetPartSerialNumberAt(image->partSerialNumbers[i], sizeof image->partSerialNumbers[i], i);
    }
    for (const EntryFamily& family : kFamilies) {
        // Skipped rows leave the caller's bytes alone. For function 27 the image's divisionIndex
        // therefore keeps what it held before, so a caller that needs a defined value must clear
        // the image first.
        if ((family.flags & kNotImaged) != 0) {
            continue;
        }
        for (uint16_t i = 0; i < family.count; ++i) {
            // The offset comes from the table and i stays below the count, so ElementOf can't
            // return null here and the result needs no test. The kBaseGet flag plays no part: the
            // image always uses GetCalibrationEntry, even for function 110.
            const EntryFamily* place = nullptr;
            StoreElement(ElementOf(*image, family.offset, i, &place), family.width,
                         GetCalibrationEntry(family.offset, i));
        }
    }
    // These come from the power-monitor data object; when there is none, the image receives zeros
    // and not the factory defaults.
    for (uint16_t i = 0; i < CPowerMonitorData::kRangeCount; ++i) {
        image->opmZeroDa[i] = GetOpmZeroDaAt(i);
        image->opmZeroAd[i] = GetOpmZeroAdAt(i);
    }
    image->opmAbsValue0 = GetOpmAbsValueAt(0);
    GetModelName(image->modelName, sizeof image->modelName);
    GetSerialNumber(image->serialNumber, sizeof image->serialNumber);
    GetConnector(image->connector, sizeof image->connector);
    image->opmAbsValue1 = GetOpmAbsValueAt(1);
    image->noiseState = GetNoiseState();
}

int32_t CCalibrateOTDRBaseGram::Dispatch(GramFunctionRequest* request)
{
    GramFunctionRequest& r = *request;
    CalibrateOTDRGram& g = *this;
    const uint16_t function = r.Function16();
    // These functions need a method of their own and are tried before the table. A number listed
    // in both places would never reach its table row, so a new function belongs in just one of
    // them.
    switch (function) {
    case 1: return Get32(r, g, &CalibrateOTDRGram::GetCalibrationTime);
    case 4: return Run(r, g, &CalibrateOTDRGram::WriteEeprom);
    case 5: return SetGet16(r, g, &CalibrateOTDRGram::SetEepromStatus, &CalibrateOTDRGram::GetEepromStatus);
    case 6: return Run(r, g, &CalibrateOTDRGram::InitializeCalibration);
    case 7: return RunWithValue16(r, g, &CalibrateOTDRGram::RunFunction7);
    case 13: return Run(r, g, &CalibrateOTDRGram::StartOffsetCalibration);
    case 14: return SetGet32(r, g, &CalibrateOTDRGram::SetOpmAbsValue, &CalibrateOTDRGram::GetOpmAbsValue);
    case 15: return RunWithValue16(r, g, &CalibrateOTDRGram::SetClockOut);
    case 16: return SetGet16(r, g, &CalibrateOTDRGram::SetLinearFilter, &CalibrateOTDRGram::GetLinearFilter);
    case 17: return Run(r, g, &CalibrateOTDRGram::RunFunction17);
    case 18: return SetGet16(r, g, &CalibrateOTDRGram::SetMdocMode, &CalibrateOTDRGram::GetMdocMode);
    case 19: return SetGet32(r, g, &CalibrateOTDRGram::SetMdocMeasureTime, &CalibrateOTDRGram::GetMdocMeasureTime);
    case 20: return Run(r, g, &CalibrateOTDRGram::StartAutoOffsetCalibration);
    case 28:
        return SetGet32(r, g, &CalibrateOTDRGram::SetDivisionAttenuation, &CalibrateOTDRGram::GetDivisionAttenuation);
    case 29: return SetGet32(r, g, &CalibrateOTDRGram::SetDivisionAverage, &CalibrateOTDRGram::GetDivisionAverage);
    case 30: return SetGet32(r, g, &CalibrateOTDRGram::SetDivisionBottom, &CalibrateOTDRGram::GetDivisionBottom);
    case 101: return PartText(r, g, &CalibrateOTDRGram::SetPartNameAt, &CalibrateOTDRGram::GetPartNameAt);
    case 102:
        return PartText(r, g, &CalibrateOTDRGram::SetPartSerialNumberAt, &CalibrateOTDRGram::GetPartSerialNumberAt);
    case 145: return SetGet32(r, g, &CalibrateOTDRGram::SetOpmZeroDa, &CalibrateOTDRGram::GetOpmZeroDa);
    case 146: return SetGet32(r, g, &CalibrateOTDRGram::SetOpmZeroAd, &CalibrateOTDRGram::GetOpmZeroAd);
    case 174:
        return SetGetText(r, g, &CalibrateOTDRGram::SetModelName, &CalibrateOTDRGram::GetModelName,
                          sizeof Block{}.modelName);
    case 175:
        return SetGetText(r, g, &CalibrateOTDRGram::SetSerialNumber, &CalibrateOTDRGram::GetSerialNumber,
                          sizeof Block{}.serialNumber);
    case 176:
        return SetGetText(r, g, &CalibrateOTDRGram::SetConnector, &CalibrateOTDRGram::GetConnector,
                          sizeof Block{}.connector);
    case 181: return SetGet16(r, g, &CalibrateOTDRGram::SetNoiseState, &CalibrateOTDRGram::GetNoiseState);
    default: break;
    }
    // Numbers in neither place, such as 3, end with the area's unknown-function result, which
    // keeps them apart from a known function whose index is out of range.
    const EntryFamily* family = FamilyOfFunction(function);
    return family != nullptr ? DispatchEntry(r, g, *family) : kCalibrateOTDRUnknownFunction;
}
