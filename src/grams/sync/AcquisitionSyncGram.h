#pragma once
// The Acquisition area (9) on the master copy: measurement conditions are
// checked against the installed unit for every wavelength the setting
// measures, refused while the multi-fibre project forbids a change or a
// local real-time measurement would change its laser, and the accepted
// setting and power adjustment are handed to the system manager. Owns the
// stop-averaging request of the averaging engine.

#include "grams/valid/AcquisitionValidGram.h"
#include "measure/OtdrUnitCapabilities.h"

#include <cstdint>

class CAcquisitionSyncGram : public CAcquisitionValidGram {
public:
    using CAcquisitionValidGram::CAcquisitionValidGram;

    static constexpr int32_t kSettingConflict = 933;
    static constexpr int32_t kNotDuringMeasurement = 934;
    static constexpr int32_t kDataInvalid = 223;
    static constexpr int32_t kUncheckFiberFirst = 861;

    int32_t StartAveraging() override;
    int32_t StopAveraging() override;
    int32_t StartRealtime() override;
    int32_t SetSetting(uint16_t value) override;
    int32_t SetWavelength(uint16_t value) override;
    int32_t SetDistanceRange(uint16_t value) override;
    int32_t SetPulseWidth(uint16_t value) override;
    int32_t SetAttenuation(uint16_t value) override;
    int32_t SetAverageMode(uint16_t value) override;
    int32_t SetAverageType(uint16_t value) override;
    int32_t SetAverageIndex(uint16_t value) override;
    int32_t SetAverageTime(uint16_t value) override;
    int32_t SetSamplingInterval(uint16_t value) override;
    int32_t SetOffset(int32_t value) override;
    int32_t SetConfirmationMode(uint16_t value) override; // 67
    int32_t SetFunction69(uint16_t value) override;
    int32_t RunFunction91(uint16_t value) override;
    int32_t RunFunction103(uint16_t value) override;

    // 0 when the measurement conditions may change; 861 while the current
    // multi-fibre project entry may not be measured.
    int32_t CheckConditionChangeAllowed();

protected:
    // The entry check of the container's MultiFiber Valid gram; 0 without one.
    virtual int32_t CheckFiberEntryMeasurable(int32_t flag);

private:
    enum class ConditionField : uint8_t { Range, PulseWidth, Attenuation };
    // 933 (223 for a range with an empty list) unless every wavelength the
    // setting measures keeps the value after the unit's correction.
    int32_t CheckConditionValue(ConditionField field, uint16_t value);
    bool UnitKeepsValue(const AcquisitionCondition& condition, ConditionField field) const;
};

// Registers the Sync gram of the Acquisition area.
void RegisterAcquisitionSyncGram();
