/*
 * Shows a project's fibres as a scrolling grid in which each cell carries a number, a judgement, a
 * measured percentage and two marks. Build creates the full pool of cells and the scroller once,
 * and the other methods do little or nothing before that. On a redraw, ReadValues collects the
 * settings, Fill lays out the grid, moves the scroller to the current fibre and loads the visible
 * cells from the project, and the scroller then draws them. Cells are reused for different fibres
 * as settings change, so Fill has to overwrite their whole state.
 */
#include "screens/otdr/MultiFiberListContainer.h"

#include "params/GramAreaId.h"
#include "screens/display/ColourScheme.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/MulticoreFiberProjectDataBase.h"
#include "trace/MulticoreWaveformViewer.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kGridFillEntry = 62;
constexpr int32_t kGridFrameEntry = 47;
constexpr int32_t kGridThirdEntry = 63;
// Columns 8 and 9 continue the letters: the grid can have 10 columns.
constexpr const char* kMultiFiberCoreLetters[CMultiFiberListContainer::kColumns] = {"a", "b", "c", "d", "e",
                                                                                    "f", "g", "h", "i", "j"};

// The mark state of a sub-result: none, present without judgement, or its
// judgement (1 pass, 2 fail, other).
uint8_t MultiFiberMarkState(bool present, bool judgementOn, int32_t judgement)
{
    // The order matters: a missing result stays unmarked even with judgement off, and a stored
    // judgement is ignored while judgement is off.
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

int32_t WrapFiberNumber(int32_t number)
{
    // Brings a number that ran past the end back into 1 to 9999: 9999 stays, 10000 becomes 1 and
    // 10005 becomes 6. Numbers below 1 become 1.
    return number >= 1 ? (number - 1) % CMultiFiberListContainer::kLastFiberNumber + 1 : 1;
}

} // namespace

CMultiFiberListContainer::CMultiFiberListContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                   ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), scheme_(scheme)
{
}

CMultiFiberListContainer::~CMultiFiberListContainer()
{
    // The scroller is a member and is destroyed before the base class, so it is taken out of the
    // child list while it still exists.
    RemoveChild(kScrollerId);
}

void CMultiFiberListContainer::Build(int32_t columnSetting)
{
    // Only the first call builds. A later call with another column setting changes nothing;
    // SetLayout changes the columns afterwards.
    if (scroller_ != nullptr) {
        return;
    }
    scroller_ = std::make_unique<CListScroller>(kScrollerId, 0, 0, GetWidth(), GetHeight(), this);
    scroller_->SetHighlightMode(CListScroller::kHighlightRow);
    for (int32_t n = 0; n < kCells; ++n) {
        // Placed by the scroller; not child slots of the grid (it has 50).
        cells_[static_cast<size_t>(n)] = std::make_unique<CMultiFiberListCellContainer>(n, 0, 0, 40, 20, nullptr);
        cells_[static_cast<size_t>(n)]->SetParent(this);
        char text[CMultiFiberListCellContainer::kTextSize];
        std::snprintf(text, sizeof text, "%d", n);
        cells_[static_cast<size_t>(n)]->SetNumberText(text);
        // Plain pointers for the scroller; the cells stay owned by cells_ and are not reallocated,
        // so these remain valid for the life of the grid.
        grid_[static_cast<size_t>(n)] = cells_[static_cast<size_t>(n)].get();
    }
    columns_ = columnSetting == 8 ? 8 : kColumns;
    rows_ = kRows;
    scroller_->SetCells(grid_.data(), rows_, columns_);
}

void CMultiFiberListContainer::RefreshColours(bool arrowPressed)
{
    const auto word = [this](int32_t entry) { return scheme_ != nullptr ? scheme_->GetWord(entry) : kGtColourNone; };
    SetFillColour(word(kGridFillEntry));
    SetFrameColour(word(kGridFrameEntry));
    if (scroller_ == nullptr) {
        return;
    }
    // Without a scheme the scroller keeps its present fill references, while the plain colour
    // words fall back to kGtColourNone.
    if (scheme_ != nullptr) {
        scroller_->SetNormalFillRef(scheme_->GetColourRef(kGridFillEntry));
        scroller_->SetHighlightFillRef(scheme_->GetColourRef(kGridFillEntry));
    }
    scroller_->SetLineColour(arrowPressed ? kGtColourNone : word(kGridThirdEntry));
    for (const auto& cell : cells_) {
        cell->ApplyColours(scheme_);
    }
}

