// The trace panel's rows: column levels of each trace turned into cached
// pixel rows, the graphs bound to them, the row lookup and the level offsets.

#include "screens/otdr/trace/WaveManagementContainer.h"

#include "measure/OtdrUnitCapabilities.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/ScheduleBaseGram.h"
#include "params/areas/ScheduleFunction.h"
#include "platform/status/UserLog.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/panels/MarkerManager.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

#include <algorithm>

namespace {

// Produces the pixel rows the trace graphs show, and supplies the settings and level offsets they
// depend on. DrawTraces puts the trace slots in drawing order and, one position at a time, copies
// a viewer's column levels into the single shared columnLevels_ buffer and converts them into that
// position's entry in rows_. BindTraceGraphs then hands those rows to the graphs, using the slots
// DrawTraces noted in positionSlots_, so it must run afterwards. Level offsets are stored on the
// waveforms and reach the screen only when the rows are computed again.
constexpr int32_t kRowsLogCategory = 41;
constexpr int32_t kRowsDivisions = 8;
constexpr int32_t kRowsOffsetSlots = 4;
constexpr int32_t kRowsBoundaries = 3;
constexpr int32_t kRowsSchedulePoints = 4;
constexpr int32_t kRowsMenuSchedule = 14;

// One entry holds the arguments for reading a setting through ReadGramAreaFunction with index 0;
// wide is handed on as the last argument.
struct TracePanelAreaFunction {
    TracePanelSetting setting;
    int32_t area;
    uint16_t function;
    bool wide;
};

// ReadTracePanelSettingFromGram searches this table before its switch and takes the first match,
// so an entry added here overrides a case there.
constexpr TracePanelAreaFunction kTracePanelAreaFunctions[] = {
    {TracePanelSetting::TopLevel, kAreaDisplay, DisplayFunction::UpperLevel, true},
    {TracePanelSetting::LevelDivision, kAreaDisplay, DisplayFunction::LevelDivision, false},
    {TracePanelSetting::LeftDistance, kAreaDisplay, DisplayFunction::LeftDistance, true},
    {TracePanelSetting::RightDistance, kAreaDisplay, DisplayFunction::RightDistance, true},
    {TracePanelSetting::LineStyle, kAreaDisplay, DisplayFunction::TraceLineStyle, false},
    {TracePanelSetting::GridStyle, kAreaDisplay, DisplayFunction::GridStyle, false},
    {TracePanelSetting::LossDigits, kAreaDisplay, DisplayFunction::LevelDigits, false},
    {TracePanelSetting::ScaleLabels, kAreaDisplay, DisplayFunction::ScaleLabels, false},
    {TracePanelSetting::MenuFunction, kAreaMenu, MenuFunction::InstrumentFunction, false},
    {TracePanelSetting::TraceProcessing, kAreaAnalysis, AnalysisFunction::AnalysisMode, false},
    {TracePanelSetting::CurrentEvent, kAreaAnalysis, AnalysisFunction::CurrentEventIndex, true},
    {TracePanelSetting::AcquisitionSetting, kAreaAcquisition, AcquisitionFunction::MeasurementSetting, false},
    {TracePanelSetting::MarkerMode, kAreaMenu, MenuFunction::MarkerMode, false},
    {TracePanelSetting::MarkerInformation, kAreaDisplay, DisplayFunction::MarkerInformation, false},
    {TracePanelSetting::IconColouring, kAreaDisplay, DisplayFunction::ColourScheme, false},
    {TracePanelSetting::HorizontalCursorOff, kAreaDisplay, DisplayFunction::CursorType, false},
    {TracePanelSetting::PointMarkerLine, kAreaDisplay, DisplayFunction::SecondCursor, false},
    {TracePanelSetting::WaveExpand, kAreaDisplay, DisplayFunction::WaveExpand, false},
    {TracePanelSetting::ApproximationLines, kAreaDisplay, DisplayFunction::ApproximationLine, false},
    {TracePanelSetting::DistanceDigits, kAreaDisplay, DisplayFunction::DistanceDigits, false},
    {TracePanelSetting::DistanceUnit, kAreaAnalysis, AnalysisFunction::DistanceUnit, false},
    {TracePanelSetting::AcquisitionOffset, kAreaAcquisition, AcquisitionFunction::Offset, true},
    {TracePanelSetting::SampleStep, kAreaAcquisition, AcquisitionFunction::SamplingIntervalInUse, true},
    {TracePanelSetting::GroupIndex, kAreaAcquisition, AcquisitionFunction::IndexOfRefraction, true},
    {TracePanelSetting::StepCount, kAreaAcquisition, AcquisitionFunction::StepCount, true},
    {TracePanelSetting::MultiWavelengthTest, kAreaAcquisition, AcquisitionFunction::AllWavelengthsRequest, false},
    {TracePanelSetting::FaultEventDetection, kAreaAnalysis, AnalysisFunction::FailEventDetection, false},
    {TracePanelSetting::EventSummary, kAreaDisplay, DisplayFunction::JudgementDisplay, false},
    {TracePanelSetting::FaultEventCount, kAreaAnalysis, AnalysisFunction::FailedEventCount, true},
    {TracePanelSetting::TotalLoss, kAreaAnalysis, AnalysisFunction::TotalLoss, true},
    {TracePanelSetting::TotalLossThreshold, kAreaAnalysis, AnalysisFunction::FailTotalLossThreshold, true},
    {TracePanelSetting::TotalLossOrigin, kAreaAnalysis, AnalysisFunction::TotalLossOrigin, false},
    {TracePanelSetting::StepFlag, kAreaAcquisition, AcquisitionFunction::StepRun, false},
    {TracePanelSetting::MergedCurrentEvent, kAreaAnalysis, AnalysisFunction::MergedCurrentEvent, true},
    {TracePanelSetting::ReflectionLevel, kAreaMisc, MiscFunction::ReturnLossMode, false},
    {TracePanelSetting::DistanceDivision, kAreaDisplay, DisplayFunction::DistanceDivision, true},
    {TracePanelSetting::ScheduleState, kAreaSchedule, ScheduleFunction::ScheduleState, false},
};

// The Acquisition area's wavelength choice n (function 85, index n).
int32_t ReadTracePanelWavelengthChoice(const CGram& gram, int32_t n)
{
    return ReadGramAreaFunction(gram, kAreaAcquisition, AcquisitionFunction::WavelengthListEntry,
                                static_cast<uint16_t>(n), false);
}

// The Schedule area's point n (its trace references 1-4).
int32_t ReadTracePanelSchedulePoint(const CGram& gram, int32_t n)
{
    // A missing schedule gram gives -1 for each point, and an n of 3 or more falls to the fourth
    // reference.
    CScheduleBaseGram* schedule = gram.GetScheduleGram();
    if (schedule == nullptr) {
        return -1;
    }
    switch (n) {
    case 0: return schedule->GetTraceReference1();
    case 1: return schedule->GetTraceReference2();
    case 2: return schedule->GetTraceReference3();
    default: return schedule->GetTraceReference4();
    }
}

// The colour word that draws nothing.
GtColourRef NoTraceColour()
{
    // Static storage keeps the returned pointer valid after the call, as the graph receives the
    // reference and not the value.
    static const uint32_t kNone = kGtColourNone;
    return &kNone;
}

} // namespace

