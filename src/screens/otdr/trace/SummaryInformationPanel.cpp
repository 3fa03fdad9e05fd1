#include "screens/otdr/trace/SummaryInformationPanel.h"

#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/TraceSelectors.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/values/SettingValueTexts.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/CodeTables.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenServices.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <array>
#include <cstdio>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

constexpr uint32_t kSummaryLineColour = 0x1000F;
constexpr int32_t kSummaryNoWavelength = 0xFFFF;
constexpr int32_t kSummaryIconSize = 32;
constexpr int32_t kSummaryRightAligned = 2;
constexpr std::array<int32_t, 4> kSummaryRowY = {50, 75, 100, 125};
constexpr std::array<int32_t, 5> kSummaryColumnLines = {120, 250, 390, 520, 665};
constexpr std::array<int32_t, 5> kSummaryRowLines = {47, 72, 97, 122, 149};

struct SummaryHeader {
    int32_t message;
    int32_t x;
};
constexpr std::array<SummaryHeader, 4> kSummaryHeaders = {{{kMsgTotalDistance, 185}, {kMsgTotalLoss, 320},
                                                           {kMsgTotalRl, 455}, {kMsgFaultEvent, 592}}};

using SummaryIcon = std::array<uint8_t, kSummaryIconSize * kSummaryIconSize>;

// A round badge: a tick for pass, a cross for fail.
SummaryIcon MakeSummaryIcon(bool pass)
{
    SummaryIcon icon{};
    for (int32_t y = 0; y < kSummaryIconSize; ++y) {
        for (int32_t x = 0; x < kSummaryIconSize; ++x) {
            const int32_t dx = x - 16;
            const int32_t dy = y - 16;
            const bool inside = dx * dx + dy * dy < 15 * 15;
            const bool cross = (x == y || x == 31 - y) && x > 8 && x < 24;
            const bool tick = (y == 20 - (x - 10) / 2 && x >= 10 && x < 14) || (y == 26 - x / 2 && x >= 14 && x < 24);
            const bool mark = pass ? tick : cross;
            icon[static_cast<size_t>(y * kSummaryIconSize + x)] = !inside ? 0 : (mark ? 215 : (pass ? 30 : 160));
        }
    }
    return icon;
}

int32_t ReadSummaryAnalysis(uint16_t function, int32_t index = 0)
{
    return ReadToolSetting(kAreaAnalysis, function, static_cast<uint16_t>(index), true);
}

bool IsSummaryStepped()
{
    const COtdrRootContainer* root = GetDisplayManager().GetOtdrRoot();
    const CWaveManagementContainer* trace = root != nullptr ? root->GetTracePanel() : nullptr;
    return trace != nullptr && trace->IsSteppedMeasurement();
}

// The trace slot of a wavelength code, or -1 when no trace with data has it.
int32_t SummaryTraceSlot(int32_t code)
{
    const CGram* const gram = GetDisplayManager().GetSettingsContainer();
    const int32_t nm = lumidoc::values::WavelengthIndexToNm(code);
    if (gram == nullptr || nm < 0) {
        return -1;
    }
    const int32_t slot = gram->FindTraceSlotById(nm);
    const IWaveformViewer* const viewer = slot >= 0 ? gram->GetWaveformViewerAt(slot) : nullptr;
    const IWaveform* const waveform = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    return waveform != nullptr && waveform->HasData() ? slot : -1;
}

IEventList* SummaryEventList(int32_t slot)
{
    const CGram* const gram = GetDisplayManager().GetSettingsContainer();
    const IWaveformViewer* const viewer = gram != nullptr ? gram->GetWaveformViewerAt(slot) : nullptr;
    IEventList* const list = viewer != nullptr ? viewer->GetEventList() : nullptr;
    return list != nullptr && list->IsAnalysed() && list->GetEventCount() > 0 ? list : nullptr;
}

