#include "trace/markers/TraceLine.h"

#include "platform/values/MeasurementMath.h"
#include "platform/values/ReturnLoss.h"
#include "trace/model/IWaveform.h"
#include "trace/model/TraceServices.h"

#include <algorithm>
#include <cmath>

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

TraceLine TraceLine::Through(int32_t firstIndex, double firstLevel, int32_t lastIndex, double lastLevel)
{
    TraceLine line;
    if (lastIndex != firstIndex) {
        line.slope = 1000.0 * (lastLevel - firstLevel) / (lastIndex - firstIndex);
    }
    line.intercept = 1000.0 * firstLevel - line.slope * firstIndex;
    return line;
}

double TraceLine::LevelAt(int32_t index) const
{
    return values::ScaleLinearMilli(slope, intercept, index);
}

double TraceLine::Scatter(const IWaveform* trace, int32_t first, int32_t last) const
{
    const uint16_t* points = TracePointsThrough(trace, last);
    const int64_t count = int64_t{last} - first + 1;
    if (points == nullptr || first < 0 || count < 3) {
        return -1;
    }
    double squares = 0;
    for (int32_t k = first; k <= last; ++k) {
        const double residual = points[k] / 1000.0 - LevelAt(k);
        squares += residual * residual;
    }
    return std::sqrt(squares / static_cast<double>(count - 2));
}

double TraceLine::LevelVariance(double scatter, int32_t first, int32_t last, int32_t at)
{
    const double count = static_cast<double>(int64_t{last} - first + 1);
    if (count < 3) {
        return -1;
    }
    const double mean = (static_cast<double>(first) + last) / 2.0;
    const double spread = count * (count * count - 1) / 12.0;
    return scatter * scatter * (1.0 / count + (at - mean) * (at - mean) / spread);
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
