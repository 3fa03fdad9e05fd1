// The event map: one picture per event with its distance, the section
// lengths between events and a pass/fail frame, continued on later pages
// from eventMapFirst when the page cannot take every entry.

#include "report/compose/PdfPageManager.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/TraceSelectors.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/values/SettingValueTexts.h"
#include "platform/values/ValueTextBuilder.h"
#include "report/compose/ReportAnalysisQueries.h"
#include "report/draw/PdfEventMapData.h"
#include "report/layout/Pdf10gEventMapping.h"
#include "report/layout/Pdf10gPage.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"

#include <algorithm>
#include <memory>

namespace {

using lumidoc::values::ValueTextBuilder;

constexpr int32_t kEventMapSectionChars = 5;
constexpr int32_t kEventMapNotJudged = 2;
constexpr int32_t kEventMapLastKind = 1;

// A section length: at most its first five characters that are not blanks,
// without a trailing ".".
void FormatEventMapSection(int32_t length, char* out, size_t size)
{
    char text[CPdfPageManager::kCellTextSize] = {};
    FormatDistanceFixed(length, text, sizeof text);
    ValueTextBuilder section(out, size);
    char kept[kEventMapSectionChars + 1] = {};
    int32_t count = 0;
    for (const char* p = text; *p != '\0' && count < kEventMapSectionChars; ++p) {
        if (*p != ' ') {
            kept[count++] = *p;
        }
    }
    if (count > 0 && kept[count - 1] == '.') {
        kept[--count] = '\0';
    }
    section.Append(kept);
}

// The picture of an event type 0 to 7: type + 1, type 6 as a loss and type 7
// as a splitter; splitters one kind further while Acquisition function 81 reads 0.
int32_t EventMapIconKind(int32_t type, bool raiseSplitter)
{
    int32_t kind = type + 1;
    if (type == 7) {
        kind = 6;
    } else if (type == 6) {
        kind = 2;
    }
    if ((type == 5 || type == 7) && raiseSplitter) {
        ++kind;
    }
    return kind;
}

} // namespace

void CPdfPageManager::WriteEventMapSection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table,
                                           float left, float bottom, float right, float top)
{
    if (gram == nullptr || page == nullptr || left <= 0.0F || bottom <= 0.0F || right <= 0.0F || top <= 0.0F) {
        return;
    }
    auto* map = FindComponent<CPdf10gEventMapping>(page, table, PdfLayoutKey::kEventMap);
    IEventList* events = gram->GetCurrentEventList();
    CAnalysisBaseGram* analysis = gram->GetAnalysisGram();
    if (map == nullptr || events == nullptr || !events->IsAnalysed() || analysis == nullptr) {
        return;
    }
    IReportAnalysisQueries& queries = GetReportAnalysisQueries();
    const bool multiTrace = IsReportMultiTraceView(gram);
    MergedEventPositions positions;
    int32_t count = 0;
    if (multiTrace) {
        queries.ListMergedEventPositions(*analysis, positions);
        count = positions.count;
    } else {
        count = events->GetEventCount();
    }
    // Entry 0 is the origin: at most 101 events follow it.
    count = std::clamp(count, 0, PdfEventMapData::kMaxEntries - 1);
    // The end the table marks: the last event, or the fibre end the file
    // marks before events found in the noise past it.
    const int32_t endEvent = multiTrace ? count - 1 : std::min(events->GetEndEventNumber(), count - 1);

    const bool judged = analysis->GetFailEventDetection() != 0;
    const bool hasReference = events->HasReferenceEvent();
    const uint16_t technique = analysis->GetEventMarkerTechnique();
    const int32_t splitterLimit = analysis->GetSplitterState() == 1 ? analysis->GetSplitterLossThreshold() : 0;
    const bool raiseSplitter =
        ReadSetting(gram->GetAcquisitionGram(), &CAcquisitionBaseGram::GetPonDirection) == 0;

    auto record = std::make_unique<PdfEventMapData>();
    const int32_t origin = hasReference ? analysis->GetEventMarkerM2(-1) : 0;
    record->judgements[0] = !judged ? kEventMapNotJudged : (hasReference && queries.IsEventFailedAny(*analysis, -1));
    FormatDistanceFixed(origin, record->distanceTexts[0], PdfEventMapData::kTextSize);
    if (hasReference) {
        ValueTextBuilder(record->labels[0], PdfEventMapData::kLabelSize).Append('R');
    }

    int32_t previous = origin;
    int32_t lastDistance = 0;
    for (int32_t entry = 1; entry <= count; ++entry) {
        const int32_t p = entry - 1;
        const bool last = p == endEvent;
        const ScopedReportTrace onTrace(multiTrace ? positions.traces[p] : kNoTraceOverride);
        const int32_t index = multiTrace ? positions.events[p] : p;
        const int32_t distance = analysis->GetEventMarkerM2(index);
        lastDistance = distance;
        record->distances[entry] = distance - origin;
        if (last) {
            record->iconKinds[entry] = kEventMapLastKind;
        } else {
            int32_t type = 0;
            if (multiTrace) {
                type = analysis->GetEventType(index);
            } else if (CEventItem* item = events->GetEvent(p)) {
                type = item->ClassifyEvent(technique, splitterLimit);
            }
            record->iconKinds[entry] = EventMapIconKind(type, raiseSplitter);
        }
        record->judgements[entry] = !judged ? kEventMapNotJudged : (queries.IsEventFailedAny(*analysis, p) ? 1 : 0);
        FormatDistanceFixed(distance, record->distanceTexts[entry], PdfEventMapData::kTextSize);
        FormatEventMapSection(distance - previous, record->sectionTexts[entry], PdfEventMapData::kTextSize);
        previous = distance;
        ValueTextBuilder label(record->labels[entry], PdfEventMapData::kLabelSize);
        if (last) {
            label.Append('E');
        } else {
            label.AppendInt(entry);
        }
    }

    record->count = count + 1;
    record->fibreLength = lastDistance;
    record->firstIndex = eventMapFirst_;
    record->drawCount = count + 1 - eventMapFirst_;
    record->compact = pass_ == ReportPass::kFirstOfTwo || pass_ == ReportPass::kSecondOfTwo ? 1 : 0;
    map->SetEventMapData(*record);
    map->SetFrame(left, bottom, right, top);
    page->FitChild(map);
    if (map->IsVisible()) {
        const int32_t drawn = map->GetDrawCount();
        if (drawn == record->drawCount) {
            SetPlaced(PdfLayoutKey::kEventMap, true);
        } else {
            eventMapFirst_ += drawn;
        }
    }
    TraceOverride = kNoTraceOverride;
}
