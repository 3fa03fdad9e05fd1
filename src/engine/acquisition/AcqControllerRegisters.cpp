// CAcqController: one primitive per register. Each refuses a value outside
// the register's range without writing, else writes, waits where the
// hardware needs it and updates its shadow and flags.

#include "engine/acquisition/AcqController.h"

#include "engine/acquisition/AcqRegisters.h"
#include "platform/values/CodeTables.h"

namespace {

// Turns checked values into register words for banks S, A, T and D. Registers of the same shape
// share WriteDrive, WriteLaserBias, WriteWindow or WriteConverter, which test the range first, so
// a refusal leaves register and shadow as they were. SetAmplifierMode, SetControlWords, SetD6 and
// WriteChangedLimit skip a write that matches the shadow, so a register they cover must not change
// without its shadow. Bank D writes other than D26 raise settingsChanged_, and the converter
// writes that need it raise a settle flag too. Timing words go out before the shot count, because
// they spill into its register.
constexpr bool IsAcqLevel(int32_t level) { return level >= 0 && level <= CAcqController::kMaxLevel; }

// Zero and the maximum are both allowed. ComputeAcquisitionWindow tests its end against the same
// limit, but a second window placed after that end is tested again here and can still be refused.
constexpr bool IsAcqWindowValue(int32_t value) { return value >= 0 && value <= CAcqController::kMaxWindowValue; }

} // namespace

void CAcqController::SetSwitches(uint16_t word)
{
    Write(AcqBank::S, acqreg::kS32Switches, word);
    // The set-ups program bank T straight after this call, so the wait has to sit here.
    BusyWait(6);
}

bool CAcqController::SetSelector(int32_t laserSelect, int32_t auxiliarySelect, int32_t route)
{
    // Cleared first and raised again for selections 81 to 85 and for a refused one, so a refusal
    // changes this flag although register and shadows stay.
    fixedSelect_ = 0;
    uint16_t word = route == 1 ? 0x100 : 0;
    if (auxiliarySelect >= 1 && auxiliarySelect <= 6) {
        // Selection n sets bit n - 1. Laser 1, auxiliary 3 and route 1 give 1 + 4 + 0x100 = 0x105.
        // An auxiliary value outside 1 to 6 adds no bit and is not refused.
        word = static_cast<uint16_t>(word + (1 << (auxiliarySelect - 1)));
    }
    if (laserSelect >= 1 && laserSelect <= 6) {
        word = static_cast<uint16_t>(word + (1 << (laserSelect - 1)));
    } else if (laserSelect >= 81 && laserSelect <= 85) {
        // Assigns instead of adding, so the route and auxiliary bits collected above are dropped:
        // 83 gives just 4. The shadows still record the route and auxiliary values passed in.
        word = static_cast<uint16_t>(1 << (laserSelect - 81));
        fixedSelect_ = 1;
    } else {
        fixedSelect_ = 1;
        return false;
    }
    Write(AcqBank::A, acqreg::kA0Selector, word);
    SetShadow(AcqShadow::LaserSelect, laserSelect);
    SetShadow(AcqShadow::AuxiliarySelect, auxiliarySelect);
    SetShadow(AcqShadow::Route, route);
    return true;
}

void CAcqController::SetA2(uint16_t value) { Write(AcqBank::A, acqreg::kA2Profile, value); }

int32_t CAcqController::SetAmplifierMode(bool first, uint16_t mode)
{
    const uint16_t word = static_cast<uint16_t>((first ? 4 : 0) | mode);
    // The flag is bit 2 and the mode is ORed in unmasked: mode 1 with the flag gives 5. An
    // unchanged word costs no write, and the result is the same either way.
    if (word != Shadow(AcqShadow::A4)) {
        Write(AcqBank::A, acqreg::kA4Amplifier, word);
        SetShadow(AcqShadow::A4, word);
    }
    return kSettingsApplied;
}

bool CAcqController::WriteDrive(int32_t offset, AcqShadow shadow, int32_t level)
{
    if (!IsAcqLevel(level)) {
        return false;
    }
    Write(AcqBank::A, offset, static_cast<uint16_t>(level));
    BusyWait(1);
    SetShadow(shadow, level);
    return true;
}

