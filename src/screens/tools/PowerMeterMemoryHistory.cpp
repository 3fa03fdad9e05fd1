/*
 * Fills the texts of the history table and keeps its visible rows on the current position. Each
 * position owns kSlots consecutive rows, so row = position * kSlots + slot throughout.
 * ResetHistoryTable writes labels and placeholders; FillHistoryTable and FormatCurrentRecord then
 * fetch results and pass them to WriteResultRows, which leaves the position labels alone.
 * ApplyListLayout sets the table up for one of the two views and, in the full view, starts the row
 * window that UpdateScrollBar moves afterwards.
 */
#include "screens/tools/PowerMeterMemoryRootContainer.h"

#include "measure/LossTestResultRecord.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/PowerMeterData.h"
#include "screens/otdr/multifiber/MultiCoreNumberListContainer.h"
#include "screens/tools/PowerMeterMemoryTexts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// The history table: its texts, its layout for the number-list and the full
// view, and the window that follows the current position.

namespace {

constexpr int32_t kMemoryHighlightColour = 197;

} // namespace

// Brings the table back to its state before any result: labels for the positions in use,
// placeholders in the other cells, top row 0. Without power-meter data the labels fall back to
// plain numbers from 1.
void CPowerMeterMemoryRootContainer::ResetHistoryTable()
{
    PowerMeterMemoryTexts& texts = GetPowerMeterMemoryTexts();
    const CPowerMeterData* data = Data();
    const int32_t positions = PositionCount();
    const int32_t tape = data != nullptr ? data->GetLossTestTapeType() : 0;
    const int32_t start = data != nullptr ? data->GetLossTestStartNumber() : 1;
    for (int32_t k = 0; k < kPositions; ++k) {
        char label[sizeof(PowerMeterHistoryRow::position)] = {};
        // With a tape type above 0 each fibre number covers tape + 1 cores, lettered from a: start
        // 5, tape 3 and k = 6 give 5 + 6 / 4 = 6 and 6 % 4 = 2, so "6c". Positions past the count
        // get an empty label, which also removes one left from a longer list.
        if (k < positions && tape > 0) {
            std::snprintf(label, sizeof label, "%d%c", start + k / (tape + 1), static_cast<char>('a' + k % (tape + 1)));
        } else if (k < positions) {
            std::snprintf(label, sizeof label, "%d", start + k);
        }
        for (int32_t slot = 0; slot < kSlots; ++slot) {
            SetPowerMeterMemoryCell(texts.history[k * kSlots + slot].position, label);
        }
    }
    const bool lossTestView = viewByte_ == 0;
    char configured[kSlots][sizeof(PowerMeterHistoryRow::wavelength)] = {};
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const int32_t nm = lossTestSettings_->GetWavelength(static_cast<uint16_t>(slot));
        if (nm != CMultiFiberLossTestSetting::kUnsetWavelength) {
            std::snprintf(configured[slot], sizeof configured[slot], "%4d", nm);
        }
    }
    for (int32_t row = 0; row < kHistoryRows; ++row) {
        PowerMeterHistoryRow& history = texts.history[row];
        const int32_t slot = row % kSlots;
        const bool unset = lossTestView && lossTestSettings_->GetWavelength(static_cast<uint16_t>(slot)) ==
                                               CMultiFiberLossTestSetting::kUnsetWavelength;
        // In the loss test view a slot with no wavelength set stays blank instead of showing
        // placeholders; its position label is kept.
        if (unset) {
            for (char* cell : {history.wavelength, history.level, history.modulation, history.reference,
                               history.offset, history.date}) {
                cell[0] = '\0';
            }
            continue;
        }
        SetPowerMeterMemoryCell(history.wavelength, lossTestView ? configured[slot] : "----");
        SetPowerMeterMemoryCell(history.level, "--.--");
        SetPowerMeterMemoryCell(history.modulation, "---");
        SetPowerMeterMemoryCell(history.reference, "--.--");
        SetPowerMeterMemoryCell(history.offset, "--.--");
        SetPowerMeterMemoryCell(history.date, "--/-- --:--");
    }
    if (historyTable_ != nullptr) {
        historyTable_->SetTopRow(0);
    }
    HighlightCurrentRows(0);
}

