#pragma once
// The schedule screen's result table, shared by the files of
// CScheduleMeasurementRootContainer (container, drawing, touch); every
// reader and writer holds its mutex.

#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"

#include <cstdint>
#include <mutex>

struct CScheduleMeasurementRootContainer::SeriesTable {
    mutable std::mutex mutex;
    // Per series: word 0 wavelength code (low 16 bits) and display item kind
    // (high 16 bits), word 1 maximum, word 2 minimum, then the values.
    int32_t words[kTraceRows][kSeriesWords] = {};
    uint16_t slotCodes[kTraceRows] = {};
    int32_t count = 0;
    int32_t first = 0;
    int32_t span = kMinSpan;
    int32_t cursor = 5;
    int32_t top = kNarrowRangeMaximum;
    int32_t bottom = 0;
    int32_t capacity = kMaxMeasurements;
    int32_t titleSeries = 0;
    char folderText[kFolderTextSize] = {};
};
