#pragma once
// The touch selectors of the trace screens' scale lines: static widgets of
// the screen definitions (fields of the touch setting sheet), handed over
// once at start-up before the menu task runs. A selector that was not handed
// over is not opened.

class TView;

struct ScaleTouchSelectors {
    TView* levelScale = nullptr;       // Display function 19
    TView* distanceScale = nullptr;    // distance per division
    TView* samplingInterval = nullptr; // Acquisition function 55
};

void SetScaleTouchSelectors(const ScaleTouchSelectors& selectors);
const ScaleTouchSelectors& GetScaleTouchSelectors();
