#pragma once
// Enable predicates, switchers, actions and shared functions of the trace
// screens' soft-key menus: what may run while a measurement runs, the keys
// that follow the loss test and the power meter, the fallback text of touch
// lists, the division-distance step, the fibre-count limits and the
// measurement file-name line. Menu task only.

#include <cstddef>
#include <cstdint>
#include <ctime>

class TView;

// ---- Enable predicates ----
int32_t IsMeasurementIdle();     // neither real-time nor averaging measurement runs
int32_t IsNotAveraging();
int32_t IsMarkerMenuEnabled();   // no schedule measurement and Menu 87 not 0
int32_t IsMergeMeasurement();    // Acquisition 96 is 1
int32_t IsNotLogging();          // the optical power meter does not log

// ---- Switchers and caption selectors ----
uint16_t SelectMultiTraceCaption();  // 1 unless the analysis view mode (Analysis 56) is 1
uint8_t SelectEventMarkerEdit();     // 1 when Acquisition 96 is not 0
uint8_t SelectLoggingStop();         // 1 while the optical power meter logs
uint16_t GetLoggingCursor();         // PowerMeter 101
uint8_t SelectByLoggingDisplay();    // 1 when PowerMeter 98 is not 0
uint8_t SelectWaveformEditKey();     // 1 when the system information flag is not 1
uint8_t HasNoPreviousProject();      // 1 when the loss test's test item is 0
void SetLossTestPortFlag(uint8_t flag);
uint8_t IsTargetPortSelectable();    // the port flag and a wavelength on port 0
uint16_t SelectMeasurementKeyCaption(); // 1 real time, 2 averaging, else 0
uint8_t SelectMultiFiberPanelPage(); // 1 when Menu 131 is not 0
uint8_t SelectScheduleMenuKeys();    // 1 when Menu 21 is 14
uint8_t IsScheduleRunning();         // 1 during a schedule measurement

// ---- Actions ----
void OpenScheduleStopDialog();
void PrepareMarkerImageDialog();     // picture 1 of the marker picture dialog, opened
// The shared delete-all alert with its text, opened; its OK deletes the power
// meter's readings of every fibre (PowerMeter 55 with 4).
void ConfirmDeleteAllCoreData();
void SetMmfReferenceDefault();       // -20000 to the loss-test screen
void SetSmfReferenceDefault();       // -3000 to the loss-test screen
void NoAction();
int32_t GetEmptyText(char* buffer);

// ---- Fallback text of touch lists ----
enum class RotaryFallbackKind : uint8_t {
    Auto,           // 2701 "Auto" (the measurement menu's distance range)
    SamplingTable,  // the caption of the value in the sampling table, else 0
    NoText,         // 0 (the file-name item lists, the display menu's trace list)
};
inline constexpr size_t kRotaryFallbackControls = 16;
// False when the table is full.
bool RegisterRotaryFallbackControl(const TView* control, RotaryFallbackKind kind);
void ClearRotaryFallbackControls();
// The rule installed into the touch lists: 2133 "******" for any control
// not registered.
int32_t SelectRotaryFallbackTextId(int32_t value, TView* control);
// Installs the rule into the touch lists' hook.
void InstallMenuCallbackRules();

// ---- Shared functions ----
// The next larger (direction > 0) or smaller division distance in cm; a value
// between two takes the one on its side; other values stay.
int32_t StepDistancePerDivision(int32_t value, int32_t direction);
// The position of Display 17 among 2147483647 and the 17 distances; 0 when absent.
uint16_t GetDistancePerDivision();
int32_t GetMinFiberCount(); // 10
int32_t GetMaxFiberCount(); // 100 / (PowerMeter 58 + 1) for 0 to 7, else 100
std::time_t GetCurrentCalendarTime();
// The measurement screen's file-name line.
int32_t FormatMeasurementFileLine(char* buffer);
