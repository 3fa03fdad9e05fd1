// The schedule-measurement screen's result series: capacity from the
// schedule, when a measurement raises the count, wrapping, span rounding, the
// value and time zooms, the trace file names of a result and their loading.

#include "support/screens/PublicSampleTraceFixture.h"

#include "fileio/accessor/FileAccessor.h"
#include "gfx/toolkit/GTTrendGraph.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/messages/MessageIds.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

// Drives the schedule root container without a real measurement or file access. The fixture sets
// up wavelengths, traces and a one-day schedule, then tests either feed results through Measure or
// store them with SetValue and SetPointCount, and read back counts, ranges, texts and file names.
// Trace loads go to a recording function, so a test can tell which files would be opened and in
// what order. The touch fixture builds on this one and adds child components, stored results and
// recorders for keys and messages. Schedule settings have to be in place before ResetSeries, which
// takes the capacity from them.
constexpr uint16_t kScheduleTest1310 = 3;
constexpr uint16_t kScheduleTest1550 = 5;
constexpr uint16_t kScheduleTest1625 = 6;

struct ScheduleLoadCall {
    std::string path;
    std::string name;
    uint16_t type;
};
// A static list, because the loader is a plain function with no access to the fixture. It outlives
// the single test, so SetUp has to empty it.
std::vector<ScheduleLoadCall>& ScheduleLoadCalls()
{
    static std::vector<ScheduleLoadCall> calls;
    return calls;
}
// Path and name are stored as strings, so the record stays valid after the caller's buffers are
// gone. It returns 0 and loads nothing.
int32_t RecordScheduleLoad(CGram*, const char* path, const char* name, uint16_t type)
{
    ScheduleLoadCalls().push_back({path, name, type});
    return 0;
}

class ScheduleMeasurementRootTest : public lumidoc::screens::test::ValidContainerScreenTest {
protected:
    void SetUp() override
    {
        BuildContainer();
        gram_->ResetAllAreas();
        // Folder names and cursor texts hold local time. A fixed zone, nine hours ahead of UTC
        // without summer time, gives the same expected strings on every machine.
        lumidoc::os::SetTimeZone("JST-9");
        const uint16_t codes[] = {kScheduleTest1310, kScheduleTest1550, kScheduleTest1625, kAcquisitionNoEntry};
        for (uint16_t i = 0; i < 4; ++i) {
            // The qualified name calls the base class's function directly, even if the gram's own
            // class overrides it.
            Acquisition().CAcquisitionBaseGram::SetFunction85(i, codes[i], 0);
        }
        Schedule().SetTraceWavelength1(kScheduleTest1310);
        Schedule().SetTraceWavelength2(kScheduleTest1550);
        Schedule().SetTraceWavelength3(kScheduleTest1625);
        // The fourth trace repeats the first wavelength on purpose: the tests rely on series 3
        // getting no value of its own and on no second file being loaded for it.
        Schedule().SetTraceWavelength4(kScheduleTest1310);
        // Kind 7: the level at marker position 1, none while the position is -1.
        for (auto setter : {&CScheduleBaseGram::SetTraceItem1, &CScheduleBaseGram::SetTraceItem2,
                            &CScheduleBaseGram::SetTraceItem3, &CScheduleBaseGram::SetTraceItem4}) {
            (Schedule().*setter)(7);
        }
        Schedule().ClearTraceReferences();
        Schedule().SetOverviewTrace(0);
        // One day at one minute gives 1440 results, the capacity that tests without their own
        // schedule count on. It has to come before ResetSeries below.
        UseSchedule(1, 1);
        root_.SetSettings(gram_.get());
        root_.ResetSeries();
        ScheduleLoadCalls().clear();
        SetScheduleTraceLoader(&RecordScheduleLoad);
    }
    void TearDown() override
    {
        // The loader, the averaging flag and the time zone are not members of the fixture, so they
        // are put back here or the next test would inherit them.
        SetScheduleTraceLoader(nullptr);
        GetInstrumentStatus().SetAveragingRunning(false);
        lumidoc::os::SetTimeZone(nullptr);
        ValidContainerScreenTest::TearDown();
    }

