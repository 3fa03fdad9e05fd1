#pragma once
// An event list as the distance conversions read it: its distance reference
// (trace/EventListDistanceReference.h) and its fibre sections (section s
// ends at event s and takes that event's group index; the section after the
// last event takes the group index given).

#include "platform/values/TraceModelViews.h"
#include "trace/markers/EventListDistanceReference.h"

#include <cstdint>

class IEventList;

class CEventListSections final : public lumidoc::values::IFiberSectionList,
                                 private lumidoc::values::IAnalysisMarkerSet {
public:
    CEventListSections(IEventList* list, int32_t lastGroupIndex) : list_(list), lastGroupIndex_(lastGroupIndex) {}

    int32_t CountSectionsUpTo(int32_t index) const override;
    bool AreMarkersInUse() const override;
    const IAnalysisMarkerSet* GetAnalysisMarkers() const override { return this; }
    int32_t GetFirstSectionStart() const override;
    int32_t GetSectionGroupIndex(int32_t section) const override;
    int32_t GetSectionLength(int32_t section) const override;

private:
    // The reference event's start is marker 3 of the analysis range.
    bool IsMarkerSet(int32_t marker) const override;
    int32_t GetMarkerIndex(int32_t marker) const override;

    IEventList* list_;
    int32_t lastGroupIndex_;
};
