/*
 * Stores calibration values and brings the acquisition context, the power-monitor engine and the
 * light source into line with them. A table write is sorted into a group by its byte offset,
 * stored by the parent class and passed to AfterStore, which picks the follow-up for that group.
 * The EEPROM and offset procedures run the parent's version first and go on only when it answers
 * 0. An amplifier calibration or a reprocessing of averaged data starts only after the block has
 * been handed to the context, so the order is store, hand over, start.
 */
#include "grams/acq/CalibrateOTDRAcqGram.h"

#include "engine/acquisition/AcqContext.h"
#include "grams/acq/AcqKindSupport.h"
#include "measure/OtdrCalibrationBlock.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMonitorData.h"
#include "params/AcquisitionRunKind.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The context's code for a calibration that is under way; StartAmpCalibration turns it into 0 for
// its callers.
constexpr int32_t kCalibrationStarted = 2;
constexpr int32_t kCalibrationRunWord = 3;
constexpr int32_t kCalibrationRefused = 1;
constexpr uint16_t kDividedAverageMode = 2;
constexpr uint16_t kEepromModeWriting = 2;
constexpr uint16_t kEepromModeFailed = 1;

// The 32-bit tables of group A by the word at which they start.
constexpr std::array<uint16_t, 48> kGroupAWords = {
    26,  36,  38,  40,  42,  44,  46,  48,  56,  58,  60,  62,  72,  82,  92,  102,
    112, 122, 132, 142, 152, 162, 172, 182, 192, 202, 212, 222, 354, 364, 374, 384,
    405, 415, 425, 435, 445, 455, 465, 475, 485, 495, 505, 515, 525, 535, 545, 555,
};
constexpr std::array<uint16_t, 3> kGroupBWords = {348, 350, 352};
constexpr std::array<uint16_t, 4> kGroupCWords = {272, 282, 292, 312};
// Counted in 2-byte units, unlike the other table starts: 788 * 2 is byte 1576, which as word 394
// appears in none of the word lists.
constexpr uint16_t kGroupCHalfword = 788;
constexpr uint16_t kGroupDWord = 242;
constexpr uint16_t kWordBytes = 4;
constexpr uint16_t kHalfwordBytes = 2;

// The offset arrives in bytes while the lists hold 4-byte words, so it must be a multiple of 4
// before it is divided. Byte 1088 gives word 272 and matches group C; byte 1090 would also divide
// down to 272 but is turned away by the remainder test.
template <size_t N>
bool CalibrationStartsAtWord(const std::array<uint16_t, N>& words, uint16_t offset)
{
    return offset % kWordBytes == 0 &&
           std::find(words.begin(), words.end(), static_cast<uint16_t>(offset / kWordBytes)) != words.end();
}

} // namespace

// Only the first byte of a table matches, since the entry's index travels separately. The lists
// share no word, so the order of the tests does not affect the answer.
CCalibrateOTDRAcqGram::TableGroup CCalibrateOTDRAcqGram::GroupOf(uint16_t offset)
{
    if (CalibrationStartsAtWord(kGroupAWords, offset)) {
        return TableGroup::A;
    }
    if (CalibrationStartsAtWord(kGroupBWords, offset)) {
        return TableGroup::B;
    }
    if (CalibrationStartsAtWord(kGroupCWords, offset) || offset == kGroupCHalfword * kHalfwordBytes) {
        return TableGroup::C;
    }
    if (offset == kGroupDWord * kWordBytes) {
        return TableGroup::D;
    }
    return TableGroup::None;
}

void CCalibrateOTDRAcqGram::ApplyCalibrationBlock() { HandOverAcqCalibrationBlock(GetOwner()); }

int32_t CCalibrateOTDRAcqGram::ReapplyLightSourceLevel()
{
    CAcqContext* context = AcqContextOf(GetOwner());
    if (context == nullptr) {
        return 0;
    }
    // The sent code is the success case and becomes 0. Other codes pass through, so after a group
    // C store a nonzero answer can come from the light source although the value is already in the
    // table.
    const int32_t code = context->RestartStoredLightSourceOutput(ReadAcqTemperature());
    return code == kAcqSequenceSent ? 0 : code;
}

