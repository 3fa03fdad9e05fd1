// CAcqController: the optical path of an OTDR measurement or of the power
// monitor (selector, switches, control words, APD bias, laser drive, offsets
// and gate bias), and the front-end set-ups without a run.

#include "engine/acquisition/AcqController.h"

#include "engine/acquisition/AcqRegisters.h"
#include "measure/OtdrUnitCapabilities.h"

#include <algorithm>
#include <cmath>

namespace {

// Word n (0..29) of a receiver profile; words 22 and 23 hold the factor.
int32_t ProfileWord(const ReceiverProfileRecord& profile, int32_t n)
{
    // The record keeps its last words in a second array, so word 27 is tailWords[3].
    constexpr int32_t kFirstTailWord = 24;
    return n < kFirstTailWord ? profile.words[n] : profile.tailWords[n - kFirstTailWord];
}

// A missing unit counts as "no profile", so callers answer 9. Once this succeeds they use unit_
// without another null test.
bool FindAcqProfile(const COtdrUnitSpec* unit, uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation,
                    uint16_t entry, const ReceiverProfileRecord** profile)
{
    return unit != nullptr && unit->FindReceiverProfile(wavelength, pulseWidth, attenuation, entry, profile);
}

// The APD M-value of bias select k: M(8 - k) for 1..7, M(k) for 8..10.
int32_t ApdMValueRow(int32_t k) { return (k <= 7 ? 8 - k : k) - 1; }

// Rows of apdTables holding the bias temperature coefficients, beyond the ten M-value rows 0..9.
// Profile word 9 picks between them: 1 takes row 10, 2 takes row 12.
constexpr int32_t kApdHighRow = 10;
constexpr int32_t kApdLowRow = 12;
// The temperature (whole degrees) at which the calibrated drives hold.
constexpr int32_t kAcqCalibrationTemperature = 43;
// Wait in milliseconds between removing the APD bias and switching to another APD.
constexpr int32_t kApdChangeWait = 4000;

} // namespace

// True also proves that unit_ is set, which callers rely on for their next table query.
bool CAcqController::LookUpHardware(uint16_t wavelength, WavelengthHardware* hardware) const
{
    return unit_ != nullptr &&
           unit_->GetWavelengthHardware(wavelength, &hardware->laserSelect, &hardware->auxiliarySelect,
                                        &hardware->apdIndex, &hardware->route, &hardware->path);
}

// All three values must match the shadows. One difference sends the whole triple to SetSelector
// again.
bool CAcqController::SelectLaserIfChanged(int32_t laserSelect, int32_t auxiliarySelect, int32_t route)
{
    if (laserSelect == Shadow(AcqShadow::LaserSelect) && auxiliarySelect == Shadow(AcqShadow::AuxiliarySelect) &&
        route == Shadow(AcqShadow::Route)) {
        return true;
    }
    return SetSelector(laserSelect, auxiliarySelect, route);
}

// Bits 0 and 1 are set for every measurement, and a flag counts only when it is exactly 1. The
// output word is untouched on failure. dropFlagB is for profiles that run without the auxiliary
// selector.
bool CAcqController::MeasurementSwitchWord(uint16_t wavelength, bool dropFlagB, uint16_t* word) const
{
    int32_t flagA = 0;
    int32_t flagB = 0;
    if (unit_ == nullptr || !unit_->GetWavelengthSwitchFlags(wavelength, &flagA, &flagB)) {
        return false;
    }
    uint16_t switches = acqreg::kSwitchBit1 | acqreg::kSwitchBit0;
    if (flagA == 1) {
        switches |= acqreg::kSwitchFlagA;
    }
    if (flagB == 1 && !dropFlagB) {
        switches |= acqreg::kSwitchFlagB;
    }
    *word = switches;
    return true;
}

// Combinations that get zero instead of the calibrated first laser bias: on hardware version 1,
// module 7 with wavelength code 7, and modules 11 and 12 with code 9.
bool CAcqController::IsLaserBiasException(uint16_t wavelength) const
{
    const uint16_t module = calibration_.moduleType;
    return calibration_.hardwareVersion == 1 &&
           ((module == 7 && wavelength == 7) || ((module == 11 || module == 12) && wavelength == 9));
}

int32_t CAcqController::LaserBias1(uint16_t wavelength) const
{
    return IsLaserBiasException(wavelength) ? 0 : calibration_.laserBias;
}