// Cells are stored row after row, so a new column count gives the same cell another place: cell 8
// ends the first row's ninth column with ten columns but starts the second row with eight.
void CMultiFiberListContainer::SetLayout(int32_t rows, int32_t visibleRows, int32_t columns)
{
    if (scroller_ == nullptr) {
        return;
    }
    columns = std::clamp(columns, 1, kColumns);
    rows = std::clamp(rows, 0, kRows);
    const bool moved = rows != rows_ || columns != columns_;
    rows_ = rows;
    columns_ = columns;
    // Clamped against the row count already limited above, so the visible rows cannot exceed the
    // rows that exist.
    visibleRows_ = std::clamp(visibleRows, 0, rows);
    scroller_->SetCells(grid_.data(), rows_, columns_);
    scroller_->SetVisibleRowCount(visibleRows_);
    // A change of the visible rows alone does not reset the scroll position.
    if (moved) {
        scroller_->SetTopRow(0);
    }
}

bool CMultiFiberListContainer::SetCurrentIndex(int32_t index)
{
    if (scroller_ == nullptr) {
        return false;
    }
    // The top row is read before and after because the scroller may move it to show the new index;
    // the difference is the return value.
    const int32_t top = scroller_->GetTopRow();
    scroller_->SetCurrentIndex(index);
    return scroller_->GetTopRow() != top;
}

int32_t CMultiFiberListContainer::GetCurrentIndex() const
{
    return scroller_ != nullptr ? scroller_->GetCurrentIndex() : -1;
}

const char* CMultiFiberListContainer::CoreLetter(int32_t column)
{
    return column >= 0 && column < kColumns ? kMultiFiberCoreLetters[column] : "";
}

int32_t CMultiFiberListContainer::NextFiberNumber(int32_t number)
{
    return number >= kLastFiberNumber ? 1 : number + 1;
}

void CMultiFiberListContainer::FillCell(CMultiFiberListCellContainer& cell, CMulticoreFiberProjectDataBase* project,
                                        int32_t fiber, int32_t core, bool judgementOn) const
{
    CMulticoreFiber* entry = project != nullptr ? project->GetFiberEntry(fiber, core) : nullptr;
    // Each field is reset because the cell may still hold another fibre's results.
    if (entry == nullptr) {
        cell.SetJudgementState(CMultiFiberListCellContainer::kStateNone);
        cell.SetMeasuredPercent(0);
        cell.SetFirstMark(CMultiFiberListCellContainer::kStateNone);
        cell.SetSecondMark(CMultiFiberListCellContainer::kStateNone);
        cell.SetNotMeasured(1);
        return;
    }
    // Limits the loop to the trace slots a fibre has, whatever count the project reports.
    const int32_t wavelengths = std::clamp(project->GetWavelengthCount(), 0, CMulticoreFiber::kTraceCount);
    int32_t measured = 0;
    for (int32_t w = 0; w < wavelengths; ++w) {
        const CMulticoreFiberTrace* trace = entry->GetTrace(w);
        measured += trace != nullptr && trace->GetDataFlag() != 0 ? 1 : 0;
    }
    // A measured fibre that is neither passed nor failed is "other".
    uint8_t state = CMultiFiberListCellContainer::kStateNone;
    if (measured > 0) {
        state = MultiFiberMarkState(true, judgementOn, entry->GetJudgement());
    }
    cell.SetJudgementState(state);
    // Integer percentage, rounded down: two of three wavelengths give 66. Zero wavelengths give 0
    // instead of a division by zero.
    cell.SetMeasuredPercent(wavelengths > 0 ? measured * 100 / wavelengths : 0);
    const CMulticoreFiberInspecProbe* probe = entry->GetInspecProbe();
    cell.SetFirstMark(MultiFiberMarkState(probe->GetDataFlag() != 0, judgementOn, probe->GetJudgement()));
    // The first reading present that did not pass, else the last present.
    uint8_t second = CMultiFiberListCellContainer::kStateNone;
    // Passes let the search go on and any other state ends it, so pass, fail, pass gives fail.
    // With judgement off the first reading present already ends it, as its state is not a pass.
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
    // Uses the fibre's own measured flag, not the count of traces with data above.
    cell.SetNotMeasured(entry->GetMeasured() != 0 ? 0 : 1);
}