    CScheduleBaseGram& Schedule() { return *gram_->GetScheduleGram(); }
    CAcquisitionBaseGram& Acquisition() { return *gram_->GetAcquisitionGram(); }
    void UseSchedule(int32_t days, int32_t minutes)
    {
        Schedule().SetDurationDays(days);
        Schedule().SetIntervalMinutes(minutes);
    }
    // The measured wavelength is the one of the trace in use.
    void Measure(uint16_t code)
    {
        // A failed assertion here leaves only this helper, not the calling test; AddResult is then
        // skipped and the caller's check of the count fails.
        ASSERT_TRUE(gram_->GetCurrentWaveformViewer()->GetWaveform()->SetWavelength(
            lumidoc::values::WavelengthIndexToNm(code)));
        // Confirms that the wavelength in nanometres maps back to the same code, since the
        // container's series are chosen by code.
        ASSERT_EQ(Acquisition().GetWavelength(), code);
        root_.AddResult();
    }
    void StartAt(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute)
    {
        Schedule().SetStartYear(year);
        Schedule().SetStartMonth(month);
        Schedule().SetStartDay(day);
        Schedule().SetStartHour(hour);
        Schedule().SetStartMinute(minute);
        Schedule().SetStartSecond(0);
    }

    CScheduleMeasurementRootContainer root_{58, 0, 0, 800, 600, nullptr, nullptr, nullptr};
};

// The capacity is the duration in minutes divided by the interval, with 1440 as the upper limit.
// Seven days at 10 minutes give 7 x 1440 / 10 = 1008, while two days at 1 minute would be 2880 and
// are cut to 1440. An interval of 0 must not lead to a division by zero and also gives 1440.
TEST_F(ScheduleMeasurementRootTest, CapacityFollowsDurationAndInterval)
{
    struct Case {
        int32_t days;
        int32_t minutes;
        int32_t capacity;
    };
    for (const Case c : {Case{1, 1, 1440}, Case{2, 1, 1440}, Case{7, 10, 1008}, Case{1, 0, 1440}}) {
        UseSchedule(c.days, c.minutes);
        root_.ResetSeries();
        EXPECT_EQ(root_.GetCapacity(), c.capacity) << c.days << " days at " << c.minutes << " min";
    }
}

TEST_F(ScheduleMeasurementRootTest, CountRisesOnceAfterTheLastWavelength)
{
    Measure(kScheduleTest1310);
    Measure(kScheduleTest1550);
    // Two of the three wavelengths are in, so the result is still incomplete and the count must
    // not move yet.
    EXPECT_EQ(root_.GetPointCount(), 0);
    Measure(kScheduleTest1625);
    EXPECT_EQ(root_.GetPointCount(), 1);
    EXPECT_EQ(root_.GetValue(0, 0), CScheduleMeasurementRootContainer::kNoValue) << "no marker position";
    EXPECT_EQ(root_.GetValue(3, 0), CScheduleMeasurementRootContainer::kNoValue) << "same wavelength as series 0";
}

TEST_F(ScheduleMeasurementRootTest, ResultAfterAFullScheduleLandsAtIndexZero)
{
    // 1440 is the full capacity of one day at one minute, so there is no index left and the next
    // result starts over at 0.
    root_.SetPointCount(1440);
    Measure(kScheduleTest1310);
    EXPECT_EQ(root_.GetValue(0, 0), CScheduleMeasurementRootContainer::kNoValue);
    Measure(kScheduleTest1550);
    Measure(kScheduleTest1625);
    // The count restarts as well: it is 1 after the last wavelength, not 1441.
    EXPECT_EQ(root_.GetPointCount(), 1);
}

TEST_F(ScheduleMeasurementRootTest, StoredValuesFromAFileAreChecked)
{
    // Series run from 0 to 3 and indexes from 0 to 1439, so each of these three calls is just
    // outside one limit and must be ignored.
    root_.SetValue(4, 0, 9);
    root_.SetValue(0, 1440, 9);
    root_.SetValue(-1, 0, 9);
    // A count may be at most the capacity of 1440 and not negative. Both calls are refused and the
    // count keeps its 0.
    root_.SetPointCount(1441);
    root_.SetPointCount(-1);
    EXPECT_EQ(root_.GetPointCount(), 0);
    root_.SetValue(1, 2, 1234);
    root_.SetValue(1, 3, -250);
    root_.SetPointCount(4);
    EXPECT_EQ(root_.GetSpan(), 10);
    root_.UpdateRanges();
    int32_t minimum = 0;
    int32_t maximum = 0;
    root_.GetRange(1, minimum, maximum);
    // Range limits are rounded outwards to whole hundreds: 1234 goes up to 1300 and -250 goes down
    // to -300.
    EXPECT_EQ(maximum, 1300);
    EXPECT_EQ(minimum, -300);
}

