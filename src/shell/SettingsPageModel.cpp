/*
 * Turns a preset record into plain control states and back, and applies the rules by which one
 * control enables, checks or unchecks others. The states sit in one map keyed by page and id,
 * which the constructor fills. LoadControls copies the whole record first and runs the rules
 * afterwards, because they read controls on several pages. RunNotificationRule picks the rule for
 * a single change, so the changed state has to be in the map before the call. StoreControls copies
 * the states back and runs no rule.
 */
#include "shell/SettingsPageModel.h"

#include <array>
#include <cstring>

namespace ids = settings_ids;

namespace {

// A job text field of the record with its control and stored length.
struct SettingsJobTextField {
    int32_t id;
    char* field;
    size_t fieldSize;
    // Most text bytes to store, without the terminator. It must stay below fieldSize, as 35 does
    // in a 37-byte job field and 18 in the 20-byte date.
    size_t length;
};

// The job texts in the order the page shows them.
template <typename Record>
auto SettingsJobTextFields(Record& record)
{
    // One table serves both directions: LoadControls passes a const record and only reads through
    // these pointers, StoreControls passes a writable one. Nothing may be written through a table
    // made from a const record.
    auto* r = const_cast<CSettings*>(&record);
    constexpr size_t kJob = CSettingsPageModel::kJobTextLength;
    constexpr size_t kDate = CSettingsPageModel::kDateTextLength;
    return std::array<SettingsJobTextField, 9>{{
        {ids::kLabel, r->label, sizeof r->label, kJob},
        {ids::kCompanyName, r->companyName, sizeof r->companyName, kJob},
        {ids::kName, r->name, sizeof r->name, kJob},
        {ids::kFiberId, r->fiberId, sizeof r->fiberId, kJob},
        {ids::kCableId, r->cableId, sizeof r->cableId, kJob},
        {ids::kCableCode, r->cableCode, sizeof r->cableCode, kJob},
        {ids::kReportingDate, r->reportingDate, sizeof r->reportingDate, kDate},
        {ids::kOriginatingLocation, r->originatingLocation, sizeof r->originatingLocation, kJob},
        {ids::kTerminatingLocation, r->terminatingLocation, sizeof r->terminatingLocation, kJob},
    }};
}

// The eleven job fields that the job field rule enables together.
constexpr int32_t kSettingsJobFieldIds[] = {ids::kLabel,          ids::kCompanyName,         ids::kName,
                                            ids::kFiberId,        ids::kFiberTypeList,       ids::kCableId,
                                            ids::kCableCode,      ids::kReportingDate,       ids::kOriginatingLocation,
                                            ids::kTerminatingLocation, ids::kCurrentDataFlagList};

int32_t SettingsListPosition(int32_t value, int32_t itemCount)
{
    return value >= 0 && value < itemCount ? value : -1;
}

} // namespace

// Only (9) and (10) leave the plain n - 1 order: 8 gives 7, 9 gives 9, 10 gives 8 and 11 gives 10.
// The range is not checked, so callers must pass 1 to 11.
int SettingsSectionByte(int section)
{
    return section == 9 ? CSettings::kSectionEventSearch : section == 10 ? CSettings::kSectionPassFail : section - 1;
}

int32_t FiberTypeList::PositionOf(int32_t fiberType)
{
    return fiberType >= 0 && fiberType < kItemCount ? fiberType : -1;
}

// Position 0 and no selection both give 0, so a record value of 9, which PositionOf shows as no
// selection, is stored back as 0.
int32_t FiberTypeList::ValueOf(int32_t position)
{
    return position >= 1 && position <= 6 ? position : 0;
}

int32_t CurrentDataFlagList::PositionOf(int32_t flag)
{
    return flag >= 1 && flag <= 3 ? flag : 0;
}

int32_t CurrentDataFlagList::ValueOf(int32_t position)
{
    return position >= 1 && position <= 3 ? position : 0;
}

