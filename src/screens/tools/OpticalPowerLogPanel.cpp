/*
 * Shows the recorded power log as a zoomable main graph, a small overview of the whole time axis,
 * and tables of cursor and statistics values. RebuildTraces copies the log into samples_ and
 * reduces it to graph points; the texts, statistics and cursor marks then work from that copy and
 * from the window held in viewStart_, viewLength_, levelTop_ and levelBottom_. Settings are read
 * afresh by each step rather than kept. Redraw brings the view up to date, lets the container draw
 * its children, and lays the frame, thresholds and cursors on top. Pointer input moves a cursor,
 * pans the view, or posts a new cursor position on release.
 */
#include "screens/tools/OpticalPowerLogPanel.h"

#include "gfx/PlaneWindowTable.h"
#include "measure/PowerMeterData.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/PowerMeterLog.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/os/Os.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/OpticalPowerContainer.h"
#include "screens/tools/ToolPanelSupport.h"
#include "widgets/core/WidgetRequests.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kLogGraphX = 20;
constexpr int32_t kLogGraphY = 35;
constexpr int32_t kLogGraphWidth = 650;
constexpr int32_t kLogGraphHeight = 380;
constexpr int32_t kLogOverviewX = 680;
constexpr int32_t kLogOverviewY = 469;
constexpr int32_t kLogOverviewWidth = 120;
constexpr int32_t kLogOverviewHeight = 90;
constexpr int32_t kLogTextBytes = 64;
constexpr int32_t kLogCursorIcon = 60025;
// Pointer distances in pixels: how near a press must be to take hold of a cursor, how far it must
// move to count as panning, and how little it may move to count as a click. A movement of 6 to 10
// therefore does neither of the last two.
constexpr int32_t kLogGrabDistance = 30;
constexpr int32_t kLogDragDistance = 10;
constexpr int32_t kLogClickDistance = 5;
constexpr uint32_t kLogGreyLine = 0x1000F;
constexpr int32_t kLogDashedStyle = 2;
constexpr const char* kLogNoLevelText = "****.**dBm";

// The text colour kLogSchemeText follows the scheme's Text entry; any other
// text colour, and every fill, is a colour word.
struct LogLabelLayout {
    int32_t id;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    uint32_t fill;
    uint32_t text;
    int32_t align;
    bool frame;
};

constexpr uint32_t kLogNoFill = kGtColourNone;
constexpr uint32_t kLogSchemeText = 0;
// The ids are also the indices into labelsById_. Id 27 is left out because the overview graph uses
// it, so GetLabel(27) gives null.
constexpr LogLabelLayout kLogLabels[] = {
    {2, 20, 486, 70, 25, 0x10002, 0x10003, 1, true},
    {3, 89, 486, 120, 25, 0x10002, 0x10003, 1, true},
    {4, 208, 486, 120, 25, 0x10002, 0x10003, 1, true},
    {5, 20, 510, 70, 25, 0x10002, 0x10009, 1, true},
    {6, 89, 510, 120, 25, 0x10002, 0x10009, 1, true},
    {7, 208, 510, 120, 25, 0x10002, 0x10009, 1, true},
    {8, 20, 534, 70, 25, 0x10002, 0x10001, 1, true},
    {9, 89, 534, 120, 25, 0x10002, 0x10001, 1, true},
    {10, 208, 534, 120, 25, 0x10002, 0x10001, 1, true},
    {11, 570, 10, 100, 25, kLogNoFill, kLogSchemeText, 2, false},
    {12, 590, 415, 80, 20, kLogNoFill, kLogSchemeText, 2, false},
    {13, 20, 415, 80, 20, kLogNoFill, kLogSchemeText, 0, false},
    {14, 20, 35, 80, 20, kLogNoFill, kLogSchemeText, 0, false},
    {15, 20, 395, 80, 20, kLogNoFill, kLogSchemeText, 0, false},
    {16, 419, 462, 120, 25, 0x10002, 0x10001, 1, true},
    {17, 538, 462, 120, 25, 0x10002, 0x10001, 1, true},
    {18, 350, 486, 70, 25, 0x10002, 0x10001, 1, true},
    {19, 419, 486, 120, 25, 0x10002, 0x10001, 1, true},
    {20, 538, 486, 120, 25, 0x10002, 0x10001, 1, true},
    {21, 350, 510, 70, 25, 0x10002, 0x10001, 1, true},
    {22, 419, 510, 120, 25, 0x10002, 0x10001, 1, true},
    {23, 538, 510, 120, 25, 0x10002, 0x10001, 1, true},
    {24, 350, 534, 70, 25, 0x10002, 0x10001, 1, true},
    {25, 419, 534, 120, 25, 0x10002, 0x10001, 1, true},
    {26, 538, 534, 120, 25, 0x10002, 0x10001, 1, true},
    {28, 20, 435, 80, 20, kLogNoFill, kLogSchemeText, 0, false},
    {29, 570, 435, 100, 20, kLogNoFill, kLogSchemeText, 1, true},
    {30, 0, 15, 80, 20, kLogNoFill, kLogSchemeText, 1, true},
};

// "%0.0f" when the value is whole, else "%0.1f", then the suffix.
void FormatLogSeconds(double value, const char* suffix, char* buffer, size_t size)
{
    // The tolerance lets a product such as 0.1 * 30, which is not exactly 3 in floating point,
    // still print as "3".
    const bool whole = std::fabs(value - std::round(value)) < 1e-9;
    std::snprintf(buffer, size, whole ? "%0.0f%s" : "%0.1f%s", value, suffix);
}

} // namespace