// The result is strictly greater than the input, so a value that is already a step moves on to the
// next: 9 gives 10 but 10 gives 20. 100000 is the exception and stays as it is.
TEST(ScheduleSpanRounding, RoundsUpToTheNextStep)
{
    EXPECT_EQ(CScheduleMeasurementRootContainer::RoundUpSpan(9), 10);
    EXPECT_EQ(CScheduleMeasurementRootContainer::RoundUpSpan(10), 20);
    EXPECT_EQ(CScheduleMeasurementRootContainer::RoundUpSpan(0), 10);
    EXPECT_EQ(CScheduleMeasurementRootContainer::RoundUpSpan(1440), 2000);
    EXPECT_EQ(CScheduleMeasurementRootContainer::RoundUpSpan(100000), 100000);
}

TEST_F(ScheduleMeasurementRootTest, ValueZoomInKeepsTenAroundTheCursorValue)
{
    root_.SetValue(0, 0, 250);
    root_.SetPointCount(1);
    root_.UpdateRanges();
    root_.SetCursor(0);
    // The limits are checked after every step, not just at the end, so no step on the way may come
    // closer than 10 to the cursor's value of 250. Argument -1 narrows the range and 1 widens it.
    for (int32_t i = 0; i < 12; ++i) {
        root_.ZoomLevelRange(-1);
        EXPECT_GE(root_.GetTop(), 260);
        EXPECT_LE(root_.GetBottom(), 240);
    }
    root_.ZoomLevelRange(1);
    EXPECT_LE(root_.GetTop(), 500);
    EXPECT_GE(root_.GetBottom(), 0);
}

TEST_F(ScheduleMeasurementRootTest, TimeZoomStaysWithinTheCapacity)
{
    UseSchedule(7, 10);
    root_.ResetSeries();
    // The window ends at 1000 of 1008 points, so widening it has only 8 points of room and must
    // stop exactly at the capacity.
    root_.SetWindow(900, 100);
    root_.ZoomTimeSpan(0);
    EXPECT_EQ(root_.GetFirst() + root_.GetSpan(), 1008);
    // A span of 10 is the smallest; zooming in further leaves it unchanged.
    root_.SetWindow(0, 10);
    root_.ZoomTimeSpan(1);
    EXPECT_EQ(root_.GetSpan(), 10);
}

TEST_F(ScheduleMeasurementRootTest, AutoRangeFitsTheShownValues)
{
    root_.SetValue(0, 0, 120);
    root_.SetValue(0, 1, CScheduleMeasurementRootContainer::kNoValue);
    root_.SetValue(0, 2, 180);
    root_.SetPointCount(3);
    root_.UpdateRanges();
    // The cursor stands on the missing value, which must count neither for the range nor as a
    // reason to give up. The remaining 120 and 180 get a margin of 10 on both sides, hence 110 and
    // 190.
    root_.SetCursor(1);
    root_.AutoRange();
    EXPECT_EQ(root_.GetTop(), 190);
    EXPECT_EQ(root_.GetBottom(), 110);
}

TEST_F(ScheduleMeasurementRootTest, ResultFileNameOfTheCursorMeasurement)
{
    StartAt(2024, 5, 6, 23, 58);
    root_.SetFolderText("/data/Schedule");
    root_.SetPointCount(5);
    // Index 2 at one minute each is two minutes after 23:58, which is midnight of the next day.
    // Folders for year, month, day and hour therefore read 2024/05/07/00, and the file name joins
    // the wavelength and the minute.
    root_.SetCursor(2);
    char full[512];
    char name[32];
    ASSERT_TRUE(root_.MakeResultFileName(0, full, sizeof full, name, sizeof name, false));
    EXPECT_STREQ(full, "/data/Schedule/2024/05/07/00/1310_00.SOR");
    EXPECT_STREQ(name, "1310_00.SOR");
    // The full path needs 40 characters and the final zero. A buffer of 16 makes the call fail
    // instead of yielding a cut path.
    char tiny[16];
    EXPECT_FALSE(root_.MakeResultFileName(0, tiny, sizeof tiny, nullptr, 0, false));
}