bool CAcqController::WriteLaserBiases(uint16_t wavelength)
{
    return SetA20(LaserBias1(wavelength)) && SetA22(calibration_.laserBias2);
}

bool CAcqController::WriteOffsetLimits()
{
    return SetD24(calibration_.offsetLimitTop) && SetD28(calibration_.offsetLimitThird);
}

// Each offset is compared with its shadow first, so one already in place costs no write and raises
// no settling flag. If offset 2 is refused, offset 3 is not tried.
bool CAcqController::WriteChangedOffsets23()
{
    return (calibration_.offsetData2 == Shadow(AcqShadow::D20) || SetOffset2(calibration_.offsetData2)) &&
           (calibration_.offsetData3 == Shadow(AcqShadow::D22) || SetOffset3(calibration_.offsetData3));
}

// The APD is switched only with its bias removed: a positive D16 level is zeroed and given time to
// fall first. A refused zero leaves the old APD selected. D16 may then stay at zero, so the caller
// must have a bias written afterwards, as SetupPowerMonitor does itself.
bool CAcqController::ChangeApdIndex(int32_t index)
{
    if (Shadow(AcqShadow::D16) > 0) {
        if (!SetBias(0)) {
            return false;
        }
        BusyWait(kApdChangeWait);
    }
    SelectApdIndex(index);
    return true;
}

// One wait covers all converter writes since the last call. The long flag wins over the short one:
// 500 ms for widths up to 50 or when the width does not matter, 400 ms for wider pulses. Clearing
// both flags lets a following set-up that changes nothing go on without waiting. The shot phase
// restarts at 0 even when no wait was due.
void CAcqController::Settle(bool anyPulseWidth, uint16_t pulseWidth)
{
    if (longSettle_ != 0) {
        BusyWait(anyPulseWidth || pulseWidth <= 50 ? 500 : 400);
    } else if (shortSettle_ != 0) {
        BusyWait(50);
    }
    longSettle_ = 0;
    shortSettle_ = 0;
    shotPhase_.store(0);
}

// The APD must have been selected before, for example by SelectPathForWavelength, because this
// method only checks the index and never sets it. The light path is routed first, then bias and
// drive, then the offsets and gate bias. Each failure returns at once and leaves the earlier
// writes in place, so after any result but 16 the path is only partly set up.
int32_t CAcqController::SetupOtdrPath(uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation, uint16_t entry,
                                      uint16_t alternate, int32_t temperature)
{
    // Wavelength codes 1 and 2 count widths up to 50 as short, the others only up to 10. A width
    // of 30 is thus short for code 1 but not for code 3.
    const bool shortPulse = (pulseWidth <= 50 && (wavelength == 1 || wavelength == 2)) || pulseWidth <= 10;
    const int32_t mode = SetAmplifierMode(shortPulse, 0);
    if (mode != kSettingsApplied) {
        return mode;
    }
    const ReceiverProfileRecord* profile = nullptr;
    WavelengthHardware hardware;
    if (!FindAcqProfile(unit_, wavelength, pulseWidth, attenuation, entry, &profile) ||
        !LookUpHardware(wavelength, &hardware)) {
        return kNotInTables;
    }
    const auto word = [profile](int32_t n) { return ProfileWord(*profile, n); };
    // A zero in word 27 takes the auxiliary selector out of the path, so its select becomes -1 and
    // switch flag B is dropped too. The two must agree.
    const bool withoutAuxiliary = word(27) == 0;
    const int32_t auxiliary = withoutAuxiliary ? -1 : hardware.auxiliarySelect;
    if (!SelectLaserIfChanged(hardware.laserSelect, auxiliary, hardware.route)) {
        return kSelectorRefused;
    }
    uint16_t switches = 0;
    if (!MeasurementSwitchWord(wavelength, withoutAuxiliary, &switches)) {
        return kNotInTables;
    }
    SetSwitches(switches);
    if (Shadow(AcqShadow::ApdIndex) == -1) {
        return kNotInTables;
    }
    int32_t column18 = 0;
    // g is off only when the unit's column 18 reads 1 and profile word 28 is 0. A unit without
    // that column gets g on.
    const bool g = !(unit_->GetUnitColumn18(&column18) && column18 == 1 && word(28) == 0);
    SetControlWords(word(12) != 0, word(13) != 0, word(14) != 0, word(15) != 0, word(16) != 0, word(17) != 0, g,
                    word(18) != 0, word(10), false);
    if (!WriteOffsetLimits()) {
        return kWriteRefused;
    }
    SetD6(word(19) == 1 ? 1 : 0);
    SetA2(static_cast<uint16_t>(word(7)));
    const int32_t levels = SetBiasAndDriveLevels(wavelength, pulseWidth, attenuation, entry, alternate, temperature);
    if (levels != kSettingsApplied) {
        return levels;
    }
    // Word 24 chooses the table for the value that GetTraceCorrection later returns. A choice
    // outside 0..3 ends with 9 after bias and drive have already been written.
    switch (word(24)) {
    case 0:
        referenceWord_ = 0;
        break;
    case 1:
        referenceWord_ = PerWavelength(calibration_.reference1, wavelength);
        break;
    case 2:
        referenceWord_ = PerWavelength(calibration_.reference2, wavelength);
        break;
    case 3:
        referenceWord_ = PerWavelength(calibration_.reference3, wavelength);
        break;
    default:
        return kNotInTables;
    }
    // The flag is cleared when an offset sample lands in its window, so an offset found by the
    // search is kept while nothing else has changed. Otherwise offset 1 starts afresh: from the
    // calibrated value, or with offsetSwitch at 1 from mid-scale 2048, with the profile's factor
    // as the slope for StepOffsetSearchD18.
    if (settingsChanged_ != 0) {
        int32_t offset1 = calibration_.offsetData1;
        if (calibration_.offsetSwitch == 1) {
            search_.slope = profile->factor;
            offset1 = kOffsetMidLevel;
        }
        if (!SetOffset1(offset1)) {
            return kWriteRefused;
        }
    }
    if (!WriteChangedOffsets23()) {
        return kWriteRefused;
    }
    // The alternate setting takes its gate number from word 5 instead of word 2. Numbers count
    // from 1, so the range must be checked before gate - 1 indexes the table.
    const int32_t gate = unit_->GetWavelengthFlag(wavelength, alternate) == 1 ? word(5) : word(2);
    if (gate < 1 || gate > 16) {
        return kOutOfRange;
    }
    const int32_t gateLevel = PerWavelength(calibration_.gateBias[gate - 1], wavelength);
    if (gateLevel != Shadow(AcqShadow::D26) && !SetD26(gateLevel)) {
        return kWriteRefused;
    }
    // Settling comes last so that a single wait serves the bias, offset and gate writes together.
    Settle(false, pulseWidth);
    return kSettingsApplied;
}

