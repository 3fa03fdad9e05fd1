#pragma once
// Callbacks of the system screens: the network screen's UPnP lines and ping
// time-out, the system setup (screen colour, language list, factory
// settings, the pop-ups that a schedule measurement locks), the self test's
// touch-panel tests, the product-information page's condition labels, the
// power-meter setup's gets, its "Completion\nCheck" and the logging duration.
// Text callbacks write the whole text into a kCallbackTextBytes buffer and
// return its length. Menu task only.

#include "widgets/rotary/RadioButton.h"

#include <cstdint>

// ---- Network screen ----
// While UPnP is on (Network 47 is 1) and the system manager reports state 0:
// the WAN address "%d.%d.%d.%d" and "http://%d.%d.%d.%d:8080"; else "------".
int32_t GetUpnpWanAddressText(char* buffer);
int32_t GetUpnpUrlText(char* buffer);
// While UPnP is on: "Normal", "Setting", "Set up failure" for states 0 to 2,
// else "Router searching failure"; "------" while it is off.
int32_t GetUpnpStatusText(char* buffer);
// The "Time Out(sec)" rotary's validity: every value but 0.
int32_t IsPingTimeoutValid(const int32_t* value);

// ---- System setup ----
uint16_t GetScreenColor(); // Display 32: 0 "Color 1", 1 "Color 2", 3 B&W
// Item-count callback of the language rotary (Misc 19): the languages of the
// region (System 12) written into the item table (room for 16).
inline constexpr uint8_t kLanguageListCapacity = 16;
uint8_t BuildLanguageList(const RadioItem* items);
// "Factory Setting" and its two confirmations ("All", "Setup").
void OpenFactorySettingDialog();
void OpenFactoryRestoreDialog();
void OpenMeasurementDefaultDialog();
// A system-setup pop-up is enabled unless the schedule measurement runs the
// instrument (Menu 21 is 14).
int32_t IsUsbFunctionEditable();

// ---- Self test ----
// The touch-screen test panel in mode 1, 2 or 3, opened, with guide message
// 49 shown.
void StartTouchPanelTest1();
void StartTouchPanelTest2();
void StartTouchPanelTest3();

// ---- Product information: the measurement-condition box ----
// The seven labels, one per line.
int32_t GetConditionLabelColumn(char* buffer);

// ---- Power-meter setup ----
uint16_t GetMaxMinHold();       // PowerMeter 28
uint16_t GetPowerMeterUnit();   // PowerMeter 4
uint16_t GetThresholdDisplay(); // PowerMeter 107
uint16_t GetOpmModulation();    // CalibratePowerMeter 9
// "Completion\nCheck": 1 while the deferred alert is 1; enabled while
// Acquisition 64 is 1.
uint16_t GetCompletionCheck();
int32_t IsCompletionCheckEnabled();
// The completion test: Acquisition 64 not 0 and either Acquisition 67 is 2,
// or it is 1 while the operation-end alarm is 1.
uint8_t IsCompletionAlarmDue();
// Its set (the code is not used): a deferred alert is cleared with the
// sound stopped; else, without completion, the deferred alert is set; else
// the completion alert is opened and the operation-end alarm cleared.
void SetCompletionCheck(uint16_t value);
// The logging duration: the interval (PowerMeter 37: 0.5, 1, 2, 5, else
// 10 s) times the count (PowerMeter 38) as "%dh ", "%2dm " (each only when
// not 0) and the seconds ("%2.0fs" when whole, else "%2.1fs").
int32_t FormatLoggingDuration(char* buffer);
