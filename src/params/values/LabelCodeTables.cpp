/*
 * Finds, for an area and function pair, the table that turns the setting's numeric codes into
 * message ids. The pairs sit in one constant array, which the lookup walks from the top until both
 * keys match. The rows only point to the text tables, which have static storage, so a caller may
 * keep the returned pointer but must not free it.
 */
#include "params/values/LabelCodeTables.h"

#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "platform/messages/CodeTextTables.h"

namespace {

using lumidoc::messages::CodeTextRecord;

// Area and function form the key together, since a function number has a meaning only inside its
// area.
struct LabelCodeTableRow {
    int32_t area;
    int32_t function;
    const CodeTextRecord* table;
};

// Settings may share a table: the three marker techniques all use MarkerTechniqueTexts, and the
// power meter, light source and power monitor use FibreWavelengthTexts, so a change to such a
// table shows in each of them. A pair should appear once, because a second row with the same keys
// would not be reached.
constexpr LabelCodeTableRow kLabelCodeTableRows[] = {
    {kAreaAcquisition, AcquisitionFunction::DistanceRange, lumidoc::messages::DistanceRangeTexts},
    {kAreaAcquisition, AcquisitionFunction::PulseWidth, lumidoc::messages::PulseWidthTexts},
    {kAreaAcquisition, AcquisitionFunction::Attenuation, lumidoc::messages::AttenuationTexts},
    {kAreaAcquisition, AcquisitionFunction::AverageMode, lumidoc::messages::AverageModeTexts},
    {kAreaAcquisition, AcquisitionFunction::AverageIndex, lumidoc::messages::AverageIndexTexts},
    {kAreaAcquisition, AcquisitionFunction::AverageTime, lumidoc::messages::AverageTimeTexts},
    {kAreaAcquisition, AcquisitionFunction::SamplingInterval, lumidoc::messages::SamplingIntervalTexts},
    {kAreaAcquisition, AcquisitionFunction::AutoEventSearch, lumidoc::messages::AutoManualTexts},
    {kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, lumidoc::messages::WavelengthTexts},
    {kAreaDisplay, DisplayFunction::KnobStep, lumidoc::messages::CoarseFineTexts},
    {kAreaDisplay, DisplayFunction::LevelDivision, lumidoc::messages::DecibelDivisionTexts},
    {kAreaAnalysis, AnalysisFunction::FreeMarkerTechnique, lumidoc::messages::MarkerTechniqueTexts},
    {kAreaAnalysis, AnalysisFunction::EventMarkerTechnique, lumidoc::messages::MarkerTechniqueTexts},
    {kAreaAnalysis, AnalysisFunction::SectionTechnique, lumidoc::messages::MarkerTechniqueTexts},
    {kAreaAnalysis, AnalysisFunction::EventFixState, lumidoc::messages::EventFixTexts},
    {kAreaPowerMeter, PowerMeterFunction::Unit, lumidoc::messages::PowerUnitTexts},
    {kAreaPowerMeter, PowerMeterFunction::WavelengthChoice, lumidoc::messages::FibreWavelengthTexts},
    {kAreaPowerMeter, PowerMeterFunction::Modulation, lumidoc::messages::ModulationTexts},
    {kAreaLightSource, LightSourceFunction::Wavelength, lumidoc::messages::FibreWavelengthTexts},
    {kAreaLightSource, LightSourceFunction::Modulation, lumidoc::messages::ModulationTexts},
    {kAreaPowerMonitor, PowerMonitorFunction::Wavelength, lumidoc::messages::FibreWavelengthTexts},
    {kAreaMultiFiber, MultiFiberFunction::ProjectMedium, lumidoc::messages::StorageMediumTexts},
    {kAreaMultiFiber, MultiFiberFunction::TapeType, lumidoc::messages::CoreRangeTexts},
};

} // namespace

const CodeTextRecord* FindLabelCodeTable(int32_t area, int32_t function)
{
    for (const LabelCodeTableRow& row : kLabelCodeTableRows) {
        if (row.area == area && row.function == function) {
            return row.table;
        }
    }
    // Null is an ordinary answer and not an error: a LabelItem built without a table goes on to
    // its formatter.
    return nullptr;
}
