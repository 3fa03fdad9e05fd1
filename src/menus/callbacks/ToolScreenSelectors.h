#pragma once
// Selectors, predicates and values of the tool screens' soft-key menus and
// setup dialogs: the IP test, the power meter and power monitor, the light
// source, the loss test and the multi-core loss test. Switchers swap a start
// key for its stop key while a tool runs and show only the rows a setting
// uses. Menu task only.

#include "widgets/core/ValueText.h"
#include "widgets/rotary/RadioButton.h"

#include <cstddef>
#include <cstdint>

// ---- IP test ----
uint8_t IsPingRunning();  // 1 while the network is busy; also the setup's page
uint8_t GetTxModeIndex(); // Network 41: 1 and 2 as they are, else 0

// ---- Power meter ----
uint8_t SelectTapeLabel();                 // 1 when PowerMeter 58 is not 0
uint8_t SelectPowerMeterWavelengthInput(); // PowerMeter 5: 1 and 2 as they are, else 0
uint8_t SelectByPowerMeterUnit();          // 1 (hidden) when the unit (20, 4) is not 0
uint8_t SelectMaxMinRow();                 // 1 (hidden) when PowerMeter 29 is 0
uint8_t IsPowerMeterHeld();                // 1 when PowerMeter 27 is not 0
// 0 while PowerMeter 90 is 0; else 2 while held, else 1.
uint8_t GetHoldKeyIndex();
uint8_t IsPowerMeterFunction();            // 1 when PowerMeter 90 is not 0
// The setup cluster: 1 when PowerMeter 60 or 30 is not 0.
uint8_t SelectDeleteDataPage();
// The logging cluster: 1 while the optical power meter logs, else 0.
uint8_t SelectPowerMeterMenuPage();
// "OPM Setup" and "Setup" pages by PowerMeter 64: 0 gives 4 with PowerMeter
// 30 at 1, else 2 with PowerMeter 60 at 1, else 0; 1 gives 3; others 1.
uint8_t SelectOpmSetupPage();
int32_t IsPowerMeterUnitDb();   // the power meter's unit (20, 4) is 0
int32_t IsPowerCheckerUnitDb(); // the power monitor's unit (21, 4) is 0
// The reference rotaries: PowerMeter 8 or PowerMonitor 6 moved 5 away from
// zero (0 reads 5).
int32_t GetPowerMeterReference();
int32_t GetPowerCheckerReference();
uint16_t GetPowerCheckerUnit(); // PowerMonitor 4

// ---- Light source and loss test ----
uint8_t IsLightSourceOn();       // the optical light source is on
uint8_t IsLightSourceStarting(); // status bit 44 or the light source busy
// The loss-test key: 3 (empty) while the power meter measures (PowerMeter 90
// neither 0 nor 2); else 2 when LightSource 11 is 0, else 1 while the light
// source is on and 0 while it is off.
uint8_t GetLossTestStartIndex();

// ---- Multi-core loss test (state MultiFiberLossTest 22) ----
// State 2 gives 1; state 3 gives 2 with a result (MultiFiberLossTest 8 not
// 0), else 0; others 0.
uint8_t SelectLossTestStartStop();
uint8_t IsProjectTransmitting(); // state 5
uint8_t IsLossTestReceiving();   // state 4
uint8_t SelectLossTestMenuPage(); // the result clusters: 1 when MultiFiberLossTest 8 is not 0
// The project cluster: 1 without a project name (22, 1); 0 when functions 5
// or 6 are set; else 1 when function 7 is 0, else 0.
uint8_t SelectNewProjectMenuPage();
// "Wavelength 2" (MultiFiberLossTest 6): the partner of the first wavelength
// (function 5: 850 and 1300 nm GI, 1310 and 1550 nm SM) and "OFF" (code 0),
// or "OFF" alone.
uint8_t ListLossTestSecondWavelengths(const RadioItem* items);

// ---- Value formats ----
// "Time Out(sec)": "Infinite" for 0, else FormatItemValue.
void FormatTimeoutValue(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                        int32_t valuePrefix, int32_t displayPrefix);
// "End of Fiber": "Auto" while the splitter search (Analysis 129) is 1, else
// FormatItemValue.
void FormatEndOfFiberValue(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                           int32_t valuePrefix, int32_t displayPrefix);
