// The PowerMeter Valid gram over a power-meter data object: the readings it
// takes from the data, the PON judgement, the logging cursor's accelerated
// moves and step index, and the refusals of functions 87 and 103.

#include "support/params/FakeGrams.h"
#include "support/grams/sync/AreaRequestSupport.h"

#include "grams/valid/MultiFiberLossTestValidGram.h"
#include "grams/valid/PowerMeterValidGram.h"
#include "grams/valid/ValidGrams.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/PowerMeterData.h"
#include "params/PowerMeterLog.h"
#include "params/areas/BaseGrams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace lumidoc::test {
namespace {

// The Valid gram with its meter text in view.
class InspectablePowerMeterGram : public CPowerMeterValidGram {
public:
    using CPowerMeterValidGram::CPowerMeterValidGram;
    using CPowerMeterBaseGram::GetMeterText;
};

// Both fixtures in this file build their containers from this list, so the loss-test area sits
// beside the power meter in the power-meter tests too.
constexpr GramSlotFill kPowerMeterTestAreas[] = {
    {kAreaPowerMeter, GramKind::Valid}, {kAreaMultiFiberLossTest, GramKind::Valid}, {kAreaMenu, GramKind::Valid}};

// The log and the loss-test setting are global objects that outlive a test, so they are put back
// to defaults both before and after each one. The measured data belongs to the fixture and is new
// for each test.
class PowerMeterValidGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        // This registration follows RegisterValidGrams so that the inspectable class takes the
        // place of the plain Valid gram, and it comes before the container is built. PowerMeter()
        // casts without a check and depends on that order.
        RegisterGramKind(kAreaPowerMeter, GramKind::Valid, &MakeGram<InspectablePowerMeterGram>);
        GetPowerMeterLog().ResetPowerMeterLog();
        GetMultiFiberLossTestSetting().SetDefaults();
        data_->ResetSettings();
        gram_ = std::make_unique<TestContainer>(kPowerMeterTestAreas);
        gram_->SetPowerMeterManager(data_.get());
    }
    void TearDown() override
    {
        // The container goes first, while the data object it was given and the registered kinds
        // still exist.
        gram_.reset();
        GetPowerMeterLog().ResetPowerMeterLog();
        GetMultiFiberLossTestSetting().SetDefaults();
        ClearGramKinds();
    }

    InspectablePowerMeterGram& PowerMeter() { return *static_cast<InspectablePowerMeterGram*>(gram_->GetPowerMeterGram()); }
    int32_t Set(uint16_t function, uint32_t value, uint32_t index = 255)
    {
        return SetOn(*gram_, kAreaPowerMeter, function, value, index);
    }
    uint32_t Get(uint16_t function, uint32_t index = 255) { return GetOn(*gram_, kAreaPowerMeter, function, index); }
    // The averaged power of a channel as one reading with averaging 1.
    void Measure(uint16_t channel, int32_t power)
    {
        // Averaging over 1 lets a single reading complete the average. A failed ASSERT here leaves
        // this helper but not the calling test, which runs on.
        ASSERT_TRUE(data_->SetAverageTimes(channel, 1));
        ASSERT_TRUE(data_->AddChannelReading(channel, power));
    }
    void Thresholds(uint16_t slot, int32_t lower, int32_t upper)
    {
        ASSERT_TRUE(data_->SetLowerThreshold(slot, lower));
        ASSERT_TRUE(data_->SetUpperThreshold(slot, upper));
    }

    // Declared before gram_ so that it is destroyed after it: the container holds a plain pointer
    // to this object.
    std::unique_ptr<CPowerMeterData> data_ = std::make_unique<CPowerMeterData>();
    std::unique_ptr<TestContainer> gram_;
};

// The log's length limits the index, and a request that is too high is lowered rather than
// refused. With 300 points a request for 5 reads back as 4, while 600 points are enough for 5.
TEST_F(PowerMeterValidGramTest, StepIndexKeepsTenStepsInTheLog)
{
    struct Case {
        uint32_t count;
        uint16_t asked;
        uint32_t stored;
    };
    for (const Case c : {Case{300, 5, 4}, Case{1000, 2, 2}, Case{1000, 5, 5}, Case{30, 3, 1}, Case{15, 1, 0},
                         Case{600, 5, 5}}) {
        // The count has to be set before function 105, because the limit is worked out from the
        // log's current length.
        GetPowerMeterLog().SetPowerMeterLogCount(c.count);
        EXPECT_EQ(Set(105, c.asked), 0);
        EXPECT_EQ(Get(105), c.stored) << c.count << " " << c.asked;
    }
}

