#pragma once
// What the file task's grams need from the libraries above them and from
// the screens not built here: the self test and the settings backup (the
// application's system state), the configuration file load and save (the
// system manager), the analysis and display task containers, the AC adapter,
// the system-file restore, the power-status hook and the restart request,
// and the file dialog's cursor, marks and refresh. Start-up installs them
// with SetFileTaskServices; without them the defaults answer: no self test
// (1), no backup (0), a refused configuration (false), no containers, no AC
// adapter, a failed restore, no hook, no restart, a cursor of the grams' own
// over the first file accessor's listing and no refresh.

#include <cstdint>

class CGram;
class CScheduleMeasurementRootContainer;

// Asked once per cycle of the power-management task for the two status bytes
// of the power state machine (busy measuring, printing).
using FilePowerStatusHook = void (*)(bool* measuring, bool* printing);

// The notices of a system-file restore: its start, each pair of files (the
// archive's folder and name), the progress (current, total) and a message
// text. Any of them may be null.
struct SystemRestoreNotices {
    void (*start)() = nullptr;
    void (*files)(const char* folder, const char* name) = nullptr;
    void (*progress)(int32_t current, int32_t total) = nullptr;
    void (*message)(const char* text) = nullptr;
};

class IFileTaskServices {
public:
    virtual ~IFileTaskServices() = default;
    // The instrument's self test: 0 passed, 1 to 5 the first failing item.
    virtual int32_t RunSelfTest() { return 1; }
    // Writes a fresh settings backup file; 0 or an error.
    virtual int32_t WriteSettingsBackup() { return 0; }
    virtual void DeleteSettingsBackup() {}
    // The system manager loads the configuration file at the path.
    virtual bool LoadConfigurationFile(const char* /*path*/) { return false; }
    // The system manager writes the configuration file (mode 0600, replacing
    // a file of the name only when whole).
    virtual bool SaveConfigurationTo(const char* /*path*/) { return false; }
    virtual CGram* GetAnalysisContainer() { return nullptr; }
    virtual CGram* GetDisplayContainer() { return nullptr; }
    // The synchronisation task's container: the master copy of the settings.
    virtual CGram* GetMasterContainer() { return nullptr; }
    // The file task's container, whose grams other tasks call directly.
    virtual CGram* GetFileContainer() { return nullptr; }
    // The schedule-measurement screen with its result table.
    virtual CScheduleMeasurementRootContainer* GetScheduleRoot() { return nullptr; }
    virtual bool IsAcAdapterConnected() { return false; }
    // Restores the system files of the model from the update archive; 0 on
    // success.
    virtual int32_t RestoreSystemArchive(const char* /*path*/, const char* /*model*/,
                                         const SystemRestoreNotices& /*notices*/)
    {
        return -1;
    }
    // Installs the power-status hook; returns the one it replaces.
    virtual FilePowerStatusHook SetPowerStatusHook(FilePowerStatusHook /*hook*/) { return nullptr; }
    // Asks the power-off task to restart the instrument application.
    virtual void RequestReboot() {}
    // Has the menu task open the update's progress view: the file task holds
    // its container's lock and never waits for the menu manager's lock.
    virtual void OpenUpdateProgress() {}
    // Copies every area block of the container into the containers of the
    // acquisition, analysis, print, file-print, menu, display,
    // synchronisation (under its guard), sequence, optical-power-meter and
    // power-meter tasks, so every task sees settings a file loaded at once.
    virtual void CopyAreasToTaskContainers(CGram* /*source*/) {}
};

// The cursor and marks of the first file dialog over the first file
// accessor's listing. The menu engine's file dialog installs its own; the
// default keeps the cursor itself and reads marks from the listing.
class IFileDialogCursor {
public:
    virtual ~IFileDialogCursor() = default;
    virtual int32_t GetCursor() = 0;
    virtual void SetCursor(int32_t index) = 0;
    // The first marked listing entry, or -1.
    virtual int32_t GetFirstMarkedIndex() = 0;
};

// Shows again the file dialog (0 first, 1 second) after its accessor changed
// medium or filter; the file screens install it.
using FileDialogRefresh = void (*)(int32_t dialog);

void SetFileTaskServices(IFileTaskServices* services);
IFileTaskServices& GetFileTaskServices();
void SetFileDialogCursor(IFileDialogCursor* cursor);
IFileDialogCursor& GetFileDialogCursor();
// Null removes the refresh; RefreshFileDialog does nothing without one.
void SetFileDialogRefresh(FileDialogRefresh refresh);
void RefreshFileDialog(int32_t dialog);
