/*
 * Reads and writes the network account texts in the settings store and supplies the callbacks that
 * the network and lock screens hang on their controls. The user name uses one getter for both
 * editing and display, while the password has a separate display path that hands out asterisks.
 * The enable rules and lock modes are read afresh from the settings at each call.
 */
#include "screens/menus/system/NetworkSetupRules.h"

#include "menus/callbacks/CallbackSettings.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/NetworkFunction.h"
#include "params/areas/SystemFunction.h"
#include "widgets/controls/PopUp.h"
#include "widgets/core/WidgetRequests.h"

#include <array>
#include <cstring>

namespace {

constexpr GramFunctionKey kNetworkUserNameKey{kAreaNetwork, NetworkFunction::ControlUserName, 0, 0};
constexpr GramFunctionKey kNetworkPasswordKey{kAreaNetwork, NetworkFunction::ControlPassword, 0, 0};

void SetNetworkUserName(const char* text)
{
    SetGramText(kNetworkUserNameKey, text);
}

void GetNetworkUserName(char* buffer, size_t size)
{
    GetGramText(kNetworkUserNameKey, buffer, size);
}

void SetNetworkPassword(const char* text)
{
    SetGramText(kNetworkPasswordKey, text);
}

void GetNetworkPassword(char* buffer, size_t size)
{
    GetGramText(kNetworkPasswordKey, buffer, size);
}

} // namespace

constinit const TextBoxValueOps kNetworkUserNameOps{SetNetworkUserName, GetNetworkUserName, nullptr};
constinit const TextBoxValueOps kNetworkPasswordOps{SetNetworkPassword, GetNetworkPassword, nullptr};

int32_t IsNetworkAccountEditable()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::NetworkControlEditable) != 0 ? 1 : 0;
}

int32_t IsNetworkAddressEditable()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::IpAddressEditable) != 0 ? 1 : 0;
}

void ShowNetworkUserName(char* text)
{
    GetNetworkUserName(text, kTextPopUpBytes);
}

void ShowNetworkPassword(char* text)
{
    // The length is taken before the copy is blanked, since strlen would find 0 afterwards. The
    // forced end byte caps it at kTextPopUpBytes - 1, so text needs room for kTextPopUpBytes. A
    // four-character password gives "****", an empty one an empty text.
    std::array<char, kTextPopUpBytes> password{};
    GetNetworkPassword(password.data(), password.size());
    password.back() = '\0';
    const size_t length = std::strlen(password.data());
    password.fill('\0');
    std::memset(text, '*', length);
    text[length] = '\0';
}

uint16_t GetLightSourceLock()
{
    return ReadSettingShort(kAreaSystem, SystemFunction::LightSourceLock);
}

uint16_t GetMeasureModeLock()
{
    return ReadSettingShort(kAreaSystem, SystemFunction::ChangeModeLock);
}
