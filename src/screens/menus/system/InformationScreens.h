#pragma once
// The read-only information screens: ProductInfoKeys beside
// ProductInfoDialog (the main unit, OTDR unit, option module and version
// texts), BatteryInfoKeys beside BatteryInfoDialog (the battery's main
// values) and, in service mode, BatteryRegisterKeys beside
// BatteryRegisterDialog (the 38 smart-battery registers). Every value is a
// text box its callback fills at each draw. SelfTestKey, key 5 of the
// product-information and system setup menus, opens the self-test dialog in
// service mode and otherwise runs the self test at once.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/Switcher.h"
#include "widgets/dialogs/DialogView.h"

extern ScreenObject<TCluster2> ProductInfoKeys;
extern ScreenObject<TDialogView> ProductInfoDialog;
extern ScreenObject<TCluster2> BatteryInfoKeys;
extern ScreenObject<TDialogView> BatteryInfoDialog;
extern ScreenObject<TCluster2> BatteryRegisterKeys;
extern ScreenObject<TDialogView> BatteryRegisterDialog;
extern ScreenObject<TSwitcher> SelfTestKey;

void BuildInformationScreens();
