/*
 * Answers the file task's service interface with the application's own objects. Most calls pass
 * straight on to a manager, a task or a free function, and the class keeps no data, so the state
 * it reads or changes lives in those objects. Two methods do more: one spreads a container's area
 * data over the task containers, the other turns a set of plain notice pointers into the callbacks
 * that the firmware update takes.
 */
#include "app/startup/StartUpFileServices.h"

#include "app/peripheral/SelfTest.h"
#include "app/power/PowerManagement.h"
#include "app/power/TaskOfPowerOff.h"
#include "app/startup/StartUpScreens.h"
#include "app/state/BackupManager.h"
#include "app/state/FirmwareUpdate.h"
#include "app/state/SystemManager.h"
#include "app/startup/SupportTasks.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfAnalysis.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfFilePrint.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfPowerMeterManager.h"
#include "app/tasks/TaskOfPrint.h"
#include "app/tasks/TaskOfSeq.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/file/FileTaskServices.h"
#include "menus/engine/UpdateProgressView.h"
#include "screens/display/DisplayManager.h"

namespace {

constexpr int32_t kStartUpUpdateStarted = 1;

class CStartUpFileServices final : public IFileTaskServices {
public:
    // The leading :: is needed: the method hides the free function of the same name, and an
    // unqualified call would recurse without end.
    int32_t RunSelfTest() override { return ::RunSelfTest(); }
    int32_t WriteSettingsBackup() override
    {
        // Stored before Save, so that a save which takes in the path record finds the current
        // folder and not an older one. Without a first file accessor the record keeps its earlier
        // path.
        StoreFileAccessorBackupPath();
        return GetBackupManager().Save();
    }
    void DeleteSettingsBackup() override { GetBackupManager().Delete(); }
    bool LoadConfigurationFile(const char* path) override { return GetSystemManager().LoadConfigFrom(path); }
    bool SaveConfigurationTo(const char* path) override { return GetSystemManager().SaveConfigTo(path); }
    CGram* GetAnalysisContainer() override { return GetAnalysisTask().GetContainer(); }
    CGram* GetDisplayContainer() override { return GetDisplayTask().GetContainer(); }
    CGram* GetMasterContainer() override { return GetSyncTask().GetContainer(); }
    CGram* GetFileContainer() override { return GetFileTask().GetContainer(); }
    CScheduleMeasurementRootContainer* GetScheduleRoot() override
    {
        return GetDisplayManager().GetScheduleMeasurementRoot();
    }
    void CopyAreasToTaskContainers(CGram* source) override
    {
        if (source == nullptr) {
            return;
        }
        // The casts give the differing container types one pointer type, without which the braced
        // list would not deduce. The whole list is evaluated before the first copy.
        for (CGram* container : {static_cast<CGram*>(GetAcqTask().GetContainer()),
                                 static_cast<CGram*>(GetAnalysisTask().GetContainer()),
                                 static_cast<CGram*>(GetPrintTask().GetContainer()),
                                 static_cast<CGram*>(GetFilePrintTask().GetContainer()),
                                 static_cast<CGram*>(&GetMenuTask().EnsureContainer()),
                                 static_cast<CGram*>(GetDisplayTask().GetContainer()),
                                 static_cast<CGram*>(GetSyncTask().GetContainer()),
                                 static_cast<CGram*>(GetSeqTask().GetContainer()),
                                 static_cast<CGram*>(&GetOpticalPowerMeterContainer()),
                                 static_cast<CGram*>(GetPowerMeterManagerTask().GetContainer())}) {
            // The master copy's guard is taken by the copy itself.
            if (container != nullptr && container != source) {
                // The source may be in the list itself: with the display container as source, nine
                // of the ten entries at most receive a copy.
                container->CopyAreaDataFrom(source);
            }
        }
    }
    bool IsAcAdapterConnected() override { return ::IsAcAdapterConnected() != 0; }
    int32_t RestoreSystemArchive(const char* path, const char* model, const SystemRestoreNotices& notices) override
    {
        // Step 1 fires the start notice; other steps pass silently. As in the callbacks below, a
        // null notice is skipped, so a caller may leave any of them out.
        const auto phase = [start = notices.start](int32_t step) {
            if (start != nullptr && step == kStartUpUpdateStarted) {
                start();
            }
        };
        const auto location = [files = notices.files](const char* folder, const char* name) {
            if (files != nullptr) {
                files(folder, name);
            }
        };
        // The two texts are dropped, as the notice takes only the counts.
        const auto progress = [report = notices.progress](const char*, const char*, int32_t current, int32_t total) {
            if (report != nullptr) {
                report(current, total);
            }
        };
        const auto version = [message = notices.message](const char* text) {
            if (message != nullptr) {
                message(text);
            }
        };
        return RunFirmwareUpdate(path, phase, location, progress, version, model);
    }
    FilePowerStatusHook SetPowerStatusHook(FilePowerStatusHook hook) override
    {
        return SetPowerTaskStatusCallback(hook);
    }
    void RequestReboot() override { ::RequestReboot(); }
    // Goes through the menu task, the one task that touches the menu's views.
    void OpenUpdateProgress() override { HandActionToMenu(&OpenUpdateProgressView); }
};

} // namespace

IFileTaskServices& GetStartUpFileServices()
{
    // Concurrent first calls still build a single object, and each caller gets a reference to that
    // same one.
    static CStartUpFileServices services;
    return services;
}
