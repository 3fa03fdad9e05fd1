// CAcqController: the laser as a light source: continuous drive, modulation
// and the pattern transmitter, whose bytes also go out over the inbound link.

#include "engine/acquisition/AcqController.h"

#include "engine/acquisition/AcqRegisters.h"
#include "measure/OtdrUnitCapabilities.h"
#include "platform/drivers/DriverAccessInbound.h"

#include <algorithm>

namespace {

// Milliseconds slept after the drive goes to zero, before the selector and switches are touched.
constexpr int32_t kLightSourceLaserOffWait = 30;
// Third argument of the mirrored send, the same for every pattern length.
constexpr int32_t kInboundSendArgument = 1000;

} // namespace

// The drive goes to zero and the task sleeps before the selector and switches move, so the laser
// is not driven while its path changes. SetDriveLevel comes last and supplies the result. A return
// before it leaves the drive at zero. Because A16 was just zeroed, ApplyLaserDrive finds any
// non-zero level changed and writes both drives and the laser biases.
int32_t CAcqController::PrepareLightSource(uint16_t wavelength, int32_t temperature)
{
    if (!SetA16(0) || !SetA18(0)) {
        return kWriteRefused;
    }
    Sleep(kLightSourceLaserOffWait);
    WavelengthHardware hardware;
    int32_t flagA = 0;
    int32_t flagB = 0;
    if (!LookUpHardware(wavelength, &hardware) || !unit_->GetWavelengthSwitchFlags(wavelength, &flagA, &flagB)) {
        return kNotInTables;
    }
    // The light source runs without the auxiliary selector, hence -1. A refusal is reported as 9
    // here, where SetupOtdrPath answers 39.
    if (!SelectLaserIfChanged(hardware.laserSelect, -1, hardware.route)) {
        return kNotInTables;
    }
    SetSwitches(flagA == 1 ? acqreg::kSwitchFlagA | acqreg::kSwitchBit1 : acqreg::kSwitchBit1);
    const uint16_t olsRange = wavelength < std::size(calibration_.olsRange) ? calibration_.olsRange[wavelength] : 0;
    const int32_t mode = SetAmplifierMode(false, olsRange);
    if (mode != kSettingsApplied) {
        return mode;
    }
    return SetDriveLevel(wavelength, temperature);
}

int32_t CAcqController::SetDriveLevel(uint16_t wavelength, int32_t temperature)
{
    int64_t level = PerWavelength(calibration_.laserCw, wavelength);
    if (fixedSelect_ != 0) {
        // The fixed lasers drift with temperature: A x^2 + 10 B x, in 1e-5.
        const int64_t a = PerWavelength(calibration_.laserTempCwA, wavelength);
        const int64_t b = PerWavelength(calibration_.laserTempCwB, wavelength);
        const int64_t x = temperature;
        // The sum is 64-bit and the division drops the fraction: A = 200, B = 300 and x = 50 give
        // (500000 + 150000) / 100000 = 6 levels.
        level += (a * x * x + 10 * b * x) / 100000;
    }
    return ApplyLaserDrive(wavelength, level);
}

int32_t CAcqController::SetModulation(int32_t code)
{
    constexpr uint16_t kModes[] = {0x31, 0x21, 0x11, 0x01};
    const bool valid = code >= 0 && code < static_cast<int32_t>(std::size(kModes));
    // A code outside 0..3 leaves T46 as it was, but the switches are set in both cases. Only the
    // result tells them apart.
    if (valid) {
        Write(AcqBank::T, acqreg::kT46PulseMode, kModes[code]);
    }
    SetSwitches(acqreg::kSwitchesModulation);
    return valid ? kRunSetUp : kNotInTables;
}

int32_t CAcqController::SendPattern(const uint8_t* bytes, int32_t length)
{
    if (bytes == nullptr || length < 1 || length > kMaxPatternBytes) {
        return 0;
    }
    Write(AcqBank::A, acqreg::kA48PatternOpen, 1);
    Write(AcqBank::A, acqreg::kA52PatternCount, static_cast<uint16_t>(length));
    // Mirrored to the inbound link; without a peer the send fails, which the
    // transmitter does not care about.
    InboundDrvSend(bytes, length, kInboundSendArgument);
    // Registers sit at even byte offsets, so i serves as both byte index and register offset. The
    // first byte of a pair is the low half: 0x12, 0x34, 0x56 become 0x3412 and 0x0056, an odd last
    // byte being padded with zero.
    for (int32_t i = 0; i < length; i += 2) {
        const uint16_t high = i + 1 < length ? bytes[i + 1] : 0;
        Write(AcqBank::A, acqreg::kA64PatternData + i, static_cast<uint16_t>(bytes[i] | high << 8));
    }
    Write(AcqBank::A, acqreg::kA50PatternSend, 1);
    Write(AcqBank::A, acqreg::kA48PatternOpen, 0);
    return kRunSetUp;
}
