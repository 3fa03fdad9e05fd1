// The default calibration record of each unit type. Every record fills the
// positions of the unit's wavelength list and leaves the others 0; the values
// of one position follow the wavelength listed there.

#include "measure/OtdrUnitTables.h"

#include <algorithm>

namespace otdr {

namespace default_rows {
namespace {

// What varies from one unit type to the next.
struct DefaultCalibrationSource {
    // Matched against UnitWavelengths::type to find the wavelengths this row is expanded over.
    // Drives, temperatures, gate biases and ddf values are then repeated for each listed
    // wavelength.
    int32_t type;
    int32_t version;
    int32_t driveOffset; // added to the wavelength's pulse drives 1 to 6
    int32_t temperatureHigh;
    int32_t temperatureLow;
    int32_t firstGateBias; // gate bias 1; the biases fall evenly to gate bias 15
    int32_t lastGateBias;
    // Copied by index, not by wavelength position, as are laserDelay, steps and lambda.
    int32_t apdM[7];
    int32_t apdHigh;
    int32_t apdLow;
    // Used, like cwTemperatureB, just for wavelengths whose CW drive is not 0.
    int32_t cwTemperatureA;
    int32_t cwTemperatureB;
    int32_t olsRange;
    int32_t laserDelay[4];
    int32_t ddf[4];
    int32_t absValues[2];
    bool powerMonitor; // DAC, coefficient, wavelength offsets and APD DA
    int32_t steps[5];
    int32_t lambda[5];
};

// Several types share one set of values: 1, 5 and 12; 2, 7 and 13; 3 and 6; 4, 8, 10 and 11.
// Within a set only the version differs, except that type 11 has absolute values of -100 where 4,
// 8 and 10 have 0. A change to one row usually has to be weighed for its whole set.
constexpr DefaultCalibrationSource kDefaultSources[] = {
    {1, 0, 0, 45, -15, 2347, 2147, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 170, 140, 750, 850, 2, {0, 10, 8, 9},
     {5, 24, 24, 23}, {200, 200}, true, {-300, 200, 300, -1400, -200}, {0, 0, 641, -473, 713}},
    {2, 0, 50, 50, -15, 2300, 2100, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 165, 140, 750, 850, 2, {0, 9, 8, 9},
     {5, 22, 22, 21}, {150, 150}, true, {-250, 250, 300, -1200, -150}, {0, 0, 600, -450, 700}},
    {3, 0, 100, 50, -20, 2250, 2050, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 160, 145, 700, 800, 2, {0, 10, 7, 8},
     {4, 20, 20, 19}, {100, 100}, true, {-200, 300, 400, -1000, -100}, {0, 0, 580, -420, 690}},
    {4, 0, 150, 55, -20, 2200, 2000, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 160, 150, 700, 800, 2, {0, 8, 7, 8},
     {4, 18, 18, 17}, {0, 0}, true, {-100, 400, 500, -800, 0}, {0, 0, 560, -400, 680}},
    {5, 0, 0, 45, -15, 2347, 2147, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 170, 140, 750, 850, 2, {0, 10, 8, 9},
     {5, 24, 24, 23}, {200, 200}, true, {-300, 200, 300, -1400, -200}, {0, 0, 641, -473, 713}},
    {6, 0, 100, 50, -20, 2250, 2050, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 160, 145, 700, 800, 2, {0, 10, 7, 8},
     {4, 20, 20, 19}, {100, 100}, true, {-200, 300, 400, -1000, -100}, {0, 0, 580, -420, 690}},
    {7, 0, 50, 50, -15, 2300, 2100, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 165, 140, 750, 850, 2, {0, 9, 8, 9},
     {5, 22, 22, 21}, {150, 150}, true, {-250, 250, 300, -1200, -150}, {0, 0, 600, -450, 700}},
    {8, 0, 150, 55, -20, 2200, 2000, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 160, 150, 700, 800, 2, {0, 8, 7, 8},
     {4, 18, 18, 17}, {0, 0}, true, {-100, 400, 500, -800, 0}, {0, 0, 560, -400, 680}},
    {9, 1, 0, 60, -10, 1800, 1266, {222, 400, 700, 1000, 1300, 1600, 2000}, 150, 140, 0, 0, 0, {0, 6, 5, 6},
     {2, 12, 12, 10}, {-450, -450}, false, {-400, 0, 200, -600, 1200}, {0, 0, 0, 0, 0}},
    {10, 1, 150, 55, -20, 2200, 2000, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 160, 150, 700, 800, 2, {0, 8, 7, 8},
     {4, 18, 18, 17}, {0, 0}, true, {-100, 400, 500, -800, 0}, {0, 0, 560, -400, 680}},
    {11, 1, 150, 55, -20, 2200, 2000, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 160, 150, 700, 800, 2, {0, 8, 7, 8},
     {4, 18, 18, 17}, {-100, -100}, true, {-100, 400, 500, -800, 0}, {0, 0, 560, -400, 680}},
    {12, 1, 0, 45, -15, 2347, 2147, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 170, 140, 750, 850, 2, {0, 10, 8, 9},
     {5, 24, 24, 23}, {200, 200}, true, {-300, 200, 300, -1400, -200}, {0, 0, 641, -473, 713}},
    {13, 1, 50, 50, -15, 2300, 2100, {785, 1100, 1900, 2000, 2000, 2000, 2000}, 165, 140, 750, 850, 2, {0, 9, 8, 9},
     {5, 22, 22, 21}, {150, 150}, true, {-250, 250, 300, -1200, -150}, {0, 0, 600, -450, 700}},
};
// One row for each type in the unit tables; a new type needs a row here and a new number in this
// check.
static_assert(std::size(kDefaultSources) == 13);

// Pulse drives 1 to 6 and the CW drive of a wavelength code (index 1 to 9).
struct WavelengthDrives {
    int32_t pulse[6];
    int32_t cw;
};
// Indexed directly by the code, so row 0 is a filler that keeps codes 1 to 9 in step with their
// index. A CW drive of 0 means that the wavelength gets no CW values at all.
constexpr WavelengthDrives kDrivesByCode[10] = {
    {{0, 0, 0, 0, 0, 0}, 0},
    {{3750, 3500, 3200, 2800, 2400, 2000}, 0}, // 850 nm
    {{3400, 3200, 2900, 2500, 2200, 1900}, 0}, // 1300 nm
    {{1700, 1600, 1500, 1150, 1000, 1000}, 600},
    {{1750, 1650, 1550, 1200, 1050, 1000}, 650},
    {{1650, 1550, 1500, 1250, 1000, 1000}, 700},
    {{1800, 1700, 1600, 1300, 1100, 1000}, 750},
    {{1900, 1800, 1700, 1400, 1200, 1100}, 800},
    {{1850, 1750, 1650, 1300, 1100, 1000}, 620},
    {{1950, 1850, 1700, 1350, 1150, 1050}, 680},
};

// These values do not depend on the unit type. The three power monitor constants are left out for
// type 9, whose row has powerMonitor false.
constexpr int32_t kReferenceDistance = 4000;
constexpr int32_t kPlugLevel = 220;
constexpr int32_t kOffsetData = 2048;
constexpr int32_t kLaserBias = 4095;
constexpr int32_t kPowerMonitorDac = 1700;
constexpr int32_t kPowerMonitorCoefficient = 16700;
constexpr int32_t kPowerMonitorApdDa = 785;

// Returns a pointer into the static table, or null for a type that is not listed, in which case
// the record keeps all its positions at 0.
const UnitWavelengths* WavelengthsOfType(int32_t type)
{
    for (const UnitWavelengths& unit : UnitWavelengthLists()) {
        if (unit.type == type) {
            return &unit;
        }
    }
    return nullptr;
}

// Expands one source row in two parts: values by wavelength position, written in the loop, and
// values of the unit as a whole, copied after it. The second part is filled even when the type has
// no wavelength list.
OtdrUnitDefaultCalibration MakeDefaultCalibration(const DefaultCalibrationSource& source)
{
    // Starts from zeros, because positions past the wavelength list and values skipped below are
    // not written again.
    OtdrUnitDefaultCalibration r{};
    r.version = source.version;
    r.offsetData[0] = r.offsetData[1] = kOffsetData;
    const UnitWavelengths* unit = WavelengthsOfType(source.type);
    for (size_t p = 0; unit != nullptr && p < OtdrUnitDefaultCalibration::kPositions; ++p) {
        const int32_t code = unit->records[p].code;
        // The end record's code lies outside 1 to 9, so this test both ends the list and keeps the
        // index into kDrivesByCode in range.
        if (code < 1 || code > 9) {
            break;
        }
        const WavelengthDrives& drives = kDrivesByCode[code];
        r.referenceDistance[p] = kReferenceDistance;
        for (size_t d = 0; d < 6; ++d) {
            // For type 4 and code 3, drive 1 is 1700 + 150 = 1850. The CW drive below gets no such
            // offset.
            r.laserPulse[d][p] = drives.pulse[d] + source.driveOffset;
        }
        r.laserTemperature[0][p] = source.temperatureHigh;
        r.laserTemperature[1][p] = source.temperatureLow;
        for (int32_t g = 0; g < 15; ++g) {
            // Multiplying before dividing keeps the steps even in integer arithmetic. For type 1,
            // g = 1 gives 2347 - 200 / 14 = 2333, g = 7 gives 2247, and g = 14 gives exactly the
            // last bias, 2147.
            r.gateBias[g][p] = source.firstGateBias + (source.lastGateBias - source.firstGateBias) * g / 14;
        }
        r.laserCw[0][p] = drives.cw;
        // Codes 1 and 2 have no CW drive, so their temperatures are 0 as well, whatever the source
        // row holds.
        r.laserCw[1][p] = drives.cw != 0 ? source.cwTemperatureA : 0;
        r.laserCw[2][p] = drives.cw != 0 ? source.cwTemperatureB : 0;
        r.olsRange[p] = source.olsRange;
        for (size_t d = 0; d < 4; ++d) {
            r.ddf[d][p] = source.ddf[d];
        }
        r.plugAndReferences[0][p] = kPlugLevel;
    }
    std::copy(std::begin(source.apdM), std::end(source.apdM), r.apdM);
    r.apdHighLow[0] = source.apdHigh;
    r.apdHighLow[1] = source.apdLow;
    std::copy(std::begin(source.laserDelay), std::end(source.laserDelay), r.laserDelay);
    r.laserBias[0] = kLaserBias;
    r.opmAbsValue = source.absValues[0];
    r.opmAbsValue2 = source.absValues[1];
    std::copy(std::begin(source.steps), std::end(source.steps), r.opmStep);
    // Without a power monitor these four fields stay 0, while the absolute values and steps above
    // are set regardless.
    if (source.powerMonitor) {
        r.opmZeroDa = kPowerMonitorDac;
        r.opmZeroAd = kPowerMonitorCoefficient;
        std::copy(std::begin(source.lambda), std::end(source.lambda), r.opmLambda);
        r.opmApdDa = kPowerMonitorApdDa;
    }
    return r;
}

using DefaultCalibrationRecords = std::array<UnitDefaultCalibration, std::size(kDefaultSources)>;

DefaultCalibrationRecords MakeDefaultCalibrations()
{
    DefaultCalibrationRecords records{};
    for (size_t i = 0; i < records.size(); ++i) {
        // The type is stored beside its record, so a reader can find the record by type instead of
        // by position.
        records[i] = {kDefaultSources[i].type, MakeDefaultCalibration(kDefaultSources[i])};
    }
    return records;
}

} // namespace
} // namespace default_rows

std::span<const UnitDefaultCalibration> UnitDefaultCalibrations()
{
    // Built on the first call, since the wavelength lists are reached through a function that
    // cannot run at compile time. The static object lives to the end of the program, so the
    // returned span stays valid.
    static const default_rows::DefaultCalibrationRecords records = default_rows::MakeDefaultCalibrations();
    return records;
}

} // namespace otdr