// Enters the controls in their default state, since Control looks them up with at(), which throws
// for an absent pair. A new control must be added here before a rule can use it. The page belongs
// to the key because ids repeat: 1025 is both the logo path and the fibre-type list.
CSettingsPageModel::CSettingsPageModel()
{
    for (const int32_t id : {ids::kFormatList, ids::kOrderList, ids::kIdPositionList, ids::kSortOrderList,
                             ids::kUseMakerLogo, ids::kLogoPath, ids::kLogoBrowse}) {
        controls_[{SettingsPage::Format, id}] = {};
    }
    controls_[{SettingsPage::JobInformation, ids::kUseFileData}] = {};
    for (const int32_t id : kSettingsJobFieldIds) {
        controls_[{SettingsPage::JobInformation, id}] = {};
    }
    for (int32_t i = 0; i < ids::kColumnCount; ++i) {
        controls_[{SettingsPage::EventList, ids::kFirstColumn + i}] = {};
    }
    for (const int32_t id : ids::kSectionBoxes) {
        controls_[{SettingsPage::Style, id}] = {};
    }
    for (const int32_t id : {ids::kPdfFolder, ids::kPdfFolderBrowse, ids::kIntegrateReports, ids::kIntegratedFileName}) {
        controls_[{SettingsPage::File, id}] = {};
    }
}

SettingsControlState& CSettingsPageModel::Control(SettingsPage page, int32_t id)
{
    return controls_.at({page, id});
}

const SettingsControlState& CSettingsPageModel::Control(SettingsPage page, int32_t id) const
{
    return controls_.at({page, id});
}

// Takes the section number, not the result of SettingsSectionByte: kSectionBoxes already holds
// 1018 for (9) and 1017 for (10). Numbers outside 1 to 11 would read outside the array.
SettingsControlState& CSettingsPageModel::Section(int section)
{
    return Control(SettingsPage::Style, ids::kSectionBoxes[section - 1]);
}

SettingsControlState& CSettingsPageModel::Column(int column)
{
    return Control(SettingsPage::EventList, ids::kFirstColumn + column - 1);
}

// Only a byte of exactly 1 shows as checked, so a useFileData of 2 appears unchecked and is later
// stored as 0.
void CSettingsPageModel::LoadControls(const CSettings& record)
{
    Control(SettingsPage::Format, ids::kFormatList).selection = SettingsListPosition(record.format, kFormatItemCount);
    Control(SettingsPage::Format, ids::kOrderList).selection = SettingsListPosition(record.order, kOrderItemCount);
    Control(SettingsPage::Format, ids::kIdPositionList).selection =
        SettingsListPosition(record.idPosition, kIdPositionItemCount);
    Control(SettingsPage::Format, ids::kSortOrderList).selection =
        SettingsListPosition(record.sortOrder, kSortOrderItemCount);
    Control(SettingsPage::Format, ids::kUseMakerLogo).checked = record.useMakerLogo == 1;
    Control(SettingsPage::Format, ids::kLogoPath).text = record.logoPath;
    Control(SettingsPage::JobInformation, ids::kUseFileData).checked = record.useFileData == 1;
    for (const SettingsJobTextField& text : SettingsJobTextFields(record)) {
        Control(SettingsPage::JobInformation, text.id).text = CSettings::JobTextUtf8(text.field, text.fieldSize);
    }
    Control(SettingsPage::JobInformation, ids::kFiberTypeList).selection = FiberTypeList::PositionOf(record.fiberType);
    Control(SettingsPage::JobInformation, ids::kCurrentDataFlagList).selection =
        CurrentDataFlagList::PositionOf(record.currentDataFlag);
    for (int i = 0; i < CSettings::kEventColumnCount; ++i) {
        Column(i + 1).checked = record.eventColumns[i] == 1;
    }
    Column(ids::kColumnCount).checked = record.sectionIorColumn == 1;
    for (int n = 1; n <= CSettings::kSectionCount; ++n) {
        Section(n).checked = record.sections[SettingsSectionByte(n)] == 1;
    }
    Control(SettingsPage::File, ids::kPdfFolder).text = record.pdfFolder;
    Control(SettingsPage::File, ids::kIntegrateReports).checked = record.integrateReports == 1;
    Control(SettingsPage::File, ids::kIntegratedFileName).text = record.integratedFileName;

    // The rules correct what was just filled in, so they must come after the last state is set. In
    // format 0, for example, UpdateEventListRule checks all nine columns whatever the record held.
    UpdateFormatRule(record.format);
    UpdateLogoRule(record.useMakerLogo);
    UpdateJobInformationRule();
    UpdateEventListRule();
    UpdateTraceRule(Section(5).checked ? 1 : 0);
    UpdateIntegrateRule(record.integrateReports);
}

