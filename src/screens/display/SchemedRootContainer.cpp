#include "screens/display/SchemedRootContainer.h"

#include "screens/display/StatusContainer.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

void CSchemedRootContainer::InitialiseRoot()
{
    if (scheme_ != nullptr) {
        SetFillColourRef(scheme_->GetColourRef(kSchemeRootFillWord));
    }
}

CStatusContainer* CSchemedRootContainer::BuildStatusBar()
{
    auto* statusBar = new CStatusContainer(CStatusContainer::kId, 0, 0, GetWidth(), CStatusContainer::kHeight,
                                           labels_, scheme_, this);
    statusBar->SetFrameShown(1);
    statusBar->CreateLabels(1, 1, GetWidth(), CStatusContainer::kHeight - 1, statusBar);
    return statusBar;
}

void CScheduleMeasurementRootContainer::ResetSeries()
{
    ++seriesResets_;
    for (auto& row : values_) {
        std::fill(std::begin(row), std::end(row), 0);
    }
    pointCount_ = 0;
    std::fill(std::begin(lows_), std::end(lows_), 0);
    std::fill(std::begin(highs_), std::end(highs_), 0);
}

void CScheduleMeasurementRootContainer::SetValue(int32_t row, int32_t m, int32_t value)
{
    if (IsRow(row) && m >= 0 && m < kMaxMeasurements) {
        values_[row][m] = value;
    }
}

int32_t CScheduleMeasurementRootContainer::GetValue(int32_t row, int32_t m) const
{
    return IsRow(row) && m >= 0 && m < kMaxMeasurements ? values_[row][m] : 0;
}

void CScheduleMeasurementRootContainer::SetPointCount(int32_t count)
{
    pointCount_ = std::clamp(count, 0, kMaxMeasurements);
}

void CScheduleMeasurementRootContainer::UpdateRanges()
{
    for (int32_t row = 0; row < kTraceRows; ++row) {
        const int32_t* first = values_[row];
        const int32_t* last = first + (pointCount_ > 0 ? pointCount_ : 1);
        const auto [low, high] = std::minmax_element(first, last);
        lows_[row] = *low;
        highs_[row] = *high;
    }
}

void CScheduleMeasurementRootContainer::GetRange(int32_t row, int32_t& low, int32_t& high) const
{
    low = IsRow(row) ? lows_[row] : 0;
    high = IsRow(row) ? highs_[row] : 0;
}

void CScheduleMeasurementRootContainer::SetFolderText(const char* text)
{
    std::snprintf(folderText_, sizeof folderText_, "%s", text != nullptr ? text : "");
}

void CScheduleMeasurementRootContainer::LatchScheduleWavelengths(const uint16_t (&codes)[kTraceRows])
{
    std::copy(std::begin(codes), std::end(codes), std::begin(latched_));
}

uint16_t CScheduleMeasurementRootContainer::GetLatchedWavelength(int32_t row) const
{
    return IsRow(row) ? latched_[row] : 0;
}