// Tries the table first, then the settings that need an index or come from elsewhere. A null gram,
// a missing waveform manager and a setting found in neither place give 0, which callers cannot
// tell from a stored 0.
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
        // Both settings are kept per event, so the current event number is read first and becomes
        // the index of the second read.
        const int32_t event = ReadGramAreaFunction(*gram, kAreaAnalysis, AnalysisFunction::CurrentEventIndex, 0, true);
        const uint16_t function = setting == TracePanelSetting::CurrentEventType ? 107 : 103;
        return ReadGramAreaFunction(*gram, kAreaAnalysis, function, static_cast<uint16_t>(event), true);
    }
    case TracePanelSetting::SchedulePoint0:
    case TracePanelSetting::SchedulePoint1:
    case TracePanelSetting::SchedulePoint2:
    case TracePanelSetting::SchedulePoint3:
        // The distance between enumerators is the point index 0 to 3, so these four must stay
        // consecutive and in order. The wavelength choices and section boundaries below depend on
        // the same rule.
        return ReadTracePanelSchedulePoint(
            *gram, static_cast<int32_t>(setting) - static_cast<int32_t>(TracePanelSetting::SchedulePoint0));
    case TracePanelSetting::WavelengthChoice0:
    case TracePanelSetting::WavelengthChoice1:
    case TracePanelSetting::WavelengthChoice2:
    case TracePanelSetting::WavelengthChoice3:
        return ReadTracePanelWavelengthChoice(
            *gram, static_cast<int32_t>(setting) - static_cast<int32_t>(TracePanelSetting::WavelengthChoice0));
    case TracePanelSetting::SectionBoundary0:
    case TracePanelSetting::SectionBoundary1:
    case TracePanelSetting::SectionBoundary2:
        return gram->GetStepEndColumn(static_cast<int32_t>(setting) -
                                      static_cast<int32_t>(TracePanelSetting::SectionBoundary0));
    default:
        // The fixed-trace, difference, auxiliary-line, level-shift,
        // live and event-edit switches and the event kind: not kept by the
        // area grams.
        return 0;
    }
}