// A missing owner or Acquisition area counts as not divided, so callers then skip the hand-over.
bool CCalibrateOTDRAcqGram::IsDividedAveraging() const
{
    const CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    return acquisition != nullptr && acquisition->GetAverageMode() == kDividedAverageMode;
}

int32_t CCalibrateOTDRAcqGram::SetCalibrationEntry(uint16_t offset, int32_t value, uint16_t index)
{
    // The index is tested before anything is stored, so a refused entry leaves both the table and
    // the hardware as they were.
    if (!HasCalibrationEntry(offset, index)) {
        return kCalibrationRefused;
    }
    return AfterStore(GroupOf(offset), CCalibrateOTDRValidGram::SetCalibrationEntry(offset, value, index));
}

// A nonzero store result goes back unchanged and triggers no follow-up, so the hardware is not
// touched for a value that was not accepted.
int32_t CCalibrateOTDRAcqGram::AfterStore(TableGroup group, int32_t stored)
{
    if (stored != 0) {
        return stored;
    }
    switch (group) {
    case TableGroup::A:
        ApplyCalibrationBlock();
        return 0;
    case TableGroup::B:
        if (CAcqContext* context = AcqContextOf(GetOwner())) {
            context->ResetPowerMonitorEngine();
        }
        return 0;
    case TableGroup::C:
        // The hand-over has to come first: the light source is restarted from the block the
        // context holds, and would otherwise come up with the old level.
        ApplyCalibrationBlock();
        return ReapplyLightSourceLevel();
    case TableGroup::D:
        // In the other average modes the new value stays in the table until a later action hands
        // the block over.
        if (IsDividedAveraging()) {
            ApplyCalibrationBlock();
        }
        return 0;
    case TableGroup::None:
        return 0;
    }
    return 0;
}

// ---- Power-monitor calibration ----

int32_t CCalibrateOTDRAcqGram::SetOpmZeroDaAt(int32_t value, uint16_t index)
{
    CPowerMonitorData* monitor = GetOwner() != nullptr ? GetOwner()->GetPowerMonitorManager() : nullptr;
    // The value goes into the power-monitor data and not through SetCalibrationEntry, so the group
    // is named directly below instead of being derived from an offset.
    if (monitor == nullptr || !monitor->SetCalibrationDac(value, index)) {
        return kCalibrationRefused;
    }
    return AfterStore(TableGroup::B, 0);
}

int32_t CCalibrateOTDRAcqGram::SetOpmZeroAdAt(int32_t value, uint16_t index)
{
    CPowerMonitorData* monitor = GetOwner() != nullptr ? GetOwner()->GetPowerMonitorManager() : nullptr;
    if (monitor == nullptr || !monitor->SetCalibrationCoefficient(value, index)) {
        return kCalibrationRefused;
    }
    return AfterStore(TableGroup::B, 0);
}

// Calls the base gram directly, so whatever CCalibrateOTDRValidGram does in its own version of
// this setter is bypassed.
int32_t CCalibrateOTDRAcqGram::SetOpmZeroDa(int32_t value) { return CCalibrateOTDRBaseGram::SetOpmZeroDa(value); }

int32_t CCalibrateOTDRAcqGram::SetOpmZeroAd(int32_t value) { return CCalibrateOTDRBaseGram::SetOpmZeroAd(value); }

// ---- Procedures ----

