// The trace section (the graph with its caption, scale texts and marker
// readings) and the overview graph with the stretch the trace graph shows.

#include "report/compose/PdfPageManager.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/values/SettingValueTexts.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/CodeTables.h"
#include "platform/values/ValueTextBuilder.h"
#include "report/compose/PdfReportText.h"
#include "report/compose/ReportAnalysisQueries.h"
#include "report/draw/PdfTraceGraphData.h"
#include "report/layout/Pdf10gGraphImage.h"
#include "report/layout/Pdf10gMarkerInfomation.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gText.h"
#include "report/layout/PdfDocument.h"
#include "report/pdf/PdfFontCode.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformOverview.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/LevelWindowFit.h"
#include "trace/markers/StandardEventMarker.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

using lumidoc::values::ValueTextBuilder;

constexpr float kTraceSectionRaise = 4.0F;
constexpr float kTraceSectionInset = 10.0F;
constexpr float kTraceGraphWidth = 360.0F;
constexpr float kTraceTwoTraceMargin = 20.0F;
constexpr float kTraceGraphExtraHeight = 20.0F;
constexpr float kTraceScaleWidth = 40.0F;
constexpr float kTraceScaleGap = 4.0F;
constexpr float kTraceDistanceWidth = 10.0F;
constexpr float kTraceRightDistanceShift = 4.0F;
constexpr int32_t kTraceVerticalDivisions = 8;
constexpr int32_t kTraceColorDarkBlue = 6;
constexpr int32_t kTraceInView = 1;
constexpr int32_t kTraceMarkerLayoutWide = 2;
constexpr int32_t kTraceMarkerLayoutNarrow = 3;
// Overview: 120 columns over 70 dB.
constexpr int32_t kOverviewColumns = 120;
constexpr int32_t kOverviewFullScale = 70000;
constexpr uint16_t kTraceReportRunOperation = 14; // File function 23 in the PC shell's report runs

// Texts of the section: size code, colour, no background, no borders,
// alignment and the language's font.
void PrepareTraceText(CPdf10gText& text, int32_t sizeCode, int32_t color, int32_t horizontal, int32_t vertical)
{
    text.SetFontSizeCode(sizeCode);
    text.SetTextColor(color);
    text.SetBackColor(CPdf10gComponent::kColorNone);
    text.SetBorder(CPdf10gComponent::kSideAll, false);
    text.SetAlign(horizontal, vertical);
    text.SetFontCode(GetPdfFontCode());
}

// "km" ... "ft" of a distance unit; the empty text outside 0 to 5.
const char* TraceUnitText(int32_t unit)
{
    const lumidoc::values::DistanceUnit* found = lumidoc::values::FindDistanceUnit(unit);
    return found != nullptr ? found->text : "";
}

// "dB/km", "dB/mi" or "dB/kf"; empty for the smaller units.
void FormatTraceUnitLoss(int32_t unit, char* out, size_t size)
{
    ValueTextBuilder text(out, size);
    if (unit >= 0 && unit <= 2) {
        text.Append("dB/").Append(TraceUnitText(unit));
    }
}

// The graph's level of a column: -1 stays -1, below the scale the bottom
// edge, else its height above the bottom (levels above the top unclipped).
float ScaleTraceLevel(int32_t level, int32_t levelBottom, float scale)
{
    if (level == -1) {
        return PdfTraceGraphData::kNoLevel;
    }
    if (level < levelBottom) {
        return 0.0F;
    }
    return static_cast<float>(level - levelBottom) * scale;
}

// The data point of an event's marker (its kind-3 point); -1 without one.
int32_t TraceEventPoint(CEventItem* item)
{
    const CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    return marker != nullptr ? marker->GetMarkerPoint(IMarker::kEventPointKind) : -1;
}

