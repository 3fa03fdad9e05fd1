#include "measure/PowerMeterData.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr int32_t kLowestCorrectionWavelength = 800;
constexpr int32_t kHighestCorrectionWavelength = 1700;

bool IsDetector(uint16_t detector)
{
    return detector < kPowerMeterDetectors;
}

bool IsStep(uint16_t detector, uint16_t step)
{
    return IsDetector(detector) && step < kPowerMeterSteps;
}

int32_t StepElement(const std::array<int32_t, kPowerMeterDetectors * kPowerMeterSteps>& table,
                    uint16_t detector, uint16_t step)
{
    return IsStep(detector, step) ? table[detector * kPowerMeterSteps + step] : 0;
}

int32_t CopyText(char* buffer, size_t size, const char* text, size_t textSize)
{
    if (buffer != nullptr && size > 0) {
        std::snprintf(buffer, size, "%.*s", static_cast<int>(textSize), text);
    }
    return 0;
}

} // namespace

void CPowerMeterData::SaveRecord(PowerMeterDataRecord& record) const
{
    std::lock_guard lock(mutex_);
    record.calibration = calibration_;
    for (int32_t detector = 0; detector < kPowerMeterDetectors; ++detector) {
        const CorrectionTable& table = corrections_[detector];
        PowerMeterCorrectionRecord& out = record.corrections[detector];
        out.count = table.count;
        std::copy(table.wavelengths.begin(), table.wavelengths.end(), out.wavelengths);
        std::copy(table.values.begin(), table.values.end(), out.values);
    }
}

bool CPowerMeterData::IsValidRecord(const PowerMeterDataRecord& record)
{
    for (const PowerMeterCorrectionRecord& table : record.corrections) {
        if (table.count < 0 || table.count > kWavelengthCorrectionPoints) {
            return false;
        }
        for (int32_t i = 0; i < table.count; ++i) {
            const int32_t wavelength = table.wavelengths[i];
            if (wavelength < kLowestCorrectionWavelength || wavelength > kHighestCorrectionWavelength ||
                (i > 0 && wavelength <= table.wavelengths[i - 1])) {
                return false;
            }
        }
    }
    return true;
}

bool CPowerMeterData::RestoreRecord(const PowerMeterDataRecord& record)
{
    if (!IsValidRecord(record)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    calibration_ = record.calibration;
    for (int32_t detector = 0; detector < kPowerMeterDetectors; ++detector) {
        const PowerMeterCorrectionRecord& in = record.corrections[detector];
        CorrectionTable& table = corrections_[detector];
        table.count = in.count;
        std::copy(std::begin(in.wavelengths), std::end(in.wavelengths), table.wavelengths.begin());
        std::copy(std::begin(in.values), std::end(in.values), table.values.begin());
    }
    return true;
}

void CPowerMeterData::SetCalibration(const PowerMeterCalibration& calibration)
{
    std::lock_guard lock(mutex_);
    calibration_ = calibration;
}

uint16_t CPowerMeterData::GetAdjustValue(uint16_t detector) const
{
    std::lock_guard lock(mutex_);
    return IsDetector(detector) ? calibration_.adjustValues[detector] : 0;
}

int32_t CPowerMeterData::GetCalibrationTableAAt(uint16_t detector, uint16_t step) const
{
    std::lock_guard lock(mutex_);
    return StepElement(calibration_.tableA, detector, step);
}

int32_t CPowerMeterData::GetCalibrationTableBAt(uint16_t detector, uint16_t step) const
{
    std::lock_guard lock(mutex_);
    return StepElement(calibration_.tableB, detector, step);
}

int32_t CPowerMeterData::GetCalibrationTableCAt(uint16_t detector, uint16_t step) const
{
    std::lock_guard lock(mutex_);
    return StepElement(calibration_.tableC, detector, step);
}

int32_t CPowerMeterData::GetCalibrationTableDAt(uint16_t detector, uint16_t step,
                                                uint16_t modulation) const
{
    std::lock_guard lock(mutex_);
    if (!IsStep(detector, step) || modulation >= kPowerMeterModulations) {
        return 0;
    }
    return calibration_.tableD[(detector * kPowerMeterSteps + step) * kPowerMeterModulations + modulation];
}

uint16_t CPowerMeterData::GetCalibrationWordA() const
{
    std::lock_guard lock(mutex_);
    return calibration_.wordA;
}

uint16_t CPowerMeterData::GetCalibrationWordB() const
{
    std::lock_guard lock(mutex_);
    return calibration_.wordB;
}

uint16_t CPowerMeterData::GetCalibrationWordC() const
{
    std::lock_guard lock(mutex_);
    return calibration_.wordC;
}

uint16_t CPowerMeterData::GetModulation() const
{
    std::lock_guard lock(mutex_);
    return calibration_.modulation;
}

int32_t CPowerMeterData::GetModuleShortIdText(uint16_t index, char* buffer, size_t size) const
{
    std::lock_guard lock(mutex_);
    if (!IsDetector(index)) {
        return CopyText(buffer, size, "", 0);
    }
    return CopyText(buffer, size, calibration_.shortIds[index], kPowerMeterShortIdSize);
}

int32_t CPowerMeterData::GetModuleText(char* buffer, size_t size) const
{
    std::lock_guard lock(mutex_);
    return CopyText(buffer, size, calibration_.moduleText, kPowerMeterModuleTextSize);
}

int32_t CPowerMeterData::GetWavelengthCorrection(uint16_t detector, int32_t wavelength) const
{
    std::lock_guard lock(mutex_);
    if (!IsDetector(detector) || corrections_[detector].count == 0) {
        return 0;
    }
    const CorrectionTable& table = corrections_[detector];
    const int32_t last = table.count - 1;
    if (wavelength <= table.wavelengths[0]) {
        return table.values[0];
    }
    if (wavelength >= table.wavelengths[last]) {
        return table.values[last];
    }
    const auto end = table.wavelengths.begin() + table.count;
    const auto upper = std::lower_bound(table.wavelengths.begin(), end, wavelength);
    const auto i = static_cast<size_t>(upper - table.wavelengths.begin());
    if (*upper == wavelength) {
        return table.values[i];
    }
    const int64_t lowerWavelength = table.wavelengths[i - 1];
    const int64_t lowerValue = table.values[i - 1];
    const int64_t span = table.wavelengths[i] - lowerWavelength;
    return static_cast<int32_t>(lowerValue + (table.values[i] - lowerValue) * (wavelength - lowerWavelength) / span);
}

bool CPowerMeterData::SetWavelengthCorrection(uint16_t detector, int32_t wavelength, int32_t value)
{
    if (!IsDetector(detector) || wavelength < kLowestCorrectionWavelength ||
        wavelength > kHighestCorrectionWavelength) {
        return false;
    }
    std::lock_guard lock(mutex_);
    CorrectionTable& table = corrections_[detector];
    const auto end = table.wavelengths.begin() + table.count;
    const auto place = std::lower_bound(table.wavelengths.begin(), end, wavelength);
    const auto i = static_cast<size_t>(place - table.wavelengths.begin());
    if (place != end && *place == wavelength) {
        table.values[i] = value;
        return true;
    }
    if (table.count == kWavelengthCorrectionPoints) {
        return false;
    }
    std::copy_backward(place, end, end + 1);
    std::copy_backward(table.values.begin() + i, table.values.begin() + table.count,
                       table.values.begin() + table.count + 1);
    table.wavelengths[i] = wavelength;
    table.values[i] = value;
    ++table.count;
    return true;
}