COpticalPowerLogPanel::COpticalPowerLogPanel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                             LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent),
      labels_(labels),
      scheme_(scheme),
      main_(1, kLogGraphX, kLogGraphY, kLogGraphWidth, kLogGraphHeight, this)
{
    // The panel listens to its own pointer events, which arrive in OnPointer.
    SetMouseListener(this);
    main_.SetXRangeMode(1);
    main_.SetGridDivisions(4);
    for (const LogLabelLayout& layout : kLogLabels) {
        auto& label = labelsById_[static_cast<size_t>(layout.id)];
        label = std::make_unique<cGTTitleLabel>(layout.id, layout.x, layout.y, layout.width, layout.height, this);
        label->SetHorizontalAlignment(layout.align);
        label->SetFillColour(layout.fill);
        label->SetFrameShown(layout.frame ? 1 : 0);
        if (layout.text != kLogSchemeText) {
            label->SetTextColour(layout.text);
        } else if (scheme_ != nullptr) {
            label->SetTextColourRef(scheme_->GetColourRef(SchemeEntry::Text));
        }
    }
    // The two per-division boxes; the loop looks them up by id, so it must come after the labels
    // are made.
    for (const int32_t styled : {29, 30}) {
        labelsById_[static_cast<size_t>(styled)]->SetFillStyle(1);
        if (scheme_ != nullptr) {
            labelsById_[static_cast<size_t>(styled)]->SetFrameColourRef(scheme_->GetColourRef(SchemeEntry::Text));
        }
    }
    // Has to exist before CentreTimeAxis below, since that ends in RebuildTraces, which hands
    // points to both graphs and writes label 11.
    overview_ =
        std::make_unique<cGTTrendGraph>(27, kLogOverviewX, kLogOverviewY, kLogOverviewWidth, kLogOverviewHeight, this);
    overview_->SetGridDivisions(4);
    if (scheme_ != nullptr) {
        for (cGTTrendGraph* graph : {&main_, overview_.get()}) {
            graph->SetFillColourRef(scheme_->GetColourRef(SchemeEntry::GraphFill));
            graph->SetFrameColourRef(scheme_->GetColourRef(SchemeEntry::Outline));
            graph->SetLineColour(scheme_->GetColourRef(SchemeEntry::Trace1));
        }
        main_.SetAuxColour(scheme_->GetColourRef(SchemeEntry::GraphAux));
        overview_->SetAuxColour(scheme_->GetColourRef(SchemeEntry::GraphFill));
    }
    main_.SetFrameShown(1);
    overview_->SetFrameShown(1);
    CentreLevelAxis();
    CentreTimeAxis();
    UpdateStatistics();
    // Repeated because CentreTimeAxis has meanwhile copied the samples, so the level axis can now
    // centre on the sample under the active cursor.
    CentreLevelAxis();
    // From here until the next ComputeStatistics, CentreLevelAxis and FitLevelAxis have no totals
    // to fall back on.
    totalMaximum_ = kPowerLogNoSample;
    totalMinimum_ = kPowerLogNoSample;
    lastActiveCursor_ = static_cast<int16_t>(ReadSettings().activeCursor);
}

// Collects one snapshot of the settings for a single step of work. Without a settings container or
// a power meter, the cursor or threshold fields keep the defaults of PowerLogSettings.
PowerLogSettings COpticalPowerLogPanel::ReadSettings() const
{
    PowerLogSettings settings;
    settings.intervalSeconds =
            PowerLogIntervalSeconds(ReadToolSetting(kAreaPowerMeter, PowerMeterFunction::LoggingInterval));
    settings.capacity = ReadToolSetting(kAreaPowerMeter, PowerMeterFunction::LoggingCount, 0, true);
    settings.activeCursor = ReadToolSetting(kAreaPowerMeter, PowerMeterFunction::SelectedCursor);
    settings.levelStep = StepCodeValue(ReadToolSetting(kAreaPowerMeter, PowerMeterFunction::LogVerticalZoom));
    settings.timeStep = StepCodeValue(ReadToolSetting(kAreaPowerMeter, PowerMeterFunction::LogHorizontalZoom));
    settings.rangeMaximum = ReadToolSetting(kAreaPowerMeter, PowerMeterFunction::UpperRangeLimit, 0, true);
    settings.rangeMinimum = ReadToolSetting(kAreaPowerMeter, PowerMeterFunction::LowerRangeLimit, 0, true);
    settings.thresholdsShown = ReadToolSetting(kAreaPowerMeter, PowerMeterFunction::ThresholdDisplay) == 1;
    const CGram* gram = GetDisplayManager().GetSettingsContainer();
    if (gram != nullptr && gram->GetPowerMeterGram() != nullptr) {
        CPowerMeterBaseGram* meter = gram->GetPowerMeterGram();
        settings.cursor[0] = meter->GetCursorAt(0);
        settings.cursor[1] = meter->GetCursorAt(1);
        settings.cursorsShown = meter->IsCursorMoved() != 0;
    }
    if (const CPowerMeterData* data = ScreenPowerMeterData()) {
        settings.upperThreshold = data->GetUpperThreshold(0);
        settings.lowerThreshold = data->GetLowerThreshold(0);
    }
    return settings;
}

// Gives a pointer into the log record, not a copy; RebuildTraces makes the copy. The count is
// limited while still unsigned, so a huge value cannot turn negative in the cast.
PowerLogSamples COpticalPowerLogPanel::ReadSamples() const
{
    const PowerMeterLog& log = GetPowerMeterLog();
    const PowerMeterLogRecord& record = log.Record();
    return {record.values, static_cast<int32_t>(std::min<uint32_t>(record.count, kPowerMeterLogCapacity)),
            log.GetPowerLogStartTime()};
}

