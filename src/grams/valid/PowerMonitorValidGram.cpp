/*
 * Answers the power-monitor parameters from the owner's measurement data object and reads 0 when
 * there is no owner or no such object. Thresholds are stored through the base class after being
 * held against each other, while the maximum and minimum getters take the data object's thresholds
 * and add the offset. The reference step builds on the measurement getter, and the defaults step
 * takes its wavelength from the unit specification.
 */
#include "grams/valid/PowerMonitorValidGram.h"

#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMonitorData.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"

#include <algorithm>

void RegisterPowerMonitorValidGram()
{
    RegisterGramKind(kAreaPowerMonitor, GramKind::Valid, &MakeGram<CPowerMonitorValidGram>);
}

const CPowerMonitorData* CPowerMonitorValidGram::MonitorData() const
{
    return GetOwner() != nullptr ? GetOwner()->GetPowerMonitorManager() : nullptr;
}

int32_t CPowerMonitorValidGram::SetUpperThreshold(int32_t value)
{
    // The base getter gives the limit: with a lower threshold of -3000, a request of -5000 is
    // stored as -3000.
    return CPowerMonitorBaseGram::SetUpperThreshold(std::max(value, CPowerMonitorBaseGram::GetLowerThreshold()));
}

int32_t CPowerMonitorValidGram::SetLowerThreshold(int32_t value)
{
    return CPowerMonitorBaseGram::SetLowerThreshold(std::min(value, CPowerMonitorBaseGram::GetUpperThreshold()));
}

uint16_t CPowerMonitorValidGram::GetCalibrationRange()
{
    return MonitorData() != nullptr ? MonitorData()->GetRange() : 0;
}

int32_t CPowerMonitorValidGram::GetMeasurementData()
{
    return MonitorData() != nullptr ? MonitorData()->GetPower() : 0;
}

int32_t CPowerMonitorValidGram::GetLinearity()
{
    return MonitorData() != nullptr ? MonitorData()->GetRawReading() : 0;
}

int32_t CPowerMonitorValidGram::GetFunction14()
{
    return MonitorData() != nullptr ? MonitorData()->Judge() : 0;
}

int32_t CPowerMonitorValidGram::GetMaxValue()
{
    return MonitorData() != nullptr ? MonitorData()->GetUpperThreshold() + GetOffset() : 0;
}

int32_t CPowerMonitorValidGram::GetMinValue()
{
    return MonitorData() != nullptr ? MonitorData()->GetLowerThreshold() + GetOffset() : 0;
}

int32_t CPowerMonitorValidGram::ExecuteDref()
{
    // A failing base step ends here, before the reference or the unit is touched.
    const int32_t result = CPowerMonitorBaseGram::ExecuteDref();
    if (result != 0) {
        return result;
    }
    SetReference(GetMeasurementData());
    SetUnit(0);
    return 0;
}

int32_t CPowerMonitorValidGram::ResetToUnitDefaults()
{
    const COtdrUnitSpec* unit = GetOwner() != nullptr ? GetOwner()->GetOtdrUnitSpec() : nullptr;
    uint16_t code = 0;
    if (unit != nullptr && unit->GetDefaultPowerMonitorWavelength(&code)) {
        SetWavelength(code);
    }
    return 0;
}
