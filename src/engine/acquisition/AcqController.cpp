// CAcqController: the object, the register image, the waits, power and idle.

#include "engine/acquisition/AcqController.h"

#include "engine/acquisition/AcqRegisters.h"
#include "platform/drivers/DriverAccessInstrument.h"
#include "platform/kernel/Kernel.h"
#include "platform/values/CodeTables.h"

#include <algorithm>
#include <utility>

// Counts 0 to 3 and is static like the flags below, so all controller objects share them.
std::atomic<int32_t> CAcqController::shotPhase_{0};
std::atomic<bool> CAcqController::alternateRecording_{false};
std::atomic<bool> CAcqController::traceFilled_{false};
std::atomic<bool> CAcqController::fiberConnected_{true};
std::atomic<int32_t> CAcqController::simulatedAmpDrift_{0};
// Also static: constructing or resetting any controller clears the D0 control word for all of
// them.
std::array<uint16_t, CAcqController::kBankWords> CAcqController::bankD_{};

namespace {

constexpr int32_t kAcqShotPhases = 4;
constexpr int32_t kAcqLongestPhasedPulse = 10000;
constexpr int32_t kAcqIdleDriveWait = 2000;

} // namespace

CAcqController::CAcqController() { Reset(); }

void CAcqController::Reset()
{
    Write(AcqBank::D, acqreg::kD0Control, 0);
    // Bit 0 is what IsNotReady tests, so a fresh controller reads as ready.
    Register(AcqBank::T, acqreg::kT0Ready) = 1;
    settingsChanged_ = 1;
    search_.steps = 0;
    // -1 marks a shadow as unknown. Code that reads shadows has to expect it: ApdColumn clamps it
    // to 0 and IdleHardware counts it as not driven.
    for (AcqShadow unknown : {AcqShadow::D2, AcqShadow::D6, AcqShadow::D16, AcqShadow::D18, AcqShadow::D20,
                              AcqShadow::D22, AcqShadow::A4, AcqShadow::A16, AcqShadow::ApdIndex,
                              AcqShadow::LaserSelect}) {
        SetShadow(unknown, -1);
    }
    referenceWord_ = 0;
    powerOn_ = 0;
    fixedSelect_ = 0;
    ampCalibrationPath_ = 0;
    Write(AcqBank::T, acqreg::kT2Reset, 0);
}

// ---- Register image ----

const std::array<uint16_t, CAcqController::kBankWords>& CAcqController::Bank(AcqBank bank) const
{
    switch (bank) {
    case AcqBank::S:
        return bankS_;
    case AcqBank::A:
        return bankA_;
    case AcqBank::T:
        // T leaves the switch for the return at the end, which also covers a value outside the
        // enum.
        break;
    case AcqBank::D:
        return bankD_;
    }
    return bankT_;
}

// Offsets count bytes and the image holds 16-bit words, so offset 6 is element 3. There is no
// range check as in ReadRegister; the caller has to pass a valid offset.
uint16_t& CAcqController::Register(AcqBank bank, int32_t offset)
{
    auto& image = const_cast<std::array<uint16_t, kBankWords>&>(std::as_const(*this).Bank(bank));
    return image[static_cast<size_t>(offset / 2)];
}

uint16_t CAcqController::ReadRegister(AcqBank bank, int32_t offset) const
{
    // The sign needs its own test: -1 / 2 is 0 in C++, so offset -1 would otherwise read word 0.
    if (offset < 0 || offset / 2 >= kBankWords) {
        return 0;
    }
    return Bank(bank)[static_cast<size_t>(offset / 2)];
}

void CAcqController::Write(AcqBank bank, int32_t offset, uint16_t value)
{
    if (bank == AcqBank::S) {
        // A write to the S bank refreshes the hardware version in the image first, before the
        // value is stored.
        ReadS(acqreg::kS4HardwareVersion);
    }
    Register(bank, offset) = value;
}

