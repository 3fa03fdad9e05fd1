#pragma once
// What the event map screen reads of the trace in use: the map items (the
// events of the current event list, or the merged items of all traces in the
// multi-trace view), the reference point (item -1), their positions, types,
// judgements and distances. The display task's container is read; a test
// installs its own source.

#include "params/values/LabelSet.h"

#include <cstdint>

class IEventMapSource {
public:
    virtual ~IEventMapSource() = default;
    virtual bool HasList() const = 0;
    virtual bool IsAnalysed() const = 0;
    virtual bool HasReference() const = 0;
    // At most 101.
    virtual int32_t ItemCount() const = 0;
    // Data-point index of item n's marker (n = -1 the reference point), in
    // the first trace's points; false when the item has no position.
    virtual bool ItemPosition(int32_t n, double& position) const = 0;
    // Event type 0-7 of item n.
    virtual int32_t ItemType(int32_t n) const = 0;
    virtual bool IsItemFailed(int32_t n) const = 0;
    // Distance of item n in hundred-thousandths of the distance unit.
    virtual int32_t ItemDistance(int32_t n) const = 0;
    // Acquisition function 81.
    virtual int32_t SplitterMeasurement() const = 0;
    // True while the map has items to show.
    virtual bool HasMapItems() const = 0;
    // Points the map's label items of the set at item n (for the multi-trace
    // view the trace selector is set to the item's trace until the next call
    // or EndItemLabels).
    virtual void SelectItemLabels(LabelSet* labels, int32_t n) = 0;
    virtual void EndItemLabels() = 0;
};

// The menu function is 13 and the multi-trace view is on.
bool IsEventMapMultiTraceView();
// The installed source, or the one reading the display task's container.
IEventMapSource& GetEventMapSource();
// Null restores the container's source.
void SetEventMapSource(IEventMapSource* source);
// The lowest index that can be current: -1 with a reference point, else 0.
int32_t LowestEventMapIndex(const IEventMapSource& source);
// v moved into [lowest, count - 1].
int32_t ClampEventMapIndex(const IEventMapSource& source, int32_t v);
