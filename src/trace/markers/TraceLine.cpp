#include "trace/markers/TraceLine.h"

#include "platform/values/MeasurementMath.h"
#include "platform/values/ReturnLoss.h"
#include "trace/model/IWaveform.h"
#include "trace/model/TraceServices.h"

#include <algorithm>

namespace values = lumidoc::values;

const uint16_t* TracePointsThrough(const IWaveform* trace, int32_t last)
{
    if (trace == nullptr || last < 0 || last >= TraceDataPointLimit()) {
        return nullptr;
    }
    return trace->GetDataPoints();
}

bool TraceLine::Fit(const IWaveform* trace, int32_t method, int32_t first, int32_t last)
{
    slope = 0;
    intercept = 0;
    const uint16_t* points = TracePointsThrough(trace, last);
    if (points == nullptr || first < 0 || first >= last) {
        return false;
    }
    if (!values::FitLine(points, method != 0, first, last, &slope, &intercept)) {
        slope = 0;
        intercept = 0;
        return false;
    }
    return true;
}

double TraceLine::LevelAt(int32_t index) const
{
    return values::ScaleLinearMilli(slope, intercept, index);
}

double IntegratedReturnLoss(const IWaveform* trace, int32_t first, int32_t last, int32_t origin, bool& valid,
                            bool& overLimit)
{
    valid = false;
    overLimit = false;
    const uint16_t* points = TracePointsThrough(trace, std::max(last, origin));
    if (points == nullptr) {
        return 0;
    }
    values::ReturnLossRecord record;
    record.samples = points;
    record.x = trace->GetPulseWidth();
    record.backscatter = trace->GetBackscatterCoefficient() / 1000.0;
    record.z = 10.0 * trace->GetSamplingInterval();
    record.first = first;
    record.last = last;
    record.index = origin;
    record.threshold = trace->GetLevelLimit();
    const double result = values::ComputeIntegratedReturnLoss(&record);
    valid = record.ok != 0;
    overLimit = record.above != 0;
    return result;
}