// A division of 5000 gives a span of 40000. LevelAtRow and KeepLevelAtRow both convert with this
// span, which is what makes one undo the other.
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
    // The leading scope operator picks the free function, which the member of the same name would
    // otherwise hide.
    return ::LevelToRow(GetLevelAxis(), level, offset);
}

IWaveformViewer* CWaveManagementContainer::GetTraceViewer(int32_t slot) const
{
    return gram_ != nullptr ? gram_->GetWaveformViewerAt(slot) : nullptr;
}

// A missing gram, viewer or waveform all come out as null, so callers need a single test.
IWaveform* CWaveManagementContainer::GetSlotWaveform(int32_t slot) const
{
    IWaveformViewer* viewer = GetTraceViewer(slot);
    return viewer != nullptr ? viewer->GetWaveform() : nullptr;
}

const TraceRowBuffer& CWaveManagementContainer::GetCachedRow(int32_t position) const
{
    // Clamping gives the first or last row for a position out of range instead of reading outside
    // the array.
    return rows_[static_cast<size_t>(std::clamp(position, 0, kTracePanelPositions - 1))];
}

// Leaves the levels of one viewer in columnLevels_, recomputing them only if the viewer asks or
// recompute_ is set. The member flag is not cleared here, so it holds for the remaining positions
// of the same pass. On false, DrawTraces blanks the row and leaves its graph hidden.
bool CWaveManagementContainer::FetchTraceColumns(int32_t position, IWaveformViewer& viewer)
{
    if (viewer.IsRecomputeNeeded() || recompute_ != 0) {
        UserLogTrace(kRowsLogCategory, 97);
        viewer.SetRecomputeNeeded(0);
        // The current event's marker is bound before the marker is fetched and passed to
        // ComputeColumns, so the columns are worked out with the binding in place.
        if (markerManager_ == TraceManagerChoice::Event && eventManager_ != nullptr) {
            eventManager_->BindCurrentEventMarker();
        }
        UserLogTrace(kRowsLogCategory, 98);
        CMarkerManager* manager = GetMarkerManager();
        IMarker* marker = manager != nullptr && manager->IsDrawingEnabled() != 0 ? manager->GetMarker() : nullptr;
        IEventList* events = eventMarkerShow_ != TraceOverlayShow::Hidden ? viewer.GetEventList() : nullptr;
        std::array<int32_t, kRowsSchedulePoints> schedule{};
        const bool scheduled = ReadSetting(TracePanelSetting::MenuFunction) == kRowsMenuSchedule;
        for (int32_t i = 0; scheduled && i < kRowsSchedulePoints; ++i) {
            schedule[static_cast<size_t>(i)] = ReadSetting(
                static_cast<TracePanelSetting>(static_cast<int32_t>(TracePanelSetting::SchedulePoint0) + i));
        }
        // Null stands for a marker that is not drawn, hidden events or a menu function without
        // schedule points. The schedule array is local, so its pointer is good only during this
        // call.
        viewer.ComputeColumns(marker, events, GetWidth(), scheduled ? schedule.data() : nullptr);
        UserLogTrace(kRowsLogCategory, 99);
    }
    UserLogTrace(kRowsLogCategory, 100);
    int32_t copied = 0;
    // The buffer is shared by all positions, so columns the viewer does not write would otherwise
    // show the levels of the trace before.
    columnLevels_.fill(-1);
    const int32_t count = std::min(GetWidth(), kTracePanelColumns);
    if (!viewer.CopyColumnLevels(columnLevels_.data(), count, &copied)) {
        return false;
    }
    (void)position;
    // A copy can report success and still set the count to -1, which is treated as a failure too.
    return copied != -1;
}