// The distance from the present position picks the step, and the cursor moves by that step instead
// of landing on the request. From 100, a request for 106 is 6 away and gives a step of 20, so 120;
// 93 is 7 back and gives 80. A request for 100 itself counts as a small step back, to 98.
TEST_F(PowerMeterValidGramTest, CursorMovesByAcceleratedSteps)
{
    GetPowerMeterLog().SetPowerMeterLogCount(1000);
    struct Case {
        int32_t requested;
        int32_t position;
    };
    // e = 1000: steps of 50, 20, 10 and 2 points.
    for (const Case c : {Case{120, 150}, Case{100, 98}, Case{106, 120}, Case{103, 110}, Case{101, 102},
                         Case{98, 98}, Case{96, 90}, Case{93, 80}, Case{50, 50}}) {
        // The qualified call goes past the Valid gram's own rule and puts cursor 0 exactly on 100.
        // Without it each case would start where the last one ended and the expected positions
        // would not hold.
        PowerMeter().CPowerMeterBaseGram::SetFunction103(0, 100, 0);
        EXPECT_EQ(Set(102, static_cast<uint32_t>(c.requested)), 0); // the selected cursor, flag 1
        EXPECT_EQ(Get(103), static_cast<uint32_t>(c.position)) << c.requested;
    }
    EXPECT_EQ(PowerMeter().IsCursorMoved(), 1);
}

TEST_F(PowerMeterValidGramTest, CursorStaysWithinTheLog)
{
    GetPowerMeterLog().SetPowerMeterLogCount(1000);
    // Positions count from 0, so with 1000 points the request for 5000 ends at 999. The call still
    // returns 0, as being limited is not an error.
    EXPECT_EQ(Set(103, 5000), 0);
    EXPECT_EQ(Get(103), 999u);
    // The value travels as an unsigned word and must be read as signed again. Taken as a large
    // unsigned number, -3 would end at 999 and not at 0.
    EXPECT_EQ(Set(103, static_cast<uint32_t>(-3)), 0);
    EXPECT_EQ(Get(103), 0u);
    // A short log moves without acceleration.
    GetPowerMeterLog().SetPowerMeterLogCount(50);
    // From 10 to 30 is a distance of 20, which in the log of 1000 points would give a step of 50.
    // Here the cursor lands on 30 itself.
    PowerMeter().CPowerMeterBaseGram::SetFunction103(0, 10, 0);
    Set(102, 30);
    EXPECT_EQ(Get(103), 30u);
}

TEST_F(PowerMeterValidGramTest, CursorIndexAboveOneIsRefusedFirst)
{
    GetPowerMeterLog().SetPowerMeterLogCount(1000);
    // Function 106 runs before the refused calls, and the moved mark must still read 0 after them:
    // a refused move leaves no trace.
    PowerMeter().RunFunction106();
    EXPECT_EQ(PowerMeter().MoveLogCursor(2, 50, 1), CPowerMeterValidGram::kCursorRefused);
    EXPECT_EQ(PowerMeter().MoveLogCursor(-1, 50, 0), CPowerMeterValidGram::kCursorRefused);
    EXPECT_EQ(PowerMeter().IsCursorMoved(), 0);
    // Index 1 is the highest cursor accepted, so the pair 2 and -1 above tests both sides of the
    // range 0 to 1.
    EXPECT_EQ(PowerMeter().MoveLogCursor(1, 50, 0), 0);
    EXPECT_EQ(PowerMeter().GetCursorAt(1), 50);
}

TEST_F(PowerMeterValidGramTest, LoggingSettingsResetTheCursorWithoutStoring)
{
    GetPowerMeterLog().SetPowerMeterLogCount(1000);
    // Nonzero values go in first, so that the zeros read after function 38 can only come from its
    // reset.
    Set(105, 3);
    Set(104, 2);
    Set(103, 500);
    Set(38, 300);
    EXPECT_EQ(Get(105), 0u);
    EXPECT_EQ(Get(104), 0u);
    EXPECT_EQ(Get(103), 0u);
    EXPECT_EQ(PowerMeter().IsCursorMoved(), 0);
    EXPECT_EQ(Get(38), 1000u); // the log's count, not the value set

    // Cursor 1 is placed through the base class, and function 36 must clear it as well. The reset
    // therefore reaches this cursor too, not just the one read by function 103.
    PowerMeter().CPowerMeterBaseGram::SetFunction103(1, 7, 0);
    Set(36, 1);
    EXPECT_EQ(PowerMeter().GetCursorAt(1), 0);
}

