#pragma once
// The menu system's touch selectors that the measurement-condition panels
// open at the tapped row: static widgets of the screen definitions, handed
// over once at start-up before the menu task runs. A selector that was not
// handed over is not opened.

class TView;

struct MeasureTouchSelectors {
    TView* simpleWavelength = nullptr;   // setting mode 0
    TView* realtimeWavelength = nullptr; // while a real-time measurement runs
    TView* detailWavelength = nullptr;   // setting mode 5
    TView* wavelengthDialog = nullptr;   // "Wavelength" (the multi-wavelength dialog)
    TView* distanceRange = nullptr;
    TView* pulseWidth = nullptr;
    TView* attenuation = nullptr;
    TView* averageTimes = nullptr;
    TView* averageDuration = nullptr;
    TView* averagingSwitcher = nullptr; // opens the times or the duration list
    TView* groupIndex = nullptr;        // the index-of-refraction editor
};

void SetMeasureTouchSelectors(const MeasureTouchSelectors& selectors);
const MeasureTouchSelectors& GetMeasureTouchSelectors();
