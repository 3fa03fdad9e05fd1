#include "trace/model/AnalysisPointValues.h"

#include "trace/model/ValueRules.h"

bool CAnalysisPointValues::SetGroupIndex(int32_t index)
{
    groupIndex_ = value_rules::ClampGroupIndex(index);
    return true;
}

bool CAnalysisPointValues::SetBackscatterCoefficient(int32_t milliDb)
{
    backscatter_ = value_rules::ClampBackscatter(milliDb);
    return true;
}

bool CAnalysisPointValues::SetAnalysisPointFlag(int32_t flag)
{
    pointFlag_ = pointIndex_ == kNoPoint ? 0 : flag;
    return true;
}

bool CAnalysisPointValues::SetAnalysisPointIndex(int32_t index)
{
    if (index < kNoPoint) {
        return false;
    }
    pointIndex_ = index;
    if (index == kNoPoint) {
        pointFlag_ = 0;
    }
    return true;
}

bool CAnalysisPointValues::SetApproximationMethod(int32_t method)
{
    if (method != 0 && method != 1) {
        return false;
    }
    method_ = method;
    return true;
}
