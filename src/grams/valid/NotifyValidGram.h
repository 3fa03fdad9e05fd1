#pragma once
// The Notify area (7) as every kind shares it: the work that follows a
// finished step in the container that runs the notification (step and file
// counters, the sampling code after an auto range, the view and current event
// after an event search, the schedule switched off after a failure, the end
// of a multi-fibre measurement, the multi-pulse list after its preparation).
// Missing grams skip the steps that need them.

#include "params/areas/NotifyBaseGram.h"

#include <cstdint>

class IWaveformViewer;

class CNotifyValidGram : public CNotifyBaseGram {
public:
    using CNotifyBaseGram::CNotifyBaseGram;

    // The average end's answer while another averaging follows.
    static constexpr int32_t kAnotherAveraging = 3;
    // The label number wraps from this back to 0.
    static constexpr int32_t kLastLabelNumber = 9999;

    // 5: a remaining step advances the step counter by one; 3 while a step
    // or another wavelength follows, else 0. A schedule measurement with the
    // automatic range takes the range that was found.
    int32_t OnAverageEnd(int32_t value) override;
    // 6: the base result.
    int32_t OnPlugCheckEnd(int32_t value) override;
    // 7: in a multi-trace measurement the pulse widths preset for the found
    // range; the sampling code after an auto range ("HC"/"HM": 0x8000 stays,
    // else 0x4000; other regions: 0x4000 above 250000, else 0x8000). 0.
    int32_t OnAutoRangeEnd(int32_t value) override;
    // 9: the schedule goes off. 0.
    int32_t OnNotification9(int32_t value) override;
    // 11 and 12: an event search ended; the current event becomes the last
    // one. 11 keeps the trace view; 12 keeps it too, except in an automatic
    // OTDR measurement (zoomed to the range below the one found when the last
    // event lies within it, else the whole scale) and in function 9 (whole
    // scale), and asks the menus for the analysis screen. 0.
    int32_t OnNotification11(int32_t value) override;
    int32_t OnAutoEventSearchEnd(int32_t value) override;
    // 20: a measurement file was written: file and label numbers advance,
    // and File 23 returns to the put-aside operation.
    int32_t OnNotification20() override;
    // A file operation ended with the message id `value`: unless the base
    // refuses or the value is 7, the schedule measurement goes off while the
    // menu function is 14; then the file operation is no longer pending
    // (status bit 54 cleared), so a waiting report run ends. 0.
    int32_t OnNotification25(int32_t value) override;
    // 22: a file operation ended; what follows depends on the file type
    // (File 25): a loaded system setting is applied (10), a multi-fibre
    // project is taken over (12, 17), a trace file resets the analysis state
    // and takes the measured wavelength group (0). 0.
    int32_t OnNotification22() override;
    // 26, 28, 29: notification 22 when the File position of 39, 40 or 41
    // is the current trace. 0.
    int32_t OnNotification26(uint16_t index) override;
    int32_t OnNotification28(uint16_t index) override;
    int32_t OnNotification29(uint16_t index) override;
    // 35: in rerouting (menu function 10) with Rerouting 18 on, the free
    // markers are deleted. 0.
    int32_t OnNotification35(int32_t value) override;
    // 37: the traces of a multi-trace measurement were saved: notification 20
    // for each one that holds data (the first refusal stops), File 52, the
    // current trace back, MultiFiber 40 with 1. The refusal or 0.
    int32_t OnNotification37() override;
    // 40: the Valid notification 43 when the container prints (not a
    // kind's own 43, which reacts to the print end itself). 0.
    int32_t OnNotification40(int32_t value) override;
    // 70: the power-monitor reading takes the value. 0.
    int32_t OnNotification70(int32_t value) override;
    // 111: 3 is returned at once; otherwise, with automatic data save and
    // every trace of the current project entry stored, the multi-fibre
    // measurement ends (MultiFiber 17). The value.
    int32_t OnNotification111(int32_t value) override;
    // 112: value 0 marks the multi-fibre project measured (state 1). 0.
    int32_t OnNotification112(int32_t value) override;
    // 114: the measurement settings go back to the factory defaults (PON
    // state kept), the scale is initialised and the file type becomes 1. 0.
    int32_t OnNotification114() override;
    // 115: the multi-fibre project leaves its locked state; a non-zero value
    // runs MultiFiber 27 with 1 (its result is returned), 0 moves to the
    // first fibre with every trace measured in turn. 0.
    int32_t OnNotification115(int32_t value) override;
    // 127: value 0 counts one more fibre-scope file. The base result.
    int32_t OnNotification127(int32_t value) override;
    // 132: the multi-pulse list becomes 10, none, none, none. 0.
    int32_t OnNotification132() override;

    // The file-number advance of one saved file (also run by the save loop).
    void AdvanceFileNumber();
    // The auto-type test: in menu functions 1, 9 and 13, one of the first
    // three name items of File 57 is 1 (the file name is made automatically).
    bool AutoTypeHolds();

protected:
    uint16_t MenuFunction() const;

private:
    // The advance test of a finished measurement file.
    bool AdvanceHolds();
    // How many files the finished save wrote.
    int32_t CountSavedFiles();
    void AdvanceLabelNumber();
    // Notification 22 when the File position `fileFunction` is the current trace.
    int32_t RunFileEndAt(uint32_t fileFunction);
    // Notification 22 of a file type without its own handling.
    void ResetAfterFileOperation(uint16_t fileType);
    // The current event becomes the last one of the current event list.
    void SelectLastEvent();
    // Notification 12's view in an automatic OTDR measurement.
    void ZoomToRangeBelowFound(IWaveformViewer& viewer);
    // Every trace in use of the current project entry is stored.
    bool IsProjectEntryStored();
    void SwitchScheduleOff();
};

// Registers the Valid gram of the Notify area.
void RegisterNotifyValidGram();
