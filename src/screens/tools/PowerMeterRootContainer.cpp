/*
 * Runs the power meter's root screen by passing requests to whichever of two panels the display
 * manager's log-view flag selects, the readout or the log. BuildChildren has to run before either
 * panel exists; until then the panel handlers find null pointers and skip their work or return 0.
 * Redraw paints the base container first, then the launcher, the fibre results table and the touch
 * keys. The table's powers, references and offsets arrive in thousandths and are divided by 1000
 * for display.
 */
#include "screens/tools/PowerMeterRootContainer.h"

#include "measure/PowerMeterData.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/StatusContainer.h"
#include "screens/tools/OpticalPowerContainer.h"
#include "screens/tools/OpticalPowerLogPanel.h"
#include "screens/tools/PowerTextFormat.h"
#include "screens/tools/ToolFibreBadge.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/multicore/MulticoreFiber.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr int32_t kPmRootPowerMeterFunction = 5;
constexpr int32_t kPmRootMultiFiberFunction = 7;
constexpr int32_t kResultsTextBytes = 32;

// The fibre results table: left 60, top 480, rows 22 high, six columns.
constexpr int32_t kResultsLeft = 60;
constexpr int32_t kResultsTop = 480;
constexpr int32_t kResultsWidth = 560;
constexpr int32_t kResultsRowHeight = 22;
// Each left edge plus its width gives the next left edge, and the last column ends at 500 + 120 =
// 620, the table's right edge of 60 + 560. Change both arrays and the headers together.
constexpr int32_t kResultsColumnX[] = {60, 130, 240, 295, 410, 500};
constexpr int32_t kResultsColumnWidth[] = {70, 110, 55, 115, 90, 120};
constexpr const char* kResultsHeaders[] = {"nm", "Data", "Mod.", "Ref", "Offset", "Date"};
constexpr const char* kResultsModulations[] = {"CW", "270Hz", "1kHz", "2kHz"};
// Indexed by the unit code in the same order as PowerUnitText, so the two lists must change
// together.
constexpr const char* kResultsDataFormats[] = {"%6.2fdB", "%6.2fdBm", "%6.2fW",  "%6.2fmW",
                                               "%6.2fuW", "%6.2fnW",  "%6.2fpW", "%6.2ffW"};

} // namespace

CPowerMeterRootContainer::CPowerMeterRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : CToolLauncherRootContainer(id, x, y, width, height, labels, scheme, parent)
{
}

// Defaulted here, where the panel classes are included, because the header only declares them and
// unique_ptr needs a complete type to delete.
CPowerMeterRootContainer::~CPowerMeterRootContainer() = default;

uint32_t CPowerMeterRootContainer::SchemeColour(SchemeEntry entry) const
{
    return ToolSchemeWord(GetColourScheme(), entry);
}

// A second call returns at once, since a set statusBar_ means the children exist. ApplyLogView
// comes last because it needs both panels in order to show one and hide the other.
void CPowerMeterRootContainer::BuildChildren()
{
    if (statusBar_ != nullptr) {
        return;
    }
    statusBar_ = BuildStatusBar();
    readingPanel_ =
        std::make_unique<COpticalPowerContainer>(31, 160, 90, 360, 380, GetLabelSet(), GetColourScheme(), this);
    readingPanel_->SetFrameShown(1);
    readingPanel_->Build(0, readingPanel_.get());
    logPanel_ = std::make_unique<COpticalPowerLogPanel>(37, 0, 22, 800, 578, GetLabelSet(), GetColourScheme(), this);
    BuildLauncher();
    ApplyLogView();
}

void CPowerMeterRootContainer::ApplyColours()
{
    SetFillColour(SchemeColour(SchemeEntry::RootFill));
    if (statusBar_ != nullptr) {
        statusBar_->ApplyColours();
    }
    if (readingPanel_ != nullptr) {
        readingPanel_->ApplyColours();
    }
}

void CPowerMeterRootContainer::InitialiseRoot()
{
    ApplyColours();
}

// Asks the display manager on each call and keeps no copy. After the setting changes the handlers
// switch panels at once, but the panels' visible flags follow only when ApplyLogView runs.
bool CPowerMeterRootContainer::IsLogView() const
{
    return GetDisplayManager().IsPowerMeterLogView();
}

void CPowerMeterRootContainer::ApplyLogView()
{
    const bool log = IsLogView();
    if (readingPanel_ != nullptr) {
        readingPanel_->SetVisible(log ? 0 : 1);
    }
    if (logPanel_ != nullptr) {
        logPanel_->SetVisible(log ? 1 : 0);
    }
}