// Function 101 passes on the cursor index and ignores position; any other number goes to
// SetFunction103 with both. Nothing is written without a settings container, and the lock is held
// until the setter has returned.
void COpticalPowerLogPanel::WriteCursorSetting(uint16_t function, int32_t cursor, int32_t position)
{
    const CGram* gram = GetDisplayManager().GetSettingsContainer();
    if (gram == nullptr || gram->GetPowerMeterGram() == nullptr) {
        return;
    }
    const auto lock = gram->LockGuard();
    if (function == 101) {
        gram->GetPowerMeterGram()->SetFunction101(static_cast<uint16_t>(cursor));
    } else {
        gram->GetPowerMeterGram()->SetFunction103(cursor, position, 0);
    }
}

uint32_t COpticalPowerLogPanel::SchemeColour(SchemeEntry entry) const
{
    return ToolSchemeWord(scheme_, entry);
}

cGTTitleLabel* COpticalPowerLogPanel::GetLabel(int32_t id) const
{
    return id >= 0 && id < static_cast<int32_t>(labelsById_.size()) ? labelsById_[static_cast<size_t>(id)].get()
                                                                    : nullptr;
}

void COpticalPowerLogPanel::SetLabelText(int32_t id, const char* text)
{
    if (cGTTitleLabel* label = GetLabel(id)) {
        label->SetText(text);
    }
}

// Length of the time axis in samples, both ends included, with the duration rounded up to a
// multiple of 10 s, or of 100 s at the 10 s interval. With 1000 samples at 1 s, 999 s becomes 1000
// s and the result is 1001; with 100 samples at 10 s, 990 s becomes 1000 s and the result is 101.
// An interval of zero or less gives 1, which also avoids the division.
int32_t COpticalPowerLogPanel::GetTimeAxisLength(int32_t capacity, double intervalSeconds)
{
    if (intervalSeconds <= 0.0) {
        return 1;
    }
    const auto seconds = static_cast<int64_t>(intervalSeconds * std::max(capacity - 1, 0));
    const int64_t multiple = intervalSeconds == 10.0 ? 100 : 10;
    const int64_t rounded = (seconds + multiple - 1) / multiple * multiple;
    return static_cast<int32_t>(static_cast<int64_t>(static_cast<double>(rounded) / intervalSeconds) + 1);
}

// An index outside the copied samples reads as kPowerLogNoSample, so callers can pass a cursor
// position without checking it first.
int32_t COpticalPowerLogPanel::SampleAt(int32_t index) const
{
    return index >= 0 && index < sampleCount_ ? samples_[static_cast<size_t>(index)] : kPowerLogNoSample;
}

// Both ends are inclusive and are cut to the copied samples; gaps marked kPowerLogNoSample are
// skipped. When existing comes back 0, the maximum and minimum were not measured and must not be
// used.
COpticalPowerLogPanel::Span COpticalPowerLogPanel::MeasureSpan(int32_t first, int32_t last) const
{
    Span span;
    for (int32_t i = std::max(first, 0); i <= last && i < sampleCount_; ++i) {
        const int32_t value = samples_[static_cast<size_t>(i)];
        if (value == kPowerLogNoSample) {
            continue;
        }
        // The first real sample seeds both extremes, so a log of only negative levels does not get
        // a maximum taken from the initial value.
        span.maximum = span.existing == 0 ? value : std::max(span.maximum, value);
        span.minimum = span.existing == 0 ? value : std::min(span.minimum, value);
        span.sum += value;
        ++span.existing;
    }
    return span;
}

// Zero wins over the upper limit, so a view longer than the log starts at 0. With capacity 1000
// and a view of 101, a start of 950 becomes 899.
int32_t COpticalPowerLogPanel::ClampViewStart(int32_t start, int32_t capacity) const
{
    return std::max(std::min(start, capacity - viewLength_), 0);
}

// Sets the view length from the horizontal zoom and puts the active cursor in the middle. With
// 1000 samples at zoom 10 the view is 101 long, and a cursor at 500 starts it at 450. Zoom 1 takes
// the whole rounded axis instead.
void COpticalPowerLogPanel::CentreTimeAxis()
{
    const PowerLogSettings settings = ReadSettings();
    const int32_t length = settings.timeStep == 1
                               ? GetTimeAxisLength(settings.capacity, settings.intervalSeconds)
                               : settings.capacity / settings.timeStep + 1;
    // At least 11 samples, however high the zoom.
    viewLength_ = std::max(length, 11);
    const int32_t position = settings.cursor[settings.activeCursor == 1 ? 1 : 0];
    // viewLength_ must already be set, since ClampViewStart uses it; the traces are rebuilt last
    // because they depend on both.
    viewStart_ = ClampViewStart(std::max(position - viewLength_ / 2, 0), settings.capacity);
    RebuildTraces();
}

// Sets a level window of the range divided by step around centre, sliding it back inside the range
// rather than shrinking it. Levels are in thousandths of a dBm: for a range of -50000 to 10000 and
// step 10, half is 3000, and a centre of 9000 would reach 12000, so the window becomes 4000 to
// 10000.
void COpticalPowerLogPanel::PlaceLevelWindow(int32_t centre, int32_t step, const PowerLogSettings& settings)
{
    const int32_t half = (settings.rangeMaximum - settings.rangeMinimum) / (2 * std::max(step, 1));
    levelTop_ = centre + half;
    levelBottom_ = centre - half;
    if (levelTop_ > settings.rangeMaximum) {
        levelTop_ = settings.rangeMaximum;
        levelBottom_ = settings.rangeMaximum - 2 * half;
    }
    if (levelBottom_ < settings.rangeMinimum) {
        levelBottom_ = settings.rangeMinimum;
        levelTop_ = settings.rangeMinimum + 2 * half;
    }
}

