/*
 * Keeps the values of the OTDR calibration block within limits and rebuilds the block when the
 * module type changes. Values are addressed by byte offset; the overrides look that offset up in
 * one limit table and pass the limited value to or from CCalibrateOTDRBaseGram. A new module type
 * leads to a rebuild from the factory block in the ROM container and the unit's default record. A
 * reload takes the EEPROM contents instead and falls back to the same rebuild. Both paths also
 * hand coefficients and DAC values to the power monitor.
 */
#include "grams/valid/CalibrateOTDRValidGram.h"

#include "grams/valid/RomContainer.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMonitorData.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/LightSourceBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

using CalibrateBlock = OtdrCalibrationBlock;

// Gives the byte offset of a member, which is the word number the gram methods take; the cast
// needs offsets below 65536.
#define CALIBRATE_AT(field) static_cast<uint16_t>(offsetof(CalibrateBlock, field))
#define CALIBRATE_END(field) static_cast<uint16_t>(offsetof(CalibrateBlock, field) + sizeof(CalibrateBlock::field))

// The limits of the values stored in a byte range of the block.
struct CalibrateLimit {
    uint16_t begin;
    uint16_t end;
    int32_t minimum;
    int32_t maximum;
};

// Ranges that run from one member to another follow the declaration order of OtdrCalibrationBlock,
// so moving a member there can change the limits it gets. The end is exclusive, and a member in no
// range is not limited.
constexpr CalibrateLimit kCalibrateLimits[] = {
    {CALIBRATE_AT(offsetData1), CALIBRATE_END(offsetData3), 0, 4095},
    {CALIBRATE_AT(apdTables), CALIBRATE_END(apdTables), 0, 4095},
    {CALIBRATE_AT(laserPulse), CALIBRATE_END(laserPulse), 0, 4095},
    {CALIBRATE_AT(laserTempHigh), CALIBRATE_END(laserTempLow), -4096, 4095},
    {CALIBRATE_AT(laserCw), CALIBRATE_END(laserCw), 0, 4095},
    {CALIBRATE_AT(laserTempCwA), CALIBRATE_END(laserTempCwB), -30000, 30000},
    {CALIBRATE_AT(laserChop), CALIBRATE_END(laserChop), 0, 4095},
    {CALIBRATE_AT(laserDelay), CALIBRATE_END(laserDelay), 0, 127},
    {CALIBRATE_AT(opmStep), CALIBRATE_END(opmLambda), -30000, 30000},
    {CALIBRATE_AT(opmApdDa), CALIBRATE_END(function151), 0, 4095},
    {CALIBRATE_AT(ddf2), CALIBRATE_END(ddf20), 0, 511},
    {CALIBRATE_AT(gateBias), CALIBRATE_END(gateBias), 0, 4095},
};

constexpr uint16_t kCalibrateOlsRange = CALIBRATE_AT(olsRange);
constexpr uint16_t kCalibrateModuleType = CALIBRATE_AT(moduleType);
constexpr int32_t kCalibrateOlsUnset = 9;
constexpr int32_t kCalibrateOlsHighest = 3;
constexpr int32_t kCalibrateAbsLimit = 30000;
constexpr int32_t kCalibrateDacLimit = 4095;
constexpr int32_t kCalibrateCoefficientLimit = 65535;

constexpr uint16_t kCalibrateDivisionPulseWidths[] = {3,   10,   20,   30,   50,   100,   200,  300,
                                                      500, 1000, 2000, 4000, 5000, 10000, 20000};

// Picks the limits by word alone, so the entries of an array share them. A laserDelay of 200
// becomes 127 and one of -5 becomes 0.
int32_t LimitCalibrationValue(uint16_t word, int32_t value)
{
    // An olsRange outside 0 to 3 is replaced, not clamped: 5 becomes 9, whereas clamping it to 3
    // would make it look like a real range.
    if (word == kCalibrateOlsRange) {
        return value >= 0 && value <= kCalibrateOlsHighest ? value : kCalibrateOlsUnset;
    }
    for (const CalibrateLimit& limit : kCalibrateLimits) {
        if (word >= limit.begin && word < limit.end) {
            return std::clamp(value, limit.minimum, limit.maximum);
        }
    }
    return value;
}