void CPowerMeterRootContainer::RedrawReadingPanel()
{
    if (IsLogView()) {
        if (logPanel_ != nullptr) {
            logPanel_->Redraw();
        }
    } else if (readingPanel_ != nullptr) {
        readingPanel_->Redraw();
    }
}

// The readout is redrawn on each call and gives 1. The log is redrawn only when UpdateStatistics
// returns 1, and that result is passed on; 0 also stands for a panel that does not exist yet.
int32_t CPowerMeterRootContainer::UpdateReading()
{
    if (!IsLogView()) {
        if (readingPanel_ == nullptr) {
            return 0;
        }
        readingPanel_->RedrawReading();
        return 1;
    }
    if (logPanel_ == nullptr) {
        return 0;
    }
    const int32_t recomputed = logPanel_->UpdateStatistics();
    if (recomputed == 1) {
        logPanel_->Redraw();
    }
    return recomputed;
}

void CPowerMeterRootContainer::SetHoldState(uint8_t hold)
{
    hold_ = hold;
    if (readingPanel_ != nullptr) {
        readingPanel_->SetCaptionVariant(hold);
    }
}

void CPowerMeterRootContainer::SetStatusBlinkOn()
{
    if (statusBar_ != nullptr) {
        statusBar_->SetBlinkPhase(1);
    }
}

int32_t CPowerMeterRootContainer::AutoScaleLogLevel()
{
    return logPanel_ != nullptr ? logPanel_->FitLevelAxis() : 0;
}

void CPowerMeterRootContainer::CentreLogLevelAxis()
{
    if (logPanel_ != nullptr) {
        logPanel_->CentreLevelAxis();
    }
}

void CPowerMeterRootContainer::RebuildLogPlot()
{
    if (logPanel_ != nullptr) {
        logPanel_->RebuildTraces();
    }
}

void CPowerMeterRootContainer::CentreLogTimeAxis()
{
    if (logPanel_ != nullptr) {
        logPanel_->CentreTimeAxis();
    }
}

void CPowerMeterRootContainer::ResetLogTimeAxis()
{
    if (logPanel_ != nullptr) {
        logPanel_->UpdateAndRebuild();
    }
}

bool CPowerMeterRootContainer::HasFunctionKeyArea()
{
    return ReadToolMenuFunction() == kPmRootPowerMeterFunction;
}

// The scheme is loaded before the redraw because SchemeColour looks its words up at drawing time.
void CPowerMeterRootContainer::OnColourSchemeChanged()
{
    LoadToolColourScheme(GetColourScheme());
    Redraw();
}

// OnPeriodicUpdate ends up here too, so the blink also advances with each periodic update. The
// phase flips before the status bar is redrawn, so the new one shows at once.
void CPowerMeterRootContainer::OnPowerMeterChanged()
{
    if (statusBar_ != nullptr) {
        statusBar_->ToggleBlinkPhase();
        statusBar_->Redraw();
    }
    RedrawLauncher(0);
}

void CPowerMeterRootContainer::DrawTouchKeys(bool second)
{
    DrawToolTouchKeys(*this, second);
}

void CPowerMeterRootContainer::Redraw()
{
    // The log panel spans y 22 to 599, which takes in the results table and the touch keys, so
    // those must be painted after it or it would cover them.
    cGTContainer::Redraw();
    if (IsLogView() && logPanel_ != nullptr && logPanel_->UpdateStatistics() == 1) {
        logPanel_->Redraw();
    }
    RedrawLauncher(1);
    if (ReadToolMenuFunction() == kPmRootMultiFiberFunction) {
        DrawFibreResults();
    }
    DrawTouchKeys(HasFunctionKeyArea());
}

CMulticoreFiber* CPowerMeterRootContainer::FindCurrentFibre(int32_t& fibre, int32_t& coreIndex) const
{
    return FindToolCurrentFibre(fibre, coreIndex);
}

void CPowerMeterRootContainer::DrawCentred(int32_t left, int32_t width, int32_t y, const char* text, uint32_t colour)
{
    DrawTextIn(left + width / 2, y, text, 1, 1, colour, kGtColourNone, 0);
}

