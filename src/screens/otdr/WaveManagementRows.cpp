// The trace panel's rows: column levels of each trace turned into cached
// pixel rows, the graphs bound to them, the row lookup and the level offsets.

#include "screens/otdr/WaveManagementContainer.h"

#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "platform/status/UserLog.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/panels/MarkerManager.h"
#include "trace/IWaveform.h"
#include "trace/IWaveformViewer.h"
#include "trace/NormalWaveformManager.h"

#include <algorithm>

namespace {

constexpr int32_t kRowsLogCategory = 41;
constexpr int32_t kRowsDivisions = 8;
constexpr int32_t kRowsSingleTraceEntry = 17;
constexpr int32_t kRowsProcessedEntry = 41;
constexpr int32_t kRowsOffsetSlots = 4;
constexpr int32_t kRowsFixedTraceEntry = 50;

struct TracePanelAreaFunction {
    TracePanelSetting setting;
    int32_t area;
    uint16_t function;
    bool wide;
};

constexpr TracePanelAreaFunction kTracePanelAreaFunctions[] = {
    {TracePanelSetting::TopLevel, kAreaDisplay, 18, true},
    {TracePanelSetting::LevelDivision, kAreaDisplay, 19, false},
    {TracePanelSetting::LeftDistance, kAreaDisplay, 14, true},
    {TracePanelSetting::RightDistance, kAreaDisplay, 16, true},
    {TracePanelSetting::LineStyle, kAreaDisplay, 8, false},
    {TracePanelSetting::GridStyle, kAreaDisplay, 22, false},
    {TracePanelSetting::LossDigits, kAreaDisplay, 21, false},
    {TracePanelSetting::ScaleLabels, kAreaDisplay, 42, false},
    {TracePanelSetting::MenuFunction, kAreaMenu, 21, false},
    {TracePanelSetting::TraceProcessing, kAreaAnalysis, 56, false},
    {TracePanelSetting::CurrentEvent, kAreaAnalysis, 44, true},
    {TracePanelSetting::AcquisitionSetting, kAreaAcquisition, 15, false},
    {TracePanelSetting::MarkerMode, kAreaMenu, 28, false},
    {TracePanelSetting::MarkerInformation, kAreaDisplay, 28, false},
    {TracePanelSetting::IconColouring, kAreaDisplay, 32, false},
    {TracePanelSetting::HorizontalCursorOff, kAreaDisplay, 9, false},
};

} // namespace

int32_t ReadTracePanelSettingFromGram(const CGram* gram, TracePanelSetting setting)
{
    if (gram == nullptr) {
        return 0;
    }
    for (const TracePanelAreaFunction& entry : kTracePanelAreaFunctions) {
        if (entry.setting == setting) {
            return ReadGramAreaFunction(*gram, entry.area, entry.function, 0, entry.wide);
        }
    }
    switch (setting) {
    case TracePanelSetting::CurrentTrace:
        return gram->GetNormalWaveformManager() != nullptr ? gram->GetNormalWaveformManager()->GetMasterIndex() : 0;
    case TracePanelSetting::CurrentEventType:
    case TracePanelSetting::CurrentEventLoss: {
        const int32_t event = ReadGramAreaFunction(*gram, kAreaAnalysis, 44, 0, true);
        const uint16_t function = setting == TracePanelSetting::CurrentEventType ? 107 : 103;
        return ReadGramAreaFunction(*gram, kAreaAnalysis, function, static_cast<uint16_t>(event), true);
    }
    default:
        // The fixed-trace and step switches: not kept by the area grams.
        return 0;
    }
}

int32_t CWaveManagementContainer::GetLevelSpan() const
{
    return kRowsDivisions * ReadSetting(TracePanelSetting::LevelDivision);
}

TraceLevelAxis CWaveManagementContainer::GetLevelAxis() const
{
    return TraceLevelAxis{ReadSetting(TracePanelSetting::TopLevel), GetLevelSpan(), GetHeight()};
}

double CWaveManagementContainer::LevelToRow(int32_t level, int32_t offset) const
{
    return ::LevelToRow(GetLevelAxis(), level, offset);
}

IWaveformViewer* CWaveManagementContainer::GetTraceViewer(int32_t slot) const
{
    return gram_ != nullptr ? gram_->GetWaveformViewerAt(slot) : nullptr;
}

IWaveform* CWaveManagementContainer::GetSlotWaveform(int32_t slot) const
{
    IWaveformViewer* viewer = GetTraceViewer(slot);
    return viewer != nullptr ? viewer->GetWaveform() : nullptr;
}

