#pragma once
// The File area's gram in the analysis task's container: around a save it
// gives the trace in use the label and, for the picture and report types,
// the save's file name; after a save in the schedule menu it completes the
// markers; a drive chosen while a project is prepared becomes the project's
// medium; a report of an event-map set switches to the multi-trace view.

#include "grams/valid/FileValidGram.h"

#include <cstdint>

class CFileAnalysisGram : public CFileValidGram {
public:
    explicit CFileAnalysisGram(CGram* owner) : CFileValidGram(owner) {}

    int32_t ExecuteSave() override;          // [0]
    int32_t SetFunction3() override;         // [3]
    int32_t SetDrive(uint16_t value) override; // [37]
    int32_t RunFunction66() override;        // [66]

private:
    // Marker point 0 on the table's start point and 3 on the last event.
    void PlaceMarkersOnEvents();
};