// Row 0 is centred on y 480 + 22 + 11 = 513, halfway between the grid lines at 502 and 524.
void CPowerMeterRootContainer::DrawFibreResultRow(int32_t row, const CMulticorePowerMeterData& entry, bool judged)
{
    const int32_t y = kResultsTop + kResultsRowHeight * (row + 1) + kResultsRowHeight / 2;
    const uint32_t textColour = SchemeColour(SchemeEntry::Text);
    char text[kResultsTextBytes];
    std::snprintf(text, sizeof text, "%4dnm", entry.GetWavelength());
    DrawCentred(kResultsColumnX[0], kResultsColumnWidth[0], y, text, textColour);

    auto unit = static_cast<uint16_t>(entry.GetUnit());
    const int32_t power = CPowerMeterData::GetPowerInUnit(entry.GetPower(), unit, entry.GetReference());
    text[0] = '\0';
    // The unit indexes the format table, so it is checked first, and an unknown code leaves the
    // cell empty. A converted power of -12340 with unit 1 prints as "-12.34dBm".
    if (unit < std::size(kResultsDataFormats)) {
        std::snprintf(text, sizeof text, kResultsDataFormats[unit], power / 1000.0);
    }
    uint32_t dataColour = textColour;
    // Without judged, or with a judgement other than 1 or 2, the value keeps the plain text
    // colour.
    if (judged && entry.GetJudgement() == 1) {
        dataColour = kGtColourGreen;
    } else if (judged && entry.GetJudgement() == 2) {
        dataColour = 0x10003;
    }
    DrawCentred(kResultsColumnX[1], kResultsColumnWidth[1], y, text, dataColour);

    const int32_t modulation = entry.GetModulation();
    DrawCentred(kResultsColumnX[2], kResultsColumnWidth[2], y,
                modulation >= 0 && modulation < 4 ? kResultsModulations[modulation] : "", textColour);
    std::snprintf(text, sizeof text, "%6.2fdBm", entry.GetReference() / 1000.0);
    DrawCentred(kResultsColumnX[3], kResultsColumnWidth[3], y, text, textColour);
    std::snprintf(text, sizeof text, "%6.3fdB", entry.GetCalibrationOffset() / 1000.0);
    DrawCentred(kResultsColumnX[4], kResultsColumnWidth[4], y, text, textColour);
    // FormatMonthDayTime leaves the buffer alone when it fails, so without this reset the date
    // column would repeat the offset text.
    text[0] = '\0';
    FormatMonthDayTime(static_cast<int64_t>(entry.GetDateTime()), text, sizeof text);
    DrawCentred(kResultsColumnX[5], kResultsColumnWidth[5], y, text, textColour);
}

void CPowerMeterRootContainer::DrawFibreResults()
{
    const uint32_t fill = SchemeColour(SchemeEntry::PreviewFill);
    const uint32_t line = SchemeColour(SchemeEntry::Outline);
    FillRectIn(kResultsLeft, kResultsTop, kResultsWidth, kResultsRowHeight, fill, 0);
    // Header and body together make 22 + 67 = 89, the frame's height, which puts the bottom edge
    // at 480 + 89 - 1 = 568. Three rows of 22 fit between 502 and 568.
    FillRectIn(kResultsLeft, 502, kResultsWidth, 67, fill, 0);
    DrawRectIn(kResultsLeft, kResultsTop, kResultsWidth, 89, line, 0, 0);
    for (const int32_t y : {502, 524, 546}) {
        DrawLineIn(kResultsLeft, y, kResultsLeft + kResultsWidth - 1, y, line, kGtSolidStyle, kGtSolidPattern, 0);
    }
    for (size_t column = 1; column < std::size(kResultsColumnX); ++column) {
        DrawLineIn(kResultsColumnX[column], kResultsTop, kResultsColumnX[column], 568, line, kGtSolidStyle,
                   kGtSolidPattern, 0);
    }
    for (size_t column = 0; column < std::size(kResultsHeaders); ++column) {
        DrawCentred(kResultsColumnX[column], kResultsColumnWidth[column], 491, kResultsHeaders[column],
                    SchemeColour(SchemeEntry::Text));
    }
    // Both start at 0 because the lookup can return null without setting them, and the badge call
    // below receives them either way.
    int32_t fibre = 0;
    int32_t coreIndex = 0;
    CMulticoreFiber* record = FindCurrentFibre(fibre, coreIndex);
    if (record != nullptr) {
        const bool judged = GetDisplayManager().ReadSetting(DisplaySetting::FaultEventDetection) == 1;
        for (int32_t row = 0; row < CMulticoreFiber::kPowerMeterCount; ++row) {
            const CMulticorePowerMeterData* entry = record->GetPowerMeterData(row);
            // An entry without data leaves its row blank; later entries do not move up.
            if (entry != nullptr && entry->GetDataFlag() != 0) {
                DrawFibreResultRow(row, *entry, judged);
            }
        }
    }
    DrawToolFibreBadge(*this, GetColourScheme(), fibre, coreIndex, record);
}