// Can be called alone to follow a temperature change, so it repeats the APD check and the profile
// lookup. It does not settle: flags raised by its writes stay up until a set-up calls Settle.
int32_t CAcqController::SetBiasAndDriveLevels(uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation,
                                              uint16_t entry, uint16_t alternate, int32_t temperature)
{
    if (Shadow(AcqShadow::ApdIndex) == -1) {
        return kNotInTables;
    }
    const ReceiverProfileRecord* profile = nullptr;
    if (!FindAcqProfile(unit_, wavelength, pulseWidth, attenuation, entry, &profile)) {
        return kNotInTables;
    }
    const bool alternateEntry = unit_->GetWavelengthFlag(wavelength, alternate) == 1;
    const auto word = [profile](int32_t n) { return ProfileWord(*profile, n); };
    const int32_t apd = ApdColumn();
    // The temperature comes in tenths of a degree and loses its fraction: 530 gives 53 - 43 = 10,
    // and 437 gives 0, no correction.
    const int32_t degrees = temperature / 10 - kAcqCalibrationTemperature;

    const int32_t select = word(8);
    if (select < 1 || select > 10) {
        return kOutOfRange;
    }
    // Selects 1..7 run backwards through the table: select 3 means M(5), row 4, while select 9 is
    // row 8.
    int32_t bias = calibration_.apdTables[ApdMValueRow(select)][apd];
    if (word(9) == 1 || word(9) == 2) {
        const int32_t coefficient = calibration_.apdTables[word(9) == 1 ? kApdHighRow : kApdLowRow][apd];
        // The correction grows with the bias itself. For bias 1000, coefficient 100 and 10 degrees
        // it is 10 x 100 x (22.5 + 6.07) / 2250 = 12.69, cut to 12, so the bias becomes 1012. Word
        // 9 values other than 1 and 2 leave the table value uncorrected.
        bias += static_cast<int32_t>(
            std::trunc(static_cast<double>(degrees) * coefficient * (0.0225 * bias + 6.07) / 2250.0));
    }
    // Too low a bias is raised to 0, but one above 4095 is refused rather than cut, so the APD
    // never runs on a level other than the one computed.
    bias = std::max(bias, 0);
    if (bias > kMaxLevel) {
        return kWriteRefused;
    }
    if (bias != Shadow(AcqShadow::D16) && !SetBias(bias)) {
        return kWriteRefused;
    }

    // The alternate setting has its own drive number and temperature table choice, words 4 and 6
    // in place of 1 and 3. The drive number counts from 1 and is checked before it indexes
    // laserPulse.
    const int32_t drive = word(alternateEntry ? 4 : 1);
    if (drive < 1 || drive > 15) {
        return kOutOfRange;
    }
    const bool high = word(alternateEntry ? 6 : 3) == 1;
    const int32_t coefficient =
        PerWavelength(high ? calibration_.laserTempHigh : calibration_.laserTempLow, wavelength);
    // The product is formed before the division to keep precision: 10 degrees with coefficient 25
    // add 25 levels, and -3 degrees add -7, since the division cuts toward zero.
    return ApplyLaserDrive(wavelength, degrees * coefficient / 10 +
                                            PerWavelength(calibration_.laserPulse[drive - 1], wavelength));
}

