// The macrobending detection of the Analysis gram: events whose loss grows
// with the wavelength are marked as macrobends (event type 4) in the traces
// of one measured set.

#include "grams/analysis/AnalysisAnalysisGram.h"
#include "params/Gram.h"
#include "platform/values/ValueConversions.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"

#include <array>

namespace {

constexpr int32_t kMacrobendTraceSlots = 4;
// Size of the list of short-table marks. A pair found once the list is full is marked in neither
// table, which keeps the two tables in step.
constexpr int32_t kMacrobendMarkLimit = 100;
// A table with a distance reference takes no temporary event beyond this.
constexpr int32_t kMacrobendReferencedTableLimit = 99;

// Gives -1 when the item or its marker is missing. Taken as the end of a table, -1 makes the walks
// below stop at the first event they would pair, because no point from -1 up lies before it.
int32_t MacrobendEventPoint(IEventList& table, int32_t n)
{
    CEventItem* item = table.GetEvent(n);
    const CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    return marker != nullptr ? marker->GetMarkerPoint(IMarker::kEventPointKind) : -1;
}

// Types that never pair: reflective, gain and the two without a loss.
bool IsMacrobendCandidateType(int32_t type)
{
    return type != IMarker::kTypeReflective && type != IMarker::kTypeGain && !IMarker::CarriesNoLoss(type);
}

bool HoldsData(const IWaveform* trace)
{
    return trace != nullptr && trace->HasData();
}

} // namespace

int32_t CAnalysisAnalysisGram::ReadMacrobendLoss(CEventItem* item, bool consultValid)
{
    // The loss comes back as an integer rounded with LevelDigits(), so pairs are compared on
    // rounded values and not on raw doubles. A result of -1 means no usable loss; the callers
    // reject every negative value, so a loss that is itself negative drops out as well.
    CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    if (marker == nullptr) {
        return -1;
    }
    bool valid = false;
    const double loss = marker->GetEventLoss(GetEventMarkerTechnique(), valid);
    if (consultValid && !valid) {
        return -1;
    }
    return lumidoc::values::ToMilliRounded(loss, LevelDigits());
}

CAnalysisAnalysisGram::MacrobendPartner CAnalysisAnalysisGram::FindMacrobendPartner(IEventList& table, int32_t p,
                                                                                   int32_t window)
{
    MacrobendPartner partner;
    int32_t index = -1;
    // An event already inside the window is preferred to a new one. If its loss cannot be read the
    // outcome is Skip, and no temporary event is placed beside it.
    if (FindEventNearPosition(p, window, &table, index)) {
        partner.item = table.GetEvent(index);
        partner.loss = ReadMacrobendLoss(partner.item, true);
        partner.outcome = partner.loss < 0 ? MacrobendPartner::Skip : MacrobendPartner::Found;
        return partner;
    }
    // With a distance reference, a table of 99 events still takes one more, while a table of 100
    // gives Stop, which ends the caller's whole walk and not just this event.
    if (table.HasReferenceEvent() && table.GetEventCount() > kMacrobendReferencedTableLimit) {
        partner.outcome = MacrobendPartner::Stop;
        return partner;
    }
    bool inserted = false;
    const int32_t n = table.AddEventAtPoint(p, inserted);
    // The returned index is used only if an event was really inserted; otherwise an item that was
    // there before could be taken for a temporary one and deleted later.
    partner.item = inserted ? table.GetEvent(n) : nullptr;
    CStandardEventMarker* marker = partner.item != nullptr ? partner.item->GetMarker() : nullptr;
    if (marker == nullptr) {
        partner.outcome = MacrobendPartner::Skip;
        return partner;
    }
    // Edit checking is off while the four points are written and on again before the loss is read.
    // For p = 500 the event point and point 4 become 500, point 0 becomes 499 and point 5 becomes
    // 501.
    marker->SetEditChecking(false);
    marker->SetMarkerPoint(IMarker::kEventPointKind, p);
    marker->SetMarkerPoint(4, p);
    marker->SetMarkerPoint(0, p - 1);
    marker->SetMarkerPoint(5, p + 1);
    marker->SetEditChecking(true);
    partner.temporary = true;
    // The validity flag is ignored for the event just placed, so its loss counts even when the
    // marker reports it as not valid; a negative loss still fails the callers' tests.
    partner.loss = ReadMacrobendLoss(partner.item, false);
    partner.outcome = MacrobendPartner::Found;
    return partner;
}

