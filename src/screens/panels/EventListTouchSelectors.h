#pragma once
// The touch setting sheet's editors that the event lists open at the tapped
// cell: static widgets of the screen definitions, handed over once at
// start-up before the menu task runs. An editor that was not handed over is
// not opened.

class TView;

struct EventListTouchSelectors {
    TView* distance = nullptr;       // Analysis function 45, the current event's distance
    TView* returnLoss = nullptr;     // Analysis function 52
    TView* eventType = nullptr;      // Analysis function 54 over the event types 1 to 5
    TView* fixedEventType = nullptr; // Analysis function 54 over the event types 6 and 7
    TView* sectionIor = nullptr;     // Analysis function 51, the section's index of refraction
};

void SetEventListTouchSelectors(const EventListTouchSelectors& selectors);
const EventListTouchSelectors& GetEventListTouchSelectors();
