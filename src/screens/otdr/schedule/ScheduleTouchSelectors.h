#pragma once
// What the schedule screen's condition panel opens on a touch: fields of the
// touch setting sheet and the start-time dialog, static widgets of the
// screen definitions handed over once at start-up. A view that was not handed
// over is not opened.

class TView;

struct ScheduleTouchSelectors {
    TView* interval = nullptr;  // Schedule function 12
    TView* duration = nullptr;  // Schedule function 13
    TView* drive = nullptr;     // File function 37
    TView* startTime = nullptr; // the start-time dialog
};

void SetScheduleTouchSelectors(const ScheduleTouchSelectors& selectors);
const ScheduleTouchSelectors& GetScheduleTouchSelectors();
