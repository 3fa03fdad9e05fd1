// The job-information section: who measured which fibre with what, and when.

#include "report/compose/PdfPageManager.h"

#include "fileio/sor/SorSupParams.h"
#include "params/Gram.h"
#include "platform/messages/MessageIds.h"
#include "platform/os/Os.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/UnitTypes.h"
#include "platform/values/ValueTextBuilder.h"
#include "report/compose/PdfReportText.h"
#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gText.h"
#include "trace/model/MiscInformation.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformViewer.h"

using namespace lumidoc::message_ids;

namespace {

using lumidoc::values::CopyStringBounded;
using lumidoc::values::ValueTextBuilder;

constexpr int32_t kJobRows = 8;
// Must stay the index of kMsgFiberId in the left labels, as the second trace shows this row alone.
constexpr int32_t kJobFiberIdRow = 3;

// Labels of columns 0 and 2, by row; 0 for none.
constexpr int32_t kJobLeftLabels[kJobRows] = {kMsgLabel, kMsgCompanyName, kMsgName, kMsgFiberId, kMsgFiberType,
                                              kMsgCableId, kMsgCableCode, kMsgReportingDate};
// The last row has no label on the right; its cells start out zeroed and no text is fetched for
// it.
constexpr int32_t kJobRightLabels[kJobRows] = {
    kMsgOriginatingLocA, kMsgTerminatingLocB, kMsgCurrentDataFlag, kMsgSupplierName,
    kMsgModelName,       kMsgUnitName3933,    kMsgFirmwareVersion, 0};

using JobCells = char[kJobRows][CPdfPageManager::kCellTextSize];

// "%s %s" of two texts.
void JoinJobTexts(const char* first, const char* second, char* out, size_t size)
{
    // The space is added even when a text is empty, so an empty first text and "123" give " 123".
    ValueTextBuilder(out, size).Append(first).Append(' ').Append(second);
}

// Null, empty and spaces-only texts count as blank; a tab or any other character does not.
bool IsBlankJobText(const char* text)
{
    for (; text != nullptr && *text != '\0'; ++text) {
        if (*text != ' ') {
            return false;
        }
    }
    return true;
}

// Two identity texts of the maker's system block, or, where a file has none
// (another maker's file), the standard supplier block's pair in their place.
void JoinJobIdentity(const char* first, const char* second, const char* standardFirst, const char* standardSecond,
                     char* out, size_t size)
{
    // Both texts must be blank before the standard pair steps in. One filled text keeps the first
    // pair, so the two sources are never mixed in a cell.
    if (IsBlankJobText(first) && IsBlankJobText(second)) {
        JoinJobTexts(standardFirst, standardSecond, out, size);
    } else {
        JoinJobTexts(first, second, out, size);
    }
}

// Expects zeroed labels, because a row with id 0 is passed over and keeps what it held.
void FillJobLabels(const int32_t (&ids)[kJobRows], JobCells& labels)
{
    for (int32_t row = 0; row < kJobRows; ++row) {
        if (ids[row] != 0) {
            GetPdfMessageText(ids[row], labels[row], CPdfPageManager::kCellTextSize);
        }
    }
    // The rows lie one after another in memory, so the first row's address, the cell size and the
    // row count describe the whole table.
    AppendColonToLabels(labels[0], CPdfPageManager::kCellTextSize, kJobRows);
}

} // namespace

