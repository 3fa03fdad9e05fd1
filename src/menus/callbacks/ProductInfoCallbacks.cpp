/*
 * Fills the text boxes of the product-information screen and saves a picture of that screen. A
 * text callback writes into the caller's buffer and returns the length measured from what was
 * written, so 0 means an empty row. Values come either from the settings, through ReadProductText
 * and the ReadSetting calls, or from the installed IProductInfoSource, which answers for the
 * hardware. Service rows ask IsServiceInformationEnabled on each call and turn empty without it.
 * Nothing is cached here, and no size is passed in, so a buffer must hold kCallbackTextBytes.
 */
#include "menus/callbacks/ProductInfoCallbacks.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ProductInfoSource.h"
#include "params/GramAreaId.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"
#include "platform/messages/TextIdTable.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/values/UnitTypes.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/core/WidgetRequests.h"

#include <array>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

// Limits in characters without the terminator: callers pass limit + 1 as the size, here 41 bytes.
// They must stay below kCallbackTextBytes, the size of the buffers written to.
constexpr size_t kProductLabelLimit = 40;
constexpr size_t kPowerMeterTypeLimit = 30;
constexpr size_t kProductInfoPathBytes = 256;
constexpr int32_t kProductInfoPictureKind = 6;

int32_t ProductTextLength(const char* buffer)
{
    return static_cast<int32_t>(std::strlen(buffer));
}

int32_t EmptyProductText(char* buffer)
{
    buffer[0] = '\0';
    return 0;
}

int32_t WriteProductText(char* buffer, const char* text)
{
    CopyCallbackText(buffer, kCallbackTextBytes, text);
    return ProductTextLength(buffer);
}

// The two trailing zeros of the key are its index words; these texts are single settings without
// entries. The length is taken from the buffer after the read, which is what lets WriteOptionLabel
// use this as a test for an empty value.
int32_t ReadProductText(int32_t area, int32_t function, char* buffer)
{
    GetGramText({area, function, 0, 0}, buffer, kCallbackTextBytes);
    return ProductTextLength(buffer);
}

// A service row's text; empty without service information.
int32_t WriteServiceText(char* buffer, const char* text)
{
    return IsServiceInformationEnabled() ? WriteProductText(buffer, text) : EmptyProductText(buffer);
}

// A version word as the high and the low byte of its low 16 bits in hex.
int32_t WriteVersionWord(char* buffer, int32_t word)
{
    // Going through unsigned keeps the shift well defined for a negative word. The upper 16 bits
    // are dropped: 0x0123 gives "1.23" and 0x10A05 gives "a.05". The low byte is padded to two
    // digits, the high byte is not.
    const uint32_t bits = static_cast<uint32_t>(word);
    std::snprintf(buffer, kCallbackTextBytes, "%01x.%02x", (bits >> 8) & 0xFFu, bits & 0xFFu);
    return ProductTextLength(buffer);
}

// Goes from slot and unit type to a wavelength code, and from the code to a message text. Slots
// are numbered from 0, and the unit type is read only after the unit is known to be present.
int32_t WriteOtdrWavelength(char* buffer, int32_t slot)
{
    IProductInfoSource& source = GetProductInfoSource();
    if (!source.IsOtdrUnitPresent()) {
        return EmptyProductText(buffer);
    }
    const int32_t code = lumidoc::values::LookupUnitTypeCode(slot, source.GetOtdrUnitType());
    // Code 0 marks a slot that this unit type does not have. It must leave here, before the text
    // table is searched for a code that names no wavelength.
    if (code == 0) {
        return EmptyProductText(buffer);
    }
    const int32_t textId =
        lumidoc::messages::FindTextIdByCode(lumidoc::messages::WavelengthTexts, static_cast<uint16_t>(code));
    CopyMessageText(textId, buffer, kCallbackTextBytes);
    return ProductTextLength(buffer);
}

// An option-module label: shown only when the value it stands beside is not
// empty.
int32_t WriteOptionLabel(char* buffer, int32_t valueFunction, int32_t labelId)
{
    // The value is read into the label's own buffer merely to test its length; the label then
    // overwrites it. When the value is empty the buffer already holds an empty text, so returning
    // 0 is enough.
    if (ReadProductText(kAreaCalibratePowerMeter, valueFunction, buffer) == 0) {
        return 0;
    }
    CopyMessageText(labelId, buffer, kProductLabelLimit + 1);
    return ProductTextLength(buffer);
}