bool CAcqController::SetA16(int32_t level) { return WriteDrive(acqreg::kA16Drive, AcqShadow::A16, level); }

bool CAcqController::SetA18(int32_t level) { return WriteDrive(acqreg::kA18Drive, AcqShadow::A18, level); }

bool CAcqController::WriteLaserBias(int32_t offset, AcqShadow shadow, int32_t level)
{
    if (!IsAcqLevel(level)) {
        return false;
    }
    const uint16_t word = static_cast<uint16_t>(level + acqreg::kChannel1);
    Write(AcqBank::A, offset, word);
    BusyWait(1);
    // The shadow keeps the word with its channel part, while WriteConverter stores the bare level.
    // Code that reads A20 or A22 back must allow for that.
    SetShadow(shadow, word);
    return true;
}

bool CAcqController::SetA20(int32_t level) { return WriteLaserBias(acqreg::kA20Bias1, AcqShadow::A20, level); }

bool CAcqController::SetA22(int32_t level) { return WriteLaserBias(acqreg::kA22Bias2, AcqShadow::A22, level); }

void CAcqController::SetDataReadMode(uint16_t value) { Write(AcqBank::T, acqreg::kT4ReadMode, value); }

bool CAcqController::SetT10(int32_t value)
{
    if (value < 0 || value > kMaxT10) {
        return false;
    }
    Write(AcqBank::T, acqreg::kT10Count, static_cast<uint16_t>(value));
    // FillSimulatedData reads this shadow to tell a clock run from a trace run, so it must follow
    // each write.
    SetShadow(AcqShadow::T10, value);
    return true;
}

bool CAcqController::WriteWindow(int32_t startOffset, int32_t endOffset, int32_t start, int32_t end)
{
    // Both ends are tested before either is written, so a refusal cannot leave half of a new
    // window in place.
    if (!IsAcqWindowValue(start) || !IsAcqWindowValue(end)) {
        return false;
    }
    Write32(AcqBank::T, startOffset, static_cast<uint32_t>(start));
    Write32(AcqBank::T, endOffset, static_cast<uint32_t>(end));
    return true;
}

bool CAcqController::SetWindow1(int32_t start, int32_t end)
{
    return WriteWindow(acqreg::kT12Window1Start, acqreg::kT16Window1End, start, end);
}

bool CAcqController::SetWindow2(int32_t start, int32_t end)
{
    return WriteWindow(acqreg::kT20Window2Start, acqreg::kT24Window2End, start, end);
}

void CAcqController::LoadWavelengthTimingWords(uint16_t wavelength)
{
    // Each element overlaps the next one's low word, so the last one's high
    // half lands in T36 (the shot count, written afterwards).
    const int32_t (*const tables[])[10] = {&calibration_.ddf2, &calibration_.ddf5, &calibration_.ddf10,
                                           &calibration_.ddf20};
    int32_t offset = acqreg::kT28Timing;
    for (const int32_t(*table)[10] : tables) {
        // The offset must rise: each write replaces the high half of the one before, so just the
        // low 16 bits of each table value survive in T28 to T34.
        Write32(AcqBank::T, offset, static_cast<uint32_t>(PerWavelength(*table, wavelength)));
        offset += 2;
    }
}

bool CAcqController::SetShotCount(int32_t count, int32_t multiplier)
{
    // The product is formed in 64 bits so that it cannot overflow before the limit test. The signs
    // are tested separately because two negative factors would give a positive product.
    const int64_t shots = int64_t{count} * multiplier;
    if (count < 0 || multiplier < 0 || shots > kMaxShotCount) {
        return false;
    }
    Write32(AcqBank::T, acqreg::kT36ShotCount, static_cast<uint32_t>(shots));
    return true;
}

