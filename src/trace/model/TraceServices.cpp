#include "trace/model/TraceServices.h"

#include "platform/values/MeasurementMath.h"

#include <algorithm>

int32_t TraceDataPointLimit()
{
    return std::min(lumidoc::values::GetTraceSampleCount(), kTraceCapacity);
}

bool StoreTextBounded(char* field, size_t size, const char* text)
{
    lumidoc::values::CopyStringBounded(field, text, size);
    return true;
}
