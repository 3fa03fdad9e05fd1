#include "analysis/MaxMinEventMarker.h"

bool CMaxMinEventMarker::Reset()
{
    *this = CMaxMinEventMarker{};
    return true;
}

bool CMaxMinEventMarker::SetKind(int32_t kind)
{
    kind_ = kind;
    return true;
}

bool CMaxMinEventMarker::SetMaximum(int32_t index, int32_t value)
{
    maximumIndex_ = index;
    maximumValue_ = value;
    return true;
}

void CMaxMinEventMarker::GetMaximum(int32_t& index, int32_t& value) const
{
    index = maximumIndex_;
    value = maximumValue_;
}

bool CMaxMinEventMarker::SetMinimum(int32_t index, int32_t value)
{
    minimumIndex_ = index;
    minimumValue_ = value;
    return true;
}

void CMaxMinEventMarker::GetMinimum(int32_t& index, int32_t& value) const
{
    index = minimumIndex_;
    value = minimumValue_;
}

bool CMaxMinEventMarker::SetStartIndex(int32_t index)
{
    startIndex_ = index;
    return true;
}

bool CMaxMinEventMarker::SetEndIndex(int32_t index)
{
    endIndex_ = index;
    return true;
}