using ModuleTextRead = void (IProductInfoSource::*)(char*, size_t);

// Takes the getter as a member pointer so that the firmware and build-date rows share one service
// check. The getters are virtual, so the call through the pointer still reaches the installed
// source's override.
int32_t WriteModuleServiceText(char* buffer, ModuleTextRead read)
{
    if (!IsServiceInformationEnabled()) {
        return EmptyProductText(buffer);
    }
    (GetProductInfoSource().*read)(buffer, kCallbackTextBytes);
    // Ends the text at the last byte even if a source filled the whole buffer, because
    // ProductTextLength would otherwise read past its end.
    buffer[kCallbackTextBytes - 1] = '\0';
    return ProductTextLength(buffer);
}

} // namespace

int32_t GetProductModelText(char* buffer) { return ReadProductText(kAreaSystem, SystemFunction::Model, buffer); }

int32_t GetProductSerialText(char* buffer)
{
    return ReadProductText(kAreaSystem, SystemFunction::SerialNumber, buffer);
}

int32_t GetProductSuffixText(char* buffer) { return ReadProductText(kAreaSystem, SystemFunction::ModelCode, buffer); }

int32_t GetMacAddressText(char* buffer) { return ReadProductText(kAreaSystem, SystemFunction::MacAddress, buffer); }

int32_t GetBoardVersionLabel(char* buffer) { return WriteServiceText(buffer, "Board Ver."); }

int32_t GetBoardVersionText(char* buffer)
{
    if (!IsServiceInformationEnabled()) {
        return EmptyProductText(buffer);
    }
    int32_t value = 0;
    // A non-zero answer is a driver failure. The -1 then replaces whatever the driver may have
    // stored, so the row shows "-1" rather than a stale or partial number.
    if (GetProductInfoSource().ReadBoardVersion(&value) != 0) {
        value = -1;
    }
    std::snprintf(buffer, kCallbackTextBytes, "%d", value);
    return ProductTextLength(buffer);
}

int32_t GetFpgaVersionLabel(char* buffer) { return WriteServiceText(buffer, "FPGA Ver."); }

int32_t GetFpgaVersionText(char* buffer)
{
    if (!IsServiceInformationEnabled()) {
        return EmptyProductText(buffer);
    }
    return WriteVersionWord(buffer, ReadSettingInt(kAreaSystem, SystemFunction::FpgaVersionNumber));
}

int32_t GetOtdrUnitModelText(char* buffer)
{
    return ReadProductText(kAreaCalibrateOTDR, CalibrateOTDRFunction::ModelName, buffer);
}

int32_t GetOtdrUnitSerialText(char* buffer)
{
    return ReadProductText(kAreaCalibrateOTDR, CalibrateOTDRFunction::SerialNumber, buffer);
}

int32_t GetOtdrUnitSuffixText(char* buffer)
{
    return ReadProductText(kAreaCalibrateOTDR, CalibrateOTDRFunction::Connector, buffer);
}

int32_t GetOtdrWavelengthText0(char* buffer) { return WriteOtdrWavelength(buffer, 0); }

int32_t GetOtdrWavelengthText1(char* buffer) { return WriteOtdrWavelength(buffer, 1); }

int32_t GetOtdrWavelengthText2(char* buffer) { return WriteOtdrWavelength(buffer, 2); }

int32_t GetOtdrWavelengthText3(char* buffer) { return WriteOtdrWavelength(buffer, 3); }

int32_t GetOtdrUnitFpgaLabel(char* buffer) { return WriteServiceText(buffer, "FPGA Ver."); }

int32_t GetOtdrUnitFpgaText(char* buffer)
{
    IProductInfoSource& source = GetProductInfoSource();
    // Both conditions are needed: service information alone does not make the row appear, and the
    // driver is not asked for a version while no unit is present.
    if (!IsServiceInformationEnabled() || !source.IsOtdrUnitPresent()) {
        return EmptyProductText(buffer);
    }
    int32_t word = 0;
    source.ReadUnitHardwareVersion(&word);
    return WriteVersionWord(buffer, word);
}

int32_t GetOptionModelLabel(char* buffer)
{
    return WriteOptionLabel(buffer, CalibratePowerMeterFunction::ModelText, kMsgModelName);
}

int32_t GetOptionModelText(char* buffer)
{
    return ReadProductText(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::ModelText, buffer);
}

