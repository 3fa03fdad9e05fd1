#include "params/values/LabelCodeTables.h"

#include "params/GramAreaId.h"
#include "platform/messages/CodeTextTables.h"

namespace {

using lumidoc::messages::CodeTextRecord;

struct LabelCodeTableRow {
    int32_t area;
    int32_t function;
    const CodeTextRecord* table;
};

constexpr LabelCodeTableRow kLabelCodeTableRows[] = {
    {kAreaAcquisition, 20, lumidoc::messages::DistanceRangeTexts},
    {kAreaAcquisition, 21, lumidoc::messages::PulseWidthTexts},
    {kAreaAcquisition, 22, lumidoc::messages::AttenuationTexts},
    {kAreaAcquisition, 24, lumidoc::messages::AverageModeTexts},
    {kAreaAcquisition, 26, lumidoc::messages::AverageIndexTexts},
    {kAreaAcquisition, 27, lumidoc::messages::AverageTimeTexts},
    {kAreaAcquisition, 28, lumidoc::messages::SamplingIntervalTexts},
    {kAreaAcquisition, 33, lumidoc::messages::AutoManualTexts},
    {kAreaAcquisition, 85, lumidoc::messages::WavelengthTexts},
    {kAreaDisplay, 6, lumidoc::messages::CoarseFineTexts},
    {kAreaDisplay, 19, lumidoc::messages::DecibelDivisionTexts},
    {kAreaAnalysis, 31, lumidoc::messages::MarkerTechniqueTexts},
    {kAreaAnalysis, 32, lumidoc::messages::MarkerTechniqueTexts},
    {kAreaAnalysis, 33, lumidoc::messages::MarkerTechniqueTexts},
    {kAreaAnalysis, 43, lumidoc::messages::EventFixTexts},
    {kAreaPowerMeter, 4, lumidoc::messages::PowerUnitTexts},
    {kAreaPowerMeter, 6, lumidoc::messages::FibreWavelengthTexts},
    {kAreaPowerMeter, 10, lumidoc::messages::ModulationTexts},
    {kAreaLightSource, 0, lumidoc::messages::FibreWavelengthTexts},
    {kAreaLightSource, 1, lumidoc::messages::ModulationTexts},
    {kAreaPowerMonitor, 5, lumidoc::messages::FibreWavelengthTexts},
    {kAreaMultiFiber, 29, lumidoc::messages::StorageMediumTexts},
    {kAreaMultiFiber, 32, lumidoc::messages::CoreRangeTexts},
};

} // namespace

const CodeTextRecord* FindLabelCodeTable(int32_t area, int32_t function)
{
    for (const LabelCodeTableRow& row : kLabelCodeTableRows) {
        if (row.area == area && row.function == function) {
            return row.table;
        }
    }
    return nullptr;
}
