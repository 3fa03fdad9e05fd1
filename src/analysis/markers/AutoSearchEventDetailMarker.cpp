/*
 * Stores a grade beside the base marker's fields, narrowed to eight bits: 6 reads back as 6, 256
 * as 0.
 */
#include "analysis/markers/AutoSearchEventDetailMarker.h"

bool CAutoSearchEventDetailMarker::Reset()
{
    grade_ = 0;
    return CAutoSearchEventMarker::Reset();
}

bool CAutoSearchEventDetailMarker::SetGrade(int32_t grade)
{
    grade_ = static_cast<uint8_t>(grade);
    return true;
}

void CAutoSearchEventDetailMarker::CopyFrom(const CAutoSearchEventDetailMarker& other)
{
    CopyPositionsFrom(other);
    grade_ = other.grade_;
}
