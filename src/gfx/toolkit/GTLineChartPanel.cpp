/*
 * Combines a y scale bar, an x scale bar and a trend graph into one chart. Settings that concern
 * both a bar and the graph are passed to both, so that labels and curve use the same range,
 * divisions and direction. Calls go through the part pointers, so after SetGraph they reach the
 * replacement graph, which does not receive values set earlier. DrawOverlay lays the parts out and
 * draws the bars, DrawLast draws the graph, and events are offered to the bars before the graph.
 */
#include "gfx/toolkit/GTLineChartPanel.h"

namespace {

// These ids also serve as the part numbers that callers pass to the listener setters, so changing
// one changes that interface.
constexpr int32_t kGtChartYScaleId = 0;
constexpr int32_t kGtChartXScaleId = 1;
constexpr int32_t kGtChartGraphId = 2;

} // namespace

cGTLineChartPanel::cGTLineChartPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                     cGTContainer* parent)
    : cGTPanel(id, x, y, width, height, parent),
      yScaleBar_(kGtChartYScaleId, x, y, width, height, this),
      xScaleBar_(kGtChartXScaleId, x, y, width, height, this),
      trendGraph_(kGtChartGraphId, x, y, width, height, this)
{
    // The parts were built with this panel as parent. Taking them out of the child list keeps
    // generic child handling from treating them a second time, and the parent is set again after
    // the removal because they still belong to this panel.
    for (const int32_t part : {kGtChartYScaleId, kGtChartXScaleId, kGtChartGraphId}) {
        RemoveChild(part);
    }
    yScaleBar_.SetParent(this);
    xScaleBar_.SetParent(this);
    trendGraph_.SetParent(this);
    // Virtual calls made during construction run this class's versions, so a derived panel's
    // overrides of the direction setters or Layout are not reached from here.
    SetXDirection(0);
    SetYDirection(1);
    xScaleBar_.SetRoundedPositions(1);
    Layout();
}

void cGTLineChartPanel::Layout()
{
    // A hidden bar takes no space. With a 300 by 200 panel, bars of 30 and 20, x direction 0 and y
    // direction 1, the graph is 270 by 180 at (30, 20), the x bar lies at (30, 0) and the y bar at
    // (0, 20). X direction 1 moves the graph to x 0 and the y bar to 270; y direction 0 moves the
    // graph to y 0 and the x bar to 180.
    const int32_t a = yScaleShown_ != 0 ? yScaleWidth_ : 0;
    const int32_t b = xScaleShown_ != 0 ? xScaleHeight_ : 0;
    const int32_t gw = GetWidth() - a;
    const int32_t gh = GetHeight() - b;
    const int32_t graphX = xDirection_ == 1 ? 0 : a;
    const int32_t graphY = yDirection_ != 0 ? b : 0;
    graph_->SetX(graphX)->SetY(graphY)->SetWidth(gw)->SetHeight(gh);
    xBar_->SetX(graphX)->SetY(yDirection_ != 0 ? 0 : gh)->SetWidth(gw)->SetHeight(b);
    yBar_->SetX(xDirection_ == 1 ? gw : 0)->SetY(graphY)->SetWidth(a)->SetHeight(gh);
}

void cGTLineChartPanel::DrawOverlay()
{
    // Laying out at each draw lets a changed panel size, direction or shown flag take effect
    // without a separate call.
    Layout();
    if (yScaleShown_ != 0) {
        yBar_->Redraw();
    }
    if (xScaleShown_ != 0) {
        xBar_->Redraw();
    }
}

void cGTLineChartPanel::DrawLast()
{
    // Does no layout of its own: the graph is drawn where the last Layout put it.
    graph_->Redraw();
}

int32_t cGTLineChartPanel::HitTest(GtGestureEvent& event)
{
    // The first bar that answers 1 ends the search, so the later parts do not see the event.
    // Otherwise the graph's own result is returned unchanged.
    if (yBar_->HitTest(event) == 1 || xBar_->HitTest(event) == 1) {
        return 1;
    }
    return graph_->HitTest(event);
}

int32_t cGTLineChartPanel::DispatchPointer(GtPointerEvent& event)
{
    if (yBar_->DispatchPointer(event) == 1 || xBar_->DispatchPointer(event) == 1) {
        return 1;
    }
    return graph_->DispatchPointer(event);
}

void cGTLineChartPanel::SetOrigin(int32_t x, int32_t y)
{
    graph_->SetOrigin(x, y);
}

void cGTLineChartPanel::SetOriginMode(int32_t mode)
{
    graph_->SetOriginMode(mode);
}

void cGTLineChartPanel::SetXDirection(int32_t direction)
{
    xDirection_ = direction;
    xBar_->SetDirection(direction);
    graph_->SetXDirection(direction);
}

