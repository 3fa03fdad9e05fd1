/*
 * Supplies the values and captions shown by the project setup, label and new-project dialogs, and
 * keeps what is edited there until it is applied. Label edits go to a static copy that
 * LoadProjectLabelBuffer fills from the settings and ApplyProjectLabels writes back; its modified
 * flag decides whether closing needs a confirmation. A second static state holds the medium, name
 * and completion of the new-project dialog. The field and line formatters write ": " and a text,
 * and expect a buffer of kCallbackTextBytes.
 */
#include "menus/callbacks/ProjectSetupCallbacks.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/LabelFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/WidgetRequests.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

// Indexed by the slot's number, so the order has to match the slot enumeration and the two access
// tables further down.
constexpr std::array<int32_t, kProjectLabelSlots> kProjectLabelFunctions{
    LabelFunction::Label,
    LabelFunction::Company,
    LabelFunction::Operator,
    LabelFunction::CableId,
    LabelFunction::FiberId,
    LabelFunction::FiberType,
    LabelFunction::CableCode,
    LabelFunction::OriginatingLocation,
    LabelFunction::TerminatingLocation,
    LabelFunction::CurrentDataFlag,
    LabelFunction::Function19,
};

// The average type under which the average line shows a count; any other shows a time.
constexpr uint16_t kProjectAverageByCount = 1;
constexpr int32_t kProjectFibersMinimum = 1;
// Upper limit of the normal mode and at the same time lower limit of the over-100 mode.
constexpr int32_t kProjectFibersMaximum = 100;
constexpr int32_t kProjectLargeFibersMaximum = 2000;
constexpr int16_t kProjectAllWavelengthsCode = 4;
// Captions of the information lines are cut at 50 characters.
constexpr size_t kProjectLineCaptionBytes = 51;

constexpr uint8_t kLossTestFirstItems = 7;

// Each slot has room for a text and a value, though only one of them is used, as
// IsProjectLabelValueSlot tells.
struct ProjectLabelCopy {
    std::array<std::array<char, kProjectLabelTextBytes>, kProjectLabelSlots> texts{};
    std::array<uint16_t, kProjectLabelSlots> values{};
    // Raised by the slot setters when a text or value differs; lowered after loading and on
    // closing.
    bool modified = false;
};

ProjectLabelCopy& LabelCopy()
{
    static ProjectLabelCopy copy;
    return copy;
}

// The text the label text box last sent.
std::array<char, kCallbackTextBytes>& ProjectLabelLine()
{
    static std::array<char, kCallbackTextBytes> line{};
    return line;
}

struct NewProjectState {
    // kNoProjectDrive means that no medium has been chosen and the setting applies.
    uint16_t drive = kNoProjectDrive;
    std::array<char, kProjectLabelTextBytes> name{};
    NewProjectCompletion completion = nullptr;
};

NewProjectState& NewProject()
{
    static NewProjectState state;
    return state;
}

size_t LabelSlotIndex(ProjectLabelSlot slot)
{
    return static_cast<size_t>(slot);
}

void SetLabelSlotText(ProjectLabelSlot slot, const char* text)
{
    char* stored = LabelCopy().texts[LabelSlotIndex(slot)].data();
    // A null text is stored as an empty one.
    const char* value = text != nullptr ? text : "";
    // Only as many characters are compared as the slot can keep, so a longer text that agrees in
    // that part does not count as a change.
    if (std::strncmp(stored, value, kProjectLabelTextBytes - 1) != 0) {
        LabelCopy().modified = true;
    }
    CopyCallbackText(stored, kProjectLabelTextBytes, value);
}

int32_t GetLabelSlotText(ProjectLabelSlot slot, char* buffer)
{
    // The caller's buffer must hold kCallbackTextBytes, which is the size assumed for the copy.
    CopyCallbackText(buffer, kCallbackTextBytes, LabelCopy().texts[LabelSlotIndex(slot)].data());
    return static_cast<int32_t>(std::strlen(buffer));
}

void SetLabelSlotValue(ProjectLabelSlot slot, uint16_t value)
{
    uint16_t& stored = LabelCopy().values[LabelSlotIndex(slot)];
    // The flag is only raised here. A value changed from 1 to 2 and back to 1 still counts as
    // modified.
    if (stored != value) {
        LabelCopy().modified = true;
    }
    stored = value;
}