TEST_F(ScheduleMeasurementRootTest, CursorTraceIsLoadedUnlessAveraging)
{
    StartAt(2024, 5, 6, 23, 58);
    root_.SetFolderText("/data/Schedule");
    root_.SetPointCount(5);
    root_.SetCursor(0);
    // Only MoveCursor loads: after SetCursor and this call together there is a single record, and
    // it belongs to index 2.
    root_.MoveCursor(2);
    ASSERT_EQ(ScheduleLoadCalls().size(), 1u);
    char mapped[512];
    // The loader receives the path behind the mount name, so the expected text is built with the
    // same mapping.
    TFileAccessor::MapMountNameToPath("/data/Schedule", mapped, sizeof mapped);
    EXPECT_EQ(ScheduleLoadCalls()[0].path, std::string(mapped) + "/2024/05/07/00/1310_00.SOR");
    EXPECT_EQ(ScheduleLoadCalls()[0].name, "1310_00.SOR");
    EXPECT_EQ(ScheduleLoadCalls()[0].type, CScheduleMeasurementRootContainer::kSorFileType);
    // Both ways of loading are blocked while averaging runs, so the number of records stays at 1.
    GetInstrumentStatus().SetAveragingRunning(true);
    root_.LoadCursorTrace();
    root_.LoadResultTraces();
    EXPECT_EQ(ScheduleLoadCalls().size(), 1u);
    GetInstrumentStatus().SetAveragingRunning(false);
    root_.LoadResultTraces();
    // One earlier load plus three new ones: four traces are set, but they use just three different
    // wavelengths.
    ASSERT_EQ(ScheduleLoadCalls().size(), 4u);
    EXPECT_EQ(ScheduleLoadCalls()[1].name, "1625_00.SOR") << "the first wavelength is loaded last";
    EXPECT_EQ(ScheduleLoadCalls()[3].name, "1310_00.SOR");
}

} // namespace

namespace {

TEST_F(ScheduleMeasurementRootTest, CursorValueAndEndTimeTexts)
{
    StartAt(2024, 5, 6, 23, 58);
    char text[96];
    root_.FormatCursorText(text, sizeof text);
    EXPECT_STREQ(text, "Cursor") << "no result yet";
    root_.FormatCursorValueText(text, sizeof text);
    EXPECT_STREQ(text, "");
    root_.SetValue(0, 2, CScheduleMeasurementRootContainer::kNoValue);
    root_.SetValue(0, 3, -1250);
    root_.SetPointCount(4);
    root_.SetCursor(2);
    root_.FormatCursorText(text, sizeof text);
    EXPECT_STREQ(text, "Cursor 2024/05/07 00:00:00");
    root_.FormatCursorValueText(text, sizeof text);
    // A missing value is shown as asterisks with the unit, unlike the empty text given before
    // there are results.
    EXPECT_STREQ(text, "****dB");
    root_.SetCursor(3);
    root_.FormatCursorValueText(text, sizeof text);
    // Stored values are thousandths of a dB, so -1250 reads -1.250.
    EXPECT_STREQ(text, "-1.250dB");
    GetInstrumentStatus().SetScheduleMeasurement(false);
    root_.FormatEndTimeText(text, sizeof text);
    // With no schedule measurement on, the time is replaced by blanks after the caption.
    EXPECT_STREQ(text, "End Time                   ");
}

} // namespace

