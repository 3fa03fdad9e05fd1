/*
 * Keeps the record of one found event and answers questions about its range. -1 marks an unset
 * position, and Reset writes the very state that IsEmpty tests for. The event functions at the end
 * read records through their getters, and the range tests include both ends.
 */
#include "analysis/markers/AutoSearchEventMarker.h"

bool CAutoSearchEventMarker::Reset()
{
    kind_ = 0;
    leftLineStart_ = -1;
    eventStart_ = -1;
    peakIndex_ = -1;
    eventEnd_ = -1;
    rightLineEnd_ = -1;
    return true;
}

bool CAutoSearchEventMarker::SetKind(int32_t kind)
{
    // Stored in eight bits, which hold the kinds 0 to 6.
    kind_ = static_cast<int8_t>(kind);
    return true;
}

bool CAutoSearchEventMarker::SetLeftLineStart(int32_t index)
{
    leftLineStart_ = index;
    return true;
}

bool CAutoSearchEventMarker::SetEventStart(int32_t index)
{
    eventStart_ = index;
    return true;
}

bool CAutoSearchEventMarker::SetPeakIndex(int32_t index)
{
    peakIndex_ = index;
    return true;
}

bool CAutoSearchEventMarker::SetEventEnd(int32_t index)
{
    eventEnd_ = index;
    return true;
}

bool CAutoSearchEventMarker::SetRightLineEnd(int32_t index)
{
    rightLineEnd_ = index;
    return true;
}

bool CAutoSearchEventMarker::IsEmpty() const
{
    return kind_ == 0 && leftLineStart_ == -1 && eventStart_ == -1 && peakIndex_ == -1 && eventEnd_ == -1 &&
           rightLineEnd_ == -1;
}

void CAutoSearchEventMarker::CopyPositionsFrom(const CAutoSearchEventMarker& other)
{
    kind_ = other.kind_;
    leftLineStart_ = other.leftLineStart_;
    eventStart_ = other.eventStart_;
    peakIndex_ = other.peakIndex_;
    eventEnd_ = other.eventEnd_;
    rightLineEnd_ = other.rightLineEnd_;
}

bool IsReflectiveFoundEvent(const CAutoSearchEventMarker& marker)
{
    const int32_t kind = marker.GetKind();
    // Kind 0 alone proves nothing, since a reset record has it too; the IsEmpty test keeps such
    // records out.
    return !marker.IsEmpty() &&
           (kind == CAutoSearchEventMarker::kReflective || kind == CAutoSearchEventMarker::kReflectiveWithoutSection);
}

bool EventContains(const CAutoSearchEventMarker& a, int32_t index)
{
    return a.GetEventStart() <= index && index <= a.GetEventEnd();
}

bool EventEncloses(const CAutoSearchEventMarker& a, const CAutoSearchEventMarker& b)
{
    // Equal ends count: 100..200 encloses 100..150 and also itself.
    return b.GetEventStart() >= a.GetEventStart() && a.GetEventEnd() >= b.GetEventEnd();
}

bool IsWithinTolerance(int32_t value, int32_t centre, int32_t tolerance)
{
    const int64_t wide = value;
    // Summed in 64 bits: centre 2147483647 with tolerance 10 would overflow 32.
    return int64_t{centre} - tolerance <= wide && wide <= int64_t{centre} + tolerance;
}