// Centres on the sample under the active cursor, failing that on the middle of the last computed
// totals, and failing that on the middle of the range.
void COpticalPowerLogPanel::CentreLevelAxis()
{
    const PowerLogSettings settings = ReadSettings();
    const int32_t atCursor = SampleAt(settings.cursor[settings.activeCursor == 1 ? 1 : 0]);
    int32_t centre = (settings.rangeMaximum + settings.rangeMinimum) / 2;
    if (atCursor != kPowerLogNoSample) {
        centre = atCursor;
    } else if (totalMaximum_ != kPowerLogNoSample && totalMinimum_ != kPowerLogNoSample) {
        centre = (totalMaximum_ + totalMinimum_) / 2;
    }
    PlaceLevelWindow(centre, settings.levelStep, settings);
}

// Chooses the strongest zoom whose window still holds the spread of the visible samples, places
// the window there and returns the step. The step is not written to the settings here, so a caller
// that wants it kept has to store it.
int32_t COpticalPowerLogPanel::FitLevelAxis()
{
    const PowerLogSettings settings = ReadSettings();
    const Span span = MeasureSpan(viewStart_, viewStart_ + viewLength_ - 1);
    int32_t maximum = span.maximum;
    int32_t minimum = span.minimum;
    // With nothing in view the totals stand in; without totals the window stays as it is and the
    // current step is returned.
    if (span.existing == 0) {
        if (totalMaximum_ == kPowerLogNoSample || totalMinimum_ == kPowerLogNoSample) {
            return settings.levelStep;
        }
        maximum = totalMaximum_;
        minimum = totalMinimum_;
    }
    static constexpr int32_t kLevelSteps[] = {50, 20, 10, 5, 2, 1};
    const int32_t range = settings.rangeMaximum - settings.rangeMinimum;
    int32_t step = 1;
    // The steps run from strongest to weakest, so the first that fits is taken. For a range of
    // 60000 and a spread of 2500, step 50 leaves 1200, too little, and step 20 leaves 3000, which
    // fits. If none fits, the loop ends on 1, the full range.
    for (const int32_t candidate : kLevelSteps) {
        step = candidate;
        if (range / candidate >= maximum - minimum) {
            break;
        }
    }
    PlaceLevelWindow((maximum + minimum) / 2, step, settings);
    return step;
}

// Turns samples into at most limit graph points, so points must have room for that many. A stretch
// that fits goes over one to one; a longer one is cut into buckets, each giving its maximum and
// then its minimum, so that short peaks survive the reduction. Missing samples become kGtNoValue.
int32_t COpticalPowerLogPanel::BuildPoints(int32_t first, int32_t length, int32_t limit, double* points) const
{
    const auto pointOf = [](int32_t value) {
        return value == kPowerLogNoSample ? kGtNoValue : static_cast<double>(value);
    };
    if (length <= limit) {
        for (int32_t i = 0; i < length; ++i) {
            points[i] = pointOf(SampleAt(first + i));
        }
        return std::max(length, 0);
    }
    // Samples per point in 1/256 steps. For 2000 samples on 500 points it is 1024, that is 4, so
    // the first pair of points covers samples 0 to 7 and the next pair 8 to 15.
    const int64_t ratio = static_cast<int64_t>(length) * 256 / limit;
    int32_t count = 0;
    for (int32_t k = 0; 2 * k + 1 < limit; ++k) {
        const auto lower = static_cast<int32_t>(first + (2 * k) * ratio / 256);
        const auto upper = static_cast<int32_t>(first + (2 * k + 2) * ratio / 256);
        // upper is where the next bucket starts, hence the minus one for the inclusive end.
        const Span bucket = MeasureSpan(lower, upper - 1);
        points[count++] = bucket.existing != 0 ? bucket.maximum : kGtNoValue;
        points[count++] = bucket.existing != 0 ? bucket.minimum : kGtNoValue;
    }
    return count;
}

// Refreshes the sample copy and both point sets. Call it whenever viewStart_ or viewLength_
// changes, and before statistics that should include new samples.
void COpticalPowerLogPanel::RebuildTraces()
{
    const PowerLogSettings settings = ReadSettings();
    const PowerLogSamples log = ReadSamples();
    // Limited by the configured log length as well as the size of the copy, whichever is smaller.
    sampleCount_ = std::clamp(std::min(log.count, settings.capacity), 0, kPowerLogSampleCapacity);
    if (log.values != nullptr) {
        std::copy(log.values, log.values + sampleCount_, samples_.begin());
    } else {
        sampleCount_ = 0;
    }
    mainPointCount_ = BuildPoints(viewStart_, viewLength_, kPowerLogMainPoints, mainPoints_.data());
    // The overview covers the whole axis from sample 0, whatever part the main graph shows.
    const int32_t axis = GetTimeAxisLength(settings.capacity, settings.intervalSeconds);
    overviewPointCount_ = BuildPoints(0, axis, kPowerLogOverviewPoints, overviewPoints_.data());
    main_.SetData(mainPoints_.data(), static_cast<uint32_t>(mainPointCount_));
    overview_->SetData(overviewPoints_.data(), static_cast<uint32_t>(overviewPointCount_));
    char text[kLogTextBytes];
    std::snprintf(text, sizeof text, "%d/%d", sampleCount_, settings.capacity);
    SetLabelText(11, text);
}

