#include "app/startup/ProductInfoWiring.h"

#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/file/FileFileGram.h"
#include "measure/PowerMeterData.h"
#include "menus/callbacks/ProductInfoSource.h"
#include "params/GramContainers.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/FileBaseGram.h"
#include "widgets/core/WidgetRequests.h"

namespace {

class CApplicationProductInfoSource : public IProductInfoSource {
public:
    bool IsOtdrUnitPresent() override
    {
        CCalibrateOTDRBaseGram* gram = Calibration();
        return gram != nullptr && gram->IsCalibrationValid() != 0;
    }
    int32_t GetOtdrUnitType() override
    {
        CCalibrateOTDRBaseGram* gram = Calibration();
        if (gram == nullptr) {
            return 0;
        }
        GramFunctionRequest request =
                MakeGramRequest({kAreaCalibrateOTDR, CalibrateOTDRFunction::ModuleType, 0, 0}, kValueType16, false);
        return gram->Dispatch(&request) == 0 ? request.GetValue16() : 0;
    }
    bool IsOptionModulePresent() override
    {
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
    void DeleteFile(const char* path) override
    {
        CGram* container = GetFileTask().GetContainer();
        if (CFileBaseGram* gram = container != nullptr ? container->GetFileGram() : nullptr) {
            gram->ExecuteDeleteForRemote(path);
        }
    }
    void SaveScreenImage(const char* path, int32_t pictureKind) override
    {
        CGram* container = GetFileTask().GetContainer();
        if (auto* gram = dynamic_cast<CFileFileGram*>(container != nullptr ? container->GetFileGram() : nullptr)) {
            gram->SaveScreenPicture(pictureKind, path);
        }
    }

private:
    static CCalibrateOTDRBaseGram* Calibration()
    {
        CGram* container = GetSyncTask().GetContainer();
        return container != nullptr ? container->GetCalibrateOTDRGram() : nullptr;
    }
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
    InstallProductInfoSource(source);
}
