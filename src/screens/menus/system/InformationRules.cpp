/*
 * Supplies the callbacks of the information screens. Text callbacks fill the caller's buffer and
 * return the length, the save and update actions preset settings in the file area, and one
 * selector picks between service and plain controls.
 */
#include "screens/menus/system/InformationRules.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ProductInfoSource.h"
#include "params/GramAreaId.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/FileFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/file/FileMenuActions.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/filedialog/FileDialog.h"
#include "widgets/filedialog/FileScreens.h"

#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kInfoFirmwareFileType = 16;

// Terminates the buffer first, so a hidden row yields an empty text and length 0. The buffer must
// hold kCallbackTextBytes.
int32_t WriteInfoMessage(char* buffer, bool shown, int32_t messageId)
{
    buffer[0] = '\0';
    if (shown) {
        CopyMessageText(messageId, buffer, kCallbackTextBytes);
    }
    return static_cast<int32_t>(std::strlen(buffer));
}

} // namespace

uint8_t SelectServiceKey()
{
    return IsServiceInformationEnabled() ? 0 : 1;
}

int32_t GetVlsLabel(char* buffer)
{
    return WriteInfoMessage(buffer, GetProductInfoSource().IsOptionModulePresent(), kMsgVls);
}

int32_t GetVlsText(char* buffer)
{
    // Matters only while the module is present; without it the text is empty even if 1 is read.
    const bool valid = ReadSettingShort(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::VisibleLightFitted) == 1;
    return WriteInfoMessage(buffer, GetProductInfoSource().IsOptionModulePresent(),
                            valid ? kMsgValid : kMsgInvalid);
}

int32_t GetBatteryCurrentLabel(char* buffer)
{
    return WriteInfoMessage(buffer, IsServiceInformationEnabled(), kMsgBatteryCurrent);
}

void SaveBatteryInfoScreen()
{
    PresetSetting(kAreaFile, FileFunction::SaveInformationPicture, 3);
}

void SaveBatteryRegisterScreen()
{
    PresetSetting(kAreaFile, FileFunction::SaveInformationPicture, 4);
}

void PrepareFirmwareUpdate()
{
    // The dialog pointer may be null; the remaining steps run either way.
    if (TFileDialog* const second = GetFileScreenDialog(1)) {
        second->SetListOption1(0);
    }
    PrepareFileScreen();
    // Set last, so that nothing done in PrepareFileScreen can replace it.
    PresetSetting(kAreaFile, FileFunction::FileType, kInfoFirmwareFileType);
}
