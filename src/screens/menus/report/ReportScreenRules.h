#pragma once
// The callbacks of the report and print screens: the enable rules of the
// print setup, report format and event-table column lines, the column
// index selectors, and the picture question's answers.

#include <cstdint>

inline constexpr int32_t kReportEventColumns = 9;
inline constexpr int32_t kReportMaxColumnsTwoTrace = 5;

// Enable rules (1 enabled, 0 disabled).
int32_t IsPrinterMakerEnabled();
int32_t IsPrintColorEnabled();
int32_t IsPrintItemEnabled();
int32_t IsTwoTraceFormat();
int32_t IsIdPositionEnabled();
int32_t IsEventColumnEnabled(int32_t column);
int32_t IsEventColumnEnabled0();
int32_t IsEventColumnEnabled1();
int32_t IsEventColumnEnabled2();
int32_t IsEventColumnEnabled3();
int32_t IsEventColumnEnabled4();
int32_t IsEventColumnEnabled5();
int32_t IsEventColumnEnabled6();
int32_t IsEventColumnEnabled7();
int32_t IsEventColumnEnabled8();
// The index selectors of the nine column lines (File function 81); the ten
// file-name item lists (File function 57) also use GetIndex9.
uint16_t GetIndex0();
uint16_t GetIndex1();
uint16_t GetIndex2();
uint16_t GetIndex3();
uint16_t GetIndex4();
uint16_t GetIndex5();
uint16_t GetIndex6();
uint16_t GetIndex7();
uint16_t GetIndex8();
uint16_t GetIndex9();

// The picture type of ReportImageFileKeys (6 BMP, 8 JPG).
int32_t GetReportImageFileType();
void SetReportImageFileType(int32_t type);

// "Yes" of the picture question: File function 69 = 1 sent between closing
// the top view and reopening the cluster that was on top. "No" sends nothing.
void OutputReportWithoutImage();
// File function 68 = 1: the report goes on with the chosen picture.
void SendReportImageChosen();