// Must directly follow the FetchTraceColumns call for the same viewer, because the levels come
// from the shared buffer. The two edge samples add the points beside the visible columns; without
// a waveform they keep their defaults.
void CWaveManagementContainer::ComputeTraceRows(TraceRowBuffer& target, IWaveformViewer& viewer, int32_t offset)
{
    TraceEdgeSample left;
    TraceEdgeSample right;
    IWaveform* trace = viewer.GetWaveform();
    if (trace != nullptr) {
        left.column = viewer.GetLeftNeighbourColumn(left.exists);
        right.column = viewer.GetRightNeighbourColumn(right.exists);
        // The getter above also sets exists, and the neighbour's point index is used only when
        // there is such a neighbour.
        if (left.exists) {
            left.level = trace->GetDataPoint(viewer.GetLeftNeighbourPoint());
        }
        if (right.exists) {
            right.level = trace->GetDataPoint(viewer.GetRightNeighbourPoint());
        }
    }
    const int32_t count = std::min(GetWidth(), kTracePanelColumns);
    ::ComputeTraceRows(GetLevelAxis(), offset, std::span<const int32_t>(columnLevels_.data(), static_cast<size_t>(count)),
                       count, left, right, target);
}

// Tries the cases in a fixed order: special processing, stepped measurement, a unit that offers no
// wavelength, then a match by wavelength. A colour left empty means that part is not drawn, since
// ApplyTraceColours turns it into NoTraceColour.
void CWaveManagementContainer::ChooseTraceColours(int32_t position, int32_t slot, std::optional<SchemeEntry>& line,
                                                  std::optional<SchemeEntry>& aux) const
{
    line.reset();
    aux.reset();
    const int32_t processing = ReadSetting(TracePanelSetting::TraceProcessing);
    if (processing != 0 && processing != 4) {
        line = aux = SchemeEntryAfter(SchemeEntry::SecondTrace1, slot);
        return;
    }
    if (IsSteppedMeasurement()) {
        line = SchemeEntryAfter(SchemeEntry::Trace1, slot);
        // Auxiliary lines are switched by their own setting here; otherwise aux stays empty while
        // the main line keeps its colour.
        if (position < kRowsOffsetSlots && ReadSetting(TracePanelSetting::AuxiliaryLines) == 1) {
            aux = SchemeEntryAfter(SchemeEntry::TraceItem1, slot);
        }
        return;
    }
    IWaveform* current = GetSlotWaveform(ReadSetting(TracePanelSetting::CurrentTrace));
    const int32_t wavelength = current != nullptr ? current->GetWavelength() : 0;
    const COtdrUnitSpec* unit = gram_ != nullptr ? gram_->GetOtdrUnitSpec() : nullptr;
    if (unit != nullptr) {
        AcquisitionCondition offered;
        unit->CorrectAcquisitionCondition(AcquisitionCondition{static_cast<uint16_t>(wavelength)}, offered);
        // A corrected wavelength of 0 leaves nothing to match against the choices, so all slots
        // take the same default pair.
        if (offered.wavelength == 0) {
            line = SchemeEntry::Trace1;
            aux = SchemeEntry::TraceItem1;
            return;
        }
    }
    IWaveform* trace = GetSlotWaveform(slot);
    const int32_t own = trace != nullptr ? trace->GetWavelength() : 0;
    for (int32_t j = 0; j < kRowsOffsetSlots; ++j) {
        const auto choice = static_cast<TracePanelSetting>(static_cast<int32_t>(TracePanelSetting::WavelengthChoice0) + j);
        // The colour follows the wavelength's place in the choice list, not the slot. If the
        // choices start with 1310 and 1550, a 1550 trace beside a current 1310 trace stops at j 1
        // and takes the entry one after TraceItem1. Slots from 4 up skip this test and take their
        // fixed colours at j 0. If no choice matches, both colours stay empty.
        if (slot < kRowsOffsetSlots && ReadSetting(choice) != own) {
            continue;
        }
        if (own == wavelength) {
            line = aux = slot < kRowsOffsetSlots ? SchemeEntryAfter(SchemeEntry::Trace1, j) : SchemeEntry::FixedTrace;
        } else {
            line = aux =
                slot < kRowsOffsetSlots ? SchemeEntryAfter(SchemeEntry::TraceItem1, j) : SchemeEntry::TraceItem5;
        }
        return;
    }
}

