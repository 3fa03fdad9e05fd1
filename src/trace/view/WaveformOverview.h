#pragma once
// The whole acquisition range of a trace reduced to a narrow strip of
// columns, with the box of the main view and the cursor column. Everything
// about the trace is read through the linked viewer. Distances here are in
// metres.

#include "trace/view/IWaveformOverview.h"

#include <cstdint>

class CWaveformViewer;

class CWaveformOverview : public IWaveformOverview {
public:
    static constexpr int32_t kMaxColumns = 250;

    CWaveformOverview() = default;
    virtual ~CWaveformOverview() = default;
    CWaveformOverview(const CWaveformOverview&) = delete;
    CWaveformOverview& operator=(const CWaveformOverview&) = delete;

    void Initialise() override { Reset(); }
    void Reset() override { Clear(); }
    void Clear() override;
    void CopyFrom(const IWaveformOverview* overview) override;
    bool HasCursor() const override;
    int32_t GetCursorColumn() override;
    int32_t GetFirstDataColumn() override;
    int32_t GetLastDataColumn() override;
    int32_t GetZoomBoxStartColumn() override;
    int32_t GetZoomBoxEndColumn() override;
    bool ComputeColumns(int32_t* dst, int32_t count, int32_t* copied) override;
    bool ShiftAcquisitionOffset(int32_t n) override;
    bool CentreAcquisitionOnCursor(int32_t cursorInterval) override;
    int32_t FindColumnOfPoint(int32_t point) override;

    void SetViewer(CWaveformViewer* viewer) { viewer_ = viewer; }
    static double TimeToDistance(double time, int32_t groupIndex);
    static double TimeToDistanceCapped(double time, int32_t groupIndex);
    double GetPointDistance(int32_t point) const;
    double GetEndDistance() const;
    int32_t GetStartPointColumn();
    int32_t GetZoomEndColumn() const;
    bool CopyColumnLevels(int32_t* dst, int32_t count, int32_t* copied) const;
    int32_t ClampAcquisitionOffset(int32_t offset) const;
    bool IsValid();
    virtual double GetTotalDistance() const;
    double GetColumnDistance() const;
    virtual int32_t GetColumnCount() const { return 120; }
    virtual int32_t GetDataPointCount() const;
    virtual const uint16_t* GetDataPoints() const;
    virtual int32_t GetAnalysisLevel() const;

protected:
    // The whole-trace candidate of the total distance for the viewer as it
    // stands.
    double TotalDistanceOfViewer() const;
    // What a project overview shows of the levels filed with its selected
    // trace: min(count, kMaxColumns, levelCount) of them, or count levels of
    // -1 when there are none (levels null); copied is the number written.
    static void CopyFiledLevels(const int32_t* levels, int32_t levelCount, int32_t* dst, int32_t count,
                                int32_t* copied);
    // The largest whole-trace distance over wavelengths 0 .. count - 1 of a
    // project viewer (multicore or rerouting), each selected in turn; the
    // viewer's wavelength selection is put back afterwards.
    template <typename ProjectViewer>
    double LargestTotalDistanceOverWavelengths(ProjectViewer& viewer, int32_t count) const
    {
        const int32_t selected = viewer.GetSelectedWavelength();
        double largest = 0;
        for (int32_t w = 0; w < count; ++w) {
            if (viewer.SetSelectedWavelength(w)) {
                const double distance = TotalDistanceOfViewer();
                largest = distance > largest ? distance : largest;
            }
        }
        viewer.SetSelectedWavelength(selected);
        return largest;
    }

    CWaveformViewer* viewer_ = nullptr;
    double columnDistance_ = 0;
    int32_t firstDataColumn_ = -1;
    int32_t endDataColumn_ = -1;
    int32_t maxIndex_[kMaxColumns] = {};
    int32_t maxValue_[kMaxColumns] = {};
    int32_t minIndex_[kMaxColumns] = {};
    int32_t minValue_[kMaxColumns] = {};
    int32_t bounds_[kMaxColumns + 1] = {};
    int32_t columnPoints_[kMaxColumns + 1] = {};
    int32_t columnLevels_[kMaxColumns] = {};
};
