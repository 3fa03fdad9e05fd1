#pragma once
// A graph that plots an array of real samples between an x and a y range over
// a grid, by one of three methods chosen by density: one min-max stroke per
// column, point-to-point lines, or a natural cubic spline. A sample of 1e31
// has no value. The samples and grid positions belong to the caller.

#include "gfx/toolkit/GTGraph.h"
#include "gfx/toolkit/GTSpline.h"

#include <cstdint>

inline constexpr double kGtNoValue = 1e31;
// Mark cells are at most this many pixels on a side.
inline constexpr int32_t kGtMaxMarkSize = 15;

class cGTTrendGraph;

// A graph of the screen layer drawn over a trend graph, in step with it.
class cGTCompanionGraph : public cGTGraph {
public:
    using cGTGraph::cGTGraph;
    cGTTrendGraph* GetAccompaniedGraph() const { return accompanied_; }

private:
    friend class cGTTrendGraph;
    cGTTrendGraph* accompanied_ = nullptr;
};

class cGTTrendGraph : public cGTGraph {
public:
    cGTTrendGraph(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    void Redraw() override;
    virtual void DrawGrid();
    virtual void Plot();
    virtual int32_t ValueToY(double value, double valuePerPixel);
    virtual void ClipLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    ~cGTTrendGraph() override = default;
    virtual int32_t IndexToColumn(int32_t index);
    virtual int32_t ColumnToIndex(int32_t x);
    virtual int32_t XValueToIndex(double value);
    virtual int32_t XValueToColumn(double value);
    virtual int32_t ValueToRow(double value);
    virtual double RowToValue(int32_t y);
    virtual void AttachCompanion(cGTCompanionGraph* companion);

    cGTTrendGraph* SetData(const double* samples, uint32_t count);
    double GetSample(uint32_t index) const;
    uint32_t GetSampleCount() const { return sampleCount_; }
    cGTTrendGraph* SetXSpan(uint32_t span);
    cGTTrendGraph* SetXRangeMode(int32_t mode);
    cGTTrendGraph* SetXStep(int32_t step);
    cGTTrendGraph* SetXMaximum(double value);
    cGTTrendGraph* SetXMinimum(double value);
    // At least 1 is stored.
    cGTTrendGraph* SetXDivisions(int32_t divisions);
    cGTTrendGraph* SetXGridPositions(const int32_t* positions, int32_t count);
    cGTTrendGraph* SetYMaximum(double value);
    cGTTrendGraph* SetYMinimum(double value);
    // At least 1 is stored.
    cGTTrendGraph* SetGridDivisions(int32_t divisions);
    cGTTrendGraph* SetPlotStyle(int32_t style);
    cGTTrendGraph* SetMarkSize(int16_t size);
    cGTTrendGraph* SetMarkClipping(int32_t clipping);
    cGTTrendGraph* SetMarkShape(int32_t shape);
    cGTTrendGraph* SetDrawEdgeRuns(int32_t flag);
    void SetLineColour(GtColourRef reference);
    void SetAuxColour(GtColourRef reference);
    uint32_t GetLineColour() const;
    uint32_t GetGridColour() const;
    // which: 0 both grids, 1 vertical, 2 horizontal; others change nothing.
    void SetGridShown(int32_t shown, int32_t which);
    void SetGridLineStyle(int32_t style, int32_t which);
    void SetGridPattern(uint32_t pattern, int32_t length, int32_t which);
    void CopyFrom(const cGTTrendGraph& other);

    uint32_t GetXSpan() const { return xSpan_; }
    int32_t GetPlotStyle() const { return plotStyle_; }
    int32_t GetHeightRemainder() const { return heightRemainder_; }
    cGTCompanionGraph* GetCompanion() const { return companion_; }
    int32_t GetXDivisions() const { return xDivisions_; }
    int32_t GetYDivisions() const { return yDivisions_; }
    double GetYMaximum() const { return yMaximum_; }
    double GetYMinimum() const { return yMinimum_; }

    void PlotColumns();
    void PlotPoints();
    void PlotSpline();
    void DrawMark(int32_t x, int32_t y);

protected:
    double ValuePerPixel() const;
    // The line colour's plain solid line in graph coordinates.
    void DrawPlotLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

private:
    // Whether the spline or the point method applies.
    bool UsesPointPositions() const;

    uint32_t xSpan_ = 0;
    uint32_t sampleCount_ = 0;
    const double* samples_ = nullptr;
    int32_t xAxisMode_ = 1;
    int32_t xStep_ = 0;
    double xMaximum_ = 0.0;
    double xMinimum_ = 0.0;
    int32_t xDivisions_ = 1;
    const int32_t* xGridPositions_ = nullptr;
    int32_t xGridCount_ = 0;
    double yMaximum_ = 0.0;
    double yMinimum_ = 0.0;
    int32_t yDivisions_ = 1;
    int32_t plotStyle_ = 1;
    int16_t markSize_ = 1;
    int32_t markClipping_ = 1;
    int32_t markShape_ = 0;
    int32_t drawEdgeRuns_ = 1;
    uint32_t gridColour_ = kGtColourWhite;
    GtColourRef gridColourRef_ = nullptr;
    uint32_t lineColour_ = kGtColourGreen;
    GtColourRef lineColourRef_ = nullptr;
    cGTCompanionGraph* companion_ = nullptr;
    int32_t vGridStyle_ = kGtSolidStyle;
    uint32_t vGridPattern_ = kGtSolidPattern;
    int16_t vGridLength_ = 0;
    int32_t hGridStyle_ = kGtSolidStyle;
    uint32_t hGridPattern_ = kGtSolidPattern;
    int16_t hGridLength_ = 0;
    int32_t vGridShown_ = 1;
    int32_t hGridShown_ = 1;
    int32_t marginTop_ = 0;
    int32_t marginBottom_ = 0;
    int32_t marginLeft_ = 0;
    int32_t marginRight_ = 0;
    int32_t heightRemainder_ = 0;
    cGTSpline spline_;
};