TEST_F(PowerMeterValidGramTest, LogIntervalCodes)
{
    struct Case {
        uint32_t milliseconds;
        uint32_t code;
    };
    // Four exact intervals have a code and other values give 0; they are not rounded to a
    // neighbour. 3000 lies between the intervals of codes 2 and 3 and still reads 0.
    for (const Case c : {Case{1000, 1}, Case{2000, 2}, Case{5000, 3}, Case{10000, 4}, Case{3000, 0}, Case{500, 0}}) {
        GetPowerMeterLog().SetPowerMeterLogInterval(c.milliseconds);
        EXPECT_EQ(Get(37), c.code) << c.milliseconds;
    }
}

// The direction decides which slots are searched for a wavelength and which channel is judged. The
// result is 1 when the wavelength is found and the channel's averaged power lies within its
// thresholds.
TEST_F(PowerMeterValidGramTest, PonJudgementByDirection)
{
    ASSERT_TRUE(data_->SetSettingWavelength(0, 1310));
    ASSERT_TRUE(data_->SetSettingWavelength(1, 1490));
    Thresholds(0, -30000, -10000);
    Measure(0, -20000);
    EXPECT_EQ(Get(91), 1u); // direction 0: slot 0, channel 0
    EXPECT_EQ(Get(92), 0u); // slot 1 is not searched
    Measure(0, -31000);
    EXPECT_EQ(Get(91), 0u);

    // Direction 1: 1310 nm in slot 1 judges channel 2.
    Set(61, 1);
    ASSERT_TRUE(data_->SetSettingWavelength(0, 1550));
    ASSERT_TRUE(data_->SetSettingWavelength(1, 1310));
    Thresholds(2, -25000, -14999);
    // -26000 would pass the limits -30000 to -10000 held by slots 0 and 1. That function 91 reads
    // 0 shows that channel 2 is judged by threshold slot 2, whose lower limit is -25000.
    Measure(2, -26000);
    Thresholds(1, -30000, -10000);
    Measure(1, -20000);
    EXPECT_EQ(Get(91), 0u);
    Measure(2, -15000); // averages to -14999: the upper threshold itself passes
    EXPECT_EQ(Get(91), 1u);
    EXPECT_EQ(Get(93), 1u); // 1550 nm in slot 0 judges channel 1
    EXPECT_EQ(Get(92), 0u); // no slot holds 1490 nm
}

TEST_F(PowerMeterValidGramTest, ReadingsComeFromTheData)
{
    ASSERT_TRUE(data_->SetSettingWavelength(1, 1310));
    EXPECT_EQ(Get(6, 1), 3u);
    EXPECT_EQ(Get(7, 1), 1310u);
    // 1383 nm is accepted by the data object but has no code of its own, so function 6 gives 0.
    ASSERT_TRUE(data_->SetSettingWavelength(1, 1383));
    EXPECT_EQ(Get(6, 1), 0u);
    ASSERT_TRUE(data_->SetCalibrationOffset(0, 500));
    // The offset of 500 shifts both ends of the level range by the same amount, so each is
    // compared with the data object's own limit plus 500.
    EXPECT_EQ(static_cast<int32_t>(Get(22, 0)), data_->GetMaximumLevel() + 500);
    EXPECT_EQ(static_cast<int32_t>(Get(23, 0)), data_->GetMinimumLevel() + 500);
    EXPECT_EQ(static_cast<int32_t>(Get(72)), 500);
    ASSERT_TRUE(data_->SetAverageTimes(0, 10));
    EXPECT_EQ(Get(13, 0), 10u);
    // The data object accepts an average of 20, but function 13 has no value to show for it and
    // reads 0xFFFF.
    ASSERT_TRUE(data_->SetAverageTimes(0, 20));
    EXPECT_EQ(Get(13, 0), 0xFFFFu);
    Measure(0, 12000);
    EXPECT_EQ(Get(16, 0), 12000u);
    EXPECT_EQ(Get(21, 0), 2u);
}