// An n of 1 means a lone trace, which always takes the first trace colour. DrawTraces passes 1
// whenever at most one slot holds data, even if more positions were ordered.
void CWaveManagementContainer::ApplyTraceColours(int32_t position, int32_t slot, int32_t n)
{
    CDivideTrendGraph* graph = GetTraceGraph(position);
    std::optional<SchemeEntry> line = SchemeEntry::Trace1;
    std::optional<SchemeEntry> aux = SchemeEntry::Trace1;
    if (n != 1) {
        ChooseTraceColours(position, slot, line, aux);
    }
    const GtColourRef lineRef = line.has_value() ? SchemeRef(*line) : NoTraceColour();
    graph->SetColours(lineRef, aux.has_value() ? SchemeRef(*aux) : NoTraceColour());
    graph->SetLineColour(lineRef);
    if (n != 1 && !IsSteppedMeasurement()) {
        graph->SetHighlightRange(-1, -1);
    }
}

void CWaveManagementContainer::DrawTraces()
{
    // Hiding all graphs first means a position skipped or failing below does not keep showing its
    // old trace.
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
    // A position that stays at -1 is passed over by BindTraceGraphs, so slots from an earlier pass
    // must not remain.
    positionSlots_.fill(-1);
    // The stepped measurement shows every step from the same distance.
    CNormalWaveformManager* steps = IsSteppedMeasurement() && gram_ != nullptr ? gram_->GetSecondWaveformManager()
                                                                               : nullptr;
    // The loop makes each step the master in turn, so the present one is remembered here and put
    // back after the loop.
    const int32_t rememberedStep = steps != nullptr ? steps->GetMasterIndex() : -1;
    double startDistance = 0;
    if (IWaveformViewer* first = steps != nullptr ? steps->GetMasterViewer(0) : nullptr) {
        startDistance = first->GetStartPoint() * first->GetDistancePerPoint();
    }
    for (int32_t p = 0; p < n; ++p) {
        const int32_t slot = order_[static_cast<size_t>(p)];
        if (steps != nullptr) {
            steps->SetMasterIndex(slot, true);
            IWaveformViewer* shown = steps->GetMasterViewer(slot);
            if (shown != nullptr && shown->GetDistancePerPoint() > 0) {
                // Steps can differ in distance per point, so the common distance is converted for
                // each. A first step starting at point 200 with 2.0 per point gives 400, and a
                // step with 4.0 per point then starts at point 100.
                shown->SetStartPoint(static_cast<int32_t>(startDistance / shown->GetDistancePerPoint()));
            }
        }
        IWaveformViewer* viewer = GetTraceViewer(slot);
        IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        const bool hasData = trace != nullptr && trace->HasData();
        // Position 0 goes on without data as long as it has a viewer, while later positions need
        // data. That is why trace can still be null further down.
        if (viewer == nullptr || (p != 0 && !hasData)) {
            continue;
        }
        UserLogTrace(kRowsLogCategory, 81);
        // Noted before the fetch, so a position whose fetch fails is still bound, with its row
        // blanked.
        positionSlots_[static_cast<size_t>(p)] = slot;
        if (!FetchTraceColumns(p, *viewer)) {
            rows_[static_cast<size_t>(p)].fill(kTracePanelNoValue);
            continue;
        }
        std::array<int32_t, kTracePanelLevelMarks> bands{};
        if (trace != nullptr && trace->GetExtraList() != nullptr) {
            // The reported count is held to the size of bands, so neither the span nor the mapped
            // result can run past the array. Only the number MapLevelMarks kept is passed on.
            const int32_t marks = std::clamp(trace->GetExtraListCount(), 0, kTracePanelLevelMarks);
            const int32_t kept = MapLevelMarks(
                GetLevelAxis(), std::span<const int32_t>(trace->GetExtraList(), static_cast<size_t>(marks)), bands);
            GetTraceGraph(p)->SetBands(bands.data(), kept);
        }
        UserLogTrace(kRowsLogCategory, 82);
        ComputeTraceRows(rows_[static_cast<size_t>(p)], *viewer, GetTraceLevelOffset(slot));
        GetTraceGraph(p)->SetVisible(1);
        ApplyTraceColours(p, slot, used <= 1 ? 1 : n);
    }
    if (steps != nullptr && rememberedStep >= 0) {
        steps->SetMasterIndex(rememberedStep, true);
    }
}