void COpticalPowerLogPanel::FormatLevel(int32_t value, bool exists, char* buffer, size_t size) const
{
    if (exists) {
        // The integer division drops the thousandths instead of rounding: -12345 becomes -1234 and
        // prints as " -12.34dBm".
        std::snprintf(buffer, size, "%7.2fdBm", (value / 10) / 100.0);
    } else {
        std::snprintf(buffer, size, "%s", kLogNoLevelText);
    }
}

void COpticalPowerLogPanel::UpdateCursorTexts()
{
    const PowerLogSettings settings = ReadSettings();
    const int32_t active = settings.activeCursor == 1 ? 1 : 0;
    char text[kLogTextBytes];
    int32_t levels[2] = {};
    bool exist[2] = {};
    for (int32_t c = 0; c < 2; ++c) {
        // Each cursor has three labels in a row: name, time and level. C1 uses 2 to 4 and C2 uses
        // 5 to 7.
        const int32_t row = 2 + 3 * c;
        if (c == active) {
            std::snprintf(text, sizeof text, "@@%d@@ C%d", kLogCursorIcon, c + 1);
        } else {
            std::snprintf(text, sizeof text, "   C%d", c + 1);
        }
        SetLabelText(row, text);
        std::snprintf(text, sizeof text, "%5.1fs", settings.cursor[c] * settings.intervalSeconds);
        SetLabelText(row + 1, text);
        levels[c] = SampleAt(settings.cursor[c]);
        exist[c] = levels[c] != kPowerLogNoSample;
        FormatLevel(levels[c], exist[c], text, sizeof text);
        SetLabelText(row + 2, text);
    }
    SetLabelText(8, "C1-C2");
    std::snprintf(text, sizeof text, "%5.1fs", (settings.cursor[1] - settings.cursor[0]) * settings.intervalSeconds);
    SetLabelText(9, text);
    if (exist[0] && exist[1]) {
        // Each level is cut to hundredths before subtracting, so the difference agrees with the
        // two texts shown: 1239 and 1230 both show 1.23 and differ by 0.00.
        std::snprintf(text, sizeof text, "%7.2fdBm", (levels[1] / 10 - levels[0] / 10) / 100.0);
    } else {
        std::snprintf(text, sizeof text, "%s", kLogNoLevelText);
    }
    SetLabelText(10, text);
}

// Brings the axes, the view start and the texts into line with the current settings without
// drawing. The traces are rebuilt here only if the view has to move.
void COpticalPowerLogPanel::UpdateView()
{
    const PowerLogSettings settings = ReadSettings();
    const int32_t axis = GetTimeAxisLength(settings.capacity, settings.intervalSeconds);
    // The horizontal axis counts graph points, not samples; the two differ once the view holds
    // more samples than kPowerLogMainPoints.
    const int32_t span = std::min(viewLength_, kPowerLogMainPoints);
    int32_t grid = 2;
    if (span > 10) {
        // About ten divisions, with steps above 10 rounded up to a multiple of ten: 250 points
        // give 25 and then 30, while 101 points give 10. Spans of up to 10 use a step of 2.
        grid = std::max(span / 10, 1);
        if (grid > 10) {
            grid = (grid + 9) / 10 * 10;
        }
    }
    main_.SetXSpan(static_cast<uint32_t>(span))->SetXMaximum(span)->SetXMinimum(0)->SetXStep(grid);
    main_.SetYMaximum(levelTop_)->SetYMinimum(levelBottom_);
    const int32_t overviewSpan = std::min(axis, kPowerLogOverviewPoints);
    overview_->SetXSpan(static_cast<uint32_t>(overviewSpan))->SetXMaximum(overviewSpan)->SetXMinimum(0);
    overview_->SetYMaximum(settings.rangeMaximum)->SetYMinimum(settings.rangeMinimum);

    UpdateCursorTexts();
    SetLabelText(16, "Total");
    SetLabelText(17, "C1-C2");
    SetLabelText(18, "LogMax");
    SetLabelText(21, "LogMin");
    SetLabelText(24, "Average");

    const int32_t active = settings.activeCursor == 1 ? 1 : 0;
    const int32_t position = settings.cursor[active];
    int32_t start = viewStart_;
    // While the same cursor stays active, the view moves just far enough to show it: with a view
    // of 101 from 0, a cursor at 150 moves the start to 50. This also pulls a panned view back
    // when the active cursor would drop out of it.
    if (active == lastActiveCursor_) {
        if (position < start) {
            start = position;
        } else if (position > start + viewLength_ - 1) {
            start = position - viewLength_ + 1;
        }
    } else if (position < start || position >= start + viewLength_) {
        // After a switch to the other cursor the view jumps, centring on that cursor, but only if
        // it is out of view.
        start = ClampViewStart(position - viewLength_ / 2, settings.capacity);
    }
    if (start != viewStart_) {
        viewStart_ = std::max(start, 0);
        RebuildTraces();
    }

    char text[kLogTextBytes];
    std::snprintf(text, sizeof text, "%d/%d", std::min(ReadSamples().count, settings.capacity), settings.capacity);
    SetLabelText(11, text);
    FormatLogSeconds((viewStart_ + viewLength_ - 1) * settings.intervalSeconds, "(s)", text, sizeof text);
    SetLabelText(12, text);
    // Must come after the view start has been settled above, as the labels at both ends of the
    // time axis are worked out from it.
    FormatLogSeconds(viewStart_ * settings.intervalSeconds, "", text, sizeof text);
    SetLabelText(13, text);
    std::snprintf(text, sizeof text, "%0.2f(dBm)", levelTop_ / 1000.0);
    SetLabelText(14, text);
    std::snprintf(text, sizeof text, "%0.2f", levelBottom_ / 1000.0);
    SetLabelText(15, text);
    // Leaves the start time empty while the log has no samples.
    text[0] = '\0';
    const PowerLogSamples log = ReadSamples();
    if (log.count > 0) {
        const lumidoc::os::BrokenDownTime local = lumidoc::os::LocalTime(log.startTime);
        // LocalTime counts years from 1900 and months from 0, hence the two corrections.
        std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", local.year + 1900, local.month + 1, local.day,
                      local.hour, local.minute);
    }
    SetLabelText(28, text);
    double perDivision = grid * settings.intervalSeconds;
    // grid is in points, so it is scaled up when each point stands for several samples. If 500
    // points showed 2001 samples at 1 s, a grid of 50 would mean 50 * 2000 / 500 = 200 s per
    // division.
    if (viewLength_ - 1 > kPowerLogMainPoints) {
        perDivision = perDivision * (viewLength_ - 1) / kPowerLogMainPoints;
    }
    FormatLogSeconds(perDivision, "s/div", text, sizeof text);
    SetLabelText(29, text);
    // Four grid divisions times 1000 units per dB: a window of 6000 gives 1.5 dB per division.
    FormatLogSeconds((levelTop_ - levelBottom_) / 4000.0, "dB/div", text, sizeof text);
    SetLabelText(30, text);
    // Stored last, because the view logic above compares it with the cursor that is active now.
    lastActiveCursor_ = static_cast<int16_t>(active);
}