TEST_F(PowerMeterValidGramTest, SourceModeGatesUnitLinkAndIdleState)
{
    // The two units are given different values, so that function 4 shows which one it reads: 2 at
    // first, and 0 once function 30 is set to 1.
    data_->SetUnit(2);
    data_->SetUnitForAuto(0);
    EXPECT_EQ(Get(4), 2u);
    EXPECT_EQ(Get(62), 1u);
    Set(87, 1);
    EXPECT_EQ(Get(87), 1u);

    Set(30, 1);
    EXPECT_EQ(Get(4), 0u);
    EXPECT_EQ(Get(62), 0u);
    // The refused value 0 differs from the 1 already held, so reading 1 afterwards proves that the
    // refusal came before any store.
    EXPECT_EQ(Set(87, 0), 1);
    EXPECT_EQ(Get(87), 1u); // nothing stored
}

TEST_F(PowerMeterValidGramTest, MeterTextKeepsThirtyTwoBytes)
{
    const std::string text(40, 't');
    GramFunctionRequest request = LocalAreaRequest(kAreaPowerMeter, 88, kOperationSet);
    // The length goes in its own field and the value carries just the pointer, so the text has to
    // stay alive until Dispatch returns. The 40 letters exceed what the gram keeps, and the rest
    // is cut without an error.
    request.reserved1 = static_cast<uint32_t>(text.size());
    request.SetValuePointer(text.c_str());
    EXPECT_EQ(gram_->Dispatch(&request), 0);
    EXPECT_EQ(std::string(PowerMeter().GetMeterText()), std::string(32, 't'));
}

TEST_F(PowerMeterValidGramTest, LossTestPositionTests)
{
    EXPECT_EQ(Get(66), 1u);
    ASSERT_TRUE(data_->SetCurrentFiberSkipped(1));
    EXPECT_EQ(Get(66), 0u);
    EXPECT_EQ(Get(65), 0u); // a skipped record has no room
    ASSERT_TRUE(data_->SetCurrentFiberSkipped(0));
    EXPECT_EQ(Get(65), 1u);
    EXPECT_EQ(Get(67), 0u); // room left: nothing to store yet
    EXPECT_EQ(static_cast<int32_t>(Get(56)), data_->GetLossTestStartNumber());
    EXPECT_EQ(static_cast<int32_t>(Get(57)), data_->GetLossTestFiberCount());
}

// ---- MultiFiberLossTest ----

// The loss-test gram with the states its steps mark in view.
class RecordingLossTestGram : public CMultiFiberLossTestValidGram {
public:
    using CMultiFiberLossTestValidGram::CMultiFiberLossTestValidGram;
    // The steps mark a state by calling this virtual function with function number 22. Noting the
    // value here makes the mark visible even though nothing is stored.
    int32_t SetValue(uint16_t function, uint16_t value) override
    {
        if (function == 22) {
            marked.push_back(value);
        }
        return CMultiFiberLossTestValidGram::SetValue(function, value);
    }
    std::vector<uint16_t> marked;
};

class MultiFiberLossTestValidGramTest : public PowerMeterValidGramTest {
protected:
    void SetUp() override
    {
        // The base SetUp clears the registered kinds, so it has to run before the recording gram
        // is registered.
        PowerMeterValidGramTest::SetUp();
        RegisterGramKind(kAreaMultiFiberLossTest, GramKind::Valid, &MakeGram<RecordingLossTestGram>);
        // The first container was built before the recording gram was registered, so it is
        // replaced. The new one knows nothing of the data object until it is given it again.
        gram_ = std::make_unique<TestContainer>(kPowerMeterTestAreas);
        gram_->SetPowerMeterManager(data_.get());
    }
    RecordingLossTestGram& LossTest() { return *static_cast<RecordingLossTestGram*>(gram_->GetMultiFiberLossTestGram()); }
    uint32_t GetLossTest(uint16_t function) { return GetOn(*gram_, kAreaMultiFiberLossTest, function); }
    int32_t RunLossTest(uint16_t function, uint16_t value = 0)
    {
        return SetOn(*gram_, kAreaMultiFiberLossTest, function, value);
    }
};

// Function 22 derives the state from the mode, and a mode without its own entry, such as 1 or 9,
// gives state 2. Functions 23, 25 and 26 then test that state: mode 2 gives state 5, so 23 reads 0
// while 25 and 26 read 1.
TEST_F(MultiFiberLossTestValidGramTest, StateMapAndItsQueries)
{
    struct Case {
        uint32_t mode;
        uint32_t state;
        uint32_t notState2Or5;
        uint32_t notState2;
        uint32_t notState4;
    };
    for (const Case c : {Case{0, 3, 1, 1, 1}, Case{2, 5, 0, 1, 1}, Case{3, 6, 1, 1, 1}, Case{4, 4, 1, 1, 0},
                         Case{1, 2, 0, 0, 1}, Case{9, 2, 0, 0, 1}}) {
        GetMultiFiberLossTestSetting().SetMode(c.mode);
        EXPECT_EQ(GetLossTest(22), c.state) << c.mode;
        EXPECT_EQ(GetLossTest(23), c.notState2Or5) << c.mode;
        EXPECT_EQ(GetLossTest(25), c.notState2) << c.mode;
        EXPECT_EQ(GetLossTest(26), c.notState4) << c.mode;
    }
}