const TraceRowBuffer& CWaveManagementContainer::GetCachedRow(int32_t position) const
{
    return rows_[static_cast<size_t>(std::clamp(position, 0, kTracePanelPositions - 1))];
}

bool CWaveManagementContainer::FetchTraceColumns(int32_t position, IWaveformViewer& viewer)
{
    if (viewer.IsRecomputeNeeded() || recompute_ != 0) {
        UserLogTrace(kRowsLogCategory, 97);
        viewer.SetRecomputeNeeded(0);
        UserLogTrace(kRowsLogCategory, 98);
        CMarkerManager* manager = GetMarkerManager();
        IMarker* marker = manager != nullptr && manager->IsDrawingEnabled() != 0 ? manager->GetMarker() : nullptr;
        IEventList* events = eventMarkerShow_ != TraceOverlayShow::Hidden ? viewer.GetEventList() : nullptr;
        viewer.ComputeColumns(marker, events, GetWidth(), nullptr);
        UserLogTrace(kRowsLogCategory, 99);
    }
    UserLogTrace(kRowsLogCategory, 100);
    int32_t copied = 0;
    columnLevels_.fill(-1);
    const int32_t count = std::min(GetWidth(), kTracePanelColumns);
    if (!viewer.CopyColumnLevels(columnLevels_.data(), count, &copied)) {
        return false;
    }
    (void)position;
    return copied != -1;
}

void CWaveManagementContainer::ComputeTraceRows(int32_t position, IWaveformViewer& viewer, int32_t offset)
{
    TraceEdgeSample left;
    TraceEdgeSample right;
    IWaveform* trace = viewer.GetWaveform();
    if (trace != nullptr) {
        left.column = viewer.GetLeftNeighbourColumn(left.exists);
        right.column = viewer.GetRightNeighbourColumn(right.exists);
        if (left.exists) {
            left.level = trace->GetDataPoint(viewer.GetLeftNeighbourPoint());
        }
        if (right.exists) {
            right.level = trace->GetDataPoint(viewer.GetRightNeighbourPoint());
        }
    }
    const int32_t count = std::min(GetWidth(), kTracePanelColumns);
    ::ComputeTraceRows(GetLevelAxis(), offset, std::span<const int32_t>(columnLevels_.data(), static_cast<size_t>(count)),
                       count, left, right, rows_[static_cast<size_t>(position)]);
}

void CWaveManagementContainer::ApplyTraceColours(int32_t position, int32_t slot, int32_t n)
{
    CDivideTrendGraph* graph = GetTraceGraph(position);
    const int32_t processing = ReadSetting(TracePanelSetting::TraceProcessing);
    int32_t entry = slot < 4 ? kRowsSingleTraceEntry + slot : kRowsFixedTraceEntry;
    if (n == 1) {
        entry = kRowsSingleTraceEntry;
    } else if (processing != 0 && processing != 4) {
        entry = kRowsProcessedEntry + slot;
    }
    const GtColourRef line = SchemeRef(entry);
    const GtColourRef aux = line;
    graph->SetColours(line, aux);
    graph->SetLineColour(line);
}

void CWaveManagementContainer::DrawTraces()
{
    for (int32_t p = 0; p < kTracePanelPositions; ++p) {
        GetTraceGraph(p)->SetVisible(0);
    }
    int32_t n = GetTraceSlotCount();
    UserLogTrace(kRowsLogCategory, 80);
    int32_t used = 0;
    for (int32_t slot = 0; slot < n; ++slot) {
        IWaveform* trace = GetSlotWaveform(slot);
        used += trace != nullptr && trace->HasData() ? 1 : 0;
    }
    const int32_t positions = BuildTraceOrder(n);
    n = std::min(positions, kTracePanelPositions);
    positionSlots_.fill(-1);
    for (int32_t p = 0; p < n; ++p) {
        const int32_t slot = order_[static_cast<size_t>(p)];
        IWaveformViewer* viewer = GetTraceViewer(slot);
        IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        const bool hasData = trace != nullptr && trace->HasData();
        if (viewer == nullptr || (p != 0 && !hasData)) {
            continue;
        }
        UserLogTrace(kRowsLogCategory, 81);
        positionSlots_[static_cast<size_t>(p)] = slot;
        if (!FetchTraceColumns(p, *viewer)) {
            rows_[static_cast<size_t>(p)].fill(kTracePanelNoValue);
            continue;
        }
        std::array<int32_t, kTracePanelLevelMarks> bands{};
        if (trace != nullptr && trace->GetExtraList() != nullptr) {
            const int32_t marks = std::clamp(trace->GetExtraListCount(), 0, kTracePanelLevelMarks);
            const int32_t kept = MapLevelMarks(
                GetLevelAxis(), std::span<const int32_t>(trace->GetExtraList(), static_cast<size_t>(marks)), bands);
            GetTraceGraph(p)->SetBands(bands.data(), kept);
        }
        UserLogTrace(kRowsLogCategory, 82);
        ComputeTraceRows(p, *viewer, GetTraceLevelOffset(slot));
        GetTraceGraph(p)->SetVisible(1);
        ApplyTraceColours(p, slot, used <= 1 ? 1 : n);
    }
}