void CAnalysisAnalysisGram::DropTemporaryEvent(IEventList& table, const MacrobendPartner& partner)
{
    if (!partner.temporary) {
        return;
    }
    // Searches by item and not by the index from the insertion, which is not kept. The return
    // straight after the deletion matters, because the count and the later indexes have changed by
    // then.
    for (int32_t n = 0; n < table.GetEventCount(); ++n) {
        if (table.GetEvent(n) == partner.item) {
            table.DeleteEvent(n);
            return;
        }
    }
}

// Walks the events of the longest wavelength and looks for a partner at the same place in the
// table of the shortest. A qualifying pair marks the long event at once and keeps its partner,
// even a temporary one, which then stays in the table as a macrobend. In a pair that does not
// qualify, a temporary partner is removed again.
void CAnalysisAnalysisGram::MarkMacrobends(IEventList& longTable, IEventList& shortTable)
{
    // The short table's events are marked at the end; items stay where they
    // are while temporary events come and go around them.
    std::array<CEventItem*, kMacrobendMarkLimit> marks{};
    int32_t marked = 0;
    const int32_t threshold = GetMacrobendingThreshold();
    // Read once, before any insertion. Temporary events are added only at points below this end,
    // so it stays right while they come and go.
    const int32_t shortEnd = MacrobendEventPoint(shortTable, shortTable.GetEventCount() - 1);
    // The last event of the long table is left out, and a table with fewer than two events gives
    // no pass at all.
    for (int32_t i = 0; i + 1 < longTable.GetEventCount(); ++i) {
        CEventItem* item = longTable.GetEvent(i);
        if (!IsMacrobendCandidateType(ClassifyEventItem(item))) {
            continue;
        }
        const int32_t p = MacrobendEventPoint(longTable, i);
        // Ending the walk here, not just passing over the event, relies on the events being in
        // order of position.
        if (p >= shortEnd) {
            break;
        }
        const MacrobendPartner partner =
            FindMacrobendPartner(shortTable, p, GetNeighbourEventPositions(&longTable, i));
        if (partner.outcome == MacrobendPartner::Stop) {
            break;
        }
        if (partner.outcome == MacrobendPartner::Skip) {
            continue;
        }
        const int32_t shortLoss = partner.loss;
        const int32_t longLoss = ReadMacrobendLoss(item, true);
        // With a threshold of 50, losses of 300 and 240 pair up (difference 60), while 300 and 260
        // do not (40). The separate test for a smaller short loss still counts at a threshold of
        // 0, where equal losses would otherwise pass.
        if (longLoss >= 0 && shortLoss >= 0 && shortLoss < longLoss && longLoss - shortLoss >= threshold &&
            marked < kMacrobendMarkLimit) {
            item->SetEventType(kMacrobendEventType);
            marks[static_cast<size_t>(marked++)] = partner.item;
        } else {
            DropTemporaryEvent(shortTable, partner);
        }
    }
    for (int32_t n = 0; n < marked; ++n) {
        marks[static_cast<size_t>(n)]->SetEventType(kMacrobendEventType);
    }
}