// The viewer of a report the PC shell's runs (operation 14) make from a
// file: its graph is fitted to the fibre. The instrument's own reports keep
// the view its user set. Null there, in the multi-trace view and without a
// trace of two points at least.
IWaveformViewer* FittedReportViewer(CGram& gram)
{
    if (ReadSetting(gram.GetFileGram(), &CFileBaseGram::GetFunction23) != kTraceReportRunOperation ||
        IsReportMultiTraceView(&gram)) {
        return nullptr;
    }
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    return trace != nullptr && trace->GetDataPoints() != nullptr && trace->GetDataPointCount() >= 2 ? viewer
                                                                                                    : nullptr;
}

// The fibre's points on the trace: from the launch (the reference event,
// else the table's start point, else the first point) to the end event (else
// the trace's last point). Both the file's key events and the searched ones
// give them.
struct FibreStretch {
    int32_t launch = 0;
    int32_t end = 0;
};

FibreStretch FindFibreStretch(const IWaveformViewer& viewer)
{
    const int32_t count = viewer.GetWaveform()->GetDataPointCount();
    FibreStretch fibre{0, count - 1};
    if (IEventList* events = viewer.GetEventList()) {
        if (events->HasReferenceEvent()) {
            fibre.launch = TraceEventPoint(events->GetReferenceItem());
        } else if (events->HasStartPoint()) {
            fibre.launch = events->GetStartPoint();
        }
        const int32_t endEvent = events->GetEndEventNumber();
        if (endEvent >= 0) {
            fibre.end = TraceEventPoint(events->GetEvent(endEvent));
        }
    }
    fibre.launch = std::clamp(fibre.launch, 0, count - 1);
    fibre.end = std::clamp(fibre.end, 0, count - 1);
    if (fibre.end <= fibre.launch) {
        fibre = {0, count - 1};
    }
    return fibre;
}

// The reflections' dead zones on a fibre's stretch: from each event (the
// reference too) to where its line after it starts, the trace settled.
struct DeadZones {
    std::array<std::pair<int32_t, int32_t>, IEventList::kMaxEvents + 1> zones{};
    size_t count = 0;

    void Add(CEventItem* item)
    {
        const CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
        if (marker == nullptr || !marker->IsMarkerPointSet(4) || count == zones.size()) {
            return;
        }
        const int32_t event = marker->GetMarkerPoint(IMarker::kEventPointKind);
        const int32_t settled = marker->GetMarkerPoint(4);
        if (event >= 0 && settled > event) {
            zones[count++] = {event, settled};
        }
    }
};

DeadZones FindDeadZones(const IWaveformViewer& viewer)
{
    DeadZones dead;
    IEventList* events = viewer.GetEventList();
    if (events == nullptr) {
        return dead;
    }
    if (events->HasReferenceEvent()) {
        dead.Add(events->GetReferenceItem());
    }
    for (int32_t n = 0; n < events->GetEventCount(); ++n) {
        dead.Add(events->GetEvent(n));
    }
    return dead;
}