// Gives the column where a step's section ends. With a step count of 3, last is 2: slots 0 and 1
// read their own boundaries and slot 2 ends at the right edge. A negative slot gives 0, so the
// section before the first one ends at the left edge. The cap of 3 keeps the enumerator within the
// three boundaries.
int32_t CWaveManagementContainer::SectionBoundaryOf(int32_t slot) const
{
    if (slot < 0) {
        return 0;
    }
    const int32_t last = std::min(ReadSetting(TracePanelSetting::StepCount) - 1, kRowsBoundaries);
    if (slot >= last) {
        return GetWidth() - 1;
    }
    return ReadSetting(static_cast<TracePanelSetting>(static_cast<int32_t>(TracePanelSetting::SectionBoundary0) + slot));
}

// Points each graph at its cached row, which also replaces a preview row set by BuildPinchPreview.
// The graph is given the row's address, so the rows must stay in place.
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
        if (IsSteppedMeasurement()) {
            // A step is highlighted from the end of the section before it to its own end; for slot
            // 0 the call with -1 gives column 0.
            graph->SetHighlightRange(SectionBoundaryOf(slot - 1), SectionBoundaryOf(slot));
        } else {
            graph->SetHighlightRange(-1, -1);
        }
    }
    ApplyGridStyle();
    ApplyLineStyle();
}