// The pulse width of the trace in use when it has a calibration row, else 0.
uint16_t DivisionPulseWidth(CAcquisitionBaseGram& acquisition)
{
    // The comparison uses the full int32_t, and only a listed value, at most 20000, is narrowed,
    // so the cast loses nothing. A width of 300 returns 300, while 250 returns 0.
    const int32_t traced = acquisition.GetAutoPulseWidth();
    const bool known = std::find(std::begin(kCalibrateDivisionPulseWidths), std::end(kCalibrateDivisionPulseWidths),
                                 traced) != std::end(kCalibrateDivisionPulseWidths);
    return static_cast<uint16_t>(known ? traced : 0);
}

// The element offset of entry k (0-based) of a table of rows of 10 or 2 values.
constexpr uint16_t CalibrateRow(uint16_t table, size_t row, size_t rowBytes)
{
    // Moves by whole rows only; the column is passed separately as the index. With rows of 40
    // bytes, row 3 starts 120 bytes into the table.
    return static_cast<uint16_t>(table + row * rowBytes);
}

} // namespace

void RegisterCalibrateOTDRValidGram()
{
    RegisterGramKind(kAreaCalibrateOTDR, GramKind::Valid, &MakeGram<CCalibrateOTDRValidGram>);
}

void RegisterCalibrateOTDRSyncGram()
{
    RegisterGramKind(kAreaCalibrateOTDR, GramKind::Sync, &MakeGram<CCalibrateOTDRSyncGram>);
}

// The unit gets the new type first, because the shared path then rebuilds the block from the
// default record and wavelength list it asks the unit for.
int32_t CCalibrateOTDRSyncGram::SetModuleType(uint16_t value)
{
    if (COtdrUnitSpec* unit = GetOwner() != nullptr ? GetOwner()->GetOtdrUnitSpec() : nullptr) {
        unit->SetUnitType(value);
    }
    return CCalibrateOTDRValidGram::SetModuleType(value);
}