// Carries the marks already set in the long table over to a table of another wavelength, so
// MarkMacrobends must have run first.
void CAnalysisAnalysisGram::PropagateMacrobends(IEventList& table, IEventList& longTable)
{
    const int32_t tableEnd = MacrobendEventPoint(table, table.GetEventCount() - 1);
    for (int32_t i = 0; i < longTable.GetEventCount(); ++i) {
        CEventItem* item = longTable.GetEvent(i);
        if (ClassifyEventItem(item) != kMacrobendEventType) {
            continue;
        }
        const int32_t p = MacrobendEventPoint(longTable, i);
        if (p >= tableEnd) {
            break;
        }
        const MacrobendPartner partner = FindMacrobendPartner(table, p, GetNeighbourEventPositions(&longTable, i));
        if (partner.outcome == MacrobendPartner::Stop) {
            break;
        }
        if (partner.outcome == MacrobendPartner::Skip) {
            continue;
        }
        const int32_t longLoss = ReadMacrobendLoss(item, true);
        // No threshold applies here: any smaller loss is enough, so 299 against 300 is marked. The
        // partner is marked at once, and a temporary one stays in the table.
        if (longLoss >= 0 && partner.loss >= 0 && partner.loss < longLoss) {
            partner.item->SetEventType(kMacrobendEventType);
        } else {
            DropTemporaryEvent(table, partner);
        }
    }
}

int32_t CAnalysisAnalysisGram::RunMacrobendDetection()
{
    const CGram& gram = *GetOwner();
    int32_t longest = -1;
    int32_t shortest = -1;
    int32_t traces = 0;
    const IWaveform* first = nullptr;
    for (int32_t slot = 0; slot < kMacrobendTraceSlots; ++slot) {
        const IWaveform* trace = gram.GetWaveformAt(slot);
        if (!HoldsData(trace)) {
            continue;
        }
        // The first trace with data sets the measuring conditions. One later trace with another
        // range, pulse width or sampling interval refuses the whole run before any table is
        // changed.
        if (first == nullptr) {
            first = trace;
        } else if (trace->GetAcquisitionRange() != first->GetAcquisitionRange() ||
                   trace->GetPulseWidth() != first->GetPulseWidth() ||
                   trace->GetSamplingInterval() != first->GetSamplingInterval()) {
            return kMacrobendConditionsUnmet;
        }
        // Strict comparisons keep the earlier slot on a tie, so equal wavelengths leave both
        // indexes on the same slot, which is refused below. Wavelengths 1550, 1310 and 1625 in
        // slots 0 to 2 give longest 2 and shortest 1.
        if (longest < 0 || trace->GetWavelength() > gram.GetWaveformAt(longest)->GetWavelength()) {
            longest = slot;
        }
        if (shortest < 0 || trace->GetWavelength() < gram.GetWaveformAt(shortest)->GetWavelength()) {
            shortest = slot;
        }
        ++traces;
    }
    if (traces < 2 || longest == shortest) {
        return kMacrobendConditionsUnmet;
    }
    IEventList* longTable = gram.GetEventListAt(longest);
    IEventList* shortTable = gram.GetEventListAt(shortest);
    if (longTable == nullptr || shortTable == nullptr || !longTable->IsAnalysed() || !shortTable->IsAnalysed()) {
        return kMacrobendConditionsUnmet;
    }
    MarkMacrobends(*longTable, *shortTable);
    for (int32_t slot = 0; slot < kMacrobendTraceSlots; ++slot) {
        IEventList* table = gram.GetEventListAt(slot);
        // A remaining trace without data or without an analysed table is passed over; unlike the
        // longest and shortest, it does not refuse the run.
        if (slot != longest && slot != shortest && HoldsData(gram.GetWaveformAt(slot)) && table != nullptr &&
            table->IsAnalysed()) {
            PropagateMacrobends(*table, *longTable);
        }
    }
    // If the trace in use holds no data, the first slot that does becomes the current one. The
    // answer of that setter is not passed on, so the detection still reports 0.
    if (!HoldsData(gram.GetCurrentWaveform())) {
        for (int32_t slot = 0; slot < kMacrobendTraceSlots; ++slot) {
            if (HoldsData(gram.GetWaveformAt(slot))) {
                SetFunction55(static_cast<uint16_t>(slot));
                break;
            }
        }
    }
    return 0;
}
