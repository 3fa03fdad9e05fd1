#pragma once
// The application's alert objects, built once with the other long-lived
// objects: the menu kind's four questions (fibre in use 3265, fibre
// connection 3236, missing fibre surface images 3866, end point mismatch 37
// under "Please Confirm?"). Each sits on its own alert descriptor; the answer
// receivers belong to the code that opens them. The file confirmation alert
// is declared with the file menu screens.

class TAlertMessageView;
class TAlertView;

TAlertView& GetFiberInUseAlert();
TAlertView& GetFiberConnectionAlert();
TAlertMessageView& GetMissingImageAlert();
TAlertMessageView& GetEndPointMismatchAlert();

// Builds the four alerts.
void BuildApplicationAlerts();
// Hands the four questions to the menu kind's view roles.
void RegisterApplicationAlerts();