// Touches the instrument status only after the mode was stored. Modes 1 and 2 set one request and
// clear the other, 0 clears both, and a value above 2 leaves both as they are.
int32_t CCalibrateOTDRSyncGram::SetMdocMode(uint16_t value)
{
    const int32_t result = CCalibrateOTDRValidGram::SetMdocMode(value);
    if (result != 0 || value > 2) {
        return result;
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetAcqRequestA(value == 1 ? 1 : 0);
    status.SetAcqRequestB(value == 2 ? 1 : 0);
    return 0;
}

// ---- Limited values ----

int32_t CCalibrateOTDRValidGram::GetCalibrationEntry(uint16_t word, uint16_t index)
{
    // Limiting on reading matters because whole-block copies bypass the setters: a laserPulse of
    // 5000 that arrived that way reads as 4095.
    return LimitCalibrationValue(word, CCalibrateOTDRBaseGram::GetCalibrationEntry(word, index));
}

int32_t CCalibrateOTDRValidGram::GetCurrentCalibrationEntry(uint16_t word)
{
    return LimitCalibrationValue(word, CCalibrateOTDRBaseGram::GetCurrentCalibrationEntry(word));
}

// The module type is diverted because changing it rebuilds the block. SetModuleType stores through
// the base version by name; calling this override from there would recurse without end.
int32_t CCalibrateOTDRValidGram::SetCurrentCalibrationEntry(uint16_t word, int32_t value)
{
    if (word == kCalibrateModuleType) {
        return SetModuleType(static_cast<uint16_t>(value));
    }
    return CCalibrateOTDRBaseGram::SetCurrentCalibrationEntry(word, LimitCalibrationValue(word, value));
}

int32_t CCalibrateOTDRValidGram::GetOpmAbsValue()
{
    return std::clamp(CCalibrateOTDRBaseGram::GetOpmAbsValue(), -kCalibrateAbsLimit, kCalibrateAbsLimit);
}

int32_t CCalibrateOTDRValidGram::SetOpmAbsValue(int32_t value)
{
    return CCalibrateOTDRBaseGram::SetOpmAbsValue(std::clamp(value, -kCalibrateAbsLimit, kCalibrateAbsLimit));
}

int32_t CCalibrateOTDRValidGram::GetOpmZeroDa()
{
    return std::clamp(CCalibrateOTDRBaseGram::GetOpmZeroDa(), 0, kCalibrateDacLimit);
}

int32_t CCalibrateOTDRValidGram::SetOpmZeroDa(int32_t value)
{
    return CCalibrateOTDRBaseGram::SetOpmZeroDa(std::clamp(value, 0, kCalibrateDacLimit));
}

int32_t CCalibrateOTDRValidGram::GetOpmZeroAd()
{
    return std::clamp(CCalibrateOTDRBaseGram::GetOpmZeroAd(), 0, kCalibrateCoefficientLimit);
}

int32_t CCalibrateOTDRValidGram::SetOpmZeroAd(int32_t value)
{
    return CCalibrateOTDRBaseGram::SetOpmZeroAd(std::clamp(value, 0, kCalibrateCoefficientLimit));
}

// ---- Instrument status ----

uint16_t CCalibrateOTDRValidGram::GetEepromStatus() { return GetInstrumentStatus().GetCalibrationMode(); }

// The mode is kept in the instrument status, not in the block, so copying a new block over the old
// one leaves it alone.
int32_t CCalibrateOTDRValidGram::SetEepromStatus(uint16_t value)
{
    GetInstrumentStatus().SetCalibrationMode(value);
    return 0;
}

// Derives the mode from the two request flags that the Sync gram's SetMdocMode sets. Request A
// wins if both are 1.
uint16_t CCalibrateOTDRValidGram::GetMdocMode()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (status.GetAcqRequestA() == 1) {
        return 1;
    }
    return status.GetAcqRequestB() == 1 ? 2 : 0;
}

// ---- Module type, re-initialisation, reload ----

int32_t CCalibrateOTDRValidGram::SetModuleType(uint16_t value)
{
    // A failed store ends the call here, before the acquisition and light source grams are reset.
    const int32_t stored = CCalibrateOTDRBaseGram::SetCurrentCalibrationEntry(kCalibrateModuleType, value);
    if (stored != 0) {
        return stored;
    }
    CGram* owner = GetOwner();
    if (owner != nullptr && owner->GetAcquisitionGram() != nullptr) {
        owner->GetAcquisitionGram()->RestoreFromRomGram(false);
    }
    if (owner != nullptr && owner->GetLightSourceGram() != nullptr) {
        owner->GetLightSourceGram()->ResetToUnitDefaults();
    }

    // The unit's identity survives the re-initialisation.
    struct Identity {
        char names[2][sizeof CalibrateBlock{}.partNames[0]];
        char serials[2][sizeof CalibrateBlock{}.partSerialNumbers[0]];
        int32_t versions[2];
        char model[sizeof CalibrateBlock{}.modelName];
        char serial[sizeof CalibrateBlock{}.serialNumber];
        char connector[sizeof CalibrateBlock{}.connector];
        int32_t optionPc;
        int32_t optionSls;
        uint8_t flag;
    } identity{};
    // These reads have to come before InitializeCalibration, which can copy the factory block over
    // the current one.
    for (uint16_t i = 0; i < 2; ++i) {
        GetPartNameAt(identity.names[i], sizeof identity.names[i], i);
        GetPartSerialNumberAt(identity.serials[i], sizeof identity.serials[i], i);
        identity.versions[i] = GetCalibrationEntry(CALIBRATE_AT(partVersions), i);
    }
    GetModelName(identity.model, sizeof identity.model);
    GetSerialNumber(identity.serial, sizeof identity.serial);
    GetConnector(identity.connector, sizeof identity.connector);
    identity.optionPc = GetCalibrationEntry(CALIBRATE_AT(optionPc), 0);
    identity.optionSls = GetCalibrationEntry(CALIBRATE_AT(optionSls), 0);
    identity.flag = IsCalibrationValid();

    if (owner != nullptr && owner->GetCalibrateOTDRGram() != nullptr) {
        owner->GetCalibrateOTDRGram()->InitializeCalibration();
    }

    for (uint16_t i = 0; i < 2; ++i) {
        SetPartNameAt(identity.names[i], i);
        SetPartSerialNumberAt(identity.serials[i], i);
        SetCalibrationEntry(CALIBRATE_AT(partVersions), identity.versions[i], i);
    }
    SetModelName(identity.model);
    SetSerialNumber(identity.serial);
    SetConnector(identity.connector);
    SetCalibrationEntry(CALIBRATE_AT(optionPc), identity.optionPc, 0);
    SetCalibrationEntry(CALIBRATE_AT(optionSls), identity.optionSls, 0);
    SetCalibrationValid(identity.flag);
    // Stored a second time because the rebuild can overwrite the whole block, including the module
    // type stored at the start.
    CCalibrateOTDRBaseGram::SetCurrentCalibrationEntry(kCalibrateModuleType, value);
    return 0;
}