void CWaveManagementContainer::BindTraceGraphs()
{
    const int32_t n = std::min(orderCount_, kTracePanelPositions);
    for (int32_t p = 0; p < n; ++p) {
        const int32_t slot = positionSlots_[static_cast<size_t>(p)];
        if (slot < 0) {
            continue;
        }
        IWaveform* trace = GetSlotWaveform(slot);
        CDivideTrendGraph* graph = GetTraceGraph(p);
        graph->SetEnabled(trace != nullptr && trace->HasData() ? 1 : 0);
        graph->SetXSpan(static_cast<uint32_t>(GetWidth() + 1));
        graph->SetData(rows_[static_cast<size_t>(p)].data(), static_cast<uint32_t>(GetWidth()));
        graph->SetHighlightRange(-1, -1);
    }
    ApplyGridStyle();
    ApplyLineStyle();
}

int32_t CWaveManagementContainer::GetTraceValueAtPixel(int32_t column) const
{
    const int32_t n = std::min(orderCount_, kTracePanelPositions);
    if (column < 0 || column >= GetWidth() || column >= kTracePanelColumns || n <= 0) {
        return -1;
    }
    const double row = rows_[static_cast<size_t>(n - 1)][static_cast<size_t>(column)];
    return row >= kTracePanelNoValue ? -1 : static_cast<int32_t>(row);
}

int32_t CWaveManagementContainer::GetTraceLevelOffset(int32_t slot) const
{
    if (GetPanelMode() != 1 || slot < 0 || slot >= kRowsOffsetSlots) {
        return 0;
    }
    IWaveform* trace = GetSlotWaveform(slot);
    return trace != nullptr ? trace->GetLevelShift() : 0;
}

bool CWaveManagementContainer::SetTraceLevelOffset(int32_t offset, int32_t slot)
{
    IWaveform* trace = slot >= 0 && slot < kRowsOffsetSlots ? GetSlotWaveform(slot) : nullptr;
    return trace != nullptr && trace->SetLevelShift(trace->GetLevelShift() + offset);
}

bool CWaveManagementContainer::ClearTraceLevelOffset(int32_t slot)
{
    IWaveform* trace = slot >= 0 && slot < kRowsOffsetSlots ? GetSlotWaveform(slot) : nullptr;
    return trace != nullptr && trace->SetLevelShift(0);
}

void CWaveManagementContainer::ClearAllTraceLevelOffsets()
{
    for (int32_t slot = 0; slot < kRowsOffsetSlots; ++slot) {
        ClearTraceLevelOffset(slot);
    }
}

bool CWaveManagementContainer::SetTraceLevelOffsetChecked(int32_t offset, int32_t slot)
{
    return GetPanelMode() == 1 && SetTraceLevelOffset(offset, slot);
}

void CWaveManagementContainer::NormaliseTraceLevels()
{
    // The reference: the trace after the last one whose join point lies
    // before its last sample.
    int32_t reference = 0;
    for (int32_t slot = 0; slot < kRowsOffsetSlots; ++slot) {
        IWaveform* trace = GetSlotWaveform(slot);
        if (trace != nullptr && trace->HasData() && trace->GetEndIndex() >= 0 &&
            trace->GetEndIndex() < trace->GetDataPointCount() - 1) {
            reference = std::min(slot + 1, kRowsOffsetSlots - 1);
        }
    }
    IWaveform* base = GetSlotWaveform(reference);
    if (base == nullptr || !base->HasData()) {
        return;
    }
    for (int32_t slot = kRowsOffsetSlots - 1; slot >= 0; --slot) {
        IWaveform* trace = GetSlotWaveform(slot);
        if (slot == reference || trace == nullptr || !trace->HasData()) {
            continue;
        }
        int32_t offset = 0;
        ClearTraceLevelOffset(slot);
        if (ComputeNormalisedLevelOffset(trace->GetPulseWidth(), base->GetPulseWidth(), trace->GetAcquisitionMode(),
                                         base->GetAcquisitionMode(), offset)) {
            SetTraceLevelOffset(offset, slot);
        }
    }
}
