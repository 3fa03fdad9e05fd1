#pragma once
// A root screen that holds the label set and the colour scheme the display
// manager hands over, and the root screens whose panels come with their own
// screens: each stands here with its id, its plane and the operations the
// display manager calls on it.

#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/RedrawingContainer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class CStatusContainer;

class CSchemedRootContainer : public CRedrawingContainer {
public:
    CSchemedRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                          ColourScheme* scheme, cGTContainer* parent)
        : CRedrawingContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
    {
    }

    // Colours and contents, set once the roots exist: the fill of the root
    // screens (scheme word 2).
    virtual void InitialiseRoot();

    LabelSet* GetLabelSet() const { return labels_; }
    ColourScheme* GetColourScheme() const override { return scheme_; }

protected:
    // The status bar across the top (id 2, frame on, its labels created);
    // it lives as long as the root.
    CStatusContainer* BuildStatusBar();

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
};

// A root with a trace panel (child id 3): the display manager asks it to
// redraw the whole trace at the next refresh.
class CTraceRootContainer : public CSchemedRootContainer {
public:
    using CSchemedRootContainer::CSchemedRootContainer;
    void SetWaveRedrawFlag() { waveRedraw_.store(true); }
    // Returns the flag and clears it.
    bool ConsumeWaveRedrawFlag() { return waveRedraw_.exchange(false); }
    bool IsWaveRedrawFlagSet() const { return waveRedraw_.load(); }

private:
    std::atomic<bool> waveRedraw_{false};
};

class CFaultLocatorRootContainer : public CTraceRootContainer {
public:
    using CTraceRootContainer::CTraceRootContainer;
    // After a language change: the cursor captions are read again (this root
    // has no cursor captions yet).
    void RefreshCursorCaptions() {}
};

class CScheduleMeasurementRootContainer : public CSchemedRootContainer {
public:
    // The result table: one row per trace, up to 1440 measurements each.
    static constexpr int32_t kTraceRows = 4;
    static constexpr int32_t kMaxMeasurements = 1440;
    static constexpr size_t kFolderTextSize = 256;

    using CSchemedRootContainer::CSchemedRootContainer;
    // Every value 0 and no measurement.
    void ResetSeries();
    int32_t GetSeriesResetCount() const { return seriesResets_; }
    // Value of measurement m of a trace row; outside the table nothing is
    // stored and 0 is read.
    void SetValue(int32_t row, int32_t m, int32_t value);
    int32_t GetValue(int32_t row, int32_t m) const;
    // Clamped into 0 .. 1440.
    void SetPointCount(int32_t count);
    int32_t GetPointCount() const { return pointCount_; }
    // Each row's smallest and largest value over the measurements.
    void UpdateRanges();
    void GetRange(int32_t row, int32_t& low, int32_t& high) const;
    // The medium and folder the shown results came from (cut to fit).
    void SetFolderText(const char* text);
    const char* GetFolderText() const { return folderText_; }
    // Keeps the four schedule wavelength codes the results belong to.
    void LatchScheduleWavelengths(const uint16_t (&codes)[kTraceRows]);
    uint16_t GetLatchedWavelength(int32_t row) const;

private:
    static bool IsRow(int32_t row) { return row >= 0 && row < kTraceRows; }

    int32_t seriesResets_ = 0;
    int32_t values_[kTraceRows][kMaxMeasurements] = {};
    int32_t pointCount_ = 0;
    int32_t lows_[kTraceRows] = {};
    int32_t highs_[kTraceRows] = {};
    char folderText_[kFolderTextSize] = {};
    uint16_t latched_[kTraceRows] = {};
};

#define LUMIDOC_PLAIN_ROOT(Name)                                                                                \
    class Name : public CSchemedRootContainer {                                                                 \
    public:                                                                                                     \
        using CSchemedRootContainer::CSchemedRootContainer;                                                     \
    }

LUMIDOC_PLAIN_ROOT(CPowerMonitorRootContainer);
LUMIDOC_PLAIN_ROOT(CMultiFiberRootContainer);
LUMIDOC_PLAIN_ROOT(CMomentaryDisconnectionRootContainer);
LUMIDOC_PLAIN_ROOT(CLightSourceRootContainer);
LUMIDOC_PLAIN_ROOT(CLsPowerCalibrateRootContainer);
LUMIDOC_PLAIN_ROOT(CFiberScopeRootContainer);
LUMIDOC_PLAIN_ROOT(CEventMappingRootContainer);

#undef LUMIDOC_PLAIN_ROOT