// The access records take plain function pointers without a slot argument, so each slot gets
// functions of its own with the slot fixed at compile time.
template <ProjectLabelSlot Slot>
void SetProjectLabelTextSlot(const char* text)
{
    SetLabelSlotText(Slot, text);
}
template <ProjectLabelSlot Slot>
int32_t GetProjectLabelTextSlot(char* buffer)
{
    return GetLabelSlotText(Slot, buffer);
}
template <ProjectLabelSlot Slot>
void SetProjectLabelValueSlot(uint16_t value)
{
    SetLabelSlotValue(Slot, value);
}
template <ProjectLabelSlot Slot>
uint16_t GetProjectLabelValueSlot()
{
    return LabelCopy().values[LabelSlotIndex(Slot)];
}

template <ProjectLabelSlot Slot>
constexpr TextValueAccess LabelTextRecord()
{
    return {SetProjectLabelTextSlot<Slot>, GetProjectLabelTextSlot<Slot>, 0};
}
template <ProjectLabelSlot Slot>
constexpr ItemValueAccess LabelValueRecord()
{
    return {SetProjectLabelValueSlot<Slot>, GetProjectLabelValueSlot<Slot>, nullptr};
}

using Slot = ProjectLabelSlot;
// Positions follow the slot order. The value slots at 5, 9 and 10 have null functions here and
// their real ones in kLabelValueAccess, so each slot has working functions in just one of the two
// tables.
const std::array<TextValueAccess, kProjectLabelSlots> kLabelTextAccess{
    LabelTextRecord<Slot::Label>(),
    LabelTextRecord<Slot::Company>(),
    LabelTextRecord<Slot::Operator>(),
    LabelTextRecord<Slot::CableId>(),
    LabelTextRecord<Slot::FiberId>(),
    TextValueAccess{nullptr, nullptr, 0},
    LabelTextRecord<Slot::CableCode>(),
    LabelTextRecord<Slot::OriginatingLocation>(),
    LabelTextRecord<Slot::TerminatingLocation>(),
    TextValueAccess{nullptr, nullptr, 0},
    TextValueAccess{nullptr, nullptr, 0},
};
const std::array<ItemValueAccess, kProjectLabelSlots> kLabelValueAccess{
    ItemValueAccess{}, ItemValueAccess{}, ItemValueAccess{}, ItemValueAccess{}, ItemValueAccess{},
    LabelValueRecord<Slot::FiberType>(),
    ItemValueAccess{}, ItemValueAccess{}, ItemValueAccess{},
    LabelValueRecord<Slot::CurrentDataFlag>(),
    LabelValueRecord<Slot::Function19>(),
};

int32_t ReadMultiFiberInt(int32_t function)
{
    return ReadSettingInt(kAreaMultiFiber, function);
}

// Selects which pair of settings holds the start number and fibre count, and which limits apply to
// the count.
bool ProjectOver100()
{
    return ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::OverHundredFibers) == 1;
}

int32_t WriteNumberField(char* buffer, int32_t value)
{
    return std::snprintf(buffer, kCallbackTextBytes, ": %d", value);
}

int32_t WriteTextField(char* buffer, const char* text)
{
    return std::snprintf(buffer, kCallbackTextBytes, ": %s", text);
}

// ": " and the caption, cut to limit - 1 bytes.
int32_t WriteCaptionField(char* buffer, uint32_t caption, size_t limit = kCallbackTextBytes)
{
    std::array<char, kCallbackTextBytes> text{};
    // A caption id of 0 leaves the text empty, so the field shows ": " alone.
    if (caption != 0) {
        // The smaller of the two sizes is used, so a caller's limit can shorten the caption but
        // not run past the local buffer.
        CopyMessageText(static_cast<int32_t>(caption), text.data(), std::min(limit, text.size()));
    }
    return WriteTextField(buffer, text.data());
}

int32_t WriteMultiFiberTextField(char* buffer, int32_t function)
{
    std::array<char, kCallbackTextBytes> text{};
    GetGramText({kAreaMultiFiber, function, 0, 0}, text.data(), text.size());
    return WriteTextField(buffer, text.data());
}

uint32_t CaptionOfCode(const lumidoc::messages::CodeTextRecord* table, uint16_t code)
{
    return static_cast<uint32_t>(lumidoc::messages::FindTextIdByCode(table, code));
}

int32_t WriteProjectLineCaption(char* buffer, uint32_t caption)
{
    return WriteCaptionField(buffer, caption, kProjectLineCaptionBytes);
}

} // namespace

