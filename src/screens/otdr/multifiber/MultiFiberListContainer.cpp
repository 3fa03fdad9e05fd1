/*
 * Turns the open project into the states of the visible grid cells. Each redraw reads the settings
 * afresh, sets the grid's layout and current index, fills the visible cells from their fibre
 * entries and then draws, so a change in the project or the settings shows at the next redraw. The
 * project and the trace record are held as plain pointers, which must stay valid until SetProject
 * replaces them.
 */
#include "screens/otdr/multifiber/MultiFiberListContainer.h"

#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "screens/display/ColourScheme.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <algorithm>

namespace {

// The mark state of a sub-result: none, present without judgement, or its
// judgement (1 pass, 2 fail, other).
uint8_t MultiFiberMarkState(bool present, bool judgementOn, int32_t judgement)
{
    // Presence is tested before the judgement setting, so a missing result gives no mark even
    // while judgement is off.
    if (!present) {
        return CMultiFiberListCellContainer::kStateNone;
    }
    if (!judgementOn) {
        return CMultiFiberListCellContainer::kStateNoJudgement;
    }
    switch (judgement) {
    case 1:
        return CMultiFiberListCellContainer::kStatePass;
    case 2:
        return CMultiFiberListCellContainer::kStateFail;
    default:
        return CMultiFiberListCellContainer::kStateOther;
    }
}

} // namespace

CMultiFiberListContainer::CMultiFiberListContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                   ColourScheme* scheme, cGTContainer* parent)
    : CMultiFiberGridContainer(id, x, y, width, height, scheme, parent)
{
}

void CMultiFiberListContainer::FillCell(CMultiFiberListCellContainer& cell, CMulticoreFiberProjectDataBase* project,
                                        int32_t fiber, int32_t core, bool judgementOn) const
{
    CMulticoreFiber* entry = project != nullptr ? project->GetFiberEntry(fiber, core) : nullptr;
    // Each state is reset here, because the cell object keeps its values between fills and would
    // otherwise go on showing an earlier fibre.
    if (entry == nullptr) {
        cell.SetJudgementState(CMultiFiberListCellContainer::kStateNone);
        cell.SetMeasuredPercent(0);
        cell.SetFirstMark(CMultiFiberListCellContainer::kStateNone);
        cell.SetSecondMark(CMultiFiberListCellContainer::kStateNone);
        cell.SetNotMeasured(1);
        return;
    }
    const int32_t wavelengths = std::clamp(project->GetWavelengthCount(), 0, CMulticoreFiber::kTraceCount);
    const int32_t measured = entry->CountStoredTraces();
    // A measured fibre that is neither passed nor failed is "other".
    uint8_t state = CMultiFiberListCellContainer::kStateNone;
    if (measured > 0) {
        state = MultiFiberMarkState(true, judgementOn, entry->GetJudgement());
    }
    cell.SetJudgementState(state);
    // The share is rounded down: 2 of 3 wavelengths give 66. A project without wavelengths gives 0
    // instead of a division by zero.
    cell.SetMeasuredPercent(wavelengths > 0 ? measured * 100 / wavelengths : 0);
    const CMulticoreFiberInspecProbe* probe = entry->GetInspecProbe();
    cell.SetFirstMark(MultiFiberMarkState(probe->GetDataFlag() != 0, judgementOn, probe->GetJudgement()));
    // The first reading present that did not pass, else the last present.
    uint8_t second = CMultiFiberListCellContainer::kStateNone;
    // With readings pass, fail, pass the loop stops at the second and the mark is a fail. With
    // judgement off the first reading present gives kStateNoJudgement, which also ends the loop.
    for (int32_t n = 0; n < CMulticoreFiber::kPowerMeterCount; ++n) {
        const CMulticorePowerMeterData* reading = entry->GetPowerMeterData(n);
        if (reading == nullptr || reading->GetDataFlag() == 0) {
            continue;
        }
        second = MultiFiberMarkState(true, judgementOn, reading->GetJudgement());
        if (second != CMultiFiberListCellContainer::kStatePass) {
            break;
        }
    }
    cell.SetSecondMark(second);
    // Stored data, not the Skip mark: a skipped fibre has none either.
    cell.SetNotMeasured(measured > 0 ? 0 : 1);
}

void CMultiFiberListContainer::Fill(const MultiFiberGridValues& values, CMulticoreFiberProjectDataBase* project)
{
    if (GetScroller() == nullptr) {
        return;
    }
    // The layout is set before the index, because the index below is worked out with GetColumns.
    SetLayout(values.rows, values.visibleRows, values.columns);
    const int32_t first = project != nullptr ? project->GetFirstFiberNumber() : 1;
    const bool multicore = values.cores != 0;
    const int32_t difference = values.currentFiber - first;
    // The index counts cells row by row from the first fibre. In multicore mode with 12 columns,
    // first fibre 1, current fibre 3 and core 2 give 2 + 2 * 12 = 26; in single-core mode the same
    // fibre gives 2.
    SetCurrentIndex(multicore ? values.currentCore + difference * GetColumns() : difference);
    FillVisibleCells(first, multicore, [&](CMultiFiberListCellContainer& cell, int32_t fiber, int32_t core) {
        FillCell(cell, project, fiber, core, values.judgementOn);
    });
}

void CMultiFiberListContainer::SetProject(CMulticoreFiberProjectDataBase* project,
                                          const CMulticoreWaveformViewer* record)
{
    project_ = project;
    record_ = record;
}

MultiFiberGridValues CMultiFiberListContainer::ReadValues() const
{
    MultiFiberGridValues values;
    values.rows = ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::GridRows);
    values.visibleRows = ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::VisibleGridRows);
    values.columns = ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::GridColumns);
    values.currentFiber = ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::CurrentFiberNumber, 0, true);
    values.cores = ReadToolSetting(kAreaMultiFiber, MultiFiberFunction::TapeType);
    // Without a trace record the focus falls on core 0.
    values.currentCore = record_ != nullptr ? record_->GetSelectedCore() : 0;
    values.judgementOn = ReadToolSetting(kAreaAnalysis, AnalysisFunction::FailEventDetection) == 1;
    return values;
}

void CMultiFiberListContainer::Redraw()
{
    if (IsVisible() != 1 || GetScroller() == nullptr) {
        return;
    }
    // The cells must be filled before DrawGrid, or it would paint the states of the previous
    // redraw.
    Fill(ReadValues(), project_);
    DrawGrid();
}