TEST_F(MultiFiberLossTestValidGramTest, SkippedOrPausedFibreCannotBeMeasured)
{
    EXPECT_EQ(GetLossTest(24), 1u);
    ASSERT_TRUE(data_->SetCurrentFiberSkipped(1));
    EXPECT_EQ(GetLossTest(24), 0u);
    // The skip is taken back first, so that the next 0 comes from state 5 alone.
    ASSERT_TRUE(data_->SetCurrentFiberSkipped(0));
    GetMultiFiberLossTestSetting().SetMode(2); // state 5
    EXPECT_EQ(GetLossTest(24), 0u);
    EXPECT_EQ(Get(67), 0u); // nor is a reading stored in state 5
}

TEST_F(MultiFiberLossTestValidGramTest, WavelengthCodesEndAtTheFirstUnsetEntry)
{
    CMultiFiberLossTestSetting& setting = GetMultiFiberLossTestSetting();
    ASSERT_TRUE(setting.SetWavelength(0, 1310));
    ASSERT_TRUE(setting.SetWavelength(1, 1550));
    EXPECT_EQ(GetLossTest(5), 3u);
    EXPECT_EQ(GetLossTest(6), 5u);
    EXPECT_EQ(GetLossTest(7), 0u);
    ASSERT_TRUE(setting.SetWavelength(0, CMultiFiberLossTestSetting::kUnsetWavelength));
    // Entry 1 is written again after entry 0 is unset, so the 0 read for it comes from stopping at
    // entry 0 and not from a missing value.
    ASSERT_TRUE(setting.SetWavelength(1, 1550)); // after an unset entry
    EXPECT_EQ(GetLossTest(6), 0u);
}

TEST_F(MultiFiberLossTestValidGramTest, StepsMarkTheirStates)
{
    struct Case {
        uint16_t function;
        std::vector<uint16_t> marked;
    };
    for (const Case& c : {Case{10, {2}}, Case{11, {3}}, Case{12, {3}}, Case{13, {2}}, Case{14, {3}},
                          Case{15, {5}}, Case{16, {3}}, Case{17, {4}}, Case{18, {3}}, Case{19, {}}, Case{20, {}}}) {
        // The marks pile up in one gram across the cases, so the list is emptied before each step.
        LossTest().marked.clear();
        EXPECT_EQ(RunLossTest(c.function), 0);
        EXPECT_EQ(LossTest().marked, c.marked) << c.function;
    }
    // The validation layer stores no state.
    EXPECT_EQ(GetMultiFiberLossTestSetting().GetMode(), 0u);
}

TEST_F(MultiFiberLossTestValidGramTest, StartAndItemSetThePowerMeterWord)
{
    RunLossTest(2);
    EXPECT_EQ(Get(40), 1u);
    // Function 0 puts the word back to 0, so the 1 read at the end must come from function 3.
    RunLossTest(0);
    EXPECT_EQ(Get(40), 0u);
    RunLossTest(3, 2);
    EXPECT_EQ(Get(40), 1u);
}

TEST_F(MultiFiberLossTestValidGramTest, ProjectNameAndSettings)
{
    CMultiFiberLossTestSetting& setting = GetMultiFiberLossTestSetting();
    setting.SetProjectName(std::string(40, 'p').c_str());
    setting.SetTestItem(2);
    setting.SetLayoutFlag(1);
    setting.SetFibreLimit(48);
    char name[CMultiFiberLossTestBaseGram::kProjectNameSize];
    TextOn(*gram_, kAreaMultiFiberLossTest, 1, kOperationGet, name);
    // The string is built up to the first zero byte, so the gram must leave an ending after the 32
    // letters it keeps of the 40.
    EXPECT_EQ(std::string(name), std::string(32, 'p'));
    EXPECT_EQ(GetLossTest(3), 2u);
    EXPECT_EQ(GetLossTest(8), 1u);
    EXPECT_EQ(GetLossTest(9), 48u);
}

} // namespace
} // namespace lumidoc::test
