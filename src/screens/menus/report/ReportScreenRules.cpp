/*
 * Decides from the current settings which lines of the report and print dialogs can be changed,
 * and carries out the answers to the picture question. The rules hold no state: they read the
 * settings afresh through ReportGet, so a change in one line shows in the others at the next
 * query. Only the picture type is kept here, outside the settings.
 */
#include "screens/menus/report/ReportScreenRules.h"

#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/PrintFunction.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRequests.h"

#include <atomic>

namespace {

constexpr int32_t kReportFilePrintAction = 10;
constexpr int32_t kReportSeikoMaker = 4;
constexpr int32_t kReportSortById = 2;

// Starts at 6, the value of the BMP item in the type list; as an atomic it can be read and set
// from different threads.
std::atomic<int32_t> reportImageFileType{6};

int32_t ReportGet(int32_t area, int32_t function, int32_t index = 0)
{
    return GetGramShortValue({area, function, index, 0});
}

} // namespace

int32_t IsPrinterMakerEnabled()
{
    return ReportGet(kAreaFile, FileFunction::FileOperation) != kReportFilePrintAction ? 1 : 0;
}

int32_t IsPrintColorEnabled()
{
    return ReportGet(kAreaPrint, PrintFunction::PrinterMaker) != kReportSeikoMaker ? 1 : 0;
}

int32_t IsPrintItemEnabled()
{
    const int32_t function = ReportGet(kAreaMenu, MenuFunction::InstrumentFunction);
    const bool plainFunction = function == 0 || function == 1 || function == 9;
    // The && binds before the ?:, so both conditions must hold: function 9 with maker 4 gives 1,
    // function 2 with maker 4 gives 0.
    return plainFunction && ReportGet(kAreaPrint, PrintFunction::PrinterMaker) == kReportSeikoMaker ? 1 : 0;
}

int32_t IsTwoTraceFormat()
{
    return ReportGet(kAreaFile, FileFunction::ReportFormat) == 1 ? 1 : 0;
}

int32_t IsIdPositionEnabled()
{
    return IsTwoTraceFormat() == 1 && ReportGet(kAreaFile, FileFunction::ReportOrder) == kReportSortById ? 1 : 0;
}

// In the two-trace format, four columns on still let an off column be switched on; with five on,
// the off ones give 0 and the on ones 1. The one-trace format gives 0 for all nine.
int32_t IsEventColumnEnabled(int32_t column)
{
    if (column < 0 || column >= kReportEventColumns || IsTwoTraceFormat() == 0) {
        return 0;
    }
    if (ReportGet(kAreaFile, FileFunction::ReportEventColumn, column) != 0) {
        return 1; // a column on can always be switched off
    }
    int32_t on = 0;
    for (int32_t index = 0; index < kReportEventColumns; ++index) {
        on += ReportGet(kAreaFile, FileFunction::ReportEventColumn, index) != 0 ? 1 : 0;
    }
    return on < kReportMaxColumnsTwoTrace ? 1 : 0;
}

int32_t IsEventColumnEnabled0() { return IsEventColumnEnabled(0); }
int32_t IsEventColumnEnabled1() { return IsEventColumnEnabled(1); }
int32_t IsEventColumnEnabled2() { return IsEventColumnEnabled(2); }
int32_t IsEventColumnEnabled3() { return IsEventColumnEnabled(3); }
int32_t IsEventColumnEnabled4() { return IsEventColumnEnabled(4); }
int32_t IsEventColumnEnabled5() { return IsEventColumnEnabled(5); }
int32_t IsEventColumnEnabled6() { return IsEventColumnEnabled(6); }
int32_t IsEventColumnEnabled7() { return IsEventColumnEnabled(7); }
int32_t IsEventColumnEnabled8() { return IsEventColumnEnabled(8); }

uint16_t GetIndex0() { return 0; }
uint16_t GetIndex1() { return 1; }
uint16_t GetIndex2() { return 2; }
uint16_t GetIndex3() { return 3; }
uint16_t GetIndex4() { return 4; }
uint16_t GetIndex5() { return 5; }
uint16_t GetIndex6() { return 6; }
uint16_t GetIndex7() { return 7; }
uint16_t GetIndex8() { return 8; }
uint16_t GetIndex9() { return 9; }

int32_t GetReportImageFileType()
{
    return reportImageFileType.load();
}

void SetReportImageFileType(int32_t type)
{
    reportImageFileType.store(type);
}

void OutputReportWithoutImage()
{
    MenuManager& manager = GetMenuManager();
    // Read before CloseTop, since closing can change which cluster is on top; the open check below
    // keeps it from being opened twice.
    TView* const kept = manager.GetSoftKeyCluster();
    manager.CloseTop();
    SetGramShortPreset({kAreaFile, FileFunction::ContinueReportWithoutPicture, 1, 0, 0});
    if (kept != nullptr && manager.IsViewOpen(kept) == 0) {
        kept->Open(0);
    }
}

void SendReportImageChosen()
{
    SetGramShortPreset({kAreaFile, FileFunction::ContinueReportWithPicture, 1, 0, 0});
}