// The level is 64-bit so that a large temperature term reaches the range check unwrapped. A
// negative level turns into 0, while one above 4095 is refused before anything is written. A16's
// shadow stands for the whole group: when it matches, A18 and the laser biases are not rewritten
// either.
int32_t CAcqController::ApplyLaserDrive(uint16_t wavelength, int64_t level)
{
    const int64_t drive = std::max<int64_t>(level, 0);
    if (drive > kMaxLevel) {
        return kWriteRefused;
    }
    if (drive == Shadow(AcqShadow::A16)) {
        return kSettingsApplied;
    }
    const auto written = static_cast<int32_t>(drive);
    if (!SetA16(written) || !SetA18(written) || !WriteLaserBiases(wavelength)) {
        return kWriteRefused;
    }
    return kSettingsApplied;
}

// The APD is changed first, then only the laser bias that the path needs: path 1 uses A20, path 2
// uses A22, any other both. The APD bias may be left at zero by the change; SetBiasAndDriveLevels
// or RestoreBias brings it back.
int32_t CAcqController::SelectPathForWavelength(uint16_t wavelength)
{
    WavelengthHardware hardware;
    if (!LookUpHardware(wavelength, &hardware)) {
        return kNotInTables;
    }
    if (hardware.apdIndex != Shadow(AcqShadow::ApdIndex) && !ChangeApdIndex(hardware.apdIndex)) {
        return kWriteRefused;
    }
    const int32_t bias1 = LaserBias1(wavelength);
    // A20's shadow holds the written word with its channel, not the raw level, so the channel is
    // added before comparing. Checking it besides the path code catches two wavelengths that share
    // a path but differ in bias.
    if (hardware.path == Shadow(AcqShadow::PathCode) && bias1 + acqreg::kChannel1 == Shadow(AcqShadow::A20)) {
        return kSettingsApplied;
    }
    const bool written = hardware.path == 1   ? SetA20(bias1)
                         : hardware.path == 2 ? SetA22(calibration_.laserBias2)
                                              : WriteLaserBiases(wavelength);
    if (!written) {
        return kWriteRefused;
    }
    // Stored only after the writes succeeded, so a refused bias does not make the next call
    // believe the new path is in place.
    SetShadow(AcqShadow::PathCode, hardware.path);
    return kSettingsApplied;
}

// Puts back the power monitor's APD bias for the selected APD. A negative calibration value counts
// as 0, and a level already held is a success without a write.
int32_t CAcqController::RestoreBias()
{
    if (Shadow(AcqShadow::ApdIndex) == -1) {
        return kNotInTables;
    }
    const int32_t bias = std::max(calibration_.opmApdDa[ApdColumn()], 0);
    if (bias <= kMaxLevel && (bias == Shadow(AcqShadow::D16) || SetBias(bias))) {
        return kSettingsApplied;
    }
    return kWriteRefused;
}

