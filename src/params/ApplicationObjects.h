#pragma once
// The application objects that the start-up binds into every gram container.
// The containers hold them as pointers only; the trace model, the event search
// and the measurement engines own them.
//
// Until the trace model brings the application record, COtdrFactory below is
// its interface as the containers read it: one operation per bound object,
// each returning the address of that member of the record, and the trace
// viewers and update passes that the trace refreshers use.

#include <cstdint>

class CAutoSearch;
class CNormalWaveformManager;
class CTwoWaveformMergeManager;
class CDifferentialWaveformManager;
class CFixedWaveformManager;
class CMulticoreFiberProjectDataBase;
class CMulticoreWaveformViewer; // the multicore trace record
class CReroutingDataManager;
class CReroutingWaveformViewer; // the rerouting trace record
class IWaveformViewer;
class COtdrUnitSpec;
class CPowerMonitorData;
class CPowerMeterData;

class COtdrFactory {
public:
    virtual ~COtdrFactory() = default;
    virtual CNormalWaveformManager* GetNormalManager() = 0;
    virtual CTwoWaveformMergeManager* GetMergeManager() = 0;
    virtual CDifferentialWaveformManager* GetDifferentialManager() = 0;
    virtual CFixedWaveformManager* GetFixedManager() = 0;
    virtual CMulticoreFiberProjectDataBase* GetMulticoreProject() = 0;
    virtual CMulticoreWaveformViewer* GetMulticoreTraceSlot() = 0;
    virtual CReroutingDataManager* GetReroutingManager() = 0;
    virtual CReroutingWaveformViewer* GetReroutingTraceSlot() = 0;
    virtual CNormalWaveformManager* GetSecondNormalManager() = 0;
    // The viewer of trace slot n (0 to 7), the multicore trace record's for
    // 8, null above 8. A record without trace slots answers null.
    virtual IWaveformViewer* GetTraceViewer(int32_t) { return nullptr; }
    // The first (resp. second) update operation of the first normal
    // manager's current viewer, of that manager, of the merge, differential
    // and fixed managers, of the multicore and rerouting trace records and of
    // the second normal manager and its current viewer.
    virtual void RunFirstUpdatePass() {}
    virtual void RunSecondUpdatePass() {}
};

// The one global event search engine. Its owner announces it at start-up,
// before the containers are bound; null until then.
void SetGlobalAutoSearch(CAutoSearch* engine);
CAutoSearch* GetGlobalAutoSearch();

// The program's file accessor as the settings areas ask it: 1 when a full
// instrument path names an existing regular file, 0 for a folder or a missing
// path. Start-up installs the global accessor's answer; until then, and after
// a null query, the local file system answers.
using FileExistsQuery = int (*)(const char* path);
void SetFileExistsQuery(FileExistsQuery query);
int AskFileExists(const char* path);
