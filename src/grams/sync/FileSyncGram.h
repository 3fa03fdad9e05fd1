#pragma once
// The File area's gram in the synchronisation task's container: the gates a
// File request passes on the master copy before it travels on to the file
// task (busy file access, running measurement, printing, names), the start
// check of a save or a report run (File 0, 62, 66 to 69), and the two file
// accessors of the file dialog kept on a medium that exists
// (FileSyncMedia.cpp).

#include "grams/valid/FileValidGram.h"

#include <cstdint>

class TFileAccessor;

class CFileSyncGram : public CFileValidGram {
public:
    using CFileValidGram::CFileValidGram;

    // A file name of File 17 holds at most this many characters.
    static constexpr size_t kRenameNameLimit = 60;

    // Types whose file work also sets the instrument's file-access flag.
    static bool IsFlaggedFileType(uint16_t type);

    // The access gate: 720 while the file access is busy or a file operation
    // is pending (status bits 2 or 54), else 0.
    static int32_t CheckFileAccessFree();
    // The start gate: 0 when bit 2 or bit 54 is already set (the request is
    // part of a running file job); else 501 while a real-time or averaging
    // measurement runs, 760 while printing, otherwise 0.
    int32_t CheckMeasurementIdle();
    // The checks in order (measurement, entry limit 648, data 705/706), then
    // file access busy, the file-access flag for flagged types and the
    // MultiFiber update flag cleared. A refusal changes nothing, and is also
    // stored as the File-area result, since the refused run never reaches the
    // file task whose result the shell waits for.
    int32_t CheckFileOperationStart();
    // The file operation without a function number (called directly), File 4
    // from a local requester and File 20: the start gate, then file access
    // busy.
    int32_t StartFileAccess();

    int32_t Dispatch(GramFunctionRequest* request) override;

    int32_t ExecuteSave() override { return CheckFileOperationStart(); }
    int32_t ExecuteReport() override { return CheckFileOperationStart(); }
    int32_t RunFunction66() override { return CheckFileOperationStart(); }
    int32_t SetFunction67(uint16_t) override { return CheckFileOperationStart(); }
    int32_t RunFunction68() override { return CheckFileOperationStart(); }
    int32_t RunFunction69() override { return CheckFileOperationStart(); }

    // 2 and 5: the request ends silently (5) while printing.
    int32_t RunFunction2() override;
    int32_t RunFunction5() override;
    int32_t ExecuteLoad() override { return StartFileAccess(); }
    int32_t RunFunction20() override;
    // 10, 12, 14 (both forms) and 15: the Valid operation, then the access gate.
    int32_t CopyFiles() override;
    int32_t CopyFolder() override;
    int32_t ExecuteDelete() override;
    int32_t ExecuteDeleteForRemote(const char* text) override;
    int32_t SetFunction15() override;
    // 17: 719 for a name of more than 60 characters.
    int32_t RenameSelected(const char* text) override;
    // 18: 608 for a folder name holding a blank or a ".".
    int32_t MakeFolder(const char* text) override;
    // 24: the first accessor enters the subfolder or, for "..", the parent,
    // never leaving its medium; its get names the folder on view of the
    // internal memory or a USB memory.
    int32_t SetFolderPath(const char* text) override;
    int32_t GetFolderPath(char* buffer, size_t size) override;
    // 33: also to the configuration; always 0.
    int32_t SetFunction33(uint16_t value) override;
    // 37 and 38: the medium of the first or second accessor; a missing root
    // falls back to the internal memory with 646.
    int32_t SetDrive(uint16_t value) override;
    int32_t SetFunction38(uint16_t value) override;
    // 42 with 1: the file-access flag for flagged types and status bit 37.
    int32_t SetFunction42(uint16_t value) override;
    // 57: position 0 never holds "none" (933).
    int32_t SetSaveItem(uint16_t index, uint16_t value) override;
    int32_t RunFunction61() override;

    // File 25: the type's filter for the first accessor, which is listed
    // again (a missing medium falls back to the internal memory: the set
    // answers 646); the get answers the type.
    int32_t SetFileTypeAndFilter(uint16_t value);
    uint16_t QueryFileTypeAndFilter();

private:
    int32_t CheckFileOperationConditions();
    // The Valid result when not 0, else the access gate.
    static int32_t GateAfterValid(int32_t valid);
    // Medium selection of File 37 (first accessor) and 38 (second).
    int32_t SelectMedium(bool second, uint16_t medium);
    // Steps 2 to 6 of File 25; true when the medium fell back.
    bool ApplyFileTypeFilter(bool query);
    void ClearMultiFiberUpdateFlag();
};