// Writes the rows of one position, deciding slot by slot: a measured slot shows its values even in
// a record marked as skipped, the unmeasured slots of such a record show SKIP, and a null record
// gives placeholders. A position outside the table is ignored, so callers need not check it.
void CPowerMeterMemoryRootContainer::WriteResultRows(int32_t position, const LossTestResultRecord* record)
{
    if (position < 0 || position >= kPositions) {
        return;
    }
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        PowerMeterHistoryRow& history = GetPowerMeterMemoryTexts().history[position * kSlots + slot];
        if (record != nullptr && record->measured[slot] != 0) {
            std::snprintf(history.wavelength, sizeof history.wavelength, "%4d", record->wavelength[slot]);
            FormatLevelText(record->power[slot], record->unit[slot], record->reference[slot], true, history.level,
                            sizeof history.level);
            history.modulation[0] = '\0';
            FormatModulationText(record->modulation[slot], history.modulation, sizeof history.modulation);
            FormatDbmText(record->reference[slot], history.reference, sizeof history.reference);
            FormatDbText(record->offset[slot], history.offset, sizeof history.offset);
            history.date[0] = '\0';
            FormatDateText(record->time[slot], history.date, sizeof history.date);
        } else if (record != nullptr && record->skip != 0) {
            SetPowerMeterMemoryCell(history.level, "SKIP");
            for (char* cell : {history.wavelength, history.modulation, history.reference, history.offset,
                               history.date}) {
                cell[0] = '\0';
            }
        } else {
            SetPowerMeterMemoryCell(history.wavelength, "----");
            SetPowerMeterMemoryCell(history.level, "--.--");
            SetPowerMeterMemoryCell(history.modulation, "---");
            SetPowerMeterMemoryCell(history.reference, "--.--");
            SetPowerMeterMemoryCell(history.offset, "--.--");
            SetPowerMeterMemoryCell(history.date, "--/-- --:--");
        }
    }
}

void CPowerMeterMemoryRootContainer::FillHistoryTable()
{
    const CPowerMeterData* data = Data();
    if (data == nullptr) {
        return;
    }
    // Each position's record is read by its fibre and core, so the shared
    // current position is never moved.
    const int32_t start = data->GetLossTestStartNumber();
    // The same split into fibre and core as in the labels of ResetHistoryTable; the two must stay
    // in step or results would appear beside the wrong label.
    const int32_t cores = data->GetLossTestTapeType() + 1;
    const int32_t positions = PositionCount();
    for (int32_t k = 0; k < positions; ++k) {
        LossTestResultRecord record{};
        const bool found = data->GetLossTestResult(start + k / cores, k % cores, record);
        WriteResultRows(k, found ? &record : nullptr);
    }
}

void CPowerMeterMemoryRootContainer::FormatCurrentRecord()
{
    const CPowerMeterData* data = Data();
    if (data == nullptr) {
        return;
    }
    LossTestResultRecord record{};
    const bool found = data->GetCurrentLossTestResult(record);
    // Taking off the start number makes the index count from 0, as WriteResultRows expects.
    WriteResultRows(data->GetLossTestCurrentPosition() - data->GetLossTestStartNumber(), found ? &record : nullptr);
}