int32_t GetProjectLabelFunction(ProjectLabelSlot slot)
{
    return kProjectLabelFunctions[LabelSlotIndex(slot)];
}

// Must agree with the two access tables. LoadProjectLabelBuffer calls the chosen table's setter
// without a null test, so a slot sorted wrongly here would call a null pointer.
bool IsProjectLabelValueSlot(ProjectLabelSlot slot)
{
    return slot == Slot::FiberType || slot == Slot::CurrentDataFlag || slot == Slot::Function19;
}

// For a value slot the returned record has null functions, so the kind of slot has to be known
// before they are called.
const TextValueAccess& GetProjectLabelTextAccess(ProjectLabelSlot slot)
{
    return kLabelTextAccess[LabelSlotIndex(slot)];
}

const ItemValueAccess& GetProjectLabelValueAccess(ProjectLabelSlot slot)
{
    return kLabelValueAccess[LabelSlotIndex(slot)];
}

// Points into the static copy, so the text changes with the next edit or load.
const char* GetProjectLabelText(ProjectLabelSlot slot)
{
    return LabelCopy().texts[LabelSlotIndex(slot)].data();
}

uint16_t GetProjectLabelValue(ProjectLabelSlot slot)
{
    return LabelCopy().values[LabelSlotIndex(slot)];
}

bool IsProjectLabelModified()
{
    return LabelCopy().modified;
}

void LoadProjectLabelBuffer()
{
    for (size_t i = 0; i < kProjectLabelSlots; ++i) {
        const auto slot = static_cast<ProjectLabelSlot>(i);
        const GramFunctionKey key{kAreaLabel, kProjectLabelFunctions[i], 0, 0};
        if (IsProjectLabelValueSlot(slot)) {
            // Loading uses the same setters as the dialog, which raise the modified flag wherever
            // the old copy differs.
            kLabelValueAccess[i].set(GetGramShortValue(key));
        } else {
            std::array<char, kProjectLabelTextBytes> text{};
            GetGramText(key, text.data(), text.size());
            kLabelTextAccess[i].set(text.data());
        }
    }
    // Takes back the flag raised by the loading itself, so that only later edits count.
    LabelCopy().modified = false;
}

// With unsaved edits a confirmation opens and nothing is written yet; without any the setup just
// closes.
void CommitProjectLabels()
{
    if (LabelCopy().modified) {
        OpenRoleView(MenuViewRole::LabelApplyConfirmDialog);
    } else {
        CloseLabelSetup();
    }
}

void ApplyProjectLabels()
{
    // Every slot is written back, changed or not, each by the kind of value it holds.
    for (size_t i = 0; i < kProjectLabelSlots; ++i) {
        const auto slot = static_cast<ProjectLabelSlot>(i);
        const GramFunctionKey key{kAreaLabel, kProjectLabelFunctions[i], 0, 0};
        if (IsProjectLabelValueSlot(slot)) {
            SetGramShort(key, GetProjectLabelValue(slot));
        } else {
            SetGramText(key, GetProjectLabelText(slot));
        }
    }
    // Comes after the loop, so the label settings already hold the new values when they are to be
    // applied to the fibres.
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::ApplyLabelToAllFibres, 0);
    CloseLabelSetup();
}

void SetProjectLabelLine(const char* text)
{
    std::array<char, kCallbackTextBytes>& line = ProjectLabelLine();
    CopyCallbackText(line.data(), line.size(), text);
    // Goes straight to the label setting and past the edited copy, so the modified flag stays as
    // it is.
    SetGramText({kAreaLabel, LabelFunction::Label, 0, 0}, line.data());
}

// Mirrors CommitProjectLabels, but asks about giving up the edits instead of applying them.
void CancelProjectLabels()
{
    if (LabelCopy().modified) {
        OpenRoleView(MenuViewRole::LabelAbortConfirmDialog);
    } else {
        CloseLabelSetup();
    }
}

void CloseLabelSetup()
{
    CloseTopView();
    // Only the flag is reset; the texts and values stay in the copy until the next load overwrites
    // them.
    LabelCopy().modified = false;
}

// The over-100 mode keeps its start number in a setting of its own, so switching the mode changes
// which number is shown without overwriting the other.
int32_t GetProjectStartNo()
{
    return ReadMultiFiberInt(ProjectOver100() ? MultiFiberFunction::ProjectStartNumber
                                              : MultiFiberFunction::FirstFiberNumber);
}