// UpdateView rebuilds only when the view moves, so this second step is what brings in new samples
// while the view stands still.
void COpticalPowerLogPanel::UpdateAndRebuild()
{
    UpdateView();
    RebuildTraces();
}

// Fills the table from samples_, so the copy must be current. Column 0 covers the whole log and
// column 1 the stretch between the cursors, both cursors included. The totals are kept for
// CentreLevelAxis and FitLevelAxis.
void COpticalPowerLogPanel::ComputeStatistics(const PowerLogSettings& settings)
{
    const Span total = MeasureSpan(0, sampleCount_ - 1);
    // The cursors may stand in either order.
    const int32_t lower = std::min(settings.cursor[0], settings.cursor[1]);
    const int32_t higher = std::max(settings.cursor[0], settings.cursor[1]);
    const Span between = MeasureSpan(lower, higher);
    totalMaximum_ = total.existing != 0 ? total.maximum : kPowerLogNoSample;
    totalMinimum_ = total.existing != 0 ? total.minimum : kPowerLogNoSample;
    char text[kLogTextBytes];
    const Span* spans[2] = {&total, &between};
    for (int32_t column = 0; column < 2; ++column) {
        const Span& span = *spans[column];
        const bool exists = span.existing != 0;
        FormatLevel(span.maximum, exists, text, sizeof text);
        SetLabelText(19 + column, text);
        FormatLevel(span.minimum, exists, text, sizeof text);
        SetLabelText(22 + column, text);
        // The mean of the logged levels themselves, not of the linear power they stand for; an
        // empty span skips the division.
        const auto average = exists ? static_cast<int32_t>(span.sum / span.existing) : 0;
        FormatLevel(average, exists, text, sizeof text);
        SetLabelText(25 + column, text);
    }
}

// Recomputes the statistics when the cursors have come to rest or the sample count has changed,
// and returns 1 only when it rewrote the labels. Two older keys are kept and the current one is
// compared with the older: after a cursor moves, the first two calls just shift the keys and the
// third, with the cursor unmoved, computes. This saves the work while a cursor is being dragged.
int32_t COpticalPowerLogPanel::UpdateStatistics()
{
    const PowerLogSettings settings = ReadSettings();
    const StatisticsKey current{std::min(ReadSamples().count, settings.capacity), settings.cursor[0],
                                settings.cursor[1]};
    if (current.c1 == olderKey_.c1 && current.c2 == olderKey_.c2) {
        // olderKey_ lags one computation behind, so after a single new sample the next two calls
        // compute before this returns 0 again.
        if (current.count == olderKey_.count && statisticsFresh_ != 0) {
            return 0;
        }
        RebuildTraces();
        ComputeStatistics(settings);
        olderKey_ = newerKey_;
        newerKey_ = current;
        statisticsFresh_ = 1;
        return 1;
    }
    olderKey_ = newerKey_;
    newerKey_ = current;
    statisticsFresh_ = 0;
    return 0;
}

// Pixel column of a sample within the main graph, or -1 when it is out of view. With a view of 101
// samples drawn one to one, the sample 50 after the start gives 50 * 650 / 101 = 321.
int32_t COpticalPowerLogPanel::SampleColumn(int32_t index) const
{
    const int32_t offset = index - viewStart_;
    if (offset < 0 || offset >= viewLength_) {
        return -1;
    }
    const int32_t span = std::min(viewLength_, kPowerLogMainPoints);
    int64_t point = offset;
    if (viewLength_ > kPowerLogMainPoints) {
        // Uses the same truncated 1/256 ratio as BuildPoints, so a cursor stands over the point
        // its sample went into; the lower bound of 1 guards the division.
        point = static_cast<int64_t>(offset) * 256 / std::max<int64_t>(static_cast<int64_t>(viewLength_) * 256 / kPowerLogMainPoints, 1);
    }
    const auto column = static_cast<int32_t>(point * kLogGraphWidth / std::max(span, 1));
    return std::min(column, kLogGraphWidth - 1);
}

