#pragma once
// The File area's gram in the synchronisation task's container. For now it
// holds the start check that a save or a report run (File 0, 62, 66 to 69)
// passes on the master copy before the request travels on to the file task.

#include "grams/sync/FileValidGram.h"

#include <cstdint>

class CFileSyncGram : public CFileValidGram {
public:
    using CFileValidGram::CFileValidGram;

    // Types whose file work also sets the instrument's file-access flag.
    static bool IsFlaggedFileType(uint16_t type);

    // 0 when bit 2 or bit 54 is already set; else 501 while a real-time or
    // averaging measurement runs, 760 while printing, otherwise 0.
    int32_t CheckMeasurementIdle();
    // The checks in order (measurement, entry limit 648, data 705/706), then
    // file access busy, the file-access flag for flagged types and the
    // MultiFiber update flag cleared. A refusal changes nothing, and is also
    // stored as the File-area result, since the refused run never reaches the
    // file task whose result the shell waits for.
    int32_t CheckFileOperationStart();

    int32_t ExecuteSave() override { return CheckFileOperationStart(); }
    int32_t ExecuteReport() override { return CheckFileOperationStart(); }
    int32_t RunFunction66() override { return CheckFileOperationStart(); }
    int32_t SetFunction67(uint16_t) override { return CheckFileOperationStart(); }
    int32_t RunFunction68() override { return CheckFileOperationStart(); }
    int32_t RunFunction69() override { return CheckFileOperationStart(); }

private:
    int32_t CheckFileOperationConditions();
};