void FormatSummaryValues(SummaryRowTexts& texts, int32_t lastEvent, double returnLoss)
{
    FormatDistanceWithUnit(ReadSummaryAnalysis(AnalysisFunction::EventDistance, lastEvent), texts.distance,
                           sizeof texts.distance);
    FormatDbFixed(ReadSummaryAnalysis(AnalysisFunction::TotalLoss), texts.loss, sizeof texts.loss);
    FormatLimitFixedDb(static_cast<int32_t>(returnLoss * 1000.0), texts.returnLoss, sizeof texts.returnLoss);
    const int32_t faults = ReadSummaryAnalysis(AnalysisFunction::FailedEventCount);
    std::snprintf(texts.faults, sizeof texts.faults, "%d", faults);
    const bool judged = ReadToolSetting(kAreaAnalysis, AnalysisFunction::FailEventDetection) == 1;
    texts.faultsFailed = judged && faults > 0;
}

// The wavelength's text ("SM 1310nm"), cut to the row's field.
void CopySummaryWavelengthText(int32_t code, SummaryRowTexts& texts)
{
    char message[lumidoc::messages::kMessageTextSize] = {};
    lumidoc::messages::GetMessageText(
        lumidoc::messages::FindTextIdByCode(lumidoc::messages::FibreWavelengthTexts, static_cast<uint16_t>(code)),
        message, 0);
    std::snprintf(texts.wavelength, sizeof texts.wavelength, "%s", message);
}

} // namespace

SummaryRowTexts BuildSummaryRow(int32_t row)
{
    SummaryRowTexts texts{};
    const bool stepped = IsSummaryStepped();
    const int32_t code =
            ReadToolSetting(kAreaAcquisition, AcquisitionFunction::WavelengthListEntry, static_cast<uint16_t>(row));
    if (code == kSummaryNoWavelength || (stepped && row > 0)) {
        return texts;
    }
    const bool judged = ReadToolSetting(kAreaAnalysis, AnalysisFunction::FailEventDetection) == 1;
    if (stepped) {
        const int32_t count = ScreenCountMergedEventPositions();
        const ScreenServices& services = GetScreenServices();
        CopySummaryWavelengthText(code, texts);
        if (count <= 0 || services.listMergedEventPositions == nullptr) {
            return texts;
        }
        std::vector<int32_t> traces(static_cast<size_t>(count));
        std::vector<int32_t> events(static_cast<size_t>(count));
        services.listMergedEventPositions(traces.data(), events.data());
        const ScopedTraceOverride selected(traces.back());
        IEventList* const list = SummaryEventList(traces.back());
        bool valid = false;
        bool overLimit = false;
        FormatSummaryValues(texts, events.back(), list != nullptr ? list->GetTotalReturnLoss(valid, overLimit) : 0.0);
        texts.lossFailed = judged && ReadSummaryAnalysis(AnalysisFunction::FailTotalLossThreshold) <
                                             ReadSummaryAnalysis(AnalysisFunction::TotalLoss);
        return texts;
    }
    const int32_t slot = SummaryTraceSlot(code);
    if (slot < 0) {
        return texts;
    }
    CopySummaryWavelengthText(code, texts);
    const ScopedTraceOverride selected(slot);
    IEventList* const list = SummaryEventList(slot);
    if (list == nullptr) {
        return texts;
    }
    bool valid = false;
    bool overLimit = false;
    FormatSummaryValues(texts, list->GetEventCount() - 1, list->GetTotalReturnLoss(valid, overLimit));
    texts.lossFailed =
            judged && list->IsTotalLossFailed(ReadToolSetting(kAreaAnalysis, AnalysisFunction::TotalLossOrigin));
    return texts;
}

CSummaryInformationPanel::CSummaryInformationPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                   LabelSet* /*labels*/, ColourScheme* scheme, cGTContainer* parent)
    : cGTPanel(id, x, y, width, height, parent), scheme_(scheme)
{
}

uint32_t CSummaryInformationPanel::SchemeWord(SchemeEntry word) const
{
    return scheme_ != nullptr ? scheme_->GetWord(word) : kGtColourBlack;
}

