#pragma once
// The "Label Setup" dialog of a multi-fibre project (a working copy of the
// eleven label settings with one modified flag), the "Project Setup" and
// "New Project" dialogs, the loss-test wavelength lists and the "Project
// Information" lines. Module state lives for the process; menu task only.

#include "widgets/core/CallbackRecords.h"
#include "widgets/rotary/RadioButton.h"

#include <cstddef>
#include <cstdint>

// ---- Label working copy ----
// Slots in opening order (Label functions 9, 1, 0, 2, 3, 4, 7, 5, 6, 8, 19).
enum class ProjectLabelSlot : uint8_t {
    Label,
    Company,
    Operator,
    CableId,
    FiberId,
    FiberType,
    CableCode,
    OriginatingLocation,
    TerminatingLocation,
    CurrentDataFlag,
    Function19,
    Count,
};
inline constexpr size_t kProjectLabelSlots = static_cast<size_t>(ProjectLabelSlot::Count);
inline constexpr size_t kProjectLabelTextBytes = 64;

// The Label function of a slot.
int32_t GetProjectLabelFunction(ProjectLabelSlot slot);
// True for the slots that hold a 16-bit value (fibre type, current data
// flag, function 19); the others hold texts.
bool IsProjectLabelValueSlot(ProjectLabelSlot slot);

// The value-access records of the dialog's rows, indexed by slot; a text
// slot's item record and a value slot's text record are empty.
const TextValueAccess& GetProjectLabelTextAccess(ProjectLabelSlot slot);
const ItemValueAccess& GetProjectLabelValueAccess(ProjectLabelSlot slot);
// The copy as the apply action sends it.
const char* GetProjectLabelText(ProjectLabelSlot slot);
uint16_t GetProjectLabelValue(ProjectLabelSlot slot);
bool IsProjectLabelModified();

// Opening: reads the eleven settings into the copy, then clears the flag.
void LoadProjectLabelBuffer();
// Commit: modified, asks 4071 (the apply confirmation); else as OK.
void CommitProjectLabels();
// Cancel: modified, asks 4072 (the abort confirmation); else as OK.
void CancelProjectLabels();
// "OK" of the apply confirmation: the copy goes to the Label area in the
// slot order (texts by SetGramText, values by SetGramShort), MultiFiber
// 55 = 0 applies it to every fibre, then as CloseLabelSetup.
void ApplyProjectLabels();
// The label text box: the text kept and sent as Label function 9.
void SetProjectLabelLine(const char* text);
// OK, and the OK of the abort confirmation: closes the top view and clears
// the modified flag.
void CloseLabelSetup();

// ---- Project Setup ----
// Count rotaries: MultiFiber 58 / 57 with "Enable to create over 100
// fibers" (56) on, else 30 / 31.
int32_t GetProjectStartNo();
int32_t GetProjectFiberCount();
int32_t GetStartNoMinimum();  // 1
int32_t GetStartNoMaximum();  // 9900
uint16_t GetOver100Fibers();  // MultiFiber 56
uint16_t GetProjectTapeType(); // MultiFiber 32, the core pairing
uint16_t GetProjectUnitCount(); // MultiFiber 48, the cores per group
uint16_t GetProjectNaming();  // MultiFiber 33, the order of the file-name parts
// "Num Of Fibers" limits: 100 to 2000 with over-100 on, else 1 to 100.
int32_t GetFiberCountMinimum();
int32_t GetFiberCountMaximum();
// Project Setup information lines, each ": " and its value: the chosen
// medium's text, the destination folder ("/MPJ" on the internal memory),
// the SOR save folder ("/MPJ/<name>" or "/<name>"), the distance range and
// pulse width of the refilled lists, the averaging method, and the averaging count
// (Acquisition 25 = 1) or time; captions cut at 50 characters.
int32_t FormatProjectMediumLine(char* buffer);
int32_t FormatProjectDestinationLine(char* buffer);
int32_t FormatProjectSaveFolderLine(char* buffer);
int32_t FormatProjectDistanceRangeLine(char* buffer);
int32_t FormatProjectPulseWidthLine(char* buffer);
int32_t FormatProjectAverageMethodLine(char* buffer);
int32_t FormatProjectAverageLine(char* buffer);
// The project wavelength radio (MultiFiber 18): the project's wavelengths
// (codes 0, 1, ...) and "All" with code 4.
uint8_t ListProjectWavelengthsWithAll(const RadioItem* items);
// The Cancel of the project setup: the top two views.
void CloseTwoViews();
// The Cancel of the over-100 confirmation (4077): the Project Setup again.
void ReopenProjectSetup();
// The label text box: Label function 9.
int32_t GetProjectLabelLine(char* buffer);

// ---- New project ----
inline constexpr uint16_t kNoProjectDrive = 0xFFFF;
// The chosen storage medium, or MultiFiber 29 while none is chosen.
uint16_t GetProjectDrive();
void SetPendingProjectDrive(uint16_t drive);
// The Cancel of the "Create a new project file?" (3704) and OTDR-mode (3741)
// questions: no medium chosen.
void CancelNewProject();
using NewProjectCompletion = void (*)();
// Keeps the name and completion; with reopen 1 the active view is closed
// while the dialog opens and is opened again over it.
void OpenNewProjectDialog(const char* name, NewProjectCompletion completion, uint8_t reopen);
const char* GetNewProjectName();
NewProjectCompletion GetNewProjectCompletion();

// ---- Loss-test wavelength lists ----
uint8_t ListLossTestFirstWavelengths(const RadioItem* items); // the seven fixed items
uint8_t ListLossTestThirdWavelengths(const RadioItem* items); // "OFF" only

// ---- Project Information lines (": " and the value) ----
int32_t FormatProjectFiberCountField(char* buffer);  // the MultiFiber gram's fibre count
int32_t FormatProjectStartNoField(char* buffer);     // the MultiFiber gram's start number
int32_t FormatFiberCountSettingField(char* buffer);  // MultiFiber 31
int32_t FormatStartNoSettingField(char* buffer);     // MultiFiber 30
int32_t FormatCorePairingField(char* buffer);        // MultiFiber 32
int32_t FormatAutoSaveField(char* buffer);           // Acquisition 34
int32_t FormatEventSearchField(char* buffer);        // Acquisition 33
// Acquisition 85 at the index 0 to 3.
int32_t WriteMeasureWavelengthField(char* buffer, int32_t slot);
template <int32_t Slot>
int32_t FormatMeasureWavelengthField(char* buffer)
{
    return WriteMeasureWavelengthField(buffer, Slot);
}
int32_t FormatProjectFileNameField(char* buffer);    // MultiFiber 39
int32_t FormatProjectText36Field(char* buffer);      // MultiFiber 36
int32_t FormatProjectFolderField(char* buffer);      // MultiFiber 35
int32_t FormatProjectNameField(char* buffer);        // MultiFiber 28
int32_t FormatProjectDriveField(char* buffer);       // MultiFiber 29