void CAcqController::Write32(AcqBank bank, int32_t offset, uint32_t value)
{
    // The low half goes first, the high half to the next word: 0x00012345 stores 0x2345 at offset
    // and 0x0001 at offset + 2.
    Write(bank, offset, static_cast<uint16_t>(value));
    Write(bank, offset + 2, static_cast<uint16_t>(value >> 16));
}

uint16_t CAcqController::ReadS(int32_t offset)
{
    int32_t version = 0;
    // The driver is asked on each call, whatever the offset, and its answer is cut to 16 bits.
    FuncDrvReadHardwareVersion(&version);
    Register(AcqBank::S, acqreg::kS4HardwareVersion) = static_cast<uint16_t>(version);
    return Register(AcqBank::S, offset);
}

void CAcqController::SetSequencerStatus(uint16_t ready, uint16_t busy)
{
    Register(AcqBank::T, acqreg::kT0Ready) = ready;
    Register(AcqBank::T, acqreg::kT52Busy) = busy;
}

// ---- Waits ----

void CAcqController::SetDelayFunction(AcqDelayFunction delay) { delay_ = delay; }

void CAcqController::Sleep(int32_t milliseconds)
{
    // The log is a ring: once it is full, the newest wait overwrites the oldest. waitsRecorded_
    // keeps counting past the capacity.
    waits_[static_cast<size_t>(waitsRecorded_ % kWaitLogCapacity)] = {AcqWaitKind::Sleep, milliseconds};
    ++waitsRecorded_;
    (delay_ != nullptr ? delay_ : &OsDelay)(milliseconds);
}

// Only records the wait and returns at once; unlike Sleep it calls no delay function.
void CAcqController::BusyWait(int32_t milliseconds)
{
    waits_[static_cast<size_t>(waitsRecorded_ % kWaitLogCapacity)] = {AcqWaitKind::Busy, milliseconds};
    ++waitsRecorded_;
}

int32_t CAcqController::GetWaitCount() const
{
    return static_cast<int32_t>(std::min<int64_t>(waitsRecorded_, kWaitLogCapacity));
}

AcqWaitRecord CAcqController::GetWait(int32_t index) const
{
    // Index 0 is the oldest wait still held. With three more recorded than the log holds, it is
    // slot 3. The index has to stay below GetWaitCount().
    const int64_t oldest = std::max<int64_t>(waitsRecorded_ - kWaitLogCapacity, 0);
    return waits_[static_cast<size_t>((oldest + index) % kWaitLogCapacity)];
}

// ---- Access ----

bool CAcqController::IsNotReady() const { return (ReadRegister(AcqBank::T, acqreg::kT0Ready) & 1) == 0; }

uint16_t CAcqController::ReadHardwareVersion()
{
    hardwareVersion_ = ReadS(acqreg::kS4HardwareVersion);
    return hardwareVersion_;
}

void CAcqController::EnterDataReadMode() { SetDataReadMode(3); }

bool CAcqController::GetTraceData(const int32_t** data)
{
    // The caller gets a pointer into the controller's own data, not a copy, so it must not outlive
    // the controller.
    EnterDataReadMode();
    *data = data_.data();
    return true;
}

bool CAcqController::GetMidTraceData(const int32_t** data)
{
    EnterDataReadMode();
    // Capped at the buffer size so that the start stays inside the data. The offset is 45 percent,
    // rounded down: 1001 points give 450.
    const int64_t points = std::min<int64_t>(PointCountOf(rangeMetres_, samplingCode_), kDataWords);
    *data = data_.data() + static_cast<int64_t>(0.45 * static_cast<double>(points));
    return true;
}

int32_t CAcqController::AdvanceShotPhase(int32_t pulseWidth)
{
    const int32_t checked = lumidoc::values::CheckPulseWidthOrFail(pulseWidth);
    // Pulses below 10000 move the phase on through 0, 1, 2, 3 and back to 0; from 10000 upward it
    // stays where it is.
    if (checked < kAcqLongestPhasedPulse) {
        shotPhase_.store((shotPhase_.load() + 1) % kAcqShotPhases);
    }
    return checked;
}