// Unlike SetupOtdrPath this selects its own APD, taken from the range record, so no earlier call
// is needed. The bias is written after the APD change because ChangeApdIndex may have zeroed it.
int32_t CAcqController::SetupPowerMonitor(int32_t range, uint16_t wavelength, bool reference, int32_t)
{
    const PowerMonitorRangeRecord* record = nullptr;
    int32_t apdIndex = 0;
    if (unit_ == nullptr || !unit_->GetPowerMonitorRangeRecord(range, wavelength, &record, &apdIndex)) {
        return kNotInTables;
    }
    // Slope for a later StepOffsetSearchD18, which divides the reading's distance from 1024 by it
    // to size its step.
    search_.slope = record->factor;
    if (apdIndex != Shadow(AcqShadow::ApdIndex) && !ChangeApdIndex(apdIndex)) {
        return kWriteRefused;
    }
    const int32_t mode = SetAmplifierMode(true, 0);
    if (mode != kSettingsApplied) {
        return mode;
    }
    // Record words 6 to 13 are flags 1 to 8: l, then a to f, then h.
    const auto flag = [record](int32_t n) { return record->flags[n] != 0; };
    SetControlWords(flag(2), flag(3), flag(4), flag(5), flag(6), flag(7), true, flag(8), record->flags[1], false);
    if (!WriteOffsetLimits()) {
        return kWriteRefused;
    }
    SetD6(1);
    const int32_t bias = calibration_.opmApdDa[ApdColumn()];
    if (bias != Shadow(AcqShadow::D16) && !SetBias(bias)) {
        return kWriteRefused;
    }
    // The monitor measures incoming light, so the unit's own laser drive is taken to zero. The
    // next non-zero ApplyLaserDrive then sees a change and writes the drive again.
    if (Shadow(AcqShadow::A16) != 0 && !SetA16(0)) {
        return kWriteRefused;
    }
    // A reference run starts at mid-scale 2048, and a normal one takes the range's calibrated
    // zero. The table index is held to 0..6, so range 8 would use entry 6.
    const int32_t offset1 = reference ? kOffsetMidLevel : calibration_.opmZeroDa[std::clamp(range, 0, 6)];
    if (offset1 != Shadow(AcqShadow::D18) && !SetOffset1(offset1)) {
        return kWriteRefused;
    }
    if (!WriteChangedOffsets23()) {
        return kWriteRefused;
    }
    // Passing true asks for the full 500 ms after a long-settling write, as no pulse width applies
    // here.
    Settle(true, 0);
    return kSettingsApplied;
}

// Zeroes the drive before the path is altered and parks offset 1 at mid-scale. It does not call
// Settle, so flags raised by its writes remain for the next set-up that does.
int32_t CAcqController::SetupWarmUp()
{
    if (!ZeroDrive()) {
        return kWriteRefused;
    }
    const int32_t mode = SetAmplifierMode(true, 0);
    if (mode != kSettingsApplied) {
        return mode;
    }
    SetSwitches(acqreg::kSwitchesClock);
    SetControlWords(true, true, true, true, false, false, true, true, 0, false);
    if (!WriteOffsetLimits()) {
        return kWriteRefused;
    }
    SetD6(0);
    SetA2(0);
    if (!SetOffset1(kOffsetMidLevel) || !WriteChangedOffsets23()) {
        return kWriteRefused;
    }
    return kSettingsApplied;
}

// All three offsets are written even if the shadows already match, which overwrites whatever an
// offset search had reached. The fixed 500 ms wait follows without a look at the settling flags.
int32_t CAcqController::RestoreOffsets()
{
    if (!ZeroDrive()) {
        return kWriteRefused;
    }
    SetD6(0);
    if (!SetOffset1(calibration_.offsetData1) || !SetOffset2(calibration_.offsetData2) ||
        !SetOffset3(calibration_.offsetData3)) {
        return kWriteRefused;
    }
    BusyWait(500);
    return kSettingsApplied;
}

int32_t CAcqController::SetupAmpCalibration(bool d, bool e, bool f, bool h, bool reload, bool hold)
{
    if (!ZeroDrive()) {
        return kWriteRefused;
    }
    SetControlWords(true, true, true, d, e, f, true, h, 1, hold);
    // Raised as soon as the control words are out, before the offset writes that can still be
    // refused, so it is right about the control words even when the result is 17.
    // StartAcquisition's simulated data depends on this state.
    ampCalibrationPath_ = 1;
    SetD6(0);
    // Without reload the offsets stay where they are, so a level reached by the search survives a
    // change of control words. With it, offset 1 returns to mid-scale and the other two to
    // calibration.
    if (reload && (!SetOffset1(kOffsetMidLevel) || !SetOffset2(calibration_.offsetData2) ||
                   !SetOffset3(calibration_.offsetData3))) {
        return kWriteRefused;
    }
    BusyWait(500);
    return kSettingsApplied;
}