// Builds the block in layers, later ones overwriting earlier ones: the base initialisation, the
// factory block, then the unit's default record. Where the ROM gram or the record is missing, the
// layers below stand.
int32_t CCalibrateOTDRValidGram::InitializeCalibration()
{
    const int32_t result = CCalibrateOTDRBaseGram::InitializeCalibration();
    if (result != 0) {
        return result;
    }
    CGram* rom = GetRomContainer();
    if (CCalibrateOTDRBaseGram* factory = rom != nullptr ? rom->GetCalibrateOTDRGram() : nullptr) {
        // A raw byte copy, so the block has to stay trivially copyable.
        std::memcpy(&Data(), factory->GetDataBlock(), sizeof(CalibrateBlock));
    }
    // Starting values for each range; they must be set before ApplyUnitDefaultRecord, which
    // replaces them when the unit has a record.
    if (CPowerMonitorData* monitor = GetOwner() != nullptr ? GetOwner()->GetPowerMonitorManager() : nullptr) {
        for (uint16_t i = 0; i < CPowerMonitorData::kRangeCount; ++i) {
            monitor->SetCalibrationCoefficient(kInitialMonitorCoefficient, i);
            monitor->SetCalibrationDac(kInitialMonitorDac, i);
        }
    }
    ApplyUnitDefaultRecord();
    return 0;
}