// Screen row of a level, counted down from the top of the graph and held inside it. For a window
// of -50000 to 10000, level -20000 gives 30000 * 379 / 60000 = 189, so row 224. An empty window
// gives the top row rather than dividing by zero.
int32_t COpticalPowerLogPanel::LevelRow(int32_t level) const
{
    const int32_t height = levelTop_ - levelBottom_;
    if (height <= 0) {
        return kLogGraphY;
    }
    const auto row = static_cast<int32_t>(static_cast<int64_t>(levelTop_ - level) * (kLogGraphHeight - 1) / height);
    return kLogGraphY + std::clamp(row, 0, kLogGraphHeight - 1);
}

// Outlines on the overview the part the main graph shows. Samples are first converted to overview
// points, because that is the scale the overview is drawn in when the axis is longer than its
// point limit.
void COpticalPowerLogPanel::DrawViewFrame(const PowerLogSettings& settings)
{
    const int32_t axis = std::max(GetTimeAxisLength(settings.capacity, settings.intervalSeconds), 1);
    const int32_t span = std::min(axis, kPowerLogOverviewPoints);
    const auto toPoint = [axis](int32_t index) {
        return axis > kPowerLogOverviewPoints ? static_cast<int32_t>(static_cast<int64_t>(index) * kPowerLogOverviewPoints / axis) : index;
    };
    const int32_t left = kLogOverviewX + toPoint(viewStart_) * kLogOverviewWidth / span;
    const int32_t right = kLogOverviewX + toPoint(viewStart_ + viewLength_ - 1) * kLogOverviewWidth / span;
    const int32_t range = std::max(settings.rangeMaximum - settings.rangeMinimum, 1);
    const auto toRow = [&](int32_t level) {
        // For a range of -50000 to 10000, a window top of 4000 lies 6000 * 90 / 60000 = 9 rows
        // below the overview's top edge.
        return kLogOverviewY + static_cast<int32_t>(static_cast<int64_t>(settings.rangeMaximum - level) *
                                                    kLogOverviewHeight / range);
    };
    const int32_t top = toRow(levelTop_);
    const int32_t bottom = toRow(levelBottom_);
    // At least one pixel each way, so a strong zoom still leaves a mark.
    DrawRectIn(left, top, std::max(right - left, 1), std::max(bottom - top, 1), SchemeColour(SchemeEntry::ZoomWindow),
               0, 0);
}

void COpticalPowerLogPanel::DrawThresholds(const PowerLogSettings& settings)
{
    const int32_t range = std::max(settings.rangeMaximum - settings.rangeMinimum, 1);
    for (const int32_t threshold : {settings.upperThreshold, settings.lowerThreshold}) {
        // On the main graph a threshold outside the level window is left out; on the overview it
        // is drawn in any case, held to the edge rows.
        if (threshold <= levelTop_ && threshold >= levelBottom_) {
            const int32_t y = LevelRow(threshold);
            DrawLineIn(kLogGraphX + 1, y, kLogGraphX + kLogGraphWidth - 2, y, kLogGreyLine, kLogDashedStyle,
                       kGtSolidPattern, 0);
            char text[kLogTextBytes];
            std::snprintf(text, sizeof text, "%.2f", threshold / 1000.0);
            // The value normally stands above its line; within 20 rows of the top edge it goes
            // below, so that it stays inside the graph.
            const bool nearTop = y - kLogGraphY < 20;
            DrawTextIn(kLogGraphX + kLogGraphWidth - 2, nearTop ? y + 2 : y - 18, text, 2, 0,
                       SchemeColour(SchemeEntry::GraphValueText), kGtColourNone, 0);
        }
        const int32_t overviewY =
            kLogOverviewY + std::clamp(static_cast<int32_t>(static_cast<int64_t>(settings.rangeMaximum - threshold) *
                                                            kLogOverviewHeight / range),
                                       0, kLogOverviewHeight - 1);
        DrawLineIn(kLogOverviewX, overviewY, kLogOverviewX + kLogOverviewWidth - 1, overviewY, kLogGreyLine,
                   kLogDashedStyle, kGtSolidPattern, 0);
    }
}

void COpticalPowerLogPanel::DrawOneCursor(const PowerLogSettings& settings, int32_t cursor, bool active)
{
    const uint32_t colour = SchemeColour(cursor == 0 ? SchemeEntry::LightOn : SchemeEntry::LightOff);
    const int32_t position = settings.cursor[cursor];
    const int32_t column = SampleColumn(position);
    // A cursor outside the view gets no line here, but still has its mark on the overview below.
    if (column >= 0) {
        const int32_t x = kLogGraphX + column;
        DrawLineIn(x, kLogGraphY, x, kLogGraphY + kLogGraphHeight - 1, colour, kGtSolidStyle, kGtSolidPattern, 0);
        if (active) {
            // Five shrinking lines at each end, 11 pixels down to 3, form arrowheads pointing into
            // the graph to mark the active cursor.
            for (int32_t i = 0; i <= 4; ++i) {
                const int32_t half = 5 - i;
                DrawLineIn(x - half, kLogGraphY + i, x + half, kLogGraphY + i, colour, kGtSolidStyle,
                           kGtSolidPattern, 0);
                DrawLineIn(x - half, kLogGraphY + kLogGraphHeight - 1 - i, x + half,
                           kLogGraphY + kLogGraphHeight - 1 - i, colour, kGtSolidStyle, kGtSolidPattern, 0);
            }
        }
    }
    const int32_t axis = std::max(GetTimeAxisLength(settings.capacity, settings.intervalSeconds), 1);
    const int32_t overviewX =
        kLogOverviewX + std::clamp(static_cast<int32_t>(static_cast<int64_t>(position) * kLogOverviewWidth / axis), 0,
                                   kLogOverviewWidth - 1);
    DrawLineIn(overviewX, kLogOverviewY, overviewX, kLogOverviewY + kLogOverviewHeight - 1, colour, kGtSolidStyle,
               kGtSolidPattern, 0);
    const int32_t level = SampleAt(position);
    // The level line spans the full width and depends only on the level window, so it also appears
    // for a cursor that is out of view in time.
    if (level != kPowerLogNoSample && level <= levelTop_ && level >= levelBottom_) {
        const int32_t y = LevelRow(level);
        DrawLineIn(kLogGraphX, y, kLogGraphX + kLogGraphWidth - 1, y, colour, kGtSolidStyle, kGtSolidPattern, 0);
    }
}