void CSettingsPageModel::StoreControls(CSettings& record) const
{
    record.format = Selection(SettingsPage::Format, ids::kFormatList);
    record.order = Selection(SettingsPage::Format, ids::kOrderList);
    record.idPosition = Selection(SettingsPage::Format, ids::kIdPositionList);
    record.sortOrder = Selection(SettingsPage::Format, ids::kSortOrderList);
    record.useMakerLogo = Checked(SettingsPage::Format, ids::kUseMakerLogo) ? 1 : 0;
    CSettings::CopyPathText(record.logoPath, sizeof record.logoPath,
                            Control(SettingsPage::Format, ids::kLogoPath).text.c_str());
    record.useFileData = Checked(SettingsPage::JobInformation, ids::kUseFileData) ? 1 : 0;
    for (const SettingsJobTextField& text : SettingsJobTextFields(record)) {
        // Whole UTF-8 characters, at most `length` bytes: the text as entered,
        // whatever the language.
        std::memset(text.field, 0, text.fieldSize);
        // The extra byte is for the terminator: at most 35 bytes and a zero go into a 37-byte job
        // field. The field is cleared first because the file form holds its raw bytes, where the
        // end of a longer old text would otherwise remain.
        CSettings::CopyJobText(text.field, text.length + 1,
                               Control(SettingsPage::JobInformation, text.id).text.c_str());
    }
    record.fiberType = FiberTypeList::ValueOf(Selection(SettingsPage::JobInformation, ids::kFiberTypeList));
    record.currentDataFlag =
        CurrentDataFlagList::ValueOf(Selection(SettingsPage::JobInformation, ids::kCurrentDataFlagList));
    for (int i = 0; i < CSettings::kEventColumnCount; ++i) {
        record.eventColumns[i] = Checked(SettingsPage::EventList, ids::kFirstColumn + i) ? 1 : 0;
    }
    record.sectionIorColumn = Checked(SettingsPage::EventList, ids::kFirstColumn + ids::kColumnCount - 1) ? 1 : 0;
    for (int n = 1; n <= CSettings::kSectionCount; ++n) {
        record.sections[SettingsSectionByte(n)] = Checked(SettingsPage::Style, ids::kSectionBoxes[n - 1]) ? 1 : 0;
    }
    CSettings::CopyPathText(record.pdfFolder, sizeof record.pdfFolder,
                            Control(SettingsPage::File, ids::kPdfFolder).text.c_str());
    record.integrateReports = Checked(SettingsPage::File, ids::kIntegrateReports) ? 1 : 0;
    CSettings::CopyPathText(record.integratedFileName, sizeof record.integratedFileName,
                            Control(SettingsPage::File, ids::kIntegratedFileName).text.c_str());
}

bool CSettingsPageModel::RunNotificationRule(int32_t code)
{
    switch (code) {
    case kNotifyFormat:
        UpdateFormatRule(Selection(SettingsPage::Format, ids::kFormatList));
        return true;
    case kNotifyOrder:
        UpdateIdPositionRule(Selection(SettingsPage::Format, ids::kOrderList));
        return true;
    // Section (1) need not be tested here, because UpdateJobInformationRule disables this box
    // while that section is off.
    case kNotifyUseFileData:
        EnableJobFields(Checked(SettingsPage::JobInformation, ids::kUseFileData) ? 1 : 0);
        return false;
    case kNotifyJobSection:
        UpdateJobInformationRule();
        return true;
    case kNotifyEventListSection:
        UpdateEventListRule();
        return true;
    case kNotifyTraceSection:
        UpdateTraceRule(Section(5).checked ? 1 : 0);
        return true;
    case kNotifyColumn:
        ApplyColumnLimit();
        return true;
    case kNotifySection:
        return true;
    case kNotifyMakerLogo:
        UpdateLogoRule(Checked(SettingsPage::Format, ids::kUseMakerLogo) ? 1 : 0);
        return false;
    case kNotifyIntegrate:
        UpdateIntegrateRule(Checked(SettingsPage::File, ids::kIntegrateReports) ? 1 : 0);
        return false;
    default: // 8, 9 and 10 change nothing else
        return false;
    }
}

void CSettingsPageModel::UpdateLogoRule(int32_t useMakerLogo)
{
    Control(SettingsPage::Format, ids::kLogoPath).enabled = useMakerLogo != 1;
    Control(SettingsPage::Format, ids::kLogoBrowse).enabled = useMakerLogo != 1;
}

// The argument works in reverse: 1 disables the eleven fields, any other value enables them.
void CSettingsPageModel::EnableJobFields(int32_t useFileData)
{
    for (const int32_t id : kSettingsJobFieldIds) {
        Control(SettingsPage::JobInformation, id).enabled = useFileData != 1;
    }
}

