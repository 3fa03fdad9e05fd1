// The store group of the event table: thresholds, origin and distance
// reference in the analysis and general blocks, and the events as key events
// with their per-event values.
//
// Every key-event time is measured from the origin that the loading side
// adds back: the user offset written (x 10) when a reference event is
// written, else 0. The user offset and the times are rounded up to the
// file's 100-ps unit, so that the loading side's truncating division gives
// each point back exactly.

#include "fileio/translate/Translate.h"

#include "fileio/sor/SorVer2.h"
#include "fileio/translate/TranslateStoreValues.h"
#include "fileio/translate/TranslateTexts.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueConversions.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

using translate_store::FileTimeFromOrigin;
using translate_store::MilliDbOrZero;

constexpr int32_t kReflectiveType = 1;
// The loss before an event is summed from the reference event's own loss
// plus the fibre up to the first event.
constexpr int32_t kOriginKind = 0;
// Marker kinds of the five marker locations of a key event.
constexpr int32_t kStoredLocationKinds[5] = {0, 2, 4, 5, 1};

const char* DistanceReferenceText(bool analysed, bool reference)
{
    using namespace translate_texts;
    if (analysed) {
        return reference ? kReferenceEvent : kReferenceStartPoint;
    }
    return reference ? kReferencePoint : kReferenceOff;
}

// Writes the events of one table as key events and event-block entries.
class KeyEventWriter {
public:
    KeyEventWriter(IEventList& eventList, CSorVer2& fileData, int32_t offset, int32_t interval, int32_t origin,
                   int32_t distanceUnit)
        : eventList_(eventList), fileData_(fileData), offset_(offset), interval_(interval), origin_(origin),
          distanceUnit_(translate_store::FileDistanceUnit(distanceUnit)),
          method_(eventList.GetApproximationMethod())
    {
    }

    // The file time of a data point from the origin; 0 for a point that is
    // not set.
    int32_t TimeOfPoint(int32_t point) const
    {
        return FileTimeFromOrigin(lumidoc::values::SampleIndexToPosition(offset_, interval_, point), origin_);
    }

    // Key event k from the item; tableIndex is the item's table index, -1 for
    // the reference event.
    bool Write(int32_t k, CEventItem& item, int32_t tableIndex, int32_t traceGroupIndex)
    {
        CSorKeyEventBlock* keyEvent = fileData_.GetKeyEventBlock(static_cast<uint32_t>(k));
        CStandardEventMarker* marker = item.GetMarker();
        if (keyEvent == nullptr || marker == nullptr) {
            return false;
        }
        const bool reference = tableIndex < 0;
        const int32_t type = item.ClassifyEvent(method_, 0);

        CSorQuentaraSpecialEventParametersBlock& events = *fileData_.GetSpecialBlock()->GetEventParametersBlock();
        bool valid = false;
        const int32_t groupIndex = reference ? traceGroupIndex : eventList_.GetEventGroupIndex(tableIndex);
        int32_t cumulative = 0;
        if (!reference) {
            const double loss = eventList_.GetCumulativeLoss(tableIndex, valid, kOriginKind);
            cumulative = MilliDbOrZero(loss, valid);
        }
        if (!events.SetEventGroupIndex(k, groupIndex) || !events.SetEventValueA(k, cumulative) ||
            !events.SetEventExtraValue(k, type)) {
            return false;
        }

        keyEvent->SetEventNumber(static_cast<uint16_t>(k + 1));
        keyEvent->SetPropagationTime(TimeOfPoint(marker->GetMarkerPoint(IMarker::kEventPointKind)));
        keyEvent->SetAttenuationCoefficient(static_cast<uint16_t>(reference ? 0 : SectionSlope(tableIndex, groupIndex)));
        const double loss = marker->GetEventLoss(method_, valid);
        keyEvent->SetEventLoss(static_cast<uint16_t>(MilliDbOrZero(loss, valid)));
        const double reflectance = marker->GetReflectance(valid);
        keyEvent->SetReflectance(MilliDbOrZero(-reflectance, valid));

        // Reflective "1" ("2" with its peak over the level limit) or "0",
        // the entry letter, then "9999".
        char code[7] = {};
        const char kind = type != kReflectiveType ? '0' : item.IsPeakOverLimit() ? '2' : '1';
        std::snprintf(code, sizeof code, "%c%.1s9999", kind, CSorKeyEventBlock::EventCodeLetter(item.GetEntryMode()));
        keyEvent->SetEventCode(code);
        keyEvent->SetLossMeasurementTechnique(method_ == 1 ? "LS" : "2P");
        for (int32_t i = 0; i < 5; ++i) {
            if (!keyEvent->SetMarkerLocation(i, TimeOfPoint(marker->GetMarkerPoint(kStoredLocationKinds[i])))) {
                return false;
            }
        }
        const char* comment = item.GetComment();
        return keyEvent->SetComment(comment[0] != '\0' ? comment : " ");
    }

private:
    // Attenuation of the fibre section before event n in thousandths of a dB
    // per unit of distance; 0 when it cannot be computed.
    int32_t SectionSlope(int32_t n, int32_t groupIndex)
    {
        double loss = 0;
        int32_t points = 0;
        if (!eventList_.GetSectionLoss(n, loss, points)) {
            return 0;
        }
        const int32_t position = lumidoc::values::SampleIndexToPosition(0, interval_, points);
        const double distance = lumidoc::values::PositionSpanToDistance(position, 0, groupIndex, distanceUnit_);
        // The distance comes in 10^-14 of the unit.
        if (position <= 0 || distance <= 0) {
            return 0;
        }
        return lumidoc::values::ToMilliRounded(loss / (distance / 1e14), 2);
    }

