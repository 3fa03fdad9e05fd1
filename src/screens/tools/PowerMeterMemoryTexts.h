#pragma once
// The fixed text tables of the power-meter memory screen (one set for the
// screen): 300 history rows of eight cells, the three reading rows and the
// reading captions, with the pointer tables the list panels draw from.

#include "gfx/toolkit/GTListPanel.h"
#include "screens/tools/PowerMeterMemoryRootContainer.h"

#include <cstddef>
#include <cstdio>

// One history row: position label, wavelength number, wavelength, level,
// modulation, reference, offset, date (widths include the terminator).
struct PowerMeterHistoryRow {
    char position[6];
    char number[3];
    char wavelength[5];
    char level[11];
    char modulation[6];
    char reference[11];
    char offset[9];
    char date[12];
};

struct PowerMeterMemoryTexts {
    PowerMeterHistoryRow history[CPowerMeterMemoryRootContainer::kHistoryRows];
    const char* historyCells[CPowerMeterMemoryRootContainer::kHistoryRows]
                            [CPowerMeterMemoryRootContainer::kHistoryColumns];
    const char* const* historyRows[CPowerMeterMemoryRootContainer::kHistoryRows];
    char reading[CPowerMeterMemoryRootContainer::kReadingRows][CPowerMeterMemoryRootContainer::kReadingColumns][30];
    const char* readingCells[CPowerMeterMemoryRootContainer::kReadingRows]
                            [CPowerMeterMemoryRootContainer::kReadingColumns];
    const char* const* readingRows[CPowerMeterMemoryRootContainer::kReadingRows];
    char captions[CPowerMeterMemoryRootContainer::kReadingColumns][30];
    const char* captionTexts[CPowerMeterMemoryRootContainer::kReadingColumns];
    GtCellColour cellColours[30];
};

// The one set of tables.
PowerMeterMemoryTexts& GetPowerMeterMemoryTexts();

template <size_t N>
void SetPowerMeterMemoryCell(char (&cell)[N], const char* text)
{
    std::snprintf(cell, N, "%s", text);
}

