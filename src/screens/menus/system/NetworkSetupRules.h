#pragma once
// The callbacks of the network setup and operation-lock screens beside the
// landed UPnP texts and PIN entries: the enable rules of the network lines,
// the texts their keyboard lines show and the two lock modes. Menu task only.

#include "widgets/controls/TextBox.h"

#include <cstdint>

// The account lines, DHCP and UPnP: while Menu 102 is not 0; the twelve
// address octets: while Menu 103 is not 0.
int32_t IsNetworkAccountEditable();
int32_t IsNetworkAddressEditable();

// The user name (Network 5) and password (Network 6) as their keyboards
// edit them, and the texts their lines show: the user name, and one "*" per
// character of the password, which is never shown.
extern const TextBoxValueOps kNetworkUserNameOps;
extern const TextBoxValueOps kNetworkPasswordOps;
void ShowNetworkUserName(char* text);
void ShowNetworkPassword(char* text);

// "Light Source Lock" (System 44) and "Measure Mode Lock" (System 45):
// 0 "No Check", 1 "Check only once", 2 "Check everytime".
uint16_t GetLightSourceLock();
uint16_t GetMeasureModeLock();