// The graph's level window fitted to the fibre: the backscatter between the
// 5th and 95th hundredth of its levels, with a twentieth of their span above
// and below, fills the window; the reflection peaks and the drop past the end
// run off its edges. The backscatter's levels are those of the stretch less
// the reflections' dead zones, which on a short fibre are more than a
// twentieth of its points (all of them where nothing else is left). The
// graph and the overview's highlight show it. False where the view is the
// user's.
bool FitTraceLevelWindow(CGram& gram, LevelWindow& window)
{
    constexpr uint16_t kNoLevel = 65535;
    constexpr size_t kLowShare = 5;
    constexpr size_t kHighShare = 95;
    constexpr int32_t kMarginShare = 20;
    const IWaveformViewer* viewer = FittedReportViewer(gram);
    if (viewer == nullptr) {
        return false;
    }
    const FibreStretch fibre = FindFibreStretch(*viewer);
    const DeadZones dead = FindDeadZones(*viewer);
    const uint16_t* points = viewer->GetWaveform()->GetDataPoints();
    std::vector<uint16_t> levels;
    levels.reserve(static_cast<size_t>(fibre.end - fibre.launch + 1));
    for (const bool backscatterOnly : {true, false}) {
        // The zones follow the events in the table's order.
        size_t zone = 0;
        for (int32_t i = fibre.launch; i <= fibre.end; ++i) {
            while (zone < dead.count && dead.zones[zone].second <= i) {
                ++zone;
            }
            const bool inside = zone < dead.count && dead.zones[zone].first <= i;
            if (points[i] != kNoLevel && !(backscatterOnly && inside)) {
                levels.push_back(points[i]);
            }
        }
        if (!levels.empty()) {
            break;
        }
    }
    if (levels.empty()) {
        return false;
    }
    const auto share = [&levels](size_t hundredths) {
        const auto at = levels.begin() + static_cast<std::ptrdiff_t>((levels.size() - 1) * hundredths / 100);
        std::nth_element(levels.begin(), at, levels.end());
        return static_cast<int32_t>(*at);
    };
    const int32_t low = share(kLowShare);
    const int32_t high = share(kHighShare);
    const int32_t margin = (high - low) / kMarginShare;
    window = FitLevelWindow(std::max(low - margin, 0), high + margin);
    return true;
}

// The graph's distance window fitted to the fibre as its level window is:
// from a twentieth of the fibre before the launch to a twentieth past its
// end, in the narrowest zoom span that holds that stretch (the view moves
// left where it would run past the trace's last point). False where the
// view is the user's.
bool FitTraceDistanceWindow(CGram& gram)
{
    constexpr int32_t kMarginShare = 20;
    constexpr double kTenthsOfMillimetrePerCentimetre = 100.0;
    constexpr double kDivisions = 10.0;
    IWaveformViewer* viewer = FittedReportViewer(gram);
    const double perPoint = viewer != nullptr ? viewer->GetDistancePerPoint() : 0.0; // 1/10 mm
    if (perPoint <= 0.0) {
        return false;
    }
    const FibreStretch fibre = FindFibreStretch(*viewer);
    const int32_t count = viewer->GetWaveform()->GetDataPointCount();
    const int32_t margin = std::max((fibre.end - fibre.launch) / kMarginShare, 1);
    const int32_t first = std::max(fibre.launch - margin, 0);
    const int32_t last = std::min(fibre.end + margin, count - 1);
    // The zoom span is the width of one of the ten divisions, in centimetres.
    const double width = (last - first) * perPoint / kTenthsOfMillimetrePerCentimetre;
    viewer->SetZoomSpan(std::max(static_cast<int32_t>(std::ceil(width / kDivisions)), 1));
    viewer->SetStartPoint(first);
    viewer->ClampStartIfMaster();
    return true;
}

// The distance between grid lines on a graph whose window spans `width`
// (1/100,000 of the distance unit): the smallest whole 1, 2 or 5 times a
// power of ten that cuts it into at most ten divisions (four at least).
int32_t RoundDistanceDivision(int64_t width)
{
    constexpr int64_t kSteps[] = {1, 2, 5};
    const int64_t wanted = std::max<int64_t>((width + 9) / 10, 1);
    for (int64_t decade = 1; decade <= INT32_MAX / 10; decade *= 10) {
        for (const int64_t step : kSteps) {
            if (step * decade >= wanted) {
                return static_cast<int32_t>(step * decade);
            }
        }
    }
    return INT32_MAX;
}

// The graph's level window: fitted to the fibre, else the view's own.
LevelWindow TraceLevelWindow(CGram& gram)
{
    LevelWindow window;
    if (!FitTraceLevelWindow(gram, window)) {
        CDisplayBaseGram* display = gram.GetDisplayGram();
        window.top = ReadSetting(display, &CDisplayBaseGram::GetDecibelUpper);
        window.perDivision = ReadSetting(display, &CDisplayBaseGram::GetDivideDecibel);
    }
    return window;
}

} // namespace