void cGTLineChartPanel::SetYDirection(int32_t direction)
{
    yDirection_ = direction;
    yBar_->SetDirection(direction);
    graph_->SetYDirection(direction);
}

void cGTLineChartPanel::SetScaleFont(int32_t font)
{
    yBar_->SetFont(font);
    xBar_->SetFont(font);
}

void cGTLineChartPanel::SetYMaximum(double value)
{
    // The bar and the graph must get the same limit, or the labels would no longer match the
    // curve's height.
    yBar_->SetYMaximum(value);
    graph_->SetYMaximum(value);
}

void cGTLineChartPanel::SetYMinimum(double value)
{
    yBar_->SetYMinimum(value);
    graph_->SetYMinimum(value);
}

void cGTLineChartPanel::SetYDivisions(int32_t divisions)
{
    yBar_->SetDivisions(divisions);
    graph_->SetGridDivisions(divisions);
}

void cGTLineChartPanel::SetYDecimals(int32_t decimals)
{
    yBar_->SetDecimals(decimals);
}

void cGTLineChartPanel::AttachCompanion(cGTCompanionGraph* companion)
{
    graph_->AttachCompanion(companion);
}

void cGTLineChartPanel::SetXSpan(uint32_t span)
{
    graph_->SetXSpan(span);
    xBar_->SetXSpan(span);
}

void cGTLineChartPanel::SetData(const double* samples, uint32_t count)
{
    graph_->SetData(samples, count);
}

void cGTLineChartPanel::SetXAxisMode(int32_t mode)
{
    xBar_->SetLabelMode(mode);
    graph_->SetXRangeMode(mode);
}

void cGTLineChartPanel::SetXMaximum(double value)
{
    xBar_->SetXMaximum(value);
    graph_->SetXMaximum(value);
}

void cGTLineChartPanel::SetXMinimum(double value)
{
    xBar_->SetXMinimum(value);
    graph_->SetXMinimum(value);
}

void cGTLineChartPanel::SetXDivisions(int32_t divisions)
{
    xBar_->SetDivisions(divisions);
    graph_->SetXDivisions(divisions);
}

void cGTLineChartPanel::SetXStep(int32_t step)
{
    // The bar takes an unsigned step, so zero and negative values become 0; a plain cast would
    // turn -1 into 4294967295. The graph receives the signed value as given.
    xBar_->SetLabelStep(step > 0 ? static_cast<uint32_t>(step) : 0);
    graph_->SetXStep(step);
}

void cGTLineChartPanel::SetXScaleShown(int32_t shown)
{
    // Only stored; the space is shared out anew at the next Layout.
    xScaleShown_ = shown;
}

void cGTLineChartPanel::SetYScaleShown(int32_t shown)
{
    yScaleShown_ = shown;
}

void cGTLineChartPanel::SetDrawEdgeRuns(int32_t flag)
{
    graph_->SetDrawEdgeRuns(flag);
}

void cGTLineChartPanel::SetGridColourRef(GtColourRef reference)
{
    graph_->SetAuxColour(reference);
}

void cGTLineChartPanel::SetGridLineStyle(int32_t style, int32_t which)
{
    graph_->SetGridLineStyle(style, which);
}

void cGTLineChartPanel::SetGridPattern(uint32_t pattern, int32_t length, int32_t which)
{
    graph_->SetGridPattern(pattern, length, which);
}

void cGTLineChartPanel::SetLineColour(GtColourRef reference)
{
    graph_->SetLineColour(reference);
}

void cGTLineChartPanel::SetGraphFrameShown(int32_t shown)
{
    graph_->SetFrameShown(shown);
}

void cGTLineChartPanel::SetGridShown(int32_t shown, int32_t which)
{
    graph_->SetGridShown(shown, which);
}

void cGTLineChartPanel::SetPartMouseListener(cGTMouseListener* listener, int32_t part)
{
    switch (part) {
    case kGtChartYScaleId:
        yBar_->SetMouseListener(listener);
        break;
    case kGtChartXScaleId:
        xBar_->SetMouseListener(listener);
        break;
    case kGtChartGraphId:
        graph_->SetMouseListener(listener);
        break;
    default:
        break;
    }
}

void cGTLineChartPanel::SetPartTouchListener(cGTTouchListener* listener, int32_t part)
{
    switch (part) {
    case kGtChartYScaleId:
        yBar_->SetTouchListener(listener);
        break;
    case kGtChartXScaleId:
        xBar_->SetTouchListener(listener);
        break;
    case kGtChartGraphId:
        graph_->SetTouchListener(listener);
        break;
    default:
        break;
    }
}
