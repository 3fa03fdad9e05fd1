// Loading the event table of a trace file: the key events become the table's
// events (the first one its reference event in reference mode), the
// maker-special block gives their group indexes and types and the table's
// origin, method and thresholds.

#include "fileio/translate/Translate.h"

#include "fileio/sor/SorVer2.h"
#include "fileio/translate/TranslateTexts.h"
#include "platform/values/MeasurementMath.h"
#include "trace/markers/EventDetailRecord.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/StandardEventMarker.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <limits>

using translate_texts::FileTimeToModel;

namespace {

using Analysis = CSorQuentaraSpecialAnalysisParametersBlock;
using EventParameters = CSorQuentaraSpecialEventParametersBlock;

// Marker kinds of a key event's four marker locations, in file order.
constexpr int32_t kLoadedLocationKinds[] = {0, 2, 4, 5};
constexpr size_t kCommentText = 111;
constexpr char kBlankComment[] = " ";

bool FitsInt32(int64_t value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// Turns file positions into data-point indexes of the trace: positions are in
// 10-ps units, counted from the user offset in reference mode.
class CKeyEventPositions {
public:
    CKeyEventPositions(CSorVer2& fileData, bool referenceMode)
        : offset_(FileTimeToModel(fileData.GetFixedParametersBlock()->GetAcquisitionOffset())),
          interval_(translate_texts::SamplingIntervalOf(*fileData.GetFixedParametersBlock())),
          userOffset_(referenceMode ? FileTimeToModel(fileData.GetGeneralParametersBlock()->GetUserOffset()) : 0)
    {
    }

    // The index of the user offset itself.
    int32_t UserOffsetIndex() const { return IndexAt(userOffset_); }
    // The index of a file time (propagation time or marker location).
    int32_t IndexOf(int32_t fileTime) const { return IndexAt(userOffset_ + FileTimeToModel(fileTime)); }

private:
    // A position or offset beyond 32 bits lies outside every trace.
    int32_t IndexAt(int64_t position) const
    {
        if (!FitsInt32(offset_) || !FitsInt32(position)) {
            return -1;
        }
        // A file may start acquiring before its time origin (a negative
        // offset): its points still start at index 0, so count from there.
        if (offset_ < 0) {
            return position < 0 || !FitsInt32(position - offset_)
                       ? -1
                       : lumidoc::values::PositionToSampleIndex(0, interval_, static_cast<int32_t>(position - offset_));
        }
        return lumidoc::values::PositionToSampleIndex(static_cast<int32_t>(offset_), interval_,
                                                       static_cast<int32_t>(position));
    }

    int64_t offset_;
    int32_t interval_;
    int64_t userOffset_;
};

constexpr int32_t kLocationCount = static_cast<int32_t>(std::size(kLoadedLocationKinds));

// Any of the four marker locations set.
bool HasMarkerLocation(const CSorKeyEventBlock& key)
{
    for (int32_t i = 0; i < kLocationCount; ++i) {
        if (key.GetMarkerLocation(i) != 0) {
            return true;
        }
    }
    return false;
}

// A marker location below 1 among the four: the event is placed at its own
// point by the table rather than taken with its markers.
bool HasLocationBelowOne(const CSorKeyEventBlock& key)
{
    for (int32_t i = 0; i < kLocationCount; ++i) {
        if (key.GetMarkerLocation(i) < 1) {
            return true;
        }
    }
    return false;
}

// No marker location given (all four 0): the table places the event's lines.
bool HasNoMarkerLocations(const CSorKeyEventBlock& key)
{
    return !HasMarkerLocation(key);
}

// The event code's second letter "E": the file marks the event as the end of
// the fibre.
bool IsEndOfFiberCode(const CSorKeyEventBlock& key)
{
    return key.GetEventCode()[0] != '\0' && key.GetEventCode()[1] == 'E';
}

// The loss and reflectance the key event holds go onto its marker, with the
// event code's saturation mark ("2") and the event type of the maker's event
// block when it gives one. A value of 0 is no value (a trace file writes 0
// for a loss or reflectance it could not measure), except the reference
// event's (the launch point's) loss, which cannot be seen from one end and
// counts as 0.
void StoreKeyEventValues(const CSorKeyEventBlock& key, const EventParameters& events, int32_t k, CEventItem* item,
                         bool reference)
{
    CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    if (marker == nullptr) {
        return;
    }
    using Stored = CMarker::StoredValue;
    const auto loss = static_cast<int16_t>(key.GetEventLoss());
    const int32_t reflectance = key.GetReflectance();
    const Stored storedLoss{loss != 0 || reference ? Stored::kGiven : Stored::kNone, loss / 1000.0};
    const Stored storedReflectance{reflectance < 0 ? Stored::kGiven : Stored::kNone, -reflectance / 1000.0};
    const char kind = key.GetEventCode()[0];
    const Stored overLimit{kind == '0' || kind == '1' || kind == '2' ? Stored::kGiven : Stored::kComputed,
                           kind == '2' ? 1.0 : 0.0};
    if (events.GetHasEventExtraValue() == 1) {
        item->SetEventType(events.GetEventExtraValue(k));
    }
    marker->SetStoredValues(storedLoss, storedReflectance, overLimit);
}

// The key event's comment cut for the language; a single blank is no comment.
void CopyComment(const CSorKeyEventBlock& key, int32_t language, EventDetailRecord& detail)
{
    const translate_texts::CLanguageText comment(key.GetComment(), kCommentText, language);
    detail.SetEventDetailComment(std::strcmp(comment.Get(), kBlankComment) == 0 ? "" : comment.Get());
}

// The reference event's markers, comment and type from key event 0.
bool LoadReferenceEvent(const CSorKeyEventBlock& key, const EventParameters& events,
                        const CKeyEventPositions& positions, int32_t language, IEventList& eventList)
{
    if (!HasMarkerLocation(key)) {
        return true;
    }
    CEventItem* item = eventList.GetReferenceItem();
    IMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    if (marker == nullptr) {
        return false;
    }
    // The first marker must not coincide with the reference point itself.
    int32_t first = positions.IndexOf(key.GetMarkerLocation(0));
    if (first == positions.UserOffsetIndex()) {
        --first;
    }
    marker->SetEditChecking(false);
    if (!marker->SetMarkerPoint(IMarker::kEventPointKind, positions.IndexOf(key.GetPropagationTime())) ||
        !marker->SetMarkerPoint(kLoadedLocationKinds[0], first)) {
        return false;
    }
    for (int32_t i = 1; i < kLocationCount; ++i) {
        if (!marker->SetMarkerPoint(kLoadedLocationKinds[i], positions.IndexOf(key.GetMarkerLocation(i)))) {
            return false;
        }
    }
    marker->SetEditChecking(true);
    EventDetailRecord detail;
    CopyComment(key, language, detail);
    item->SetComment(detail.comment);
    if (events.GetHasEventExtraValue() == 1) {
        item->SetEventType(events.GetEventExtraValue(0));
    }
    return true;
}

// The thresholds, method and option flag of the table from the analysis block.
// The method change keeps the markers' loaded event types.
bool LoadTableSettings(const Analysis& analysis, IEventList& eventList)
{
    return eventList.SetApproximationMethod(Analysis::ApproximationToIndex(analysis.GetEventTableApproximation()),
                                            false) &&
           eventList.SetOptionFlag(analysis.GetEventTableEnabled() != 0) &&
           eventList.SetSpliceLossThreshold(analysis.GetEventTableThreshold1()) &&
           eventList.SetReturnLossThreshold(analysis.GetEventTableThreshold2()) &&
           eventList.SetSplitterLossThreshold(analysis.GetEventTableThreshold3()) &&
           eventList.SetSectionLossThreshold(analysis.GetEventTableThreshold4()) &&
           eventList.SetTotalLossThreshold(analysis.GetEventTableThreshold5()) &&
           eventList.SetReflectiveLossThreshold(analysis.GetEventTableThreshold6());
}

} // namespace

bool CTranslate::LoadEventList(CSorVer2* fileData, IEventList* eventList, int32_t language)
{
    if (fileData == nullptr || eventList == nullptr) {
        return false;
    }
    CSorQuentaraSpecialBlock& special = *fileData->GetSpecialBlock();
    Analysis& analysis = *special.GetAnalysisParametersBlock();
    const EventParameters& events = *special.GetEventParametersBlock();
    const char* reference = analysis.GetDistanceReference();
    const bool referenceMode = std::strcmp(reference, translate_texts::kReferencePoint) == 0 ||
                               std::strcmp(reference, translate_texts::kReferenceEvent) == 0;
    const bool startPointMode = std::strcmp(reference, translate_texts::kReferenceStartPoint) == 0;
    const CKeyEventPositions positions(*fileData, referenceMode);

    if (referenceMode && !eventList->SetReferencePoint(positions.UserOffsetIndex())) {
        return false;
    }
    if (!eventList->SetStartPoint(analysis.GetReferenceValue())) {
        analysis.SetReferenceValue(0);
        if (!eventList->SetStartPoint(analysis.GetReferenceValue())) {
            return false;
        }
    }
    if (startPointMode && !eventList->SetStartPointInUse(true)) {
        return false;
    }

    const int32_t keyEventCount = fileData->GetKeyEventBlockHeader()->GetKeyEventCount();
    // The file image holds at most this many key events.
    const int32_t count = std::min<int32_t>(keyEventCount, CSorVer2::kKeyEventCapacity);
    int32_t next = 0;
    if (referenceMode && count > 0) {
        if (!LoadReferenceEvent(*fileData->GetKeyEventBlock(0), events, positions, language, *eventList)) {
            return false;
        }
        next = 1;
    }
    int32_t added = 0;
    // The key event each added event came from, and the end the file marks.
    std::array<int32_t, CSorVer2::kKeyEventCapacity> keyOfEvent{};
    int32_t markedEnd = -1;
    // More events than the table holds: those before the last one (the
    // fibre's end the reader kept) that do not fit are left out.
    const int32_t firstLeftOut = next + IEventList::kMaxEvents - 1;
    const int32_t leftOut = std::max(count - next - IEventList::kMaxEvents, 0);
    for (int32_t k = next; k < count; ++k) {
        if (k >= firstLeftOut && k < firstLeftOut + leftOut) {
            continue;
        }
        const CSorKeyEventBlock& key = *fileData->GetKeyEventBlock(static_cast<uint32_t>(k));
        EventDetailRecord detail;
        detail.ResetEventMarkerPoints();
        const int32_t eventIndex = positions.IndexOf(key.GetPropagationTime());
        if (!detail.SetEventMarkerPoint(IMarker::kEventPointKind, eventIndex)) {
            return false;
        }
        // An event on the trace's first point or outside the trace is left out.
        if (eventIndex <= 0) {
            continue;
        }
        for (int32_t i = 0; i < kLocationCount; ++i) {
            if (!detail.SetEventMarkerPoint(kLoadedLocationKinds[i], positions.IndexOf(key.GetMarkerLocation(i)))) {
                return false;
            }
        }
        CopyComment(key, language, detail);
        if (events.GetHasEventExtraValue() == 1) {
            detail.eventType = events.GetEventExtraValue(k);
        }
        // Without marker locations (or the last event with one below 1) the
        // event is placed at its own point and the table derives its lines.
        if ((k == count - 1 && HasLocationBelowOne(key)) || HasNoMarkerLocations(key)) {
            bool ok = false;
            const int32_t number = eventList->AddEventAtPoint(eventIndex, ok);
            CEventItem* item = ok ? eventList->GetEvent(number) : nullptr;
            if (item == nullptr) {
                return false;
            }
            item->SetComment(detail.comment);
        } else if (!eventList->InsertEvent(added, detail)) {
            return false;
        }
        if (markedEnd < 0 && IsEndOfFiberCode(key)) {
            markedEnd = added;
        }
        keyOfEvent[static_cast<size_t>(added)] = k;
        ++added;
    }

    if (referenceMode && !eventList->SetReferenceEventInUse(true)) {
        return false;
    }
    if (keyEventCount > 0) {
        if (!eventList->SetAutoAdjust(true) || !eventList->SetAnalysed(true)) {
            return false;
        }
        if (!referenceMode && !startPointMode && !eventList->SetStartPointInUse(true)) {
            return false;
        }
    }
    // The table's events from here on: the added ones less those the start
    // point took from the head. Each keeps the values of the key event it came
    // from; an event the maker's event block does not cover (a file of
    // another maker has none) takes the trace's group index.
    const int32_t listed = eventList->GetEventCount();
    const int32_t removed = added - listed;
    const int32_t traceGroupIndex = fileData->GetFixedParametersBlock()->GetGroupIndex();
    const auto keyOf = [&](int32_t n) { return keyOfEvent[static_cast<size_t>(n + removed)]; };
    for (int32_t n = 0; n < listed; ++n) {
        const int32_t k = keyOf(n);
        const int32_t groupIndex = k < events.GetEventCount() ? events.GetEventGroupIndex(k) : traceGroupIndex;
        if (!eventList->SetEventGroupIndex(n, groupIndex)) {
            return false;
        }
    }
    if (!LoadTableSettings(analysis, *eventList)) {
        return false;
    }
    // A marked end before the last event: the events after it stay listed.
    if (markedEnd >= removed && markedEnd < added - 1) {
        eventList->MarkEndOfFiber(markedEnd - removed);
    }
    // The values the file holds, as the file holds them.
    if (referenceMode && count > 0) {
        StoreKeyEventValues(*fileData->GetKeyEventBlock(0), events, 0, eventList->GetReferenceItem(), true);
    }
    for (int32_t n = 0; n < listed; ++n) {
        const int32_t k = keyOf(n);
        StoreKeyEventValues(*fileData->GetKeyEventBlock(static_cast<uint32_t>(k)), events, k, eventList->GetEvent(n),
                            false);
    }
    eventList->SetUnlistedEventCount(keyEventCount - count + leftOut);
    if (listed > 0) {
        const CSorKeyEventBlockFooter& footer = *fileData->GetKeyEventBlockFooter();
        eventList->SetStoredLinkValues(footer.GetEndToEndLoss() != 0, footer.GetEndToEndLoss() / 1000.0,
                                       footer.GetOpticalReturnLoss() != 0, footer.GetOpticalReturnLoss() / 1000.0);
    }
    return true;
}
