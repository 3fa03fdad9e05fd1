#include "screens/otdr/multifiber/MultiCoreNumberListContainer.h"

#include "measure/PowerMeterData.h"

#include <algorithm>

CMultiCoreNumberListContainer::CMultiCoreNumberListContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                             int32_t height, LabelSet* /*labels*/,
                                                             ColourScheme* scheme, cGTContainer* parent)
    : CMultiFiberGridContainer(id, x, y, width, height, scheme, parent)
{
}

void CMultiCoreNumberListContainer::Layout()
{
    const int32_t count = std::max(count_, 0);
    const int32_t columns = MultiCore() ? tapeType_ + 1 : kColumns;
    const int32_t rows = MultiCore() ? count : (count + kColumns - 1) / kColumns;
    SetLayout(rows, std::min(rows, kVisibleRows), columns);
    SelectIndex(current_ - start_, false);
    FillVisibleCells(start_, MultiCore(), [this](CMultiFiberListCellContainer& cell, int32_t fiber, int32_t core) {
        FillStates(cell, fiber, core);
    });
}

void CMultiCoreNumberListContainer::FillStates(CMultiFiberListCellContainer& cell, int32_t fiber, int32_t core) const
{
    const bool measured = data_ != nullptr && data_->HasMeasurement(fiber, core);
    cell.SetJudgementState(measured ? CMultiFiberListCellContainer::kStateNoJudgement
                                    : CMultiFiberListCellContainer::kStateNone);
    // A measured position shows a full bar.
    cell.SetMeasuredPercent(measured ? 100 : 0);
    cell.SetNotMeasured(measured ? 0 : 1);
}

bool CMultiCoreNumberListContainer::BringCurrentIntoView()
{
    Layout();
    const bool scrolled = SelectIndex(current_ - start_);
    if (scrolled) {
        Layout();
    }
    if (IsVisible() == 1) {
        if (scrolled) {
            DrawGrid();
        } else if (GetScroller() != nullptr) {
            GetScroller()->Redraw();
        }
    }
    return scrolled;
}

void CMultiCoreNumberListContainer::MarkCurrent()
{
    Layout();
    const int32_t index = GetCurrentIndex();
    CMultiFiberListCellContainer* cell = GetCell(index);
    if (IsVisible() == 1 && cell != nullptr && GetScroller() != nullptr &&
        index >= GetScroller()->GetFirstVisibleIndex() && index <= GetScroller()->GetLastVisibleIndex()) {
        cell->Redraw();
    }
}

int32_t CMultiCoreNumberListContainer::CellAt(int32_t x, int32_t y) const
{
    int32_t centreX = 0;
    int32_t centreY = 0;
    return CellAtPoint(x, y, centreX, centreY);
}

void CMultiCoreNumberListContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    Layout();
    DrawGrid();
}
