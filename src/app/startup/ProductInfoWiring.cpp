/*
 * Answers the product-information screen from the containers of three tasks. Calibration and
 * module texts are read in place from the synchronisation task's container and module presence
 * from the display task's, while file deletion and screen pictures are sent to the file task as
 * work items. Where a container, gram or manager is absent, the queries fall back to false, 0 or
 * the base class's text.
 */
#include "app/startup/ProductInfoWiring.h"

#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/file/FileFileGram.h"
#include "measure/PowerMeterData.h"
#include "menus/callbacks/ProductInfoSource.h"
#include "params/AreaSetting.h"
#include "params/GramContainers.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/FileBaseGram.h"

#include <string>

namespace {

// How long the menu task waits for the file task to take a file operation.
constexpr int32_t kFileTaskWorkWaitMs = 10000;

class CApplicationProductInfoSource : public IProductInfoSource {
public:
    // The master container's calibration, read under its locks: the
    // synchronisation task dispatches on it meanwhile.
    bool IsOtdrUnitPresent() override
    {
        CGram* container = GetSyncTask().GetContainer();
        // Taken before the gram is looked up and kept as a named local, so the lock lasts until
        // the return expression has been evaluated.
        const auto held = LockGuardOf(container);
        CCalibrateOTDRBaseGram* gram = container != nullptr ? container->GetCalibrateOTDRGram() : nullptr;
        return gram != nullptr && gram->IsCalibrationValid() != 0;
    }
    int32_t GetOtdrUnitType() override
    {
        CGram* container = GetSyncTask().GetContainer();
        return container != nullptr ? ReadAreaWord(*container, kAreaCalibrateOTDR, CalibrateOTDRFunction::ModuleType)
                                    : 0;
    }
    bool IsOptionModulePresent() override
    {
        // Presence comes from the display container, but the firmware and build-date texts come
        // from the synchronisation container through SyncModule, so a change here has to consider
        // both.
        CGram* container = GetDisplayTask().GetContainer();
        CPowerMeterData* module = container != nullptr ? container->GetPowerMeterManager() : nullptr;
        return module != nullptr && module->IsModulePresent() != 0;
    }
    void GetOptionModuleFirmware(char* buffer, size_t size) override
    {
        if (const CPowerMeterData* module = SyncModule()) {
            module->GetModuleText(buffer, size);
        } else {
            IProductInfoSource::GetOptionModuleFirmware(buffer, size);
        }
    }
    void GetOptionModuleBuildDate(char* buffer, size_t size) override
    {
        if (const CPowerMeterData* module = SyncModule()) {
            module->GetModuleText2(buffer, size);
        } else {
            IProductInfoSource::GetOptionModuleBuildDate(buffer, size);
        }
    }
    // The file container's grams run on the file task, which owns them and
    // the file accessor they use.
    void DeleteFile(const char* path) override
    {
        // The path is copied into the work item, which therefore does not depend on the caller's
        // buffer; the container is looked up only when the work runs.
        GetFileTask().RunOnFileTask(
            [name = std::string(path)] {
                CGram* container = GetFileTask().GetContainer();
                if (CFileBaseGram* gram = container != nullptr ? container->GetFileGram() : nullptr) {
                    gram->ExecuteDeleteForRemote(name.c_str());
                }
            },
            kFileTaskWorkWaitMs);
    }
    void SaveScreenImage(const char* path, int32_t pictureKind) override
    {
        GetFileTask().RunOnFileTask(
            [name = std::string(path), pictureKind] {
                CGram* container = GetFileTask().GetContainer();
                // Saving a picture needs CFileFileGram itself: the cast gives null for a missing
                // gram and for one of another class, and then nothing is saved.
                if (auto* gram =
                            dynamic_cast<CFileFileGram*>(container != nullptr ? container->GetFileGram() : nullptr)) {
                    gram->SaveScreenPicture(pictureKind, name.c_str());
                }
            },
            kFileTaskWorkWaitMs);
    }

private:
    static const CPowerMeterData* SyncModule()
    {
        CGram* container = GetSyncTask().GetContainer();
        return container != nullptr ? container->GetPowerMeterManager() : nullptr;
    }
};

} // namespace

void InstallProductInfoHooks()
{
    // Never destroyed: the menu task asks it until the process ends.
    static CApplicationProductInfoSource* const source = new CApplicationProductInfoSource;
    // A repeated call hands over the same object.
    InstallProductInfoSource(source);
}
