#pragma once
// The report road inside the shell's own process until the instrument
// application's tasks start here: the shell's requests run on the master
// copy (the synchronisation kind's container, with its start checks), an
// accepted request runs again on the file task's container, a File request
// clears the file-access flag as the file task does after every request, and
// the end of a report run is told to the menu kind's Notify gram (20 done, 25
// with the failure), which ends the pending file operation. Everything runs
// on the calling thread, under one lock.

#include <cstdint>
#include <memory>
#include <mutex>

class CGramOfFile;
class CGramOfMenu;
class CGramOfSync;
class CInstrumentBridge;
class COtdrFactory;
class COtdrUnitSpec;
struct GramFunctionRequest;

class CDirectReportRoad {
public:
    // Builds the directory table, registers the gram kinds and builds the
    // containers over a new application record; marks the menu as ready.
    CDirectReportRoad();
    ~CDirectReportRoad();
    CDirectReportRoad(const CDirectReportRoad&) = delete;
    CDirectReportRoad& operator=(const CDirectReportRoad&) = delete;

    // Installs the PC composer (reading the bridge's preset) and sends the
    // bridge's requests along this road.
    void Attach(CInstrumentBridge& bridge);
    void Run(GramFunctionRequest& request);

    CGramOfSync& SyncContainer() { return *sync_; }
    CGramOfFile& FileContainer() { return *file_; }

private:
    void TellFileOperationEnd(int32_t result);

    std::unique_ptr<COtdrFactory> record_;
    std::unique_ptr<COtdrUnitSpec> unit_;
    std::unique_ptr<CGramOfSync> sync_;
    std::unique_ptr<CGramOfFile> file_;
    std::unique_ptr<CGramOfMenu> menu_;
    std::mutex mutex_;
};

// The process's road, built on the first call and never destroyed (the
// instrument application lives until the process ends).
CDirectReportRoad& GetDirectReportRoad();