void CCalibrateOTDRValidGram::ApplyUnitDefaultRecord()
{
    const COtdrUnitSpec* unit = GetOwner() != nullptr ? GetOwner()->GetOtdrUnitSpec() : nullptr;
    const OtdrUnitDefaultCalibration* record = nullptr;
    if (unit == nullptr || !unit->GetUnitDefaultCalibration(&record) || record == nullptr) {
        return;
    }
    // Stores straight into the block, without the limits.
    const auto put = [this](uint16_t word, int32_t value, uint16_t index) {
        CCalibrateOTDRBaseGram::SetCalibrationEntry(word, value, index);
    };
    // Used for laserPulse and gateBias alike, so both tables must keep rows of the same size.
    constexpr size_t kWavelengthRow = sizeof CalibrateBlock{}.laserPulse[0];
    constexpr size_t kApdRow = sizeof CalibrateBlock{}.apdTables[0];

    put(CALIBRATE_AT(hardwareVersion), record->version, 0);
    put(CALIBRATE_AT(offsetData2), record->offsetData[0], 0);
    put(CALIBRATE_AT(offsetData3), record->offsetData[1], 0);
    WavelengthCodeList wavelengths;
    unit->GetSelectableWavelengths(&wavelengths);
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number; the cap keeps p within the record's columns.
    const size_t positions = std::min<size_t>(static_cast<size_t>(std::max(wavelengths.count, 0)),
                                              OtdrUnitDefaultCalibration::kPositions);
    // The record's columns follow the unit's list of selectable wavelengths, the block's columns
    // the wavelength code. With codes 3 and 5, record column 0 goes to block column 3 and record
    // column 1 to block column 5.
    for (size_t p = 0; p < positions; ++p) {
        const uint16_t c = wavelengths.codes[p];
        put(CALIBRATE_AT(referenceDistance), record->referenceDistance[p], c);
        for (size_t k = 0; k < std::size(record->laserPulse); ++k) {
            put(CalibrateRow(CALIBRATE_AT(laserPulse), k, kWavelengthRow), record->laserPulse[k][p], c);
            put(CalibrateRow(CALIBRATE_AT(gateBias), k, kWavelengthRow), record->gateBias[k][p], c);
        }
        put(CALIBRATE_AT(laserTempHigh), record->laserTemperature[0][p], c);
        put(CALIBRATE_AT(laserTempLow), record->laserTemperature[1][p], c);
        put(CALIBRATE_AT(laserCw), record->laserCw[0][p], c);
        put(CALIBRATE_AT(laserTempCwA), record->laserCw[1][p], c);
        put(CALIBRATE_AT(laserTempCwB), record->laserCw[2][p], c);
        put(CALIBRATE_AT(olsRange), record->olsRange[p], c);
        put(CALIBRATE_AT(ddf2), record->ddf[0][p], c);
        put(CALIBRATE_AT(ddf5), record->ddf[1][p], c);
        put(CALIBRATE_AT(ddf10), record->ddf[2][p], c);
        put(CALIBRATE_AT(ddf20), record->ddf[3][p], c);
        put(CALIBRATE_AT(plug), record->plugAndReferences[0][p], c);
        put(CALIBRATE_AT(reference1), record->plugAndReferences[1][p], c);
        put(CALIBRATE_AT(reference2), record->plugAndReferences[2][p], c);
        put(CALIBRATE_AT(reference3), record->plugAndReferences[3][p], c);
    }
    for (uint16_t i = 0; i < std::size(record->laserDelay); ++i) {
        put(CALIBRATE_AT(laserDelay), record->laserDelay[i], i);
    }
    constexpr size_t kApdFromRecord = 7; // M1 to M7; M8 to M10 and the extra keep the factory values
    // Rows 10 and 12 take the high and low values; row 11 between them is not written here.
    constexpr size_t kApdHigh = 10;
    constexpr size_t kApdLow = 12;
    // The record has one value per row, so both entries of the row get the same one.
    for (uint16_t i = 0; i < 2; ++i) {
        for (size_t t = 0; t < kApdFromRecord; ++t) {
            put(CalibrateRow(CALIBRATE_AT(apdTables), t, kApdRow), record->apdM[t], i);
        }
        put(CalibrateRow(CALIBRATE_AT(apdTables), kApdHigh, kApdRow), record->apdHighLow[0], i);
        put(CalibrateRow(CALIBRATE_AT(apdTables), kApdLow, kApdRow), record->apdHighLow[1], i);
    }
    put(CALIBRATE_AT(laserBias), record->laserBias[0], 0);
    put(CALIBRATE_AT(laserBias2), record->laserBias[1], 0);
    // Unlike the puts above, this goes through the limiting setter, so 40000 in the record is
    // stored as 30000.
    SetOpmAbsValue(record->opmAbsValue);
    SetOpmAbsValueAt(1, record->opmAbsValue2);
    // The owner needs no null check, since the unit found at the top came from it.
    if (CPowerMonitorData* monitor = GetOwner()->GetPowerMonitorManager()) {
        for (uint16_t i = 0; i < CPowerMonitorData::kRangeCount; ++i) {
            monitor->SetCalibrationCoefficient(record->opmZeroAd, i);
            monitor->SetCalibrationDac(record->opmZeroDa, i);
        }
    }
    for (uint16_t i = 0; i < std::size(record->opmStep); ++i) {
        put(CALIBRATE_AT(opmStep), record->opmStep[i], i);
    }
    // The codes are not in ascending order: record entry 2 goes to block entry 6, and record entry
    // 3 to block entry 4.
    constexpr std::array<uint16_t, 5> kLambdaCodes = {3, 5, 6, 4, 7};
    for (size_t i = 0; i < kLambdaCodes.size(); ++i) {
        put(CALIBRATE_AT(opmLambda), record->opmLambda[i], kLambdaCodes[i]);
    }
    // Stores through the limits, so 5000 becomes 4095, and fills only the current entry.
    SetCurrentCalibrationEntry(CALIBRATE_AT(opmApdDa), record->opmApdDa);
}