int32_t CCalibrateOTDRAcqGram::WriteEeprom()
{
    if (const int32_t base = CCalibrateOTDRValidGram::WriteEeprom(); base != 0) {
        return base;
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    // The status shows 2 while the write runs, then 0 after success or 1 after failure. A missing
    // unit ends in the failure branch too, so the mode does not stay at 2.
    status.SetCalibrationMode(kEepromModeWriting);
    OtdrCalibrationBlock image{};
    CopyCalibrationImage(&image);
    const COtdrUnitSpec* unit = GetOwner() != nullptr ? GetOwner()->GetOtdrUnitSpec() : nullptr;
    if (unit != nullptr && unit->SaveCalibrationToEeprom(&image)) {
        status.SetCalibrationMode(0);
        // Success is 34 and not 0, so a caller must not read every nonzero answer as a failure.
        return kEepromWritten;
    }
    status.SetCalibrationMode(kEepromModeFailed);
    return kEepromWriteFailed;
}

// Shared by both offset procedures, which differ only in the flag. Without a context it answers 0
// and leaves AcquisitionRunKind alone; otherwise the run kind becomes 3 when the calibration
// started and 0 when it did not.
int32_t CCalibrateOTDRAcqGram::StartAmpCalibration(bool flag)
{
    CAcqContext* context = AcqContextOf(GetOwner());
    if (context == nullptr) {
        return 0;
    }
    ApplyCalibrationBlock();
    const int32_t code = context->StartAmpCalibration(flag);
    const bool started = code == kCalibrationStarted;
    AcquisitionRunKind.store(started ? kCalibrationRunWord : 0);
    return started ? 0 : code;
}

int32_t CCalibrateOTDRAcqGram::StartOffsetCalibration()
{
    if (const int32_t base = CCalibrateOTDRValidGram::StartOffsetCalibration(); base != 0) {
        return base;
    }
    return StartAmpCalibration(false);
}

int32_t CCalibrateOTDRAcqGram::StartAutoOffsetCalibration()
{
    if (const int32_t base = CCalibrateOTDRValidGram::StartAutoOffsetCalibration(); base != 0) {
        return base;
    }
    return StartAmpCalibration(true);
}

int32_t CCalibrateOTDRAcqGram::SetClockOut(uint16_t value)
{
    CCalibrateOTDRValidGram::SetClockOut(value);
    if (CAcqContext* context = AcqContextOf(GetOwner())) {
        // Only 1 starts the clock calibration; any other value ends it, not just 0.
        if (value == 1) {
            context->StartClockCalibration();
        } else {
            context->EndClockCalibration();
        }
    }
    return 0;
}

// Functions 28 to 30 answer 0 whether or not the table took the value.
int32_t CCalibrateOTDRAcqGram::StoreCalibrationParameter(int32_t part, int32_t value)
{
    const CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    COtdrUnitSpec* unit = owner != nullptr ? owner->GetOtdrUnitSpec() : nullptr;
    if (acquisition == nullptr || unit == nullptr) {
        return 0;
    }
    // Wavelength, pulse width, division index and PON state together select the column, and they
    // are read at the moment of the call. Changing one of them beforehand sends the value to a
    // different column.
    const uint16_t wavelength = acquisition->GetWavelength();
    const auto pulseWidth = static_cast<uint16_t>(lumidoc::values::CheckPulseWidth(acquisition->GetAutoPulseWidth()));
    const uint16_t pon = acquisition->GetPonState();
    const int32_t column = GetCurrentCalibrationEntry(offsetof(OtdrCalibrationBlock, divisionIndex));
    switch (part) {
    case 0:
        // Only the attenuation is encoded before it is stored; the other two values go in as
        // given.
        unit->SetCalibrationColumnA(wavelength, pulseWidth, column, pon, lumidoc::values::EncodeAttenuationStep(value));
        break;
    case 1: unit->SetCalibrationColumnB(wavelength, pulseWidth, column, pon, value); break;
    default: unit->SetCalibrationColumnC(wavelength, pulseWidth, column, pon, value); break;
    }
    return 0;
}

int32_t CCalibrateOTDRAcqGram::SetDivisionAttenuation(int32_t value) { return StoreCalibrationParameter(0, value); }
int32_t CCalibrateOTDRAcqGram::SetDivisionAverage(int32_t value) { return StoreCalibrationParameter(1, value); }
int32_t CCalibrateOTDRAcqGram::SetDivisionBottom(int32_t value) { return StoreCalibrationParameter(2, value); }

int32_t CCalibrateOTDRAcqGram::SetNoiseState(uint16_t value)
{
    if (const int32_t stored = CCalibrateOTDRValidGram::SetNoiseState(value); stored != 0) {
        return stored;
    }
    if (!IsDividedAveraging()) {
        return 0;
    }
    ApplyCalibrationBlock();
    CAcqContext* context = AcqContextOf(GetOwner());
    // 7 is answered only when the context really took up the reprocessing; a missing context or a
    // refusal gives 0, with the noise state stored all the same.
    return context != nullptr && context->ReprocessAveragedData(0) ? kAveragingToEnd : 0;
}
