#pragma once
// The callbacks the OTDR setup screens keep beside them: the OTDR menu's
// page by the wavelengths measured, the advanced-analysis entry, and the
// launch-fibre rows, which write at once outside the multi-fibre project and
// go through the project's change gate inside it. Menu task only.

#include <cstdint>

// "OTDR" menu page: 0 while one wavelength is measured (Detail and PON:
// wavelength slot 1 off; Simple: a single wavelength), else 2 after
// "Next\n 1/2", else 1.
uint8_t SelectOtdrMenuPage();

// "Advanced\nAnalysis": Menu 37 = 0 before the advanced-analysis menu opens.
void PrepareAdvancedAnalysis();

// Launch fibre (Analysis 158 mode, 159/160 event numbers, 161 distance in
// tenths of the shown value). The two mode checks write their own mode
// whatever the check shows, so a check never turns itself off.
void SetLaunchOnEventNumber(uint16_t value);
void SetLaunchOnDistance(uint16_t value);
void SetLaunchFromStartEvent(uint16_t value);
void SetLaunchFromEndEvent(uint16_t value);
void SetLaunchDistance(int32_t value);