// Answers from the cached rows, so the result is as old as the last DrawTraces. It returns -1 for
// a column outside the panel or the buffer, for an empty order and for a gap in the trace.
int32_t CWaveManagementContainer::GetTraceValueAtPixel(int32_t column) const
{
    const int32_t n = std::min(orderCount_, kTracePanelPositions);
    if (column < 0 || column >= GetWidth() || column >= kTracePanelColumns || n <= 0) {
        return -1;
    }
    // The last position is the answer outside the stepped measurement and also the fallback within
    // it, as at the rightmost column, where no boundary is greater than the column.
    int32_t position = n - 1;
    if (IsSteppedMeasurement()) {
        // The step whose section holds the column.
        for (int32_t slot = 0; slot < kRowsOffsetSlots; ++slot) {
            const int32_t p = FindPositionOfSlot(slot);
            // The first section ending beyond the column wins. With boundaries 200 and 400, column
            // 250 belongs to slot 1, and column 200 does too because the comparison is strict.
            if (p >= 0 && SectionBoundaryOf(slot) > column) {
                position = p;
                break;
            }
        }
    }
    const double row = rows_[static_cast<size_t>(position)][static_cast<size_t>(column)];
    return row >= kTracePanelNoValue ? -1 : static_cast<int32_t>(row);
}

// The stored shift counts only in panel mode 1 and for the first four slots; elsewhere the rows
// are drawn unshifted although the waveform keeps its value.
int32_t CWaveManagementContainer::GetTraceLevelOffset(int32_t slot) const
{
    if (GetPanelMode() != 1 || slot < 0 || slot >= kRowsOffsetSlots) {
        return 0;
    }
    IWaveform* trace = GetSlotWaveform(slot);
    return trace != nullptr ? trace->GetLevelShift() : 0;
}

// The offset is added to the shift already stored, so two calls with 100 move the trace by 200. To
// set an absolute value, clear the shift first.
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

// Outside panel mode 1 this returns false and leaves the stored shift alone, unlike
// SetTraceLevelOffset, which does not look at the mode.
bool CWaveManagementContainer::SetTraceLevelOffsetChecked(int32_t offset, int32_t slot)
{
    return GetPanelMode() == 1 && SetTraceLevelOffset(offset, slot);
}

void CWaveManagementContainer::NormaliseTraceLevels()
{
    // The reference: the trace after the last one whose join point lies
    // before its last sample.
    int32_t reference = 0;
    // The scan does not stop at a match, so the last one decides: if slot 1 is the last to
    // qualify, the reference is slot 2. A match in slot 3 is capped at 3, and no match leaves slot
    // 0.
    for (int32_t slot = 0; slot < kRowsOffsetSlots; ++slot) {
        IWaveform* trace = GetSlotWaveform(slot);
        if (trace != nullptr && trace->HasData() && trace->GetEndIndex() >= 0 &&
            trace->GetEndIndex() < trace->GetDataPointCount() - 1) {
            reference = std::min(slot + 1, kRowsOffsetSlots - 1);
        }
    }
    IWaveform* base = GetSlotWaveform(reference);
    // Without reference data nothing is changed, and offsets set earlier stay as they are.
    if (base == nullptr || !base->HasData()) {
        return;
    }
    for (int32_t slot = kRowsOffsetSlots - 1; slot >= 0; --slot) {
        IWaveform* trace = GetSlotWaveform(slot);
        if (slot == reference || trace == nullptr || !trace->HasData()) {
            continue;
        }
        int32_t offset = 0;
        // Clearing comes first because SetTraceLevelOffset adds to the stored shift, so a repeated
        // run would otherwise build up. If no offset can be computed, the trace stays at 0. The
        // reference trace is skipped above and keeps its own shift.
        ClearTraceLevelOffset(slot);
        if (ComputeNormalisedLevelOffset(trace->GetPulseWidth(), base->GetPulseWidth(), trace->GetAcquisitionMode(),
                                         base->GetAcquisitionMode(), offset)) {
            SetTraceLevelOffset(offset, slot);
        }
    }
}