void CPdfPageManager::WriteTraceSection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left,
                                        float bottom, float right, float top)
{
    if (gram == nullptr || page == nullptr || !page->GetFitFlag() || left <= 0.0F || bottom <= 0.0F ||
        right <= 0.0F || top <= 0.0F) {
        return;
    }
    using namespace PdfLayoutKey;
    bool allFit = true;
    const auto fit = [page, &allFit](CPdf10gComponent* component) {
        page->FitChild(component);
        if (!component->IsVisible()) {
            allFit = false;
        }
    };
    top += kTraceSectionRaise;
    Pdf10gRect graphFrame{left, bottom, right, top};
    const bool twoTrace = pass_ == ReportPass::kFirstOfTwo || pass_ == ReportPass::kSecondOfTwo;
    CDisplayBaseGram* display = gram->GetDisplayGram();
    const LevelWindow levelWindow = TraceLevelWindow(*gram);
    const int32_t levelTop = levelWindow.top;
    const int32_t levelPerDivision = levelWindow.perDivision;
    // A fitted window keeps its width; its grid lines stand on round
    // distances.
    const bool fittedWindow = FitTraceDistanceWindow(*gram);
    const int32_t distanceStart = ReadSetting(display, &CDisplayBaseGram::GetDistanceLeft);
    const int32_t distanceEnd = ReadSetting(display, &CDisplayBaseGram::GetFunction16);
    const int32_t distancePerDivision =
        fittedWindow ? RoundDistanceDivision(int64_t{distanceEnd} - distanceStart)
                     : ReadSetting(display, &CDisplayBaseGram::GetDivideDistance);
    CFileBaseGram* file = gram->GetFileGram();
    const bool markerInformation = ReadSetting(file, &CFileBaseGram::GetFunction73) != 0;
    CAnalysisBaseGram* analysis = gram->GetAnalysisGram();
    const uint16_t distanceUnit = ReadSetting(analysis, &CAnalysisBaseGram::GetDistanceUnit);

    if (auto* graph = FindComponent<CPdf10gGraphImage>(page, table, kTraceGraph)) {
        if (auto* caption = FindComponent<CPdf10gText>(page, table, kTraceCaption)) {
            const float width = twoTrace ? right - left - kTraceTwoTraceMargin : kTraceGraphWidth;
            const float graphHeight = width / 2.0F + kTraceGraphExtraHeight;
            caption->SetFontSizeCode(2);
            caption->SetTextColor(CPdf10gComponent::kColorBlack);
            caption->SetBackColor(CPdf10gComponent::kColorLightGrey);
            caption->SetBorder(CPdf10gComponent::kSideAll, true);
            caption->SetAlign(CPdf10gText::kAlignLeft, CPdf10gText::kAlignCentre);
            caption->SetFontCode(GetPdfFontCode());
            const float captionLeft = left + kTraceSectionInset;

            const IWaveformViewer* viewer = gram->GetCurrentWaveformViewer();
            const CSystemInformation* information = viewer != nullptr ? viewer->GetSystemInformation() : nullptr;
            const char* fileName = information != nullptr ? information->GetFileName() : "";
            // The name as the file system holds it (UTF-8): one with letters
            // beyond ASCII is drawn, label and all, in the embedded Unicode
            // fonts, which have them.
            const bool unicodeName = std::any_of(fileName, fileName + std::strlen(fileName),
                                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
            char label[lumidoc::messages::kMessageTextSize] = {};
            if (unicodeName) {
                caption->SetFontCode(kPdfFontCodeUnicode);
                if (lumidoc::messages::GetMessageText(kMsgFileName, label, 1) < 0) {
                    label[0] = '\0';
                }
            } else {
                GetPdfMessageText(kMsgFileName, label, sizeof label);
            }
            // The whole name shows: a long one in a smaller size or in lines
            // (two directions of one fibre differ only at its end).
            caption->SetFrame(captionLeft, top - caption->GetPreferredHeight(), captionLeft + width, top);
            caption->SetFittedText(document_ != nullptr ? document_->GetFile() : nullptr,
                                   std::string(label) + " : " + fileName);
            const float lineHeight = caption->GetPreferredHeight();
            graphFrame = {captionLeft, top - lineHeight - graphHeight, captionLeft + width, top - lineHeight};
            caption->SetFrame(captionLeft, top - lineHeight, captionLeft + width, top);
            fit(caption);
        }
        graph->SetFrame(graphFrame.left, graphFrame.bottom, graphFrame.right, graphFrame.top);

        // The record is copied by the graph; built on the heap (it is 4 KB).
        auto record = std::make_unique<PdfTraceGraphData>();
        struct SampledColumns {
            ColumnLevels levels;
        };
        auto sampled = std::make_unique<SampledColumns>();
        ColumnLevels& columnLevels = sampled->levels;
        const bool multiTrace = IsReportMultiTraceView(gram);
        std::fill(std::begin(record->cursorPoints), std::end(record->cursorPoints), -1);
        int32_t startColumn = -1;
        if (multiTrace) {
            record->pointCount = SampleMultiTraceView(gram, columnLevels, record->eventPoints,
                                                      record->cursorPoints, startColumn);
        } else {
            record->pointCount = SampleTraceView(gram, columnLevels, record->eventPoints, startColumn);
        }
        record->pointCount = std::clamp(record->pointCount, 0, PdfTraceGraphData::kMaxPoints);
        record->startPoint = startColumn;
        if (ReadSetting(file, &CFileBaseGram::GetReportEventList) == 0 &&
            ReadSetting(file, &CFileBaseGram::GetFunction71) == 0) {
            std::fill(std::begin(record->eventPoints), std::end(record->eventPoints), 0);
            record->startPoint = -1;
        }

        IEventList* events = gram->GetCurrentEventList();
        int32_t eventCount = 0;
        if (analysis != nullptr) {
            eventCount = multiTrace ? GetReportAnalysisQueries().CountMergedEventPositions(*analysis)
                                    : (events != nullptr ? events->GetEventCount() : 0);
        }
        eventCount = std::clamp(eventCount, 0, IEventList::kMaxEvents);
        for (int32_t i = 0; i < eventCount; ++i) {
            record->eventNormal[i] = GetReportAnalysisQueries().IsEventFailedAny(*analysis, i) ? 0 : 1;
        }
        if (!multiTrace && events != nullptr) {
            record->endEvent = events->GetEndEventNumber();
            // A fitted graph shows the fibre: the events the table lists
            // past its end lie in the noise and are not marked.
            if (fittedWindow && record->endEvent >= 0) {
                for (int32_t k = record->endEvent + 1; k < PdfTraceGraphData::kEventSlots && record->eventPoints[k] != -1;
                     ++k) {
                    record->eventPoints[k] = 0;
                }
            }
        }

        const int32_t fullScale = levelPerDivision * kTraceVerticalDivisions;
        const int32_t levelBottom = levelTop - fullScale;
        const float scale = fullScale > 0 ? (graphFrame.top - graphFrame.bottom) / static_cast<float>(fullScale)
                                          : 0.0F;
        for (int32_t c = 0; c < record->pointCount; ++c) {
            record->levels[c] = ScaleTraceLevel((columnLevels)[c], levelBottom, scale);
        }
        record->distanceStart = distanceStart;
        record->distanceEnd = distanceEnd;
        record->distancePerDivision = distancePerDivision;
        record->levelTop = levelTop;
        record->levelPerDivision = levelPerDivision;
        record->showGrid = 1;
        record->showScaleLabels = 1;
        record->smallFont = twoTrace ? 1 : 0;
        record->showHighlight = 0;
        record->referencePoint = -1;
        const IWaveformViewer* viewer = gram->GetCurrentWaveformViewer();
        if (events != nullptr && events->HasReferenceEvent()) {
            const CStandardEventMarker* reference = gram->GetEventMarkerAt(-1);
            if (viewer != nullptr && reference != nullptr) {
                int32_t where = 0;
                const int32_t column =
                    viewer->FindColumnOfPoint(reference->GetMarkerPoint(IMarker::kEventPointKind), where);
                if (where == kTraceInView && column >= 0) {
                    record->referencePoint = column;
                }
            }
            record->startPoint = -1;
        }
        CollectSpecialMarks(gram, *record);
        graph->SetGraphData(*record);
        fit(graph);
    }

    if (markerInformation) {
        if (auto* marker = FindComponent<CPdf10gMarkerInfomation>(page, table, kMarkerInformation)) {
            marker->SetCellsFontCode(GetPdfFontCode());
            marker->SetFrame(graphFrame.left, graphFrame.bottom, graphFrame.right, graphFrame.top);
            marker->SetFontSizeCode(twoTrace ? kTraceMarkerLayoutNarrow : kTraceMarkerLayoutWide);
            marker->SetMarkStyle(ReadSetting(gram->GetMenuGram(), &CMenuBaseGram::GetMarkerMode));
            WriteMarkerInformationCells(gram, *marker, distanceUnit);
            fit(marker);
        }
    }

    Pdf10gRect graph = graphFrame;
    char text[kCellTextSize] = {};
    // The two scale captions sit under the graph's middle, between the edge
    // distances, clear of the plot: the distance per division right-aligned
    // left of the middle, the level per division right of it.
    const float middle = (graph.left + graph.right) / 2.0F;
    if (auto* scaleText = FindComponent<CPdf10gText>(page, table, kLevelScale)) {
        PrepareTraceText(*scaleText, 3, CPdf10gComponent::kColorBlack, CPdf10gText::kAlignLeft,
                         CPdf10gText::kAlignBottom);
        FormatDbPerDivision(levelPerDivision, text, sizeof text);
        scaleText->SetText(text, sizeof text);
        const float lineHeight = scaleText->GetPreferredHeight();
        scaleText->SetFrame(middle + kTraceScaleGap, graph.bottom - lineHeight, middle + kTraceScaleGap + kTraceScaleWidth,
                            graph.bottom);
        fit(scaleText);
    }
    if (auto* divisionText = FindComponent<CPdf10gText>(page, table, kDistancePerDivision)) {
        PrepareTraceText(*divisionText, 3, CPdf10gComponent::kColorBlack, CPdf10gText::kAlignRight,
                         CPdf10gText::kAlignBottom);
        text[0] = '\0';
        FormatDistancePerDivision(distancePerDivision, text, sizeof text);
        divisionText->SetText(text, sizeof text);
        const float lineHeight = divisionText->GetPreferredHeight();
        divisionText->SetFrame(middle - kTraceScaleGap - kTraceScaleWidth, graph.bottom - lineHeight,
                               middle - kTraceScaleGap, graph.bottom);
        fit(divisionText);
    }
    if (auto* leftText = FindComponent<CPdf10gText>(page, table, kLeftDistance)) {
        PrepareTraceText(*leftText, 2, kTraceColorDarkBlue, CPdf10gText::kAlignLeft, CPdf10gText::kAlignCentre);
        text[0] = '\0';
        FormatDistanceWithUnit(distanceStart, text, sizeof text);
        const char* shown = SkipLeadingSpaces(text);
        leftText->SetText(shown, static_cast<int32_t>(sizeof text - static_cast<size_t>(shown - text)));
        const float lineHeight = leftText->GetPreferredHeight();
        leftText->SetFrame(graph.left, graph.bottom - lineHeight, graph.left + kTraceDistanceWidth, graph.bottom);
        fit(leftText);
    }
    if (auto* rightText = FindComponent<CPdf10gText>(page, table, kRightDistance)) {
        PrepareTraceText(*rightText, 2, kTraceColorDarkBlue, CPdf10gText::kAlignRight, CPdf10gText::kAlignCentre);
        text[0] = '\0';
        FormatDistanceWithUnit(distanceEnd, text, sizeof text);
        rightText->SetText(text, sizeof text);
        const float lineHeight = rightText->GetPreferredHeight();
        const float edge = graph.right + kTraceRightDistanceShift;
        rightText->SetFrame(edge - kTraceDistanceWidth, graph.bottom - lineHeight, edge, graph.bottom);
        fit(rightText);
    }

    constexpr int32_t kTraceSectionKeys[] = {kTraceCaption,   kTraceGraph,          kMarkerInformation, kLevelScale,
                                             kDistancePerDivision, kLeftDistance, kRightDistance};
    for (const int32_t key : kTraceSectionKeys) {
        if (allFit) {
            SetPlaced(key, true);
        } else if (CPdf10gComponent* component = GetComponentByKey(page, table, key)) {
            component->SetVisible(false);
        }
    }
    if (!allFit) {
        // CollectSpecialMarks counts the marker panel as placed; the section moves on.
        SetPlaced(kMarkerInformation, false);
    }
}

void CPdfPageManager::WriteMarkerInformationCells(CGram* gram, CPdf10gMarkerInfomation& marker, int32_t unit)
{
    CAnalysisBaseGram* analysis = gram->GetAnalysisGram();
    if (analysis == nullptr) {
        return;
    }
    using Format = void (*)(int32_t, char*, size_t);
    struct MarkerRow {
        const char* label; // null: the panel's own
        int32_t value;
        Format format;
        int32_t unitKind; // 0 "dB", 1 distance unit, 2 loss per distance unit
    };
    const int32_t returnLoss = ReadSetting(gram->GetMiscGram(), &CMiscBaseGram::GetReturnLossMode) != 0
                                   ? analysis->GetFreeMarkerReflection()
                                   : analysis->GetFreeMarkerReturnLoss();
    const MarkerRow rows[CPdf10gMarkerInfomation::kRows] = {
        {nullptr, analysis->GetFreeMarkerLeftLoss(), &FormatSignedFixed, 0},
        {nullptr, analysis->GetFreeMarkerLeftDistance(), &FormatDistanceFixed, 1},
        {nullptr, analysis->GetFreeMarkerLeftUnitLoss(), &FormatSignedFixed, 2},
        {nullptr, analysis->GetFreeMarkerRightUnitLoss(), &FormatSignedFixed, 0},
        {nullptr, analysis->GetFreeMarkerRightDistance(), &FormatDistanceFixed, 1},
        {nullptr, analysis->GetFreeMarkerRightLoss(), &FormatSignedFixed, 2},
        {"SL", analysis->GetFreeMarkerLoss(), &FormatSignedFixed, 0},
        {"RL", returnLoss, &FormatLimitFixed, 0},
    };
    for (int32_t r = 0; r < CPdf10gMarkerInfomation::kRows; ++r) {
        const MarkerRow& row = rows[r];
        char text[kCellTextSize] = {};
        if (row.label != nullptr) {
            marker.SetMarkerText(row.label, kCellTextSize, CPdf10gMarkerInfomation::kLabelKey + r);
        }
        row.format(row.value, text, sizeof text);
        marker.SetMarkerText(text, sizeof text, CPdf10gMarkerInfomation::kValueKey + r);
        text[0] = '\0';
        if (row.unitKind == 0) {
            ValueTextBuilder(text, sizeof text).Append("dB");
        } else if (row.unitKind == 1) {
            ValueTextBuilder(text, sizeof text).Append(TraceUnitText(unit));
        } else {
            FormatTraceUnitLoss(unit, text, sizeof text);
        }
        marker.SetMarkerText(text, sizeof text, CPdf10gMarkerInfomation::kUnitKey + r);
    }
}

void CPdfPageManager::WriteOverviewSection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table,
                                           float left, float bottom, float right, float top)
{
    if (gram == nullptr || page == nullptr || !page->GetFitFlag() || left <= 0.0F || bottom <= 0.0F ||
        right <= 0.0F || top <= 0.0F) {
        return;
    }
    auto* graph = FindComponent<CPdf10gGraphImage>(page, table, PdfLayoutKey::kOverviewGraph);
    if (graph == nullptr) {
        return;
    }
    graph->SetFrame(left, bottom, right, top);

    int32_t levels[kOverviewColumns];
    std::fill(std::begin(levels), std::end(levels), -1);
    int32_t pointCount = 0;
    if (IsReportMultiTraceView(gram)) {
        // Each trace from the column where the one before it ended, raised by its level offset.
        const int32_t traces = std::clamp(
            ReadSetting(gram->GetAcquisitionGram(), &CAcquisitionBaseGram::GetStepCount), 0, kBoundaryColumns + 1);
        int32_t start = 0;
        for (int32_t t = 0; t < traces; ++t) {
            const IWaveformViewer* viewer = gram->GetWaveformViewerAt(t);
            IWaveformOverview* overview = viewer != nullptr ? viewer->GetWaveformOverview() : nullptr;
            const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
            if (overview == nullptr || trace == nullptr) {
                continue;
            }
            int32_t copy[kOverviewColumns];
            std::fill(std::begin(copy), std::end(copy), -1);
            int32_t copied = 0;
            overview->ComputeColumns(copy, kOverviewColumns, &copied);
            for (int32_t c = std::max(start, 0); c < kOverviewColumns; ++c) {
                levels[c] = copy[c] == -1 ? -1 : copy[c] + trace->GetLevelShift();
            }
            start = overview->FindColumnOfPoint(trace->GetEndIndex());
        }
        pointCount = kOverviewColumns;
    } else if (IWaveformOverview* overview = gram->GetCurrentWaveformOverview()) {
        int32_t copied = 0;
        if (overview->ComputeColumns(levels, kOverviewColumns, &copied)) {
            pointCount = std::clamp(copied, 0, kOverviewColumns);
        }
    }

    auto record = std::make_unique<PdfTraceGraphData>();
    const float scale = (top - bottom) / static_cast<float>(kOverviewFullScale);
    record->pointCount = pointCount;
    for (int32_t c = 0; c < pointCount; ++c) {
        record->levels[c] = levels[c] < 0 ? static_cast<float>(levels[c]) : static_cast<float>(levels[c]) * scale;
    }
    record->eventPoints[0] = -1;
    std::fill(std::begin(record->cursorPoints), std::end(record->cursorPoints), -1);
    record->referencePoint = -1;
    record->startPoint = -1;
    record->markStyle = 0;
    record->showHighlight = 1;

    // The zoom window of the trace graph.
    int32_t first = 0;
    int32_t span = 1;
    if (IWaveformOverview* overview = gram->GetCurrentWaveformOverview()) {
        first = overview->GetZoomBoxStartColumn();
        span = overview->GetZoomBoxEndColumn() - first + 1;
    }
    const LevelWindow window = TraceLevelWindow(*gram);
    int32_t gap = kOverviewFullScale - window.top;
    const int32_t height = window.perDivision * kTraceVerticalDivisions + 1;
    // A window that begins left of the strip is drawn from its left edge,
    // as far as the window reaches.
    if (first < 0) {
        span += first;
        first = 0;
    }
    span = std::max(span, 1);
    gap = std::max(gap, 0);
    const float columnWidth = pointCount > 0 ? (right - left) / static_cast<float>(pointCount) : 0.0F;
    record->highlight[0] = left + static_cast<float>(first) * columnWidth;
    record->highlight[2] = record->highlight[0] + static_cast<float>(span) * columnWidth;
    record->highlight[3] = top - static_cast<float>(gap) * scale;
    record->highlight[1] = record->highlight[3] - static_cast<float>(height) * scale;

    graph->SetGraphData(*record);
    page->FitChild(graph);
    if (graph->IsVisible()) {
        SetPlaced(PdfLayoutKey::kOverviewGraph, true);
    } else {
        graph->SetVisible(false);
    }
}
