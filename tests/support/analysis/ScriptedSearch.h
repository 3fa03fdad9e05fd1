/*
 * Writes plain event values into the markers of the search base and reads them back, so that
 * results compare and print as values. Leave fills the found events, fibre start and fibre end
 * ahead of time; a pass then computes nothing, it counts itself and returns a preset answer. Found
 * reads through the base's own copy routine.
 */
#pragma once
// An event search whose passes leave a scripted result: the tests of the
// base and of the analysis adapter use it in place of a real search.

#include "analysis/search/AutoSearchBase.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace analysistest {

// Read fills this by position and all members share one type, so reordering them would compile yet
// mix up the values.
struct Event {
    int32_t kind;
    int32_t left;
    int32_t start;
    int32_t peak;
    int32_t end;
    int32_t right;
};

inline void Store(CAutoSearchEventMarker& m, const Event& e)
{
    m.SetKind(e.kind);
    m.SetLeftLineStart(e.left);
    m.SetEventStart(e.start);
    m.SetPeakIndex(e.peak);
    m.SetEventEnd(e.end);
    m.SetRightLineEnd(e.right);
}

inline Event Read(const CAutoSearchEventMarker& m)
{
    return {m.GetKind(), m.GetLeftLineStart(), m.GetEventStart(), m.GetPeakIndex(), m.GetEventEnd(),
            m.GetRightLineEnd()};
}

inline bool operator==(const Event& a, const Event& b)
{
    return a.kind == b.kind && a.left == b.left && a.start == b.start && a.peak == b.peak && a.end == b.end &&
           a.right == b.right;
}

inline std::ostream& operator<<(std::ostream& out, const Event& e)
{
    return out << "{kind " << e.kind << ": " << e.left << ", " << e.start << ", " << e.peak << ", " << e.end << ", "
               << e.right << "}";
}

class ScriptedSearch : public CAutoSearchBase {
public:
    // Puts the result of a pass in place.
    void Leave(int32_t fiberStart, const std::vector<Event>& events, const Event& fiberEnd)
    {
        ResetFoundEvents();
        SetFiberStartIndex(fiberStart);
        // List position becomes marker index: two events fill markers 0 and 1. The list must not
        // exceed kMaxFoundEvents.
        for (size_t i = 0; i < events.size(); ++i) {
            Store(FoundEvent(static_cast<int32_t>(i)), events[i]);
        }
        Store(FiberEndMarker(), fiberEnd);
    }

    std::vector<Event> Found() const
    {
        // Sized for the fullest result, since the copy call is given no capacity.
        std::vector<CAutoSearchEventMarker> copy(kMaxFoundEvents);
        int32_t count = 0;
        CopyFoundEvents(copy.data(), count);
        std::vector<Event> events;
        for (int32_t i = 0; i < count; ++i) {
            events.push_back(Read(copy[static_cast<size_t>(i)]));
        }
        return events;
    }

    bool SearchEvents() override { return Pass(); }
    bool SearchEventsByExtrema() override { return Pass(); }
    bool SearchLargeEvents() override { return Pass(); }

    bool succeed = true;
    int32_t passes = 0;

private:
    bool Pass()
    {
        // Failed passes count too, and the markers stay as Leave set them.
        ++passes;
        return succeed;
    }
};

} // namespace analysistest
