#pragma once
// The application's alert objects, built once with the other long-lived
// objects: the menu kind's four questions (fibre in use 3265, fibre
// connection 3236, missing fibre surface images 3866, and under "Please
// Confirm?" the question asked before a fibre's check mark is cleared). Each
// sits on its own alert descriptor; the answer receivers belong to the code
// that opens them. The file confirmation alert is declared with the file
// menu screens.

class TAlertMessageView;
class TAlertView;

TAlertView& GetFiberInUseAlert();
TAlertView& GetFiberConnectionAlert();
TAlertMessageView& GetMissingImageAlert();
TAlertMessageView& GetUncheckFiberAlert();

// Builds the four alerts.
void BuildApplicationAlerts();
// Hands the four questions to the menu kind's view roles.
void RegisterApplicationAlerts();
