#pragma once
// The decimating executor: finds the large events of a trace quickly. It
// reduces the trace up to the fibre end to 500 columns, searches that short
// trace, re-searches each fibre section with thresholds from the section's
// own slope distribution, and maps the events back onto the full trace,
// where Complete filters them and refines their edges. The result is left in
// the caller's result list; the candidate list is left empty.

#include "analysis/search/AutoSearchExecutor.h"

#include <array>
#include <cstdint>

class CDecimateAutoSearchExecutor : public CAutoSearchExecutor {
public:
    static constexpr int32_t kColumns = 500;

    // resultList: 101 entries that receive the events at full resolution.
    CDecimateAutoSearchExecutor(uint8_t* sectionBuffer, CDifferentialEventMarker* runs,
                                CAutoSearchEventDetailMarker* resultList);

    // Saves the full-resolution state, reduces the trace up to the fibre
    // end to 500 columns and makes the reduced trace the executor's data;
    // the start index and the fibre end become column numbers. False (and
    // nothing changed) without data.
    bool SetParameters(int32_t startIndex, CAutoSearchEventDetailMarker* candidates,
                       CAutoSearchEventDetailMarker& fiberEnd, const CAutoSearchExecutorParameters& parameters) override;
    // Maps the candidates back to full resolution into the result list.
    bool Finish(CAutoSearchEventDetailMarker& fiberEnd) override;
    // Restores the full-resolution state, filters the result list and
    // refines its edges on the full data.
    bool Complete(CAutoSearchEventDetailMarker& fiberEnd) override;
    bool Search(int32_t* slope, int32_t* curvature, CAutoSearchEventDetailMarker& fiberEnd, int32_t background,
                bool flag) override;
    // 2 for a fibre end below column 50, else 5.
    int32_t GetSlopeWindow(const CAutoSearchEventDetailMarker& fiberEnd) const override;
    // The fibre end's event start.
    int32_t GetSearchEnd(const CAutoSearchEventDetailMarker& fiberEnd) const override;

    // A weak rising or falling run joins the flat run beside it.
    void MergeWeakRuns();
    // One record (start, end, upper, lower) per fibre section between the
    // found events; sections with many steps get none.
    void DecimatedSectionStatistics(const CAutoSearchEventDetailMarker& fiberEnd);
    // Re-cuts each section with its own thresholds into the second list.
    bool ResearchSections(const CAutoSearchEventDetailMarker& fiberEnd);

    // The full-resolution index that column c (clamped to 0 .. 499) stands for.
    int32_t ColumnIndex(int32_t c) const;
    // The last column whose index is at most the position (column 0 when
    // the first one lies beyond it).
    int32_t ColumnOf(int32_t position) const;

private:
    struct FullResolution {
        int32_t startIndex = 0;
        CAutoSearchEventDetailMarker fiberEnd;
        int32_t pulseSamples = 0;
        int32_t pulseSpan = 0;
        int32_t count = 0;
        const uint16_t* data = nullptr;
    };

    CAutoSearchEventDetailMarker* result_ = nullptr;
    FullResolution saved_;
    bool reduced_ = false;
    // Column i covers the points bounds_[i] .. bounds_[i + 1] - 1.
    std::array<int32_t, kColumns + 1> bounds_{};
    std::array<int32_t, kColumns> maxIndex_{};
    std::array<int32_t, kColumns> maxValue_{};
    std::array<int32_t, kColumns> minIndex_{};
    std::array<int32_t, kColumns> minValue_{};
    std::array<int32_t, kColumns> columnIndex_{};
    std::array<uint16_t, kColumns> reducedTrace_{};
};