int32_t GetProjectFiberCount()
{
    return ReadMultiFiberInt(ProjectOver100() ? MultiFiberFunction::OverallFiberCount
                                              : MultiFiberFunction::ProjectFiberCount);
}

int32_t GetStartNoMinimum()
{
    return 1;
}

int32_t GetStartNoMaximum()
{
    return 9900;
}

uint16_t GetOver100Fibers()
{
    return ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::OverHundredFibers);
}

uint16_t GetProjectTapeType()
{
    return ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::TapeType);
}

uint16_t GetProjectUnitCount()
{
    return ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::CoresPerUnit);
}

uint16_t GetProjectNaming()
{
    return ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::NamingRule);
}

void CloseTwoViews()
{
    CloseTopView();
    CloseTopView();
}

void ReopenProjectSetup()
{
    OpenRoleView(MenuViewRole::ProjectSetupDialog);
}

int32_t GetProjectLabelLine(char* buffer)
{
    GetGramText({kAreaLabel, LabelFunction::Label, 0, 0}, buffer, kCallbackTextBytes);
    return static_cast<int32_t>(std::strlen(buffer));
}

// A medium chosen in the dialog takes precedence over the stored one, so lines built on this show
// the choice before it is written to the setting.
uint16_t GetProjectDrive()
{
    const uint16_t drive = NewProject().drive;
    return drive != kNoProjectDrive ? drive : ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::ProjectMedium);
}

void SetPendingProjectDrive(uint16_t drive)
{
    NewProject().drive = drive;
}

// Forgets the medium only. Name and completion remain, so GetNewProjectName still returns the last
// name.
void CancelNewProject()
{
    NewProject().drive = kNoProjectDrive;
}

void OpenNewProjectDialog(const char* name, NewProjectCompletion completion, uint8_t reopen)
{
    NewProjectState& state = NewProject();
    // Name and completion are stored before the view opens, so a dialog reading them while it
    // opens gets the new ones.
    CopyCallbackText(state.name.data(), state.name.size(), name);
    state.completion = completion;
    // Only the value 1 closes the active view and brings it back; any other value opens the dialog
    // directly.
    if (reopen != 1) {
        OpenRoleView(MenuViewRole::NewProjectDialog);
        return;
    }
    OpenReopeningActiveView(GetMenuView(MenuViewRole::NewProjectDialog));
}

const char* GetNewProjectName()
{
    return NewProject().name.data();
}

NewProjectCompletion GetNewProjectCompletion()
{
    return NewProject().completion;
}

// The list is fixed, so just its length is reported and the items are left untouched.
uint8_t ListLossTestFirstWavelengths(const RadioItem* /*items*/)
{
    return kLossTestFirstItems;
}

uint8_t ListLossTestThirdWavelengths(const RadioItem* items)
{
    // The list is reduced to a single "Off" entry with code 0.
    WritableItems(items)[0] = {kMsgOff2791, 0, 1, 0, nullptr};
    return 1;
}

// Asks the host for the count, whereas FormatFiberCountSettingField reads the setting, so the two
// fields have different sources.
int32_t FormatProjectFiberCountField(char* buffer)
{
    return WriteNumberField(buffer, GetMenuCallbackHost().GetProjectFiberCount());
}

int32_t FormatProjectStartNoField(char* buffer)
{
    return WriteNumberField(buffer, GetMenuCallbackHost().GetProjectStartNumber());
}

int32_t FormatFiberCountSettingField(char* buffer)
{
    return WriteNumberField(buffer, ReadMultiFiberInt(MultiFiberFunction::ProjectFiberCount));
}

int32_t FormatStartNoSettingField(char* buffer)
{
    return WriteNumberField(buffer, ReadMultiFiberInt(MultiFiberFunction::FirstFiberNumber));
}

// The setting holds a code, which the table turns into a caption id before the text is fetched.
int32_t FormatCorePairingField(char* buffer)
{
    return WriteCaptionField(buffer, CaptionOfCode(lumidoc::messages::CoreRangeTexts,
                                                   ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::TapeType)));
}

int32_t FormatAutoSaveField(char* buffer)
{
    const bool on = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AutoDataSave) == 1;
    return WriteCaptionField(buffer, on ? kMsgOn2074 : kMsgOff);
}

int32_t FormatEventSearchField(char* buffer)
{
    const bool automatic = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AutoEventSearch) == 1;
    return WriteCaptionField(buffer, automatic ? kMsgAuto : kMsgManual);
}

