#pragma once
// The code-to-text tables: for each setting, the message id of every code's
// text, in menu order and closed by a record whose text id is 0. The label
// set, the menus, the value texts and the file naming look codes up here with
// FindTextIdByCode; each array's bound counts its rows and the closing record.

#include "platform/messages/TextIdTable.h"

#include <cstddef>
#include <cstdint>

namespace lumidoc::messages {

// Acquisition 26, averaging count (powers of two; 1 "Auto").
extern const CodeTextRecord AverageIndexTexts[15];
// Acquisition 27, averaging time.
extern const CodeTextRecord AverageTimeTexts[12];
// Acquisition 24, averaging mode: long and short texts.
extern const CodeTextRecord AverageModeTexts[3];
extern const CodeTextRecord AverageModeShortTexts[3];
// Acquisition 33: 1 "Auto", 0 "Manual".
extern const CodeTextRecord AutoManualTexts[3];
// Display 19, vertical scale in thousandths of a dB per division.
extern const CodeTextRecord DecibelDivisionTexts[52];
// Analysis 31 to 33: 1 "LSA", 0 "TPA".
extern const CodeTextRecord MarkerTechniqueTexts[3];
// Display 6: 0 "Coarse", 1 "Fine".
extern const CodeTextRecord CoarseFineTexts[3];
// PowerMeter 4, display unit: 0 "dB", 1 "dBm", 2 "W".
extern const CodeTextRecord PowerUnitTexts[4];
// Fibre type and wavelength (LightSource 0, PowerMeter 6, PowerMonitor 5).
extern const CodeTextRecord FibreWavelengthTexts[10];
// LightSource 1, PowerMeter 10: CW and the modulation frequencies.
extern const CodeTextRecord ModulationTexts[5];
// Analysis 43.
extern const CodeTextRecord EventFixTexts[2];
// Wavelength codes 1 to 9 ("850nm" ... "1650nm").
extern const CodeTextRecord WavelengthTexts[10];
// MultiFiber 29 and the storage-medium choices.
extern const CodeTextRecord StorageMediumTexts[5];
// MultiFiber 32, the core range.
extern const CodeTextRecord CoreRangeTexts[9];
// Acquisition 20, distance range in units of 100 m.
extern const CodeTextRecord DistanceRangeTexts[17];
// Acquisition 21, pulse width in ns.
extern const CodeTextRecord PulseWidthTexts[18];
// Acquisition 22, attenuation in thousandths of a dB (0 dB is code 10).
extern const CodeTextRecord AttenuationTexts[17];
// Acquisition 28: the sampling modes (16384 Normal, 32768 High Resolution)
// and intervals in cm.
extern const CodeTextRecord SamplingIntervalTexts[14];
// The label (core) letters a to h of a file name.
extern const CodeTextRecord LabelLetterTexts[9];
// OTDR unit types, the unit name written into traces.
extern const CodeTextRecord UnitTypeTexts[14];
// The measurement item shown for a trace of the multi-trace menu.
extern const CodeTextRecord TraceItemTexts[11];
// File types: the extension without its point (7, 9, 11 and 13 have none).
extern const CodeTextRecord FileTypeTexts[21];

// FindTextIdByCode(FileTypeTexts, fileType).
int32_t FindFileTypeTextId(uint16_t fileType);
// The stored text of the file type ("SOR", or a pattern such as "*.*") into
// buffer, cut and terminated; empty for a type without a row.
void CopyFileTypeText(uint16_t fileType, char* buffer, size_t size);

} // namespace lumidoc::messages