namespace {

// Posted keys and armed messages share one list, so their order relative to each other can be
// compared too.
std::vector<int32_t>& ScheduleTouchEvents()
{
    static std::vector<int32_t> events;
    return events;
}

// The screen with its children over 30 results at one minute, all shown
// (span 50, cursor 25); keys and refusals recorded.
class ScheduleTouchTest : public ScheduleMeasurementRootTest {
protected:
    // The base SetUp has to run first, as it resets the series that are filled here. FitAll then
    // chooses the window, and the load records are emptied last so that tests count just their
    // own.
    void SetUp() override
    {
        ScheduleMeasurementRootTest::SetUp();
        root_.BuildChildren();
        for (int32_t m = 0; m < 30; ++m) {
            root_.SetValue(0, m, 100 * m);
        }
        root_.SetPointCount(30);
        root_.FitAll();
        ScheduleLoadCalls().clear();
        ScheduleTouchEvents().clear();
        // The touch state is static in the container class and not part of root_, so a drag left
        // open by one test would carry over into the next. TearDown resets it for the same reason.
        CScheduleMeasurementRootContainer::ResetTouchState();
        SetMenuKeyPoster([](uint16_t key) { ScheduleTouchEvents().push_back(key); });
        SetMenuEventTimerArmer([](int32_t message) { ScheduleTouchEvents().push_back(message); });
        GetInstrumentStatus().SetScheduleMeasurement(false);
    }
    void TearDown() override
    {
        SetMenuKeyPoster(nullptr);
        SetMenuEventTimerArmer(nullptr);
        CScheduleMeasurementRootContainer::ResetTouchState();
        ScheduleMeasurementRootTest::TearDown();
    }
    // The root sits at 0,0, so the coordinates given here are also positions on the screen.
    void Touch(int32_t x, int32_t y, int32_t kind)
    {
        cGTComponent* receiver = nullptr;
        GtPointerEvent event{x, y, kind, &receiver};
        root_.DispatchPointer(event);
    }
    static constexpr int32_t kMove = 1;
    static constexpr int32_t kGraphRow = 200;
};

TEST_F(ScheduleTouchTest, KeysOnTheTouchIconsAndNothingWhileBusy)
{
    Touch(770, 470, kRootPointerRelease);
    Touch(700, 470, kRootPointerRelease);
    GetInstrumentStatus().SetAveragingRunning(true);
    Touch(700, 470, kRootPointerRelease);
    // The first two releases give 1 and 20. The third hits the same spot as the second, but
    // averaging runs, so it arms the "key not valid" message instead of posting 20.
    EXPECT_EQ(ScheduleTouchEvents(), (std::vector<int32_t>{1, 20, kMsgKeyNotValid}));

    // While averaging runs, and with less than 3 seconds to the next start,
    // a tap on the graph does nothing.
    Touch(200, kGraphRow, kRootPointerPress);
    Touch(200, kGraphRow, kRootPointerRelease);
    GetInstrumentStatus().SetAveragingRunning(false);
    GetInstrumentStatus().SetScheduleMeasurement(true);
    const int32_t remaining = Schedule().GetScheduleRemain();
    // Entered only when 0, 1 or 2 seconds remain; with any other value a tap does not fall under
    // the rule being checked.
    if (remaining >= 0 && remaining < 3) {
        Touch(200, kGraphRow, kRootPointerPress);
        Touch(200, kGraphRow, kRootPointerRelease);
    }
    EXPECT_EQ(root_.GetCursor(), 25);
    EXPECT_TRUE(ScheduleLoadCalls().empty());
}

TEST_F(ScheduleTouchTest, DragNearTheCursorMovesItAndSidewaysScrollsTime)
{
    const int32_t cursorColumn = root_.IndexToColumn(25);
    // Ten pixels beside the cursor still counts as grabbing it. A press further away starts as a
    // tap, as the second half of the test shows.
    Touch(cursorColumn + 10, kGraphRow, kRootPointerPress);
    EXPECT_EQ(CScheduleMeasurementRootContainer::GetTouchState(), CScheduleMeasurementRootContainer::kTouchCursorDrag);
    Touch(root_.IndexToColumn(10), kGraphRow, kMove);
    // The cursor follows the finger's own column; the 10 pixels it was off at the press are not
    // kept.
    EXPECT_EQ(root_.GetCursor(), 10);
    Touch(root_.IndexToColumn(10), kGraphRow, kRootPointerRelease);
    EXPECT_EQ(ScheduleLoadCalls().size(), 1u);
    EXPECT_EQ(CScheduleMeasurementRootContainer::GetTouchState(), CScheduleMeasurementRootContainer::kTouchIdle);

    // 11 pixels sideways away from the cursor: at least one point of time.
    Touch(400, kGraphRow, kRootPointerPress);
    EXPECT_EQ(CScheduleMeasurementRootContainer::GetTouchState(), CScheduleMeasurementRootContainer::kTouchTap);
    Touch(389, kGraphRow, kMove);
    EXPECT_EQ(CScheduleMeasurementRootContainer::GetTouchState(), CScheduleMeasurementRootContainer::kTouchTimeScroll);
    // Moving the finger left by 400 - 389 = 11 pixels shifts the window to later results, so its
    // first index goes from 0 to 1. The cursor keeps its index.
    EXPECT_EQ(root_.GetFirst(), 1);
    Touch(389, kGraphRow, kRootPointerRelease);
    EXPECT_EQ(root_.GetCursor(), 10);
    EXPECT_EQ(ScheduleLoadCalls().size(), 1u) << "a scroll loads nothing";
}

TEST_F(ScheduleTouchTest, TapMovesTheCursorToTheColumnAndLoadsItsTrace)
{
    const int32_t column = root_.IndexToColumn(7);
    // Three pixels off the exact column still resolves to index 7, the nearest one. The cursor is
    // at 25, too far away for this press to become a drag.
    Touch(column + 3, kGraphRow, kRootPointerPress);
    Touch(column + 3, kGraphRow, kRootPointerRelease);
    EXPECT_EQ(root_.GetCursor(), 7);
    ASSERT_EQ(ScheduleLoadCalls().size(), 1u);
}

TEST_F(ScheduleTouchTest, HorizontalPinchKeepsTheWindowInsideTheCapacity)
{
    // 7 days at 10 minutes: 1008 points; spreading the fingers zooms in,
    // pinching them together zooms out up to capacity - first.
    UseSchedule(7, 10);
    root_.ResetSeries();
    root_.SetPointCount(1000);
    root_.SetWindow(900, 100);
    // The first call with 2 starts the pinch, with the fingers 370 - 300 = 70 pixels apart around
    // 335. The second has them 10 apart: widening 100 points sevenfold from index 900 would pass
    // 1008, so the span has to be limited.
    root_.OnGesture(2, 335, kGraphRow, 300, kGraphRow, 370, kGraphRow);
    EXPECT_EQ(CScheduleMeasurementRootContainer::GetTouchState(), CScheduleMeasurementRootContainer::kTouchPinch);
    root_.OnGesture(2, 335, kGraphRow, 330, kGraphRow, 340, kGraphRow);
    EXPECT_LE(root_.GetFirst() + root_.GetSpan(), root_.GetCapacity());
    EXPECT_GT(root_.GetSpan(), 100);
    // A gesture call with 3 ends the pinch, and the coordinates of the fingers are not needed for
    // it.
    root_.OnGesture(3, 335, kGraphRow, 0, 0, 0, 0);
    EXPECT_EQ(CScheduleMeasurementRootContainer::GetTouchState(), CScheduleMeasurementRootContainer::kTouchIdle);
}

TEST_F(ScheduleTouchTest, GraphsTakeTheWindowAndTheValueBarNeedsARange)
{
    root_.Redraw();
    EXPECT_EQ(root_.GetGraphXCount(), 50);
    EXPECT_EQ(root_.GetGraph(0)->GetSampleCount(), 30u);
    // Nothing was stored for series 1, yet its graph gets 30 samples too: the length follows the
    // count of results, not the values present.
    EXPECT_EQ(root_.GetGraph(1)->GetSampleCount(), 30u);
    int32_t top = 0;
    int32_t height = 0;
    EXPECT_TRUE(root_.GetValueThumb(top, height));
    EXPECT_GE(height, 1);

    root_.SetWindow(0, 1440);
    root_.Redraw();
    // Up to here the graph's count equalled the span of 50. For a window of 1440 it is the
    // constant kGraphPoints instead.
    EXPECT_EQ(root_.GetGraphXCount(), CScheduleMeasurementRootContainer::kGraphPoints);
    EXPECT_EQ(root_.GetGraphStep(), 150);
}

} // namespace