void CMultiFiberListContainer::Fill(const MultiFiberGridValues& values, CMulticoreFiberProjectDataBase* project)
{
    if (scroller_ == nullptr) {
        return;
    }
    // Must come first: the index computed below and the scroller's rows both depend on the clamped
    // column count.
    SetLayout(values.rows, values.visibleRows, values.columns);
    const int32_t first = project != nullptr ? project->GetFirstFiberNumber() : 1;
    const bool multicore = values.cores != 0;
    const int32_t difference = values.currentFiber - first;
    // In multicore mode a fibre fills a whole row. With first fibre 12, current fibre 14, core 1
    // and 8 columns the index is 1 + 2 * 8 = 17, the cell "14b". With single cores it is just the
    // difference, 2.
    const int32_t current = multicore ? values.currentCore + difference * columns_ : difference;
    SetCurrentIndex(current);
    // Read after SetCurrentIndex, which may have scrolled; an earlier value could fill rows that
    // are not the ones shown.
    const int32_t top = scroller_->GetTopRow();
    const int32_t end = std::min(top + visibleRows_, rows_);
    // Numbers skipped above the top row: one per row with multicore, a row's worth otherwise. With
    // first fibre 9995, ten columns and top row 1, 10005 wraps to 6, just after the 5 that ends
    // row 0.
    int32_t number = WrapFiberNumber(first + top * (multicore ? 1 : columns_));
    for (int32_t row = top; row < end; ++row) {
        for (int32_t column = 0; column < columns_; ++column) {
            const int32_t index = row * columns_ + column;
            CMultiFiberListCellContainer& cell = *cells_[static_cast<size_t>(index)];
            char text[CMultiFiberListCellContainer::kTextSize];
            if (multicore) {
                std::snprintf(text, sizeof text, "%d%s", number, CoreLetter(column));
                FillCell(cell, project, number, column, values.judgementOn);
            } else {
                std::snprintf(text, sizeof text, "%d", number);
                FillCell(cell, project, number, 0, values.judgementOn);
                // Single-core numbering advances with each cell; in multicore mode the number is
                // held across the row and advances after it.
                number = NextFiberNumber(number);
            }
            cell.SetNumberText(text);
            // Compared with the index the scroller holds, not the one requested above, so the
            // focus agrees with the scroller.
            cell.SetSelected(index == scroller_->GetCurrentIndex() ? 1 : 0);
            cell.SetChosen(index == scroller_->GetCurrentIndex());
        }
        if (multicore) {
            number = NextFiberNumber(number);
        }
    }
}

void CMultiFiberListContainer::SetProject(CMulticoreFiberProjectDataBase* project,
                                          const CMulticoreWaveformViewer* record)
{
    // Both pointers are kept without ownership and used on later redraws, so they must stay valid
    // until replaced or cleared with null.
    project_ = project;
    record_ = record;
}

MultiFiberGridValues CMultiFiberListContainer::ReadValues() const
{
    MultiFiberGridValues values;
    values.rows = ReadToolSetting(kAreaMultiFiber, 4);
    values.visibleRows = ReadToolSetting(kAreaMultiFiber, 6);
    values.columns = ReadToolSetting(kAreaMultiFiber, 5);
    values.currentFiber = ReadToolSetting(kAreaMultiFiber, 0, 0, true);
    values.cores = ReadToolSetting(kAreaMultiFiber, 32);
    // The core comes from the trace record, not from the settings area; without a record the first
    // core is taken.
    values.currentCore = record_ != nullptr ? record_->GetSelectedCore() : 0;
    values.judgementOn = ReadToolSetting(kAreaAnalysis, 40) == 1;
    return values;
}

void CMultiFiberListContainer::Redraw()
{
    if (IsVisible() != 1 || scroller_ == nullptr) {
        return;
    }
    // Filling comes before drawing since it can change the layout, the scroll position and the
    // cells. The background and frame are then painted first so that the scroller's cells lie over
    // them.
    Fill(ReadValues(), project_);
    DrawBackground();
    DrawFrame();
    scroller_->Redraw();
}

CMultiFiberListCellContainer* CMultiFiberListContainer::GetCell(int32_t index) const
{
    // Also null for a valid index before Build, when the cells do not exist yet. The index counts
    // the whole pool, including cells outside the current layout.
    return index >= 0 && index < kCells ? cells_[static_cast<size_t>(index)].get() : nullptr;
}

int32_t CMultiFiberListContainer::CellAtPoint(int32_t x, int32_t y, int32_t& cellX, int32_t& cellY) const
{
    return scroller_ != nullptr ? scroller_->HitCell(x, y, cellX, cellY) : -1;
}

bool CMultiFiberListContainer::GetCurrentCellPosition(int32_t& x, int32_t& y) const
{
    if (scroller_ == nullptr || !scroller_->GetCurrentCellCentre(x, y)) {
        return false;
    }
    // The scroller's centre is relative to the grid, so the grid's own screen position is added.
    x += GetAbsoluteX();
    y += GetAbsoluteY();
    return true;
}

void CMultiFiberListContainer::ScrollOneRow(int32_t direction)
{
    if (scroller_ == nullptr) {
        return;
    }
    // The last top row that still fills the view: 100 rows with 12 visible stop at 88. When all
    // rows fit it is 0 and the grid stays put. The current index is not changed here.
    const int32_t last = std::max(rows_ - visibleRows_, 0);
    const int32_t top = scroller_->GetTopRow() + (direction == -1 ? 1 : -1);
    scroller_->SetTopRow(std::clamp(top, 0, last));
}