int32_t CCalibrateOTDRValidGram::ReloadCalibration()
{
    const int32_t result = CCalibrateOTDRBaseGram::RunFunction17();
    if (result != 0) {
        return result;
    }
    COtdrUnitSpec* unit = GetOwner() != nullptr ? GetOwner()->GetOtdrUnitSpec() : nullptr;
    // The load leaves the fields the EEPROM does not hold (the division
    // index, the power-meter extras) as they stand; the block then holds
    // the unit's calibration, which the measurements that check it take.
    auto scratch = std::make_unique<CalibrateBlock>(Data());
    // The load writes to the scratch copy, so Data() is still untouched if it fails, and a partly
    // loaded block is never taken over.
    if (unit == nullptr || !unit->LoadCalibrationFromEeprom(scratch.get())) {
        return InitializeCalibration();
    }
    // Set in the scratch copy so that the flag and the values it describes reach Data() in one
    // assignment.
    scratch->calibrationValid = 1;
    Data() = *scratch;
    if (CPowerMonitorData* monitor = GetOwner()->GetPowerMonitorManager()) {
        for (uint16_t i = 0; i < CPowerMonitorData::kRangeCount; ++i) {
            // Each range has its own value here, so both arrays must hold at least kRangeCount
            // entries.
            monitor->SetCalibrationCoefficient(scratch->opmZeroAd[i], i);
            monitor->SetCalibrationDac(scratch->opmZeroDa[i], i);
        }
    }
    return 0;
}

// ---- Division-average queries ----

bool CCalibrateOTDRValidGram::LookUpDivisionEntry(int32_t* value1, int32_t* value2)
{
    *value1 = 0;
    *value2 = 0;
    // The results were zeroed before these checks, so a missing gram or unit gives 0 for both.
    // GetDivisionAverage and GetDivisionBottom depend on that, as they ignore the return value.
    CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    const COtdrUnitSpec* unit = owner != nullptr ? owner->GetOtdrUnitSpec() : nullptr;
    if (acquisition == nullptr || unit == nullptr) {
        return false;
    }
    return unit->GetCalibrationTableEntry(acquisition->GetWavelength(), DivisionPulseWidth(*acquisition),
                                          Data().divisionIndex,
                                          acquisition->GetPonState(), value1, value2);
}

// Decodes the raw step only after a successful lookup, so a failure returns a plain 0 and not the
// decoded form of 0.
int32_t CCalibrateOTDRValidGram::GetDivisionAttenuation()
{
    CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    const COtdrUnitSpec* unit = owner != nullptr ? owner->GetOtdrUnitSpec() : nullptr;
    int32_t threshold = 0;
    if (acquisition == nullptr || unit == nullptr) {
        return 0;
    }
    if (!unit->GetCalibrationColumnA(acquisition->GetWavelength(), DivisionPulseWidth(*acquisition),
                                     Data().divisionIndex, acquisition->GetPonState(), &threshold)) {
        return 0;
    }
    return lumidoc::values::DecodeAttenuationStep(threshold);
}

// Returns the first value of the entry, GetDivisionBottom the second. Each does its own lookup, so
// the two can come from different entries if the wavelength or pulse width changes between the
// calls.
int32_t CCalibrateOTDRValidGram::GetDivisionAverage()
{
    int32_t count = 0;
    int32_t level = 0;
    LookUpDivisionEntry(&count, &level);
    return count;
}

int32_t CCalibrateOTDRValidGram::GetDivisionBottom()
{
    int32_t count = 0;
    int32_t level = 0;
    LookUpDivisionEntry(&count, &level);
    return level;
}

#undef CALIBRATE_AT
#undef CALIBRATE_END