bool CAcqController::SetSamplingSelect(uint16_t sampling)
{
    struct SamplingSelect {
        uint16_t sampling;
        uint16_t select;
    };
    // Codes from 400 up share select 16, so the register cannot tell them apart.
    // ComputeAcquisitionWindow makes up the difference through CoarseSamplingFactor. An unlisted
    // code writes nothing and fails.
    static constexpr SamplingSelect kSelects[] = {{2, 6},    {5, 5},    {10, 4},   {20, 3},    {50, 2},    {100, 1},
                                                  {200, 0},  {400, 16}, {800, 16}, {1600, 16}, {3200, 16}};
    for (const SamplingSelect& entry : kSelects) {
        if (entry.sampling == sampling) {
            Write(AcqBank::T, acqreg::kT40Sampling, entry.select);
            return true;
        }
    }
    return false;
}

bool CAcqController::SetPulseWidthCount(int32_t pulseWidth)
{
    if (lumidoc::values::CheckPulseWidth(pulseWidth) == 0) {
        return false;
    }
    // The three shortest widths have no count.
    if (pulseWidth >= 30) {
        // A width of 50 gives 5. For a width below 30 the register keeps its earlier value and the
        // call still succeeds.
        Write(AcqBank::T, acqreg::kT42PulseCount, static_cast<uint16_t>(pulseWidth / 10));
    }
    return true;
}

bool CAcqController::SetT44(int32_t value)
{
    if (value < 0 || value >= 256) {
        return false;
    }
    Write(AcqBank::T, acqreg::kT44FineDelay, static_cast<uint16_t>(value));
    return true;
}

bool CAcqController::SetPulseMode(int32_t pulseWidth)
{
    if (lumidoc::values::CheckPulseWidth(pulseWidth) == 0) {
        return false;
    }
    const uint16_t mode = pulseWidth == 3 ? 0 : pulseWidth == 10 ? 4 : pulseWidth == 20 ? 6 : 8;
    Write(AcqBank::T, acqreg::kT46PulseMode, mode);
    return true;
}

// Flags are raised here and not lowered, so a short write after a long one leaves both set and the
// long request is not lost.
void CAcqController::MarkConverterWrite(bool longSettle)
{
    settingsChanged_ = 1;
    if (longSettle) {
        longSettle_ = 1;
    } else {
        shortSettle_ = 1;
    }
}

void CAcqController::SetControlWords(bool a, bool b, bool c, bool d, bool e, bool f, bool g, bool h, int32_t l,
                                     bool hold)
{
    // Cleared even when no word changes. FillSimulatedData then stops producing amplifier readings
    // until the flag is set again.
    ampCalibrationPath_ = 0;
    const int32_t d0 = (a ? 1 : 0) | (b ? 2 : 0) | (c ? 4 : 0);
    if (d0 != Shadow(AcqShadow::D0)) {
        Write(AcqBank::D, acqreg::kD0Control, static_cast<uint16_t>(d0));
        SetShadow(AcqShadow::D0, d0);
        settingsChanged_ = 1;
    }
    const int32_t d2 = (d ? 1 : 0) | (e ? 2 : 0) | (f ? 4 : 0) | (g ? 8 : 0);
    if (d2 != Shadow(AcqShadow::D2)) {
        Write(AcqBank::D, acqreg::kD2Control, static_cast<uint16_t>(d2));
        SetShadow(AcqShadow::D2, d2);
        settingsChanged_ = 1;
    }
    // Bit 0 is h, and l picks bit 1 or bit 2 unless hold leaves both off. With h set, l = 1, no
    // hold and APD index 1, the word is 1 + 2 + 16 = 19.
    int32_t d4 = h ? 1 : 0;
    if (!hold) {
        d4 |= l == 1 ? 2 : 4;
    }
    if (Shadow(AcqShadow::ApdIndex) == 1) {
        d4 |= 16;
    }
    if (d4 != Shadow(AcqShadow::D4)) {
        // Zero goes out first, so a change from bit 1 to bit 2 passes through a state with neither
        // set.
        Write(AcqBank::D, acqreg::kD4Control, 0);
        BusyWait(1);
        Write(AcqBank::D, acqreg::kD4Control, static_cast<uint16_t>(d4));
        SetShadow(AcqShadow::D4, d4);
        settingsChanged_ = 1;
    }
}

