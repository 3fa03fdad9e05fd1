#pragma once
// The power-meter screen's log view: a trend graph of the logged readings in
// a time and level window with the cursors C1 and C2, an overview of the
// whole log, the readings and times at the cursors and the statistics
// (maximum, minimum, average) over the log and between the cursors. Long
// windows are reduced to maximum/minimum pairs so the main graph never gets
// more than 1300 points and the overview never more than 240. Drawing on the
// display task; touches (scrolling, moving the cursors) on the menu task.

#include "gfx/toolkit/GTContainer.h"
#include "gfx/toolkit/GTLabel.h"
#include "gfx/toolkit/GTTrendGraph.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <array>
#include <cstdint>
#include <memory>

inline constexpr int32_t kPowerLogSampleCapacity = 36000;
inline constexpr int32_t kPowerLogMainPoints = 1300;
inline constexpr int32_t kPowerLogOverviewPoints = 240;
// A logged sample that does not exist.
inline constexpr int32_t kPowerLogNoSample = -1;

// The PowerMeter settings and power-meter values the panel works from, read
// at each use.
struct PowerLogSettings {
    double intervalSeconds = 1.0; // function 37
    int32_t capacity = 0;         // function 38
    int32_t activeCursor = 0;     // function 101: 0 C1, 1 C2
    int32_t cursor[2] = {0, 0};   // function 103, elements 0 and 1
    int32_t levelStep = 1;        // function 104 as a step value
    int32_t timeStep = 1;         // function 105 as a step value
    int32_t rangeMaximum = 0;     // function 22
    int32_t rangeMinimum = 0;     // function 23
    bool thresholdsShown = false; // function 107 reads 1
    bool cursorsShown = false;    // set by 101 and 103, cleared by 106
    int32_t upperThreshold = 0;   // judgement thresholds of setting slot 0
    int32_t lowerThreshold = 0;
};

// The logged samples (thousandths of a dBm, -1 none) and the log's start.
struct PowerLogSamples {
    const int32_t* values = nullptr;
    int32_t count = 0;
    int64_t startTime = 0;
};

class COpticalPowerLogPanel : public cGTContainer, public cGTMouseListener {
public:
    COpticalPowerLogPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                          ColourScheme* scheme, cGTContainer* parent);
    // The overview's time axis: whole seconds of interval x (capacity - 1)
    // rounded up to a multiple of 10 (100 at 10 s), over the interval, + 1.
    static int32_t GetTimeAxisLength(int32_t capacity, double intervalSeconds);

    // 1 when the statistics texts were recomputed, else 0 (see the cache).
    int32_t UpdateStatistics();
    void CentreLevelAxis();
    // Returns the level step value chosen.
    int32_t FitLevelAxis();
    void CentreTimeAxis();
    void RebuildTraces();
    void UpdateView();
    void UpdateAndRebuild();
    void UpdateCursorTexts();
    void Redraw() override;
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    int32_t GetViewStart() const { return viewStart_; }
    int32_t GetViewLength() const { return viewLength_; }
    int32_t GetLevelTop() const { return levelTop_; }
    int32_t GetLevelBottom() const { return levelBottom_; }
    int32_t GetMainPointCount() const { return mainPointCount_; }
    int32_t GetOverviewPointCount() const { return overviewPointCount_; }
    const double* GetMainPoints() const { return mainPoints_.data(); }
    cGTTitleLabel* GetLabel(int32_t id) const;
    bool IsDragging() const { return dragging_ != 0; }

protected:
    virtual PowerLogSettings ReadSettings() const;
    virtual PowerLogSamples ReadSamples() const;
    // PowerMeter function 101 (value: the cursor) or 103 (the cursor and its
    // position) written straight into the display task's container.
    virtual void WriteCursorSetting(uint16_t function, int32_t cursor, int32_t position);

private:
    struct StatisticsKey {
        int32_t count = -1;
        int32_t c1 = -1;
        int32_t c2 = -1;
    };
    struct Span {
        int32_t maximum = 0;
        int32_t minimum = 0;
        int64_t sum = 0;
        int32_t existing = 0;
    };

    uint32_t SchemeColour(SchemeEntry entry) const;
    int32_t SampleAt(int32_t index) const;
    Span MeasureSpan(int32_t first, int32_t last) const;
    void ComputeStatistics(const PowerLogSettings& settings);
    void PlaceLevelWindow(int32_t centre, int32_t step, const PowerLogSettings& settings);
    int32_t ClampViewStart(int32_t start, int32_t capacity) const;
    int32_t BuildPoints(int32_t first, int32_t length, int32_t limit, double* points) const;
    int32_t SamplesPerPixel256() const { return viewLength_ * 256 / 650; }
    // The column of a sample on the main graph (from its left edge), or -1
    // outside the window.
    int32_t SampleColumn(int32_t index) const;
    int32_t LevelRow(int32_t level) const;
    void DrawViewFrame(const PowerLogSettings& settings);
    void DrawThresholds(const PowerLogSettings& settings);
    void DrawCursor(const PowerLogSettings& settings);
    void DrawOneCursor(const PowerLogSettings& settings, int32_t cursor, bool active);
    void DrawZoomFactors(const PowerLogSettings& settings);
    void FormatLevel(int32_t value, bool exists, char* buffer, size_t size) const;
    // Returns the position to post with PowerMeter function 103, or -1.
    int32_t HandlePointer(int32_t x, int32_t kind);
    void SetLabelText(int32_t id, const char* text);

    LabelSet* labels_;
    ColourScheme* scheme_;
    cGTTrendGraph main_;
    std::array<std::unique_ptr<cGTTitleLabel>, 31> labelsById_;
    std::unique_ptr<cGTTrendGraph> overview_;
    int32_t totalMaximum_ = kPowerLogNoSample;
    int32_t totalMinimum_ = kPowerLogNoSample;
    int32_t levelTop_ = 0;
    int32_t levelBottom_ = 0;
    int32_t viewStart_ = 0;
    int32_t viewLength_ = 11;
    int16_t lastActiveCursor_ = 0;
    uint8_t dragging_ = 0;

    std::array<int32_t, kPowerLogSampleCapacity> samples_{};
    int32_t sampleCount_ = 0;
    std::array<double, kPowerLogMainPoints> mainPoints_{};
    int32_t mainPointCount_ = 0;
    std::array<double, kPowerLogOverviewPoints> overviewPoints_{};
    int32_t overviewPointCount_ = 0;

    StatisticsKey olderKey_;
    StatisticsKey newerKey_;
    uint8_t statisticsFresh_ = 0;

    int32_t grabbedCursor_ = -1;
    int32_t grabbedPosition_ = 0;
    int32_t pressX_ = -1;
    int32_t lastX_ = 0;
};
