#pragma once
// The event table of the trace in use, one row per event and a second line
// for an event's note; in the multi-trace view one table merged from the
// events of every trace (the entries the event markers number).

#include "screens/panels/EventListContainer.h"

class CNormalEventListContainer : public CEventListContainer {
public:
    using CEventListContainer::CEventListContainer;

    // The height, then as many lines as fit under the two header lines.
    cGTComponent* SetHeight(int32_t height) override;
    void FillRows() override;
};
