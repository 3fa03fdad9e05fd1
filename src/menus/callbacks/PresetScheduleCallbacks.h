#pragma once
// The marker "Preset" screen's texts and buttons, and the point keys,
// "Default" and return key of the schedule screens. Menu task only.

#include <cstdint>

// The preset text boxes of preset 1 (Analysis function 169) and preset 2
// (170): one line per marker (near marker, 3, 5, 4 and, in marker mode 1
// only, 2), each the marker's label and its position; a marker without
// position shows a dash row.
int32_t FormatFirstMarkerPreset(char* buffer);
int32_t FormatSecondMarkerPreset(char* buffer);
// The marker the preset buttons act on (0, 1 or another value), chosen by
// the preset screen.
void SetPresetMarkerSelection(int32_t selection);
// "@@20039@@" sends 0 and "@@20041@@" 1 to Analysis 166, 167 or 168 by the
// marker selection (0, 1, other).
void PresetFirstButton();
void PresetSecondButton();

// Schedule point keys (Schedule 58 = 0 to 3), "Delete\nPoint" (59) and
// "Default" (57).
void SelectSchedulePoint0();
void SelectSchedulePoint1();
void SelectSchedulePoint2();
void SelectSchedulePoint3();
void DeleteSchedulePoint();
void ResetScheduleDefault();