bool CSummaryInformationPanel::AnyWavelengthFails() const
{
    const int32_t count = ReadToolSetting(kAreaAcquisition, AcquisitionFunction::WavelengthListCount);
    for (int32_t row = 0; row < count && row < kRowCount; ++row) {
        const SummaryRowTexts texts = BuildSummaryRow(row);
        if (texts.lossFailed || texts.faultsFailed) {
            return true;
        }
    }
    return false;
}

void CSummaryInformationPanel::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    FillRectIn(0, 0, GetWidth(), GetHeight(), SchemeWord(SchemeEntry::ListFill), 0);
    if (ReadToolSetting(kAreaAnalysis, AnalysisFunction::FailEventDetection) == 1) {
        const CGram* const gram = GetDisplayManager().GetSettingsContainer();
        IEventList* const current = gram != nullptr ? gram->GetCurrentEventList() : nullptr;
        if (current != nullptr && current->IsAnalysed() && current->GetEventCount() > 0) {
            static const SummaryIcon pass = MakeSummaryIcon(true);
            static const SummaryIcon fail = MakeSummaryIcon(false);
            PutImageIn(44, 9, kSummaryIconSize, kSummaryIconSize,
                       AnyWavelengthFails() ? fail.data() : pass.data());
        }
    }
    DrawLineIn(0, 0, 120, 0, kSummaryLineColour, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(0, 0, 0, 50, kSummaryLineColour, kGtSolidStyle, kGtSolidPattern, 0);
    FillRectIn(120, 0, 545, 47, SchemeWord(SchemeEntry::HeaderFill), 0);
    for (const SummaryHeader& header : kSummaryHeaders) {
        DrawMessageTextIn(header.x, 23, header.message, 1, 1, SchemeWord(SchemeEntry::Text), kGtColourNone, 0, 0);
    }
    DrawGrid();
    DrawRectIn(0, 0, GetWidth(), GetHeight(), SchemeWord(SchemeEntry::Outline), kGtSolidStyle, 0);
}

void CSummaryInformationPanel::DrawGrid()
{
    DrawLineIn(120, 0, 665, 0, kSummaryLineColour, kGtSolidStyle, kGtSolidPattern, 0);
    for (const int32_t x : kSummaryColumnLines) {
        DrawLineIn(x, 0, x, 149, kSummaryLineColour, kGtSolidStyle, kGtSolidPattern, 0);
    }
    for (int32_t row = 0; row < kRowCount; ++row) {
        const int32_t y = kSummaryRowLines[static_cast<size_t>(row)];
        DrawLineIn(0, y, 665, y, kSummaryLineColour, kGtSolidStyle, kGtSolidPattern, 0);
        DrawSummaryRow(row);
    }
    DrawLineIn(0, kSummaryRowLines.back(), 665, kSummaryRowLines.back(), kSummaryLineColour, kGtSolidStyle,
               kGtSolidPattern, 0);
    DrawLineIn(0, 47, 0, 149, kSummaryLineColour, kGtSolidStyle, kGtSolidPattern, 0);
}

void CSummaryInformationPanel::DrawSummaryRow(int32_t row)
{
    const SummaryRowTexts texts = BuildSummaryRow(row);
    const int32_t y = kSummaryRowY[static_cast<size_t>(row)];
    const uint32_t text = SchemeWord(SchemeEntry::Text);
    const uint32_t failed = SchemeWord(SchemeEntry::FailText);
    DrawTextInPlain(30, y, texts.wavelength, 0, text, kGtColourNone, 0);
    DrawTextInPlain(240, y, texts.distance, kSummaryRightAligned, text, kGtColourNone, 0);
    DrawTextInPlain(380, y, texts.loss, kSummaryRightAligned, texts.lossFailed ? failed : text, kGtColourNone, 0);
    DrawTextInPlain(510, y, texts.returnLoss, kSummaryRightAligned, text, kGtColourNone, 0);
    DrawTextInPlain(655, y, texts.faults, kSummaryRightAligned, texts.faultsFailed ? failed : text, kGtColourNone,
                    0);
}
