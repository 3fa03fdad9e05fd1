#pragma once
// A panel that owns a trend graph and its two scale bars, lays them out and
// keeps their settings in step. The parts are not in the generic child list:
// the panel draws them and offers them events itself. A derived panel may
// point the graph address at a graph of its own.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTScaleBars.h"
#include "gfx/toolkit/GTTrendGraph.h"

#include <cstdint>

class cGTLineChartPanel : public cGTPanel {
public:
    cGTLineChartPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);
    ~cGTLineChartPanel() override = default;

    int32_t HitTest(GtGestureEvent& event) override;
    int32_t DispatchPointer(GtPointerEvent& event) override;
    void DrawOverlay() override;
    void DrawLast() override;
    virtual void Layout();
    virtual void SetOrigin(int32_t x, int32_t y);
    virtual void SetOriginMode(int32_t mode);
    virtual void SetXDirection(int32_t direction);
    virtual void SetYDirection(int32_t direction);
    virtual void SetScaleFont(int32_t font);
    virtual void SetYMaximum(double value);
    virtual void SetYMinimum(double value);
    virtual void SetYDivisions(int32_t divisions);
    virtual void SetYDecimals(int32_t decimals);
    virtual void AttachCompanion(cGTCompanionGraph* companion);

    void SetXSpan(uint32_t span);
    void SetData(const double* samples, uint32_t count);
    void SetXAxisMode(int32_t mode);
    void SetXMaximum(double value);
    void SetXMinimum(double value);
    void SetXDivisions(int32_t divisions);
    void SetXStep(int32_t step);
    void SetXScaleShown(int32_t shown);
    void SetYScaleShown(int32_t shown);
    void SetDrawEdgeRuns(int32_t flag);
    void SetGridColourRef(GtColourRef reference);
    void SetGridLineStyle(int32_t style, int32_t which);
    void SetGridPattern(uint32_t pattern, int32_t length, int32_t which);
    void SetLineColour(GtColourRef reference);
    void SetGraphFrameShown(int32_t shown);
    void SetGridShown(int32_t shown, int32_t which);
    // Part 0 the y scale bar, 1 the x scale bar, 2 the graph; others nothing.
    void SetPartMouseListener(cGTMouseListener* listener, int32_t part);
    void SetPartTouchListener(cGTTouchListener* listener, int32_t part);

    cGTYScaleBar* GetYScaleBar() const { return yBar_; }
    cGTXScaleBar* GetXScaleBar() const { return xBar_; }
    cGTTrendGraph* GetGraph() const { return graph_; }

protected:
    void SetGraph(cGTTrendGraph* graph) { graph_ = graph; }

private:
    cGTYScaleBar yScaleBar_;
    cGTXScaleBar xScaleBar_;
    cGTTrendGraph trendGraph_;
    int32_t xDirection_ = 0;
    int32_t yDirection_ = 1;
    int32_t yScaleShown_ = 1;
    int32_t xScaleShown_ = 1;
    int32_t xScaleHeight_ = 20;
    int32_t yScaleWidth_ = 30;
    cGTYScaleBar* yBar_ = &yScaleBar_;
    cGTXScaleBar* xBar_ = &xScaleBar_;
    cGTTrendGraph* graph_ = &trendGraph_;
};