void COpticalPowerLogPanel::DrawCursor(const PowerLogSettings& settings)
{
    // The active cursor is drawn last, so it lies on top where the two meet.
    const int32_t active = settings.activeCursor == 1 ? 1 : 0;
    DrawOneCursor(settings, 1 - active, false);
    DrawOneCursor(settings, active, true);
}

void COpticalPowerLogPanel::DrawZoomFactors(const PowerLogSettings& settings)
{
    const uint32_t colour = SchemeColour(SchemeEntry::Text);
    char text[kLogTextBytes];
    const struct {
        int32_t x;
        const char* icon;
        int32_t step;
    } zooms[] = {{130, "dB", settings.levelStep}, {260, "t", settings.timeStep}};
    for (const auto& zoom : zooms) {
        DrawRectIn(zoom.x, 15, 32, 16, colour, 0, 0);
        DrawTextIn(zoom.x + 16, 23, zoom.icon, 1, 1, colour, kGtColourNone, 0);
        std::snprintf(text, sizeof text, " : x%d", zoom.step);
        DrawTextIn(zoom.x + 32, 15, text, 0, 0, colour, kGtColourNone, 0);
    }
}

void COpticalPowerLogPanel::Redraw()
{
    // Comes first because it may move the view and rebuild the traces that the container then
    // draws.
    UpdateView();
    cGTContainer::Redraw();
    const PowerLogSettings settings = ReadSettings();
    // The marks have to follow the container's drawing, or the graphs would paint over them.
    DrawViewFrame(settings);
    if (settings.thresholdsShown) {
        DrawThresholds(settings);
    }
    if (settings.cursorsShown) {
        DrawCursor(settings);
    }
    DrawZoomFactors(settings);
}

// Follows one pointer gesture and returns the sample position to post, or -1 for none. x counts
// from the left edge of the main graph. Kind 4 ends the gesture; any other kind starts or
// continues it. A gesture is one of three things: a held cursor, a pan, or a press that may still
// become a click.
int32_t COpticalPowerLogPanel::HandlePointer(int32_t x, int32_t kind)
{
    const PowerLogSettings settings = ReadSettings();
    const int32_t perPixel = SamplesPerPixel256();
    int32_t post = -1;
    if (kind != 4) {
        // Repeated on each event until something is held or panning has begun. C1 is tested first
        // and so wins when both cursors are within reach.
        if (grabbedCursor_ < 0 && dragging_ == 0) {
            for (int32_t c = 0; c < 2 && grabbedCursor_ < 0; ++c) {
                const int32_t column = SampleColumn(settings.cursor[c]);
                if (column >= 0 && std::abs(x - column) <= kLogGrabDistance) {
                    grabbedCursor_ = c;
                    grabbedPosition_ = settings.cursor[c];
                    WriteCursorSetting(101, c, 0);
                }
            }
        }
        if (grabbedCursor_ < 0) {
            // A negative pressX_ means that no press has been noted yet.
            if (pressX_ < 0) {
                pressX_ = x;
                lastX_ = x;
            } else if (std::abs(x - lastX_) > kLogDragDistance) {
                dragging_ = 1;
                // Moving right shows earlier samples. perPixel is in 1/256 samples, so at 512 a
                // move of 20 pixels takes 40 off the start.
                viewStart_ = ClampViewStart(viewStart_ - (x - lastX_) * perPixel / 256, settings.capacity);
                RebuildTraces();
                Redraw();
                // Changed only after a counted move, so slow movements add up until they pass
                // kLogDragDistance.
                lastX_ = x;
            }
        } else {
            // Also reached by the event that took hold of the cursor, so the cursor jumps to the
            // pointer at once. With perPixel 512, x 100 is 200 samples after the view start.
            grabbedPosition_ = x * perPixel / 256 + viewStart_;
            WriteCursorSetting(103, grabbedCursor_, grabbedPosition_);
            Redraw();
        }
        return post;
    }
    // A pan posts nothing. A held cursor posts its last position, and a click posts the sample
    // under the point where the press began.
    if (dragging_ == 0) {
        if (grabbedCursor_ >= 0) {
            post = grabbedPosition_;
        } else if (pressX_ >= 0 && std::abs(x - pressX_) <= kLogClickDistance) {
            post = pressX_ * perPixel / 256 + viewStart_;
        }
    }
    // The whole gesture state is cleared on release, so the next press is judged afresh.
    grabbedCursor_ = -1;
    pressX_ = -1;
    lastX_ = 0;
    dragging_ = 0;
    return post;
}

// Only the horizontal position matters. The root plane is attached around HandlePointer because
// that may redraw, and the position is posted only after the plane is detached and the window task
// signalled.
void COpticalPowerLogPanel::OnPointer(int32_t x, int32_t /*y*/, int32_t kind)
{
    AttachWindow(kRootPlane);
    const int32_t post = HandlePointer(x - kLogGraphX, kind);
    DetachWindow(kRootPlane);
    ToolSignalWindowTask();
    if (post >= 0) {
        SetGramInt(GramFunctionKey{kAreaPowerMeter, PowerMeterFunction::SelectedCursorPosition, 0, 0}, post);
    }
}
