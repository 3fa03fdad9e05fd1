#pragma once
// An event list as the distance conversions read its distance reference: the
// reference event's start point while the list holds one.

#include "platform/values/TraceModelViews.h"

#include <cstdint>

class IEventList;

class CEventListDistanceReference final : public lumidoc::values::IDistanceReferenceList {
public:
    explicit CEventListDistanceReference(IEventList* list) : list_(list) {}

    bool IsInUse() const override;
    int32_t GetCurrentEventIndex() const override;

private:
    IEventList* list_;
};