// With section (1) off, passing 1 disables the fields whatever the box shows. The box keeps its
// check, so switching the section on again brings back the former state.
void CSettingsPageModel::UpdateJobInformationRule()
{
    SettingsControlState& useFileData = Control(SettingsPage::JobInformation, ids::kUseFileData);
    if (Section(1).checked) {
        useFileData.enabled = true;
        EnableJobFields(useFileData.checked ? 1 : 0);
    } else {
        useFileData.enabled = false;
        EnableJobFields(1);
    }
}

// Switching the trace section (5) off clears and disables (6) and (8). Switching it on again only
// enables them, so their earlier checks do not return.
void CSettingsPageModel::UpdateTraceRule(int32_t traceSection)
{
    for (const int section : {6, 8}) {
        SettingsControlState& box = Section(section);
        box.enabled = traceSection != 0;
        if (traceSection == 0) {
            box.checked = false;
        }
    }
}

// Keeps at most five columns checked and favours the low numbers. Columns 1 to 5 are counted and
// never cleared; 6 to 9 are kept in order until the count is five. With 1, 2, 3, 4, 7 and 9
// checked, the count starts at 4, column 7 makes it 5 and column 9 is unchecked.
void CSettingsPageModel::ApplyColumnLimit()
{
    constexpr int kMaxTwoTraceColumns = 5;
    int count = 0;
    for (int column = 1; column <= 5; ++column) {
        count += Column(column).checked ? 1 : 0;
    }
    for (int column = 6; column <= ids::kColumnCount; ++column) {
        SettingsControlState& box = Column(column);
        if (box.checked && count < kMaxTwoTraceColumns) {
            ++count;
        } else if (box.checked) {
            box.checked = false;
        }
    }
    // At five checked columns the others are disabled, so one has to be cleared before another can
    // be chosen. While section (11) is off, all nine are enabled here.
    const bool full = count > 4 && Section(11).checked;
    for (int column = 1; column <= ids::kColumnCount; ++column) {
        Column(column).enabled = full ? Column(column).checked : true;
    }
}

// Columns can be chosen only in the two-trace format with section (11) on. With just the section
// off they are disabled and keep their checks; outside that format they are also all checked,
// which overwrites a partial choice.
void CSettingsPageModel::UpdateEventListRule()
{
    const bool twoTrace = Selection(SettingsPage::Format, ids::kFormatList) == kFormatTwoTrace;
    if (twoTrace && Section(11).checked) {
        ApplyColumnLimit();
        return;
    }
    for (int column = 1; column <= ids::kColumnCount; ++column) {
        Column(column).enabled = false;
        if (!twoTrace) {
            Column(column).checked = true;
        }
    }
}

void CSettingsPageModel::UpdateFormatRule(int32_t formatPosition)
{
    SettingsControlState& order = Control(SettingsPage::Format, ids::kOrderList);
    SettingsControlState& sortOrder = Control(SettingsPage::Format, ids::kSortOrderList);
    // Both cases disable the columns and leave their checks alone. In format 0 the order and sort
    // order lists are enabled only while reports are integrated; in the two-trace format without
    // section (11) they stay enabled.
    if (formatPosition == 0 || (formatPosition == kFormatTwoTrace && !Section(11).checked)) {
        const bool listsOn = formatPosition == 0 ? Checked(SettingsPage::File, ids::kIntegrateReports) : true;
        order.enabled = listsOn;
        sortOrder.enabled = listsOn;
        for (int column = 1; column <= ids::kColumnCount; ++column) {
            Column(column).enabled = false;
        }
    } else {
        order.enabled = true;
        sortOrder.enabled = true;
        ApplyColumnLimit();
    }
    UpdateIdPositionRule(order.selection);
}

// Reads the format from its list and not from an argument, so that selection must be current.
// Order 2 with format 0 and no integration leaves the ID position disabled.
void CSettingsPageModel::UpdateIdPositionRule(int32_t orderPosition)
{
    const bool twoTrace = Selection(SettingsPage::Format, ids::kFormatList) == kFormatTwoTrace;
    Control(SettingsPage::Format, ids::kIdPositionList).enabled =
        orderPosition == kOrderById && (twoTrace || Checked(SettingsPage::File, ids::kIntegrateReports));
}

// Runs the format rule again because in format 0 the order lists depend on integration. That rule
// reads the box and not `integrate`, so the box state must be set before the call.
void CSettingsPageModel::UpdateIntegrateRule(int32_t integrate)
{
    Control(SettingsPage::File, ids::kIntegratedFileName).enabled = integrate == 1;
    UpdateFormatRule(Selection(SettingsPage::Format, ids::kFormatList));
}
