/*
 * Converts the stored overview levels of a fibre record into rows and draws them as up to four
 * overlaid graphs. The constructor hands each graph its own sample array; RefreshColours sets the
 * axis ranges and line colours, Fill rewrites the arrays and chooses which graphs show, and Redraw
 * paints the visible ones over the background. Fill and RefreshColours make no redraw call, so the
 * caller redraws afterwards.
 */
#include "screens/otdr/multifiber/MultiFiberPreviewWaveContainer.h"

#include "screens/display/ColourScheme.h"
#include "trace/multicore/MulticoreFiber.h"

#include <algorithm>

namespace {

constexpr int32_t kPreviewWaveTopLevel = 70000;
// 70000 / 500 = 140, the same as kRows, so the scale ends exactly on the bottom row. Changing one
// of the three values means changing the others.
constexpr int32_t kPreviewWaveLevelsPerRow = 500;

} // namespace

CMultiFiberPreviewWaveContainer::CMultiFiberPreviewWaveContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                                 int32_t height, LabelSet* /*labels*/,
                                                                 ColourScheme* scheme, cGTContainer* parent)
    : cGTLineChartPanel(id, x, y, width, height, parent), scheme_(scheme)
{
    SetXScaleShown(0);
    SetYScaleShown(0);
    Layout();
    // Start without values: zeros would count as row 0, the top of the scale.
    for (auto& samples : data_) {
        samples.fill(kGtNoValue);
    }
    cGTTrendGraph* own = GetGraph();
    // Graph 0 is the panel's own. The extra ones take over its position and size so that the
    // traces overlay each other. With id 1 they get the ids 11, 12 and 13.
    for (int32_t n = 1; n < kGraphs; ++n) {
        extra_[static_cast<size_t>(n - 1)] = std::make_unique<cGTTrendGraph>(
            id * 10 + n, own->GetX(), own->GetY(), own->GetWidth(), own->GetHeight(), nullptr);
        extra_[static_cast<size_t>(n - 1)]->SetParent(this);
    }
    for (int32_t n = 0; n < kGraphs; ++n) {
        GetTraceGraph(n)->SetData(data_[static_cast<size_t>(n)].data(), kPoints);
    }
}

CMultiFiberPreviewWaveContainer::~CMultiFiberPreviewWaveContainer() = default;

cGTTrendGraph* CMultiFiberPreviewWaveContainer::GetTraceGraph(int32_t n) const
{
    if (n == 0) {
        return GetGraph();
    }
    return n > 0 && n < kGraphs ? extra_[static_cast<size_t>(n - 1)].get() : nullptr;
}

const double* CMultiFiberPreviewWaveContainer::GetTraceData(int32_t n) const
{
    return n >= 0 && n < kGraphs ? data_[static_cast<size_t>(n)].data() : nullptr;
}

double CMultiFiberPreviewWaveContainer::LevelToRow(int32_t level)
{
    // This test must come before the one for <= 0, or a missing level would land on the bottom
    // row.
    if (level == -1) {
        return kGtNoValue;
    }
    if (level >= kPreviewWaveTopLevel) {
        return 0.0;
    }
    if (level <= 0) {
        return kRows;
    }
    // Integer division keeps the row whole: level 35250 gives 34750 / 500 = 69, not 69.5.
    return (kPreviewWaveTopLevel - level) / kPreviewWaveLevelsPerRow;
}

void CMultiFiberPreviewWaveContainer::RefreshColours()
{
    SetFillColourRef(scheme_ != nullptr ? scheme_->GetColourRef(SchemeEntry::GraphFill) : nullptr);
    SetFrameColourRef(scheme_ != nullptr ? scheme_->GetColourRef(SchemeEntry::Outline) : nullptr);
    for (int32_t n = 0; n < kGraphs; ++n) {
        cGTTrendGraph* graph = GetTraceGraph(n);
        graph->SetXSpan(kPoints);
        graph->SetXRangeMode(0);
        graph->SetXMinimum(0.0);
        graph->SetXMaximum(kPoints);
        graph->SetYMaximum(kRows);
        graph->SetYMinimum(0.0);
        graph->SetGridDivisions(2);
        graph->SetLineColour(scheme_ != nullptr ? scheme_->GetColourRef(kLineEntries[static_cast<size_t>(n)])
                                                : nullptr);
    }
}

void CMultiFiberPreviewWaveContainer::Fill(CMulticoreFiber* entry, int32_t wavelengths)
{
    // A project with more than four wavelengths shows its first four.
    const int32_t shown = std::clamp(wavelengths, 0, kGraphs);
    for (int32_t n = 0; n < kGraphs; ++n) {
        GetTraceGraph(n)->SetVisible(n < shown ? 1 : 0);
    }
    // Without a record the visibilities above are still updated, while the samples stay as they
    // are.
    if (entry == nullptr) {
        return;
    }
    for (int32_t n = 0; n < shown; ++n) {
        CMulticoreFiberTrace* trace = entry->GetTrace(n);
        if (trace == nullptr || trace->GetDataFlag() == 0) {
            continue;
        }
        const CMulticoreFiberOverviewDataPoints* levels = trace->GetOverviewDataPoints();
        const int32_t* values = levels->GetLevels();
        const int32_t count = std::min(levels->GetLevelCount(), kPoints);
        auto& samples = data_[static_cast<size_t>(n)];
        // Clearing first leaves the points past count without a value when the trace holds fewer
        // than 250 levels.
        samples.fill(kGtNoValue);
        for (int32_t i = 0; i < count; ++i) {
            samples[static_cast<size_t>(i)] = LevelToRow(values[i]);
        }
    }
}

void CMultiFiberPreviewWaveContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    DrawBackground();
    for (int32_t n = 0; n < kGraphs; ++n) {
        cGTTrendGraph* graph = GetTraceGraph(n);
        if (graph->IsVisible() == 1) {
            graph->Redraw();
        }
    }
    // The frame lies one pixel outside the panel on each side, hence -1 and + 2.
    DrawRectIn(-1, -1, GetWidth() + 2, GetHeight() + 2,
               scheme_ != nullptr ? scheme_->GetWord(SchemeEntry::Outline) : kGtColourBlack, kGtSolidStyle, 0);
}