// The slot picks one entry of the wavelength list, and the code found there is turned into a
// caption.
int32_t WriteMeasureWavelengthField(char* buffer, int32_t slot)
{
    const uint16_t code = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, 0, slot);
    return WriteCaptionField(buffer, GetWavelengthCaptionId(code));
}

int32_t FormatProjectFileNameField(char* buffer)
{
    return WriteMultiFiberTextField(buffer, MultiFiberFunction::TraceFileName);
}

int32_t FormatProjectText36Field(char* buffer)
{
    return WriteMultiFiberTextField(buffer, MultiFiberFunction::TraceSaveFolder);
}

int32_t FormatProjectFolderField(char* buffer)
{
    return WriteMultiFiberTextField(buffer, MultiFiberFunction::ProjectFolder);
}

int32_t FormatProjectNameField(char* buffer)
{
    return WriteMultiFiberTextField(buffer, MultiFiberFunction::ProjectName);
}

// Shows the stored medium, while FormatProjectMediumLine shows the one chosen in the dialog if
// there is one.
int32_t FormatProjectDriveField(char* buffer)
{
    return WriteCaptionField(buffer,
                             CaptionOfCode(lumidoc::messages::StorageMediumTexts,
                                           ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::ProjectMedium)));
}

// The ranges are 1 to 100 normally and 100 to 2000 in the over-100 mode, so 100 is accepted in
// both.
int32_t GetFiberCountMinimum()
{
    return ProjectOver100() ? kProjectFibersMaximum : kProjectFibersMinimum;
}

int32_t GetFiberCountMaximum()
{
    return ProjectOver100() ? kProjectLargeFibersMaximum : kProjectFibersMaximum;
}

int32_t FormatProjectMediumLine(char* buffer)
{
    return WriteProjectLineCaption(buffer, CaptionOfCode(lumidoc::messages::StorageMediumTexts, GetProjectDrive()));
}

int32_t FormatProjectDestinationLine(char* buffer)
{
    // Medium 0 gives ": /MPJ"; on any other the line is ": " with nothing after it.
    return WriteTextField(buffer, GetProjectDrive() == 0 ? "/MPJ" : "");
}

int32_t FormatProjectSaveFolderLine(char* buffer)
{
    std::array<char, kCallbackTextBytes> name{};
    GetGramText({kAreaMultiFiber, MultiFiberFunction::ProjectName, 0, 0}, name.data(), name.size());
    // For a project "A1" this gives ": /MPJ/A1" on medium 0 and ": /A1" elsewhere. The medium is
    // the dialog's choice where one is pending, in step with the destination line.
    return std::snprintf(buffer, kCallbackTextBytes, GetProjectDrive() == 0 ? ": /MPJ/%s" : ": /%s", name.data());
}

int32_t FormatProjectDistanceRangeLine(char* buffer)
{
    return WriteProjectLineCaption(buffer,
                                   CaptionOfCode(lumidoc::messages::DistanceRangeTexts, GetDistanceRangeForList()));
}

int32_t FormatProjectPulseWidthLine(char* buffer)
{
    return WriteProjectLineCaption(buffer, CaptionOfCode(lumidoc::messages::PulseWidthTexts, GetPulseWidthForList()));
}

int32_t FormatProjectAverageMethodLine(char* buffer)
{
    return WriteProjectLineCaption(
        buffer, CaptionOfCode(lumidoc::messages::AverageModeTexts,
                              ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AverageMode)));
}

int32_t FormatProjectAverageLine(char* buffer)
{
    // The average type decides both which setting is read and which table translates it; the two
    // have to be switched together, since a count code means nothing in the time table.
    const bool byCount = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AverageType) == kProjectAverageByCount;
    return WriteProjectLineCaption(
        buffer, byCount ? CaptionOfCode(lumidoc::messages::AverageIndexTexts,
                                        ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AverageIndex))
                        : CaptionOfCode(lumidoc::messages::AverageTimeTexts,
                                        ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AverageTime)));
}

uint8_t ListProjectWavelengthsWithAll(const RadioItem* items)
{
    const uint8_t count = ListProjectWavelengths(items);
    // The extra entry goes right behind the listed ones, so the list needs room for one more. With
    // three wavelengths it lands at index 3 and 4 is returned.
    WritableItems(items)[count] = {kMsgAll2798, kProjectAllWavelengthsCode, 1, 0, nullptr};
    return static_cast<uint8_t>(count + 1);
}