bool CAcqController::SetD2Value(int32_t value)
{
    if (value < 0 || value > kMaxD2Value) {
        return false;
    }
    Write(AcqBank::D, acqreg::kD2Control, static_cast<uint16_t>(value));
    // SetControlWords shares this shadow. Its next call compares its own flags with the value
    // stored here and rewrites D2 if they differ.
    SetShadow(AcqShadow::D2, value);
    settingsChanged_ = 1;
    return true;
}

void CAcqController::SetD6(int32_t value)
{
    // Every value other than 1 counts as 0, so no input is refused.
    const int32_t word = value == 1 ? 1 : 0;
    if (word != Shadow(AcqShadow::D6)) {
        Write(AcqBank::D, acqreg::kD6Control, static_cast<uint16_t>(word));
        SetShadow(AcqShadow::D6, word);
        settingsChanged_ = 1;
    }
}

bool CAcqController::SetBias(int32_t level)
{
    if (!IsAcqLevel(level)) {
        return false;
    }
    // Unlike the other converter writes, this one waits before the write as well as after it, and
    // adds no channel to the level.
    BusyWait(1);
    Write(AcqBank::D, acqreg::kD16ApdBias, static_cast<uint16_t>(level));
    BusyWait(1);
    SetShadow(AcqShadow::D16, level);
    MarkConverterWrite(true);
    return true;
}

bool CAcqController::WriteConverter(int32_t offset, AcqShadow shadow, int32_t level, uint16_t channel,
                                    ConverterSettle settle)
{
    if (!IsAcqLevel(level)) {
        return false;
    }
    Write(AcqBank::D, offset, static_cast<uint16_t>(level + channel));
    BusyWait(1);
    // Stores the level without its channel, which is the form that WriteChangedLimit compares and
    // the simulated amplifier reading takes.
    SetShadow(shadow, level);
    if (settle != ConverterSettle::None) {
        MarkConverterWrite(settle == ConverterSettle::Long);
    }
    return true;
}

bool CAcqController::WriteChangedLimit(int32_t offset, AcqShadow shadow, int32_t level)
{
    if (!IsAcqLevel(level)) {
        return false;
    }
    // The range test comes first, so a bad level fails even if it matches the shadow. An unchanged
    // level succeeds with no write, wait or settle flag.
    return level == Shadow(shadow) || WriteConverter(offset, shadow, level, acqreg::kChannel2, ConverterSettle::Long);
}

bool CAcqController::SetOffset1(int32_t level)
{
    return WriteConverter(acqreg::kD18Offset1, AcqShadow::D18, level, acqreg::kChannel1, ConverterSettle::Short);
}

bool CAcqController::SetOffset2(int32_t level)
{
    return WriteConverter(acqreg::kD20Offset2, AcqShadow::D20, level, acqreg::kChannel2, ConverterSettle::Long);
}

bool CAcqController::SetOffset3(int32_t level)
{
    return WriteConverter(acqreg::kD22Offset3, AcqShadow::D22, level, acqreg::kChannel3, ConverterSettle::Long);
}

bool CAcqController::SetD24(int32_t level)
{
    return WriteChangedLimit(acqreg::kD24OffsetLimitTop, AcqShadow::D24, level);
}

bool CAcqController::SetD26(int32_t level)
{
    // With no settle requested, MarkConverterWrite is skipped, so settingsChanged_ is not raised
    // either.
    return WriteConverter(acqreg::kD26GateBias, AcqShadow::D26, level, acqreg::kChannel3, ConverterSettle::None);
}

bool CAcqController::SetD28(int32_t level)
{
    return WriteChangedLimit(acqreg::kD28OffsetLimitThird, AcqShadow::D28, level);
}

// Writes no register. The index reaches the hardware as bit 4 of D4 at the next SetControlWords
// call, which sees the changed word and writes it.
void CAcqController::SelectApdIndex(int32_t index)
{
    SetShadow(AcqShadow::ApdIndex, index);
    settingsChanged_ = 1;
    longSettle_ = 1;
}