void CPowerMeterMemoryRootContainer::ApplyListLayout()
{
    if (historyTable_ == nullptr) {
        return;
    }
    const int32_t rows = PositionCount() * kSlots;
    historyTable_->SetRowCount(rows);
    // The first of the current position's rows, counted over the whole table and not within the
    // visible part.
    const int32_t first = CurrentGroup() * kSlots;
    if (numberListView_ != 0) {
        historyTable_->SetY(365);
        // Room for the 3 visible rows plus one more of 20 pixels, the same allowance as in the
        // full view below.
        historyTable_->SetHeight(80);
        historyTable_->SetVisibleRowCount(3)->SetTopRow(first)->SetScrollBarEnabled(0);
        historyTable_->ClearCells();
        return;
    }
    historyTable_->SetY(60);
    historyTable_->SetHeight((kFullViewRows + 1) * 20);
    historyTable_->SetVisibleRowCount(kFullViewRows)->SetScrollBarEnabled(1);
    // Holds the window on the last full page near the end of the list, and at 0 when there are
    // fewer rows than the page shows.
    const int32_t top = std::max(std::min(first, rows - kFullViewRows), 0);
    HighlightCurrentRows(top);
    // These fields must be set before UpdateScrollBar, which moves the window relative to them. It
    // also replaces the highlight just made at the top row with one on the current rows.
    topRow_ = top;
    previousTop_ = top;
    bottomRow_ = top + kFullViewRows - 1;
    UpdateScrollBar();
}

// Follows the current position. The number-list view simply puts its rows at the top; the full
// view scrolls only when the first of them lies outside topRow_ to bottomRow_, both inclusive.
void CPowerMeterMemoryRootContainer::UpdateScrollBar()
{
    if (historyTable_ == nullptr) {
        return;
    }
    const CPowerMeterData* data = Data();
    if (numberList_ != nullptr && data != nullptr) {
        numberList_->SetCurrentIndex(data->GetLossTestCurrentPosition());
    }
    const int32_t first = CurrentGroup() * kSlots;
    if (numberListView_ != 0) {
        historyTable_->SetTopRow(first);
        return;
    }
    // previousTop_ equals topRow_ between calls, so this is how far the window must move to bring
    // the current rows to its top.
    const int32_t distance = std::abs(first - previousTop_);
    const int32_t rows = PositionCount();
    // More than a page ahead, the window jumps. If a page had 15 rows, a window of 0 to 14 and
    // first = 30 would give 30 to 44; with only 36 rows in all it is pulled back to 21 to 35.
    if (first > bottomRow_ + (kFullViewRows - 1)) {
        topRow_ += distance;
        bottomRow_ += distance;
        // Here rows counts positions, hence the factor kSlots to get table rows.
        if (bottomRow_ >= rows * kSlots) {
            bottomRow_ = rows * kSlots - 1;
            topRow_ = std::max(bottomRow_ - (kFullViewRows - 1), 0);
        }
    } else if (first > bottomRow_) {
        // Just past the bottom, the window moves only until first and the two rows after it are
        // its last three; it still spans kFullViewRows rows.
        topRow_ = first - (kFullViewRows - 3);
        bottomRow_ = first + 2;
    } else if (first < topRow_) {
        // Going back, the current rows become the top of the window.
        topRow_ = std::max(topRow_ - distance, 0);
        bottomRow_ -= distance;
    }
    previousTop_ = topRow_;
    historyTable_->SetTopRow(topRow_);
    historyTable_->ClearCells();
    HighlightCurrentRows(first);
}

// Marks kSlots rows from firstRow, a row of the whole table. Old colours are cleared before the
// view is checked, so the number-list view ends up with no highlight at all.
void CPowerMeterMemoryRootContainer::HighlightCurrentRows(int32_t firstRow)
{
    if (historyTable_ == nullptr) {
        return;
    }
    historyTable_->ClearCells();
    if (numberListView_ != 0) {
        return;
    }
    for (int32_t row = firstRow; row < firstRow + kSlots; ++row) {
        for (int32_t column = 0; column < kHistoryColumns; ++column) {
            historyTable_->SetCellFillColour(row, column, kMemoryHighlightColour);
        }
    }
}