int32_t GetOptionSerialLabel(char* buffer)
{
    return WriteOptionLabel(buffer, CalibratePowerMeterFunction::SerialText, kMsgSerialNumber);
}

int32_t GetOptionSerialText(char* buffer)
{
    return ReadProductText(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::SerialText, buffer);
}

int32_t GetOptionSuffixLabel(char* buffer)
{
    return WriteOptionLabel(buffer, CalibratePowerMeterFunction::ConnectorText, kMsgSuffixCode);
}

int32_t GetOptionSuffixText(char* buffer)
{
    return ReadProductText(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::ConnectorText, buffer);
}

// Depends on the module being fitted, not on a non-empty value as the model, serial and suffix
// labels do. GetPowerMeterTypeText makes the same test, so label and value appear and vanish
// together.
int32_t GetPowerMeterTypeLabel(char* buffer)
{
    if (!GetProductInfoSource().IsOptionModulePresent()) {
        return EmptyProductText(buffer);
    }
    CopyMessageText(kMsgPowerMeterType, buffer, kCallbackTextBytes);
    return ProductTextLength(buffer);
}

int32_t GetPowerMeterTypeText(char* buffer)
{
    if (!GetProductInfoSource().IsOptionModulePresent()) {
        return EmptyProductText(buffer);
    }
    // Type 1 selects the standard text and type 2 the high-power text. Another value, such as 0,
    // keeps kMsgInvalid, so an unknown type is not shown as one of the two.
    int32_t textId = kMsgInvalid;
    switch (ReadSettingShort(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::PowerMeterType)) {
    case 1: textId = kMsgStandardOpm; break;
    case 2: textId = kMsgHighPowerOpm; break;
    default: break;
    }
    CopyMessageText(textId, buffer, kPowerMeterTypeLimit + 1);
    return ProductTextLength(buffer);
}

int32_t GetOptionFirmwareLabel(char* buffer) { return WriteServiceText(buffer, "FW Ver."); }

int32_t GetOptionFirmwareText(char* buffer)
{
    return WriteModuleServiceText(buffer, &IProductInfoSource::GetOptionModuleFirmware);
}

int32_t GetOptionBuildDateLabel(char* buffer) { return WriteServiceText(buffer, "Build Date"); }

int32_t GetOptionBuildDateText(char* buffer)
{
    return WriteModuleServiceText(buffer, &IProductInfoSource::GetOptionModuleBuildDate);
}

int32_t GetFirmwareVersionText(char* buffer)
{
    return ReadProductText(kAreaSystem, SystemFunction::FirmwareVersion, buffer);
}

int32_t GetFirmwareDateText(char* buffer) { return ReadProductText(kAreaSystem, SystemFunction::BuildDate, buffer); }

// The exact complement of SelectByServiceMode: both read the same condition, so a switcher must
// use the one that matches the order of its children.
uint16_t IsNotServiceMode() { return IsServiceInformationEnabled() ? 0 : 1; }

uint16_t SelectByServiceMode() { return IsServiceInformationEnabled() ? 1 : 0; }

// Reads the setting itself instead of IsServiceInformationEnabled and accepts exactly 1; a value
// of 2 gives 0.
uint16_t IsSystemFunction0Set() { return ReadSettingShort(kAreaSystem, SystemFunction::ProductModeFlag) == 1 ? 1 : 0; }

// Builds the folder path and the file path separately, since the folder has to exist before the
// picture is written. If either join returns 0 the function leaves without touching the old
// picture; the caller is not told.
void SaveProductInfoScreen()
{
    const char* dataFolder = lumidoc::util::GetDataFolder();
    std::array<char, kProductInfoPathBytes> folder{};
    // The null pointer ends the list of parts, as no count is passed to JoinPath.
    const char* folderParts[] = {dataFolder, "ProductInfo", nullptr};
    if (lumidoc::util::JoinPath(folderParts, folder.data(), folder.size()) == 0) {
        return;
    }
    lumidoc::util::MakeDirectoryTree(folder.data());

    std::array<char, kProductInfoPathBytes> path{};
    const char* fileParts[] = {dataFolder, "ProductInfo", "SystemInfo.bmp", nullptr};
    if (lumidoc::util::JoinPath(fileParts, path.data(), path.size()) == 0) {
        return;
    }
    IProductInfoSource& source = GetProductInfoSource();
    // The old picture is deleted first so that the save starts without an existing file of that
    // name.
    source.DeleteFile(path.data());
    source.SaveScreenImage(path.data(), kProductInfoPictureKind);
}