// Fills the panel first and then lets the page fit it. The section counts as placed only if the
// panel is still visible afterwards, which is what WriteFirstPage checks before calling this.
void CPdfPageManager::FillPageHeader(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left,
                                     float bottom, float right, float top)
{
    auto* title = FindComponent<CPdf10gText>(page, table, PdfLayoutKey::kJobInformationTitle);
    if (title != nullptr) {
        PlaceSectionTitle(*page, *title, kMsgJobInformation, left, right, top);
    }
    auto* panel = FindComponent<CPdf10gListPanel>(page, table, PdfLayoutKey::kJobInformation);
    if (panel == nullptr) {
        return;
    }
    panel->SetFrame(left, bottom, right, top);
    PrepareSectionPanel(*panel);

    // All four tables start zeroed, so a cell that gets no value holds an empty string.
    JobCells leftLabels = {};
    JobCells rightLabels = {};
    FillJobLabels(kJobLeftLabels, leftLabels);
    FillJobLabels(kJobRightLabels, rightLabels);

    // Each step allows for a null before it: without a gram or viewer, both information blocks are
    // null and the panel is still laid out.
    IWaveformViewer* viewer = gram != nullptr ? gram->GetCurrentWaveformViewer() : nullptr;
    const CMiscInformation* misc = viewer != nullptr ? viewer->GetMiscInformation() : nullptr;
    const CSystemInformation* system = viewer != nullptr ? viewer->GetSystemInformation() : nullptr;
    // Stands in an empty text when there is no information block, so the copies below need no test
    // of their own.
    const auto miscText = [misc](const char* (CMiscInformation::*get)() const) {
        return misc != nullptr ? (misc->*get)() : "";
    };

    JobCells leftValues = {};
    JobCells rightValues = {};
    CopyStringBounded(leftValues[0], miscText(&CMiscInformation::GetMakerText2), kCellTextSize);
    CopyStringBounded(leftValues[1], miscText(&CMiscInformation::GetMakerText), kCellTextSize);
    CopyStringBounded(leftValues[2], miscText(&CMiscInformation::GetOperator), kCellTextSize);
    const char* fiberId = miscText(&CMiscInformation::GetFiberId);
    // The second pass joins both IDs, for instance "A1 / B2". It relies on an earlier pass having
    // stored the first ID in the branch below.
    if (pass_ == ReportPass::kSecondOfTwo) {
        ValueTextBuilder(leftValues[kJobFiberIdRow], kCellTextSize).Append(firstFiberId_).Append(" / ").Append(fiberId);
    } else {
        CopyStringBounded(leftValues[kJobFiberIdRow], fiberId, kCellTextSize);
        CopyStringBounded(firstFiberId_, fiberId, sizeof firstFiberId_);
    }
    // The fibre type and current data flag the file holds; "----" where it
    // gives none.
    if (misc != nullptr && misc->IsFiberTypeGiven()) {
        GetFiberTypeName(misc->GetFiberTypeCode(), leftValues[4], kCellTextSize);
    } else {
        CopyStringBounded(leftValues[4], kReportNoValue, kCellTextSize);
    }
    CopyStringBounded(leftValues[5], miscText(&CMiscInformation::GetCableId), kCellTextSize);
    CopyStringBounded(leftValues[6], miscText(&CMiscInformation::GetCableCode), kCellTextSize);
    // The date comes from the clock at the time of writing, not from the measurement.
    FormatReportDate(gram, lumidoc::os::WallClockSeconds(), leftValues[7], kCellTextSize);

    CopyStringBounded(rightValues[0], miscText(&CMiscInformation::GetOriginatingLocation), kCellTextSize);
    CopyStringBounded(rightValues[1], miscText(&CMiscInformation::GetTerminatingLocation), kCellTextSize);
    const char* currentData = miscText(&CMiscInformation::GetCurrentDataText);
    // A missing information block also ends up here as an empty text, and so shows the no-value
    // mark.
    CopyStringBounded(rightValues[2], currentData[0] != '\0' ? currentData : kReportNoValue, kCellTextSize);
    // This supplier name is a constant and does not depend on the loaded file.
    CopyStringBounded(rightValues[3], kSorMakerCompanyName, kCellTextSize);
    // Without a system block, rows 4 to 6 on the right keep their labels but have empty values.
    if (system != nullptr) {
        // The instrument's identity texts: its model and serial number, then
        // the OTDR unit's model tail and serial number.
        JoinJobIdentity(system->GetSystemTextC(), system->GetSystemTextD(), system->GetMainframeId(),
                        system->GetMainframeSerialNumber(), rightValues[4], kCellTextSize);
        // Starts empty, so if no model name is written into it, it counts as blank when the
        // standard pair is considered.
        char unitModel[lumidoc::values::kUnitModelNameSize] = {};
        lumidoc::values::FormatUnitModelName(lumidoc::values::ParseUnitTypeCode(system->GetSystemTextE()), unitModel,
                                             sizeof unitModel);
        JoinJobIdentity(unitModel, system->GetSystemTextF(), system->GetOpticalModuleId(),
                        system->GetOpticalModuleSerialNumber(), rightValues[5], kCellTextSize);
        CopyStringBounded(rightValues[6], system->GetSoftwareRevision(), kCellTextSize);
    }

    // In the second pass columns 2 and 3 are left unset and the labels in column 0 are hidden,
    // since the first trace's panel already carries them.
    const bool secondColumn = pass_ == ReportPass::kSecondOfTwo;
    for (int32_t row = 0; row < kJobRows; ++row) {
        panel->SetCellText(row, 0, leftLabels[row], kCellTextSize);
        panel->SetCellText(row, 1, leftValues[row], kCellTextSize);
        if (secondColumn) {
            // The second trace's panel shows only the joined fibre IDs.
            panel->SetCellVisible(row, 0, false);
            // Row 3 is the only one left visible, and only its value cell.
            panel->SetCellVisible(row, 1, row == kJobFiberIdRow);
        } else {
            panel->SetCellText(row, 2, rightLabels[row], kCellTextSize);
            panel->SetCellText(row, 3, rightValues[row], kCellTextSize);
        }
    }

    // Fitting comes after the cells are filled, and its result is read from the panel's
    // visibility.
    page->FitChild(panel);
    if (panel->IsVisible()) {
        SetPlaced(PdfLayoutKey::kJobInformation, true);
    } else if (title != nullptr) {
        // The title was placed before the outcome was known, so it is hidden here rather than left
        // standing over nothing.
        title->SetVisible(false);
    }
}
