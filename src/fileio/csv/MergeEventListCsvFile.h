#pragma once
// The CSV export of the merged event table of two traces: the event table's
// file without the header lines of the totals (distance, total loss, total
// return loss, number of events).

#include "fileio/csv/EventListCsvFile.h"

class CMergeEventListCsvFile : public CEventListCsvFile {
public:
    bool Write(const char* path, int32_t& error) override;
};
