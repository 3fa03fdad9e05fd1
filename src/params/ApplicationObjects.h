#pragma once
// The application objects that the start-up binds into every gram container.
// The containers hold them as pointers only: the application record
// (COtdrFactory, analysis/record/OtdrFactory.h) owns the trace model and
// hands out its managers, project models and project trace records; the
// event search and the measurement engines own the rest.

class CAutoSearch;
class COtdrFactory;
class CNormalWaveformManager;
class CTwoWaveformMergeManager;
class CDifferentialWaveformManager;
class CFixedWaveformManager;
class CMulticoreFiberProjectDataBase;
class CMulticoreWaveformViewer; // the multicore trace record
class CReroutingDataManager;
class CReroutingWaveformViewer; // the rerouting trace record
class COtdrUnitSpec;
class CPowerMonitorData;
class CPowerMeterData;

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
