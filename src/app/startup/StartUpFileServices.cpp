#include "app/startup/StartUpFileServices.h"

#include "app/power/PowerManagement.h"
#include "app/power/TaskOfPowerOff.h"
#include "app/startup/StartUpScreens.h"
#include "app/state/BackupManager.h"
#include "app/state/FirmwareUpdate.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfAnalysis.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/file/FileTaskServices.h"

namespace {

constexpr int32_t kStartUpUpdateStarted = 1;

class CStartUpFileServices final : public IFileTaskServices {
public:
    int32_t WriteSettingsBackup() override
    {
        StoreFileAccessorBackupPath();
        return GetBackupManager().Save();
    }
    void DeleteSettingsBackup() override { GetBackupManager().Delete(); }
    bool LoadConfigurationFile(const char* path) override { return GetSystemManager().LoadConfigFrom(path); }
    bool SaveConfigurationTo(const char* path) override { return GetSystemManager().SaveConfigTo(path); }
    CGram* GetAnalysisContainer() override { return GetAnalysisTask().GetContainer(); }
    CGram* GetDisplayContainer() override { return GetDisplayTask().GetContainer(); }
    CGram* GetMasterContainer() override { return GetSyncTask().GetContainer(); }
    bool IsAcAdapterConnected() override { return ::IsAcAdapterConnected() != 0; }
    int32_t RestoreSystemArchive(const char* path, const char* model, const SystemRestoreNotices& notices) override
    {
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
};

} // namespace

IFileTaskServices& GetStartUpFileServices()
{
    static CStartUpFileServices services;
    return services;
}
