#pragma once
// The event table of two merged traces: the merged event list of the
// two-trace merge manager, one line per event.

#include "screens/panels/EventListContainer.h"

class CMergeEventListContainer : public CEventListContainer {
public:
    using CEventListContainer::CEventListContainer;

    void FillRows() override;
};
