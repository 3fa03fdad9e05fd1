#pragma once
// The display kind's PowerMeter gram: the power-meter screen (readout or log
// view), the stored-readings (memory) screen, the loss-test screen and the
// status bar follow the meter's settings, the log's cursors and zooms and the
// memory view; the memory tick redraws the history list once the position has
// stayed put for one tick. The range gets (22, 23) answer the measurable range
// of the installed detector.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/PowerMeterValidGram.h"

#include <cstdint>

class CPowerMeterMemoryRootContainer;
class CPowerMeterRootContainer;

class CPowerMeterDisplayGram : public CDisplayKindGram<CPowerMeterValidGram> {
public:
    explicit CPowerMeterDisplayGram(CGram* owner) : CDisplayKindGram<CPowerMeterValidGram>(owner) {}

    // The menu function is the power meter's (5).
    bool IsPowerMeterMenu() const;
    // The power meter's reading panel (readout or log) in menu function 5,
    // else the root on show redraws; a refresh is requested.
    void RefreshReadingPanel();
    // The memory screen's scroll bar, while the memory view is open.
    void UpdateMemoryScrollBar();
    void RefreshMemoryScreen();
    // The memory screen marks the current position; counts one change.
    void MarkMemoryPosition();
    // The screen that shows the meter redraws (the memory screen while the
    // memory view is open); a refresh is requested.
    void RefreshPowerMeterScreens();

    int32_t RunSlot7Default() override;                       // 36 with 0
    int32_t StartZeroSet() override;                          // 3
    int32_t SetUnit(uint16_t value) override;                 // 4
    int32_t SetFunction6(uint16_t slot, uint16_t value) override;
    int32_t SetWavelengthDetail(uint16_t slot, int32_t value) override; // 7
    int32_t SetReference(uint16_t slot, int32_t value) override;        // 8
    int32_t SetPonOffset(uint16_t slot, int32_t value) override;        // 9, 68-74
    int32_t SetModulation(uint16_t value) override;                     // 10
    int32_t SetPonUpperThreshold(uint16_t slot, int32_t value) override; // 11, 75-80
    int32_t SetPonLowerThreshold(uint16_t slot, int32_t value) override; // 12, 81-86
    int32_t GetUpperRangeLimit(uint16_t slot) override;                 // 22
    int32_t GetLowerRangeLimit(uint16_t slot) override;                 // 23
    int32_t ExecuteDref(uint16_t slot) override;                        // 26
    int32_t SetFunction27(uint16_t value) override;                     // hold
    int32_t SetFunction28(uint16_t value) override;
    int32_t SetMaxMinState(uint16_t value) override;                    // 29
    int32_t SetFunction30(uint16_t value) override;
    int32_t SetLogging(uint16_t value) override;                        // 36
    int32_t SetLoggingInterval(uint16_t value) override;                // 37
    int32_t SetLoggingCount(int32_t value) override;                    // 38
    int32_t LogMeasurement(int32_t value) override;                     // 39
    int32_t SetFunction40(uint16_t value) override;                     // memory view
    int32_t RunFunction41() override;
    int32_t SetFunction42(int32_t value) override;
    int32_t RunFunction43(int32_t value) override;
    int32_t SetFunction44(int32_t value) override;
    int32_t SetFunction45(int32_t value) override;
    int32_t RunFunction50() override;
    int32_t RunFunction55(uint16_t value) override;
    int32_t SetFunction56(int32_t value) override;
    int32_t SetFunction57(int32_t value) override;
    int32_t SetFunction58(uint16_t value) override;
    int32_t SetFunction59(uint16_t value) override;
    int32_t SetFunction60(uint16_t value) override;                     // PON view
    int32_t SetPonDirection(uint16_t value) override;                   // 61
    int32_t SetFunction89(uint16_t value) override;
    int32_t SetFunction90(uint16_t value) override;
    int32_t RunFunction94() override;                                   // memory tick
    int32_t SetFunction98(uint16_t value) override;                     // log view
    int32_t ResetLogZoom() override;                                    // 99
    int32_t RunFunction100() override;
    int32_t SetFunction101(uint16_t cursor) override;
    // 103, and 102 through the base's relative step.
    int32_t SetFunction103(int32_t cursor, int32_t value, int32_t flag) override;
    int32_t SetFunction104(uint16_t value) override;
    int32_t SetFunction105(uint16_t value) override;
    int32_t RunFunction106() override;
    int32_t SetFunction107(uint16_t value) override;
    int32_t FitLogVerticalZoom() override;                              // 108

private:
    bool IsMemoryViewOpen() { return GetFunction40() == 1; }
    CPowerMeterRootContainer* PowerMeterRoot() const;
    CPowerMeterMemoryRootContainer* MemoryRoot() const;
    // The step, then the power-meter root's `tell` (if any), its redraw and
    // a refresh.
    template <typename Next>
    int32_t RedrawPowerMeterRoot(Next next, void (CPowerMeterRootContainer::*tell)());
    // The step, then `tell` (if any) and RefreshPowerMeterScreens.
    template <typename Next>
    int32_t RefreshScreensAfter(Next next, void (CPowerMeterDisplayGram::*tell)() = nullptr);
    // Functions 6 to 8: the reading panel and the memory screen's headers.
    template <typename Next>
    int32_t RefreshWavelengthViews(Next next);
    // Functions 11 and 12: the reading panel unless the memory view is open.
    template <typename Next>
    int32_t RefreshReadingUnlessMemory(Next next);
    // Functions 41 and 50: the memory screen's current record first.
    void FormatMemoryRecord();
    void ShowMemoryChannels();
    void ApplyMemoryStateByte();
    // The status bar's normal mode: 1 while the light source is on, else 0.
    void SetIdleStatusMode(CDisplayManager& manager);
};
