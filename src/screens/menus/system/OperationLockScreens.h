#pragma once
// The operation-lock dialogs of the system setup: AdminPinCheckDialog asks
// for the administrator PIN before OperationLockDialog (the light-source and
// measure-mode locks and the user PIN change) opens, and offers
// AdminPinChangeDialog. Every PIN entry is a four-digit touch entry that
// shows "****" or blanks, never the digits, outside editing.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/dialogs/DialogView.h"

extern ScreenObject<TDialogView> AdminPinCheckDialog;
extern ScreenObject<TDialogView> OperationLockDialog;
extern ScreenObject<TDialogView> AdminPinChangeDialog;

void BuildOperationLockScreens();