int32_t CAcqController::PerWavelength(const int32_t (&table)[10], uint16_t wavelength)
{
    // A wavelength index of 10 or more gives 0 instead of reading past the table.
    return wavelength < std::size(table) ? table[wavelength] : 0;
}

int32_t CAcqController::ApdColumn() const { return std::clamp(Shadow(AcqShadow::ApdIndex), 0, 1); }

// ---- Power and idle ----

void CAcqController::SetPower(bool on)
{
    // Switching off makes the shadows unknown, so no earlier value passes for what the hardware
    // holds after the next power-up.
    if (!on) {
        for (AcqShadow unknown : {AcqShadow::D2, AcqShadow::D6, AcqShadow::D16, AcqShadow::D18, AcqShadow::D20,
                                  AcqShadow::D22, AcqShadow::D26, AcqShadow::A4, AcqShadow::A16, AcqShadow::ApdIndex,
                                  AcqShadow::LaserSelect, AcqShadow::Route}) {
            SetShadow(unknown, -1);
        }
    }
    Write(AcqBank::S, acqreg::kS16Power, on ? 1 : 0);
    powerOn_ = on ? 1 : 0;
}

void CAcqController::PowerUp()
{
    // A second call with the power on changes nothing, so the offsets set since then survive.
    if (powerOn_ != 0) {
        return;
    }
    SetPower(true);
    BusyWait(2);
    SetPower(true);
    BusyWait(50);
    // Has to follow SetPower(true), because with powerOn_ at 0 ZeroDrive returns without writing.
    ZeroDrive();
    // A refused offset does not stop the power-up.
    SetOffset1(kOffsetMidLevel);
    SetOffset2(calibration_.offsetData2);
    SetOffset3(calibration_.offsetData3);
    settingsChanged_ = 1;
    longSettle_ = 1;
    BusyWait(100);
}

bool CAcqController::ZeroDrive()
{
    if (powerOn_ == 0) {
        return true;
    }
    // The chain ends at the first refusal, and the outputs after it keep their values.
    return SetBias(0) && SetA16(0) && SetA18(0) && SetD26(0);
}

int32_t CAcqController::IdleHardware()
{
    // Taken before the outputs are zeroed, so it tells how they stood on entry and whether the
    // long wait is due.
    const bool driven = Shadow(AcqShadow::D16) > 0 || Shadow(AcqShadow::A16) > 0;
    SetSwitches(0);
    if (!(SetBias(0) && SetA16(0) && SetA18(0) && SetOffset1(kOffsetMidLevel) && SetOffset2(kOffsetMidLevel) &&
          SetOffset3(kOffsetMidLevel) && SetD26(0))) {
        // After a refused write the power stays on, and the caller learns it from the code.
        return kWriteRefused;
    }
    if (driven) {
        BusyWait(kAcqIdleDriveWait);
    }
    SetPower(false);
    return kHardwareIdled;
}

bool CAcqController::SwitchesOff()
{
    SetSwitches(0);
    return true;
}

bool CAcqController::StopSequencer()
{
    FuncDrvWriteSwitch(1);
    Write(AcqBank::T, acqreg::kT6Run, 2);
    // Polled every 1 ms seven times, then every 100 ms six times more.
    const auto becomesReady = [this] {
        for (const auto& [polls, interval] : {std::pair{7, 1}, std::pair{6, 100}}) {
            for (int32_t poll = 0; poll < polls; ++poll) {
                if (!IsNotReady()) {
                    return true;
                }
                BusyWait(interval);
            }
        }
        // One last look after the final interval. At most 14 polls are made, with waits of 7 x 1 +
        // 6 x 100 = 607 ms recorded between them.
        return !IsNotReady();
    };
    if (!becomesReady()) {
        // On a time-out the SetSwitches(0) below is not reached.
        return false;
    }
    SetSwitches(0);
    return true;
}

bool CAcqController::SelectInput(uint16_t value)
{
    // The input changes only with the sequencer stopped and the drive at zero; if either fails,
    // the old input stays selected.
    if (!StopSequencer() || !ZeroDrive()) {
        return false;
    }
    Write(AcqBank::S, acqreg::kS34Input, value);
    return true;
}