    IEventList& eventList_;
    CSorVer2& fileData_;
    int32_t offset_;
    int32_t interval_;
    int32_t origin_;
    int32_t distanceUnit_;
    int32_t method_;
};

} // namespace

bool CTranslate::StoreEventList(IEventList* eventList, int32_t acquisitionOffset, int32_t samplingInterval,
                                CSorVer2* fileData, int32_t distanceUnit, IWaveform* trace, uint16_t copyInformation)
{
    if (eventList == nullptr || fileData == nullptr || trace == nullptr) {
        return false;
    }
    CSorQuentaraSpecialAnalysisParametersBlock& analysis =
        *fileData->GetSpecialBlock()->GetAnalysisParametersBlock();
    analysis.SetEventTableEnabled(eventList->GetOptionFlag() ? 1 : 0);
    analysis.SetEventTableThreshold1(eventList->GetSpliceLossThreshold());
    analysis.SetEventTableThreshold2(eventList->GetReturnLossThreshold());
    analysis.SetEventTableThreshold3(eventList->GetSplitterLossThreshold());
    analysis.SetEventTableThreshold4(eventList->GetSectionLossThreshold());
    analysis.SetEventTableThreshold5(eventList->GetTotalLossThreshold());
    analysis.SetEventTableThreshold6(eventList->GetReflectiveLossThreshold());
    analysis.SetReferenceValue(eventList->GetStartPoint());
    analysis.SetEventTableApproximation(
        CSorQuentaraSpecialAnalysisParametersBlock::IndexToApproximation(eventList->GetApproximationMethod()));

    const int32_t groupIndex = trace->GetGroupIndex();
    const bool reference = eventList->HasReferenceEvent();
    CEventItem* referenceItem = eventList->GetReferenceItem();
    int32_t origin = 0;
    if (reference) {
        if (referenceItem == nullptr || referenceItem->GetMarker() == nullptr) {
            return false;
        }
        const int32_t point = referenceItem->GetMarker()->GetMarkerPoint(IMarker::kEventPointKind);
        const int32_t position =
            std::max(lumidoc::values::SampleIndexToPosition(acquisitionOffset, samplingInterval, point), 0);
        // Rounded up like every key-event time: the loading side takes the
        // reference point from the user offset alone when no key event
        // follows.
        const int32_t userOffset = FileTimeFromOrigin(position, 0);
        CSorGeneralParametersBlock& general = *fileData->GetGeneralParametersBlock();
        general.SetUserOffset(userOffset);
        general.SetUserOffsetDistance(translate_store::FileDistanceOf(position, groupIndex, distanceUnit));
        // The loading side measures every key-event time from the user
        // offset it reads back.
        origin = userOffset * 10;
    }

    const int32_t count = copyInformation != 0 ? eventList->GetEventCount() : 0;
    const bool analysed = eventList->IsAnalysed();
    analysis.SetDistanceReference(DistanceReferenceText(analysed, reference));
    const int32_t referenceWritten = reference ? 1 : 0;

    CSorQuentaraSpecialEventParametersBlock& events = *fileData->GetSpecialBlock()->GetEventParametersBlock();
    if (!analysed || count == 0) {
        fileData->GetKeyEventBlockHeader()->SetKeyEventCount(0);
        return events.SetEventCount(0);
    }

    KeyEventWriter writer(*eventList, *fileData, acquisitionOffset, samplingInterval, origin, distanceUnit);
    const int32_t keyEventCount = count + referenceWritten;
    fileData->GetKeyEventBlockHeader()->SetKeyEventCount(static_cast<uint16_t>(keyEventCount));
    events.SetEventCount(keyEventCount);
    events.SetHasEventExtraValue(1);
    if (reference && !writer.Write(0, *referenceItem, -1, groupIndex)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        CEventItem* item = eventList->GetEvent(i);
        if (item == nullptr || !writer.Write(i + referenceWritten, *item, i, groupIndex)) {
            return false;
        }
    }

    // Summary: total loss and return loss over the first to the last event
    // (from the reference event when one is written).
    CSorKeyEventBlockFooter& footer = *fileData->GetKeyEventBlockFooter();
    const auto timeOfEvent = [&](int32_t n) {
        return writer.TimeOfPoint(eventList->GetEvent(n)->GetMarker()->GetMarkerPoint(IMarker::kEventPointKind));
    };
    const int32_t first = reference ? 0 : timeOfEvent(0);
    const int32_t last = timeOfEvent(count - 1);
    bool valid = false;
    const double totalLoss = eventList->GetTotalLoss(valid, kOriginKind);
    footer.SetEndToEndLoss(MilliDbOrZero(totalLoss, valid));
    bool overLimit = false;
    const double returnLoss = eventList->GetTotalReturnLoss(valid, overLimit);
    footer.SetOpticalReturnLoss(static_cast<uint16_t>(MilliDbOrZero(returnLoss, valid)));
    return footer.SetEndToEndMarkerPosition(0, first) && footer.SetEndToEndMarkerPosition(1, last) &&
           footer.SetOrlMarkerPosition(0, first) && footer.SetOrlMarkerPosition(1, last);
}
