// The sequence-kind grams on a sequence container with its real request
// block: each case dispatches one area function and compares the five
// request tables after it with the flags it must leave raised (the container
// raises the gram sequence's request (2, 0) before every dispatch).

#include "support/platform/kernel/KernelTestSupport.h"

#include "app/sequence/SequenceRequestBlock.h"
#include "grams/seq/AcquisitionSeqGram.h"
#include "grams/seq/CalibrateOTDRSeqGram.h"
#include "grams/seq/DisplaySeqGram.h"
#include "grams/seq/SeqKindGrams.h"
#include "support/grams/sync/AreaRequestSupport.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "measure/OtdrCalibrationBlock.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMonitorData.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/drivers/FuncDriver.h"
#include "platform/drivers/PowerManagerDriver.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// (entry, table); table 0 stands for the entry in all five tables.
struct Flag {
    // The order is entry, table, as RaiseSequenceRequest takes it. The pairs in FlagSet run the
    // other way round, table first.
    int32_t entry;
    int32_t table;
};

// The number of entries in each table. Tables count from 1, so index 0 is a filler. Raised scans
// up to these bounds: table 1 ends at entry 49 and table 5 at entry 19, and a flag beyond them
// would go unnoticed.
constexpr int32_t kSeqTestTableSizes[] = {0, 50, 24, 24, 21, 20};

// Raised flags as (table, entry) pairs of single tables.
using FlagSet = std::set<std::pair<int32_t, int32_t>>;

// Turns the short notation into single flags. {4, 0} becomes entry 4 in tables 1 to 5, while {18,
// 4} stays the one pair (4, 18). Flags named twice merge in the set, and a table number outside 0
// to 5 adds nothing.
FlagSet Expand(const std::vector<Flag>& flags)
{
    FlagSet out;
    for (const Flag& f : flags) {
        for (int32_t table = 1; table <= 5; ++table) {
            if (f.table == table || f.table == 0) {
                out.insert({table, f.entry});
            }
        }
    }
    return out;
}

// Prints the entry first, then the table, so that a failure message reads like the flags in the
// case lists.
std::string Describe(const FlagSet& flags)
{
    std::string text;
    for (const auto& [table, entry] : flags) {
        text += "(" + std::to_string(entry) + "," + std::to_string(table) + ") ";
    }
    return text;
}

// Declared ahead because the function members of SeqCase take the fixture by reference, and the
// fixture in turn uses SeqCase.
class SeqKindGramsTest;

// One dispatch with its surroundings. The defaults mean a set operation that returns 0 and leaves
// no flag raised, so a case without an after list expects empty tables. Designated initialisers
// must keep the order in which the members are declared here.
struct SeqCase {
    const char* name = "";
    int32_t area = kAreaNone;
    uint32_t function = 0;
    uint32_t value = 0;
    std::vector<Flag> before{}; // raised before the dispatch
    std::vector<Flag> after{};  // exactly these are raised afterwards
    int32_t result = 0;
    uint32_t operation = kOperationSet;
    uint32_t index = 0;
    std::function<void(SeqKindGramsTest&)> arrange{};
    // Gets the request as it is after the dispatch, so that a case can look at the value a get
    // operation has put into it.
    std::function<void(SeqKindGramsTest&, const GramFunctionRequest&)> check{};
};

class SeqKindGramsTest : public ::testing::Test {
public:
    // Static and public because the checks that run in a fresh process build a container of their
    // own and have no fixture object.
    static void RegisterSeqContainerGrams()
    {
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterSyncKindGrams();
        RegisterSeqKindGrams();
        RegisterSequenceRequestBlock();
    }

    std::unique_ptr<CGramOfSeq> container;
    // Not owned here. SetUp takes it from the new container each time.
    SequenceRequestBlock* block = nullptr;
    CPowerMonitorData monitor;
    CPowerMeterData meter;

protected:
    void SetUp() override
    {
        RegisterSeqContainerGrams();
        // The instrument status is shared by the whole process, so bits left by an earlier test
        // would otherwise choose other sequences.
        GetInstrumentStatus().Reset();
        container = std::make_unique<CGramOfSeq>();
        container->SetPowerMonitorManager(&monitor);
        container->SetPowerMeterManager(&meter);
        block = SequenceRequestBlock::Of(*container);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use block
        // without checking it.
        ASSERT_NE(block, nullptr);
    }

    void TearDown() override { GetInstrumentStatus().Reset(); }

public:
    // Reads back the raised flags of the five tables. The result is exact, so comparing it also
    // finds flags that nobody asked for.
    FlagSet Raised() const
    {
        FlagSet out;
        for (int32_t table = 1; table <= 5; ++table) {
            for (int32_t entry = 0; entry < kSeqTestTableSizes[table]; ++entry) {
                if (block->IsSequenceRequestRaised(table, entry) != 0) {
                    out.insert({table, entry});
                }
            }
        }
        return out;
    }

    void SetFlags(const std::vector<Flag>& flags)
    {
        // Entry 0 with all tables wipes everything first. The flags given are then the complete
        // state and are not added to what was there.
        block->ClearSequenceRequest(0, kAllSequenceTables);
        for (const Flag& f : flags) {
            block->RaiseSequenceRequest(f.entry, f.table);
        }
    }

    GramFunctionRequest Dispatch(int32_t area, uint32_t function, uint32_t value,
                                 uint32_t operation = kOperationSet, uint32_t index = 0)
    {
        GramFunctionRequest request =
            lumidoc::test::LocalAreaRequest(area, static_cast<uint16_t>(function), operation, index);
        request.SetValue32(value);
        // The result goes into lastResult because the return value is needed for the request
        // itself. Callers that care about the result read it right after the call.
        lastResult = container->Dispatch(&request);
        return request;
    }

    void Run(const std::vector<SeqCase>& cases)
    {
        for (const SeqCase& c : cases) {
            SCOPED_TRACE(c.name);
            // The status and the flags start anew for each case, but the container does not.
            // Settings stored by one case, such as the menu function, are still there in the next,
            // so the order of a case list can matter.
            GetInstrumentStatus().Reset();
            if (c.arrange) {
                c.arrange(*this);
            }
            // The flags come after arrange on purpose. An arrange step may dispatch something
            // itself, which raises the gram request, and that must not count as part of the
            // starting state.
            SetFlags(c.before);
            const GramFunctionRequest request = Dispatch(c.area, c.function, c.value, c.operation, c.index);
            EXPECT_EQ(lastResult, c.result);
            const FlagSet expected = Expand(c.after);
            const FlagSet raised = Raised();
            // The sets must be equal. A missing flag and a flag too many both fail, and the
            // message lists the two sides.
            EXPECT_EQ(raised, expected) << "raised " << Describe(raised) << "expected " << Describe(expected);
            if (c.check) {
                c.check(*this, request);
            }
        }
    }

    int32_t lastResult = 0;
};

CInstrumentStatus& Status() { return GetInstrumentStatus(); }

// The container raises this before it hands a request on. In an after list it means that the
// request still goes out through the gram sequence; where it is absent, the function has withdrawn
// it in favour of something else or of nothing.
constexpr Flag kGram{2, 0};

TEST_F(SeqKindGramsTest, PrintChoosesThePrintSequences)
{
    // A print start takes the place of the gram sequence. Function 4 depends on the state: while
    // printing it asks for a redraw through (4, 0) and clears both print bits, while idle it
    // leaves the gram request alone.
    Run({
        {.name = "2 print", .area = kAreaPrint, .function = 2, .after = {{9, 0}}},
        {.name = "3 file print", .area = kAreaPrint, .function = 3, .after = {{32, 1}}},
        {.name = "4 while printing",
         .area = kAreaPrint,
         .function = 4,
         .after = {{4, 0}},
         .arrange = [](SeqKindGramsTest&) {
             Status().SetPrinting(true);
             Status().SetFilePrinting(true);
         },
         .check =
             [](SeqKindGramsTest&, const GramFunctionRequest&) {
                 EXPECT_FALSE(Status().IsPrinting());
                 EXPECT_FALSE(Status().IsFilePrinting());
             }},
        {.name = "4 while idle", .area = kAreaPrint, .function = 4, .after = {kGram}},
        {.name = "12 := 1", .area = kAreaPrint, .function = 12, .value = 1, .after = {{9, 0}}},
        {.name = "12 := 0 ends a file print",
         .area = kAreaPrint,
         .function = 12,
         .value = 0,
         .after = {kGram},
         .arrange = [](SeqKindGramsTest&) { Status().SetFilePrinting(true); },
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_FALSE(Status().IsFilePrinting()); }},
    });
}

TEST_F(SeqKindGramsTest, PowerMonitorDrivesTheOpmSequences)
{
    // The functions clear single entries of table 2. The stop withdraws (18, 2) and (20, 2) and
    // raises (19, 2), but the (18, 3) raised beforehand stays. For function 10 a set starts the
    // calibration, and a get is an ordinary gram request.
    Run({
        {.name = "0 start", .area = kAreaPowerMonitor, .function = 0, .after = {{18, 2}}},
        {.name = "1 stop",
         .area = kAreaPowerMonitor,
         .function = 1,
         .before = {{18, 2}, {20, 2}, {18, 3}},
         .after = {{19, 2}, {18, 3}}},
        {.name = "2 repeat", .area = kAreaPowerMonitor, .function = 2, .after = {{20, 2}}},
        {.name = "3 zero set",
         .area = kAreaPowerMonitor,
         .function = 3,
         .before = {{18, 2}, {20, 2}},
         .after = {{21, 2}}},
        {.name = "10 calibrate", .area = kAreaPowerMonitor, .function = 10, .value = 3, .after = {{5, 0}}},
        {.name = "10 get", .area = kAreaPowerMonitor, .function = 10, .after = {kGram}, .operation = kOperationGet},
    });
}

TEST_F(SeqKindGramsTest, OpticalPowerMeterNotifications)
{
    // Stop and start each withdraw the entry that no longer fits: the stop removes (18, 3) and
    // keeps (21, 3), the start removes (21, 3). The module error clears the requests raised in
    // table 1, leaves (18, 2) in table 2 and hands its value 520 back as the result.
    Run({
        {.name = "0 stopped",
         .area = kAreaOpticalPowerMeterNotify,
         .function = 0,
         .before = {{18, 3}, {21, 3}},
         .after = {{4, 0}, {21, 3}},
         .arrange = [](SeqKindGramsTest&) { Status().SetBit10(true); },
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_FALSE(Status().IsBit10Set()); }},
        {.name = "1 started",
         .area = kAreaOpticalPowerMeterNotify,
         .function = 1,
         .before = {{21, 3}},
         .after = {{4, 0}},
         .arrange = [](SeqKindGramsTest&) { Status().SetOpticalPowerMeterZeroSet(true); },
         .check =
             [](SeqKindGramsTest&, const GramFunctionRequest&) {
                 // The test sets only the zero set bit. The start notification therefore has to
                 // switch the running bit on and the zero set bit off.
                 EXPECT_TRUE(Status().IsOpticalPowerMeterRunning());
                 EXPECT_FALSE(Status().IsOpticalPowerMeterZeroSet());
             }},
        {.name = "2 module error",
         .area = kAreaOpticalPowerMeterNotify,
         .function = 2,
         .value = 520,
         .before = {{30, 1}, {18, 1}, {18, 2}},
         .after = {kGram, {12, 0}, {18, 2}},
         .result = 520,
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_TRUE(Status().IsBit10Set()); }},
        {.name = "3 reading", .area = kAreaOpticalPowerMeterNotify, .function = 3, .after = {{4, 0}}},
    });
}

TEST_F(SeqKindGramsTest, MiscSettingsAndFactoryReturns)
{
    // Settings differ in what follows them: brightness and the year use (1, 0), the date mode asks
    // for (4, 0). The setup initialisation drops the requests raised before it, whatever their
    // table, and ends with the gram request alone.
    Run({
        {.name = "26 brightness", .area = kAreaMisc, .function = 26, .value = 2, .after = {{1, 0}}},
        {.name = "32 back light", .area = kAreaMisc, .function = 32, .value = 1, .after = {{1, 0}}},
        {.name = "9 year", .area = kAreaMisc, .function = 9, .value = 2020, .after = {{1, 0}},
         .check = [](SeqKindGramsTest& t, const GramFunctionRequest&) {
             // Choosing another sequence does not replace the storing: the year must also have
             // reached the Misc gram.
             EXPECT_EQ(t.container->GetMiscGram()->GetYear(), 2020);
         }},
        {.name = "8 date mode", .area = kAreaMisc, .function = 8, .value = 1, .after = {{4, 0}}},
        {.name = "18 redraw", .area = kAreaMisc, .function = 18, .after = {{4, 0}}},
        {.name = "7 stays Valid", .area = kAreaMisc, .function = 7, .after = {kGram}},
        {.name = "0 setup initialisation",
         .area = kAreaMisc,
         .function = 0,
         .before = {{30, 1}, {18, 4}, {12, 0}},
         .after = {kGram},
         .arrange = [](SeqKindGramsTest&) {
             Status().SetPrinting(true);
             Status().SetDeferredAlert(1);
         },
         .check =
             [](SeqKindGramsTest&, const GramFunctionRequest&) {
                 EXPECT_FALSE(Status().IsPrinting());
                 EXPECT_EQ(Status().GetDeferredAlert(), 0);
             }},
    });
}

// When the Valid step refuses a value, its error code becomes the result of the dispatch. The gram
// request and the flag raised beforehand both survive, so a refused setting does not cancel
// pending work.
TEST_F(SeqKindGramsTest, FailingValidStepKeepsTheGramSequence)
{
    // A launch fibre refuses a new distance reference (564).
    Run({{.name = "7 refused",
          .area = kAreaAnalysis,
          .function = 7,
          .before = {{33, 1}},
          .after = {kGram, {33, 1}},
          .result = 564,
          .arrange = [](SeqKindGramsTest& t) { t.Dispatch(kAreaAnalysis, 159, 1); }}});
}

TEST_F(SeqKindGramsTest, MenuRemoteModeMessagesAndAlarm)
{
    // Switching function 1 to 0 matters only while something is running. Then (10, 0) replaces
    // what was raised, including (30, 1) and (18, 4); while idle, and for the value 1, the gram
    // request stays. Function 57 withdraws (45, 1) for either value and copies the value into the
    // deferred alert.
    Run({
        {.name = "1 := 0 while idle", .area = kAreaMenu, .function = 1, .value = 0, .before = {{30, 1}},
         .after = {kGram, {30, 1}}},
        {.name = "1 := 0 while real time runs",
         .area = kAreaMenu,
         .function = 1,
         .value = 0,
         .before = {{30, 1}, {18, 4}},
         .after = {{10, 0}},
         .arrange = [](SeqKindGramsTest&) { Status().SetRealtimeRunning(true); }},
        {.name = "1 := 0 while the visible light is on",
         .area = kAreaMenu,
         .function = 1,
         .value = 0,
         .after = {{10, 0}},
         .arrange = [](SeqKindGramsTest&) { Status().SetVisibleLightSourceOn(true); }},
        {.name = "1 := 1 while real time runs",
         .area = kAreaMenu,
         .function = 1,
         .value = 1,
         .after = {kGram},
         .arrange = [](SeqKindGramsTest&) { Status().SetRealtimeRunning(true); }},
        {.name = "2 message",
         .area = kAreaMenu,
         .function = 2,
         .value = 933,
         .after = {{7, 0}},
         .arrange = [](SeqKindGramsTest&) { Status().SetFilePrinting(true); },
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_FALSE(Status().IsFilePrinting()); }},
        {.name = "57 := 1",
         .area = kAreaMenu,
         .function = 57,
         .value = 1,
         .before = {{45, 1}},
         .after = {kGram},
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_EQ(Status().GetDeferredAlert(), 1); }},
        {.name = "57 := 0",
         .area = kAreaMenu,
         .function = 57,
         .value = 0,
         .before = {{45, 1}},
         .after = {kGram},
         .arrange = [](SeqKindGramsTest&) { Status().SetDeferredAlert(1); },
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_EQ(Status().GetDeferredAlert(), 0); }},
    });
}

TEST_F(SeqKindGramsTest, MenuFunctionSwitchChoosesThePowerMeterSequence)
{
    // Makes an arrange step that stores the given menu function. The qualified name calls the base
    // version and bypasses any override, so preparing a case does not raise sequences itself.
    const auto menuFunction = [](uint16_t function) {
        return [function](SeqKindGramsTest& t) { t.container->GetMenuGram()->CMenuBaseGram::SetMenuFunction(function); };
    };
    // The choice depends on the old and the new function and on the running bit. Going to 3 while
    // it is on stops the table of the old function: (19, 2) after 2, (19, 3) after 5. The 18 of
    // the other table stays. The second case starts from menu function 2, which the first one
    // stored.
    Run({
        {.name = "21 := 2",
         .area = kAreaMenu,
         .function = 21,
         .value = 2,
         .after = {{18, 2}},
         .arrange = [](SeqKindGramsTest& t) { t.monitor.SetPower(-1000); },
         .check =
             [](SeqKindGramsTest& t, const GramFunctionRequest&) {
                 // The start does not keep the old reading: the -1000 set by the case is replaced
                 // with -99990.
                 EXPECT_EQ(t.monitor.GetPower(), -99990);
                 EXPECT_EQ(t.container->GetMenuGram()->GetMenuFunction(), 2);
             }},
        {.name = "21 := 5 while the Opm runs",
         .area = kAreaMenu,
         .function = 21,
         .value = 5,
         .before = {{18, 2}},
         .after = {{11, 0}, {18, 2}},
         .arrange = [](SeqKindGramsTest&) { Status().SetOpmRunning(true); }},
        {.name = "21 := 3 after 2 while the Opm runs",
         .area = kAreaMenu,
         .function = 21,
         .value = 3,
         .before = {{18, 2}, {20, 2}, {18, 3}},
         .after = {{19, 2}, {18, 3}},
         .arrange =
             [menuFunction](SeqKindGramsTest& t) {
                 // The first call makes the step for function 2 and the second applies it to this
                 // fixture. Each stop case sets its old function this way and does not rely on the
                 // case before.
                 menuFunction(2)(t);
                 Status().SetOpmRunning(true);
             }},
        {.name = "21 := 3 after 5 while the meter runs",
         .area = kAreaMenu,
         .function = 21,
         .value = 3,
         .before = {{18, 3}, {20, 3}, {18, 2}},
         .after = {{19, 3}, {18, 2}},
         .arrange =
             [menuFunction](SeqKindGramsTest& t) {
                 menuFunction(5)(t);
                 Status().SetOpmRunning(true);
             }},
        {.name = "21 := 8",
         .area = kAreaMenu,
         .function = 21,
         .value = 8,
         .after = {{11, 0}},
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_TRUE(Status().IsFiberScopeActive()); }},
        {.name = "21 := 1 leaves the fibre scope",
         .area = kAreaMenu,
         .function = 21,
         .value = 1,
         .after = {{11, 0}},
         .arrange = [](SeqKindGramsTest&) { Status().SetFiberScopeActive(true); },
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_FALSE(Status().IsFiberScopeActive()); }},
    });
}

TEST_F(SeqKindGramsTest, FileFunction42CancelsAPendingAutoSave)
{
    // The request (30, 1) decides. With it raised, the value 0 clears (30, 1), (31, 1) and the
    // gram request but leaves (18, 4) in table 4. With only (31, 1) raised, the same call changes
    // nothing.
    Run({
        {.name = "42 := 0 while pending", .area = kAreaFile, .function = 42, .value = 0,
         .before = {{30, 1}, {31, 1}, {18, 4}}, .after = {{18, 4}}},
        {.name = "42 := 1 while pending", .area = kAreaFile, .function = 42, .value = 1,
         .before = {{30, 1}, {31, 1}}, .after = {kGram, {30, 1}, {31, 1}}},
        {.name = "42 := 0 without a pending save", .area = kAreaFile, .function = 42, .value = 0,
         .before = {{31, 1}}, .after = {kGram, {31, 1}}},
    });
}

TEST_F(SeqKindGramsTest, LightSourceStartsStopsAndMarksItsState)
{
    // Function 4 with 1 or 0 does the same as functions 2 and 3, with the flags in table 4. The
    // visible light uses the same entries, 18 for on and 19 for off, in table 5. Function 10
    // starts no sequence of its own and only changes the status.
    Run({
        {.name = "2 start", .area = kAreaLightSource, .function = 2, .after = {{18, 4}}},
        {.name = "4 := 1 start", .area = kAreaLightSource, .function = 4, .value = 1, .after = {{18, 4}}},
        {.name = "3 stop", .area = kAreaLightSource, .function = 3, .after = {{19, 4}}},
        {.name = "4 := 0 stop", .area = kAreaLightSource, .function = 4, .value = 0, .after = {{19, 4}}},
        {.name = "6 visible on", .area = kAreaLightSource, .function = 6, .after = {{18, 5}}},
        {.name = "7 visible off", .area = kAreaLightSource, .function = 7, .after = {{19, 5}}},
        {.name = "10 := 1",
         .area = kAreaLightSource,
         .function = 10,
         .value = 1,
         .after = {kGram},
         .check =
             [](SeqKindGramsTest&, const GramFunctionRequest&) {
                 EXPECT_TRUE(Status().IsBit44Set());
                 EXPECT_TRUE(Status().IsOpticalLightSourceOn());
                 EXPECT_TRUE(Status().TestBit(11));
                 // Busy runs opposite to the other three bits: off when they are set by 10 := 1,
                 // on when they are cleared by 10 := 0.
                 EXPECT_FALSE(Status().IsLightSourceBusy());
             }},
        {.name = "10 := 0",
         .area = kAreaLightSource,
         .function = 10,
         .value = 0,
         .after = {kGram},
         .arrange = [](SeqKindGramsTest&) {
             Status().SetBit44(true);
             Status().SetOpticalLightSourceOn(true);
         },
         .check =
             [](SeqKindGramsTest&, const GramFunctionRequest&) {
                 EXPECT_TRUE(Status().IsLightSourceBusy());
                 EXPECT_FALSE(Status().IsBit44Set());
                 EXPECT_FALSE(Status().IsOpticalLightSourceOn());
                 EXPECT_FALSE(Status().TestBit(11));
             }},
    });
}

TEST_F(SeqKindGramsTest, MultiFiberLossTestStepsDriveTheLightSource)
{
    // The steps of the loss test raise the flags that the light source functions use themselves:
    // (18, 4) to start and (19, 4) to stop. Function 12 has no such effect and leaves the gram
    // request.
    Run({
        {.name = "10 core word", .area = kAreaMultiFiberLossTest, .function = 10, .after = {{18, 4}}},
        {.name = "20 skip word", .area = kAreaMultiFiberLossTest, .function = 20, .after = {{18, 4}}},
        {.name = "11 stop word", .area = kAreaMultiFiberLossTest, .function = 11, .after = {{19, 4}}},
        {.name = "16", .area = kAreaMultiFiberLossTest, .function = 16, .after = {{19, 4}}},
        {.name = "12 Valid only", .area = kAreaMultiFiberLossTest, .function = 12, .after = {kGram}},
    });
}

// Below -12 degrees a light-source start warms the unit up first.
void RunColdStartsTheWarmUp()
{
    ASSERT_EQ(RegisterFuncDriver(), 0);
    PowerManagerRecord* record = GetPowerManagerRecord();
    StoreRecordField(record->internalTemperature, -20.0);
    // The record is released again as soon as the temperature is stored, before a container is
    // built or a request dispatched.
    ReleasePowerManagerRecord();
    SeqKindGramsTest::RegisterSeqContainerGrams();
    CGramOfSeq container;
    SequenceRequestBlock* block = SequenceRequestBlock::Of(container);
    ASSERT_NE(block, nullptr);
    using Start = std::pair<int32_t, uint16_t>;
    for (const auto& [area, function] : {Start{kAreaLightSource, 2}, Start{kAreaMultiFiberLossTest, 13}}) {
        // Both starts use the same container, and the flags of the first would hide a missing flag
        // in the second.
        block->ClearSequenceRequest(0, kAllSequenceTables);
        GramFunctionRequest request = lumidoc::test::LocalAreaRequest(area, function, kOperationSet);
        EXPECT_EQ(container.Dispatch(&request), 0);
        // The warm-up request (40, 1) takes the place of the start. Neither the light source
        // request (18, 4) nor the gram request may remain beside it.
        EXPECT_EQ(block->IsSequenceRequestRaised(1, 40), 1) << area;
        EXPECT_EQ(block->IsSequenceRequestRaised(4, 18), 0) << area;
        EXPECT_EQ(block->IsSequenceRequestRaised(1, 2), 0) << area;
    }
}

TEST(SeqKindGramsColdTest, ColdStartsTheWarmUp)
{
    // The driver registration and the low temperature last as long as the process, so they must
    // not reach the other tests.
    EXPECT_IN_FRESH_PROCESS(RunColdStartsTheWarmUp());
}

TEST_F(SeqKindGramsTest, FiberScopeLeavesItsBlockToTheFiberScopeTask)
{
    // Two lists because the functions lead to different requests: these ask for the fibre scope
    // sequence, the ones below for the capture sequence.
    const std::vector<uint32_t> fiberScope = {0, 1, 2, 3, 11, 13, 14};
    std::vector<uint32_t> capture = {4, 12, 15, 16, 17, 18, 20, 21, 33, 34};
    for (uint32_t f = 23; f <= 31; ++f) {
        capture.push_back(f);
    }
    for (uint32_t f = 36; f <= 42; ++f) {
        capture.push_back(f);
    }
    CFiberScopeBaseGram* gram = container->GetFiberScopeGram();
    ASSERT_NE(gram, nullptr);
    const auto runAll = [&](const std::vector<uint32_t>& functions, int32_t entry) {
        for (uint32_t function : functions) {
            SCOPED_TRACE(function);
            // Copies the data block before the dispatch. The comparison at the end shows that the
            // gram on the sequence container raises its request but stores nothing.
            std::vector<uint8_t> before(static_cast<const uint8_t*>(gram->GetDataBlock()),
                                        static_cast<const uint8_t*>(gram->GetDataBlock()) + gram->GetDataSize());
            SetFlags({});
            Dispatch(kAreaFiberScope, function, 1);
            EXPECT_EQ(lastResult, 0);
            EXPECT_EQ(Raised(), Expand({{entry, 0}})) << Describe(Raised());
            EXPECT_EQ(std::memcmp(before.data(), gram->GetDataBlock(), before.size()), 0);
        }
    };
    runAll(fiberScope, kRequestFiberScope);
    runAll(capture, kRequestFiberScopeCapture);

    // Function 1 marks the fibre-scope function active while its value is 1.
    Dispatch(kAreaFiberScope, 1, 1);
    EXPECT_TRUE(Status().IsFiberScopeActive());
    Dispatch(kAreaFiberScope, 1, 0);
    EXPECT_FALSE(Status().IsFiberScopeActive());

    // Criterion 3 stays the Valid gram's: it is stored.
    SetFlags({});
    Dispatch(kAreaFiberScope, 19, 1);
    EXPECT_EQ(gram->GetCriterionEnable(3), 1);
}

TEST_F(SeqKindGramsTest, DisplayWindowAndRedraws)
{
    // Changes of the visible window raise (33, 1) in table 1 alone, while plain redraws raise (4,
    // 0) in all tables. In both cases the gram request is withdrawn.
    Run({
        {.name = "11", .area = kAreaDisplay, .function = 11, .value = 5, .after = {{33, 1}}},
        {.name = "14 left edge", .area = kAreaDisplay, .function = 14, .value = 1000, .after = {{33, 1}}},
        {.name = "19 divide dB", .area = kAreaDisplay, .function = 19, .value = 2, .after = {{33, 1}}},
        {.name = "35 redraw", .area = kAreaDisplay, .function = 35, .after = {{4, 0}}},
        {.name = "40", .area = kAreaDisplay, .function = 40, .value = 1, .after = {{4, 0}}},
    });
    // The method is called directly further down, without a dispatch. The gram request is
    // therefore raised by hand, to show that the redraw replaces it.
    SetFlags({kGram});
    // A null result would mean that the container was filled with a display gram of another kind.
    auto* display = dynamic_cast<CDisplaySeqGram*>(container->GetDisplayGram());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->RedrawAfterFunction35(), 0);
    EXPECT_EQ(Raised(), Expand({{4, 0}}));
}

TEST_F(SeqKindGramsTest, ScheduleCursorMoveDrawsAndOtherFunctionsTakeTheGramSequence)
{
    Run({
        {.name = "56 cursor", .area = kAreaSchedule, .function = 56, .value = 3, .after = {{4, 0}}},
        {.name = "12 interval", .area = kAreaSchedule, .function = 12, .value = 5, .after = {kGram}},
    });
}

TEST_F(SeqKindGramsTest, CalibratePowerMeterWritesStartTheCalibration)
{
    // Remembers the stored value. The case for 104 sends this value plus 11, so a write would be
    // noticed in the comparison at the end.
    const int32_t tableValue = meter.GetCalibrationTableBAt(0, meter.GetDetectorRange(0));
    Run({
        {.name = "0 type", .area = kAreaCalibratePowerMeter, .function = 0, .value = 1, .after = {{6, 0}}},
        {.name = "2 write", .area = kAreaCalibratePowerMeter, .function = 2, .after = {{6, 0}}},
        {.name = "8 VLS", .area = kAreaCalibratePowerMeter, .function = 8, .value = 7, .after = {{6, 0}}},
        {.name = "104 zero DA", .area = kAreaCalibratePowerMeter, .function = 104, .value = static_cast<uint32_t>(tableValue + 11),
         .after = {{6, 0}}},
        {.name = "104 get", .area = kAreaCalibratePowerMeter, .function = 104, .after = {kGram},
         .operation = kOperationGet},
    });
    // The calibration was requested through (6, 0), but the table in the meter data must not have
    // been changed by the dispatch.
    EXPECT_EQ(meter.GetCalibrationTableBAt(0, meter.GetDetectorRange(0)), tableValue);
}

TEST_F(SeqKindGramsTest, CalibrateOtdrLightSourceTablesStartTheCalibration)
{
    auto* calibration = static_cast<OtdrCalibrationBlock*>(container->GetCalibrateOTDRGram()->GetDataBlock());
    // Distinct values in the places that the cases address: index 2 is given in the request, index
    // 5 comes from the wavelength of the light source.
    calibration->laserCw[2] = 1234;
    calibration->laserCw[5] = 1500;
    calibration->laserTempCwA[5] = 77;
    calibration->plug[0] = 321; // the sequence container's Acquisition gram reads wavelength 0
    const auto lightSourceAt5 = [](SeqKindGramsTest& t) { t.container->GetLightSourceGram()->SetWavelength(5); };
    // The get cases send 77 and must read back 0. Neither the value sent nor the table entry may
    // appear: function 120 at index 2 gives 0 although laserCw[2] holds 1234.
    const auto readsZero = [](SeqKindGramsTest&, const GramFunctionRequest& r) { EXPECT_EQ(r.GetValue32(), 0u); };
    // The two directions of function 120 part ways: a set raises (1, 0), a get raises (5, 0).
    // Function 119 raises (5, 0) for both.
    Run({
        {.name = "120 set", .area = kAreaCalibrateOTDR, .function = 120, .value = 99, .after = {{1, 0}}, .index = 2},
        {.name = "120 get", .area = kAreaCalibrateOTDR, .function = 120, .value = 77, .after = {{5, 0}},
         .operation = kOperationGet, .index = 2, .check = readsZero},
        {.name = "119 get", .area = kAreaCalibrateOTDR, .function = 119, .value = 77, .after = {{5, 0}},
         .operation = kOperationGet, .arrange = lightSourceAt5, .check = readsZero},
        {.name = "121 get", .area = kAreaCalibrateOTDR, .function = 121, .value = 77, .after = {{5, 0}},
         .operation = kOperationGet, .arrange = lightSourceAt5, .check = readsZero},
        {.name = "119 set", .area = kAreaCalibrateOTDR, .function = 119, .value = 5, .after = {{5, 0}},
         .arrange = lightSourceAt5},
        {.name = "145 zero DA", .area = kAreaCalibrateOTDR, .function = 145, .value = 100, .after = {{5, 0}}},
        {.name = "123 stays Valid", .area = kAreaCalibrateOTDR, .function = 123, .after = {kGram},
         .operation = kOperationGet,
         .check = [](SeqKindGramsTest&, const GramFunctionRequest& r) { EXPECT_EQ(r.GetValue32(), 321u); }},
    });
    // The sets of 99 at index 2 and of 5 at wavelength 5 must not have reached the table.
    EXPECT_EQ(calibration->laserCw[2], 1234);
    EXPECT_EQ(calibration->laserCw[5], 1500);

    auto* seqGram = dynamic_cast<CCalibrateOTDRSeqGram*>(container->GetCalibrateOTDRGram());
    ASSERT_NE(seqGram, nullptr);
    // Calls the four steps through member pointers. Each starts with the gram request raised and
    // has to exchange it for (5, 0).
    for (int32_t (CCalibrateOTDRSeqGram::*step)() :
         {&CCalibrateOTDRSeqGram::RunCalibrationStep1, &CCalibrateOTDRSeqGram::RunCalibrationStep2,
          &CCalibrateOTDRSeqGram::RunCalibrationStep3, &CCalibrateOTDRSeqGram::RunCalibrationStep4}) {
        SetFlags({kGram});
        EXPECT_EQ((seqGram->*step)(), 0);
        EXPECT_EQ(Raised(), Expand({{5, 0}}));
    }
}

TEST_F(SeqKindGramsTest, AnalysisSearchesAndAnalyses)
{
    // Makes an arrange step that stores the Menu function 121 value through the base class, so
    // that no override gets involved.
    const auto reanalysis = [](uint16_t value) {
        return [value](SeqKindGramsTest& t) { t.container->GetMenuGram()->CMenuBaseGram::SetFunction121(value); };
    };
    // Searches raise (35, 1), while cursor and marker moves raise (33, 1). For function 32 the
    // Menu value decides: at 1 the new setting leads to a search, at 0 it is passed on with the
    // gram request.
    Run({
        {.name = "18 search", .area = kAreaAnalysis, .function = 18, .after = {{35, 1}}},
        // 19 runs function 18 first: the event search stays requested too.
        {.name = "19 automatic search", .area = kAreaAnalysis, .function = 19, .after = {{28, 1}, {35, 1}}},
        {.name = "32 with 121 at 1", .area = kAreaAnalysis, .function = 32, .value = 1, .after = {{35, 1}},
         .arrange = reanalysis(1)},
        {.name = "32 with 121 at 0", .area = kAreaAnalysis, .function = 32, .value = 1, .after = {kGram},
         .arrange = reanalysis(0)},
        {.name = "37 with 121 at 1", .area = kAreaAnalysis, .function = 37, .value = 500, .after = {{35, 1}},
         .arrange = reanalysis(1)},
        {.name = "3 cursor", .area = kAreaAnalysis, .function = 3, .value = 1000, .after = {{33, 1}}},
        {.name = "1 reference shift", .area = kAreaAnalysis, .function = 1, .value = 10, .after = {{33, 1}}},
        {.name = "16 free marker", .area = kAreaAnalysis, .function = 16, .after = {{33, 1}}},
        {.name = "11 store only", .area = kAreaAnalysis, .function = 11, .value = 3, .after = {kGram}},
    });
}

TEST_F(SeqKindGramsTest, SystemSelfTestAndNetwork)
{
    // The self-test adds (14, 0) and keeps the gram request beside it. Network 46 and 47 replace
    // the gram request with (13, 0), while Network 7 has no sequence of its own.
    Run({
        {.name = "System 28", .area = kAreaSystem, .function = 28, .after = {kGram}},
        {.name = "System 33", .area = kAreaSystem, .function = 33, .value = 1, .after = {kGram}},
        {.name = "SelfTest 0", .area = kAreaSelfTest, .function = 0, .after = {kGram, {14, 0}}},
        {.name = "Network 47", .area = kAreaNetwork, .function = 47, .value = 1, .after = {{13, 0}}},
        {.name = "Network 46", .area = kAreaNetwork, .function = 46, .value = 1, .after = {{13, 0}}},
        {.name = "Network 7 Valid only", .area = kAreaNetwork, .function = 7, .value = 60, .after = {kGram}},
    });
}


// ---- The container itself ----

TEST_F(SeqKindGramsTest, EmptySlotsAndTheRequestTableRules)
{
    // A dispatch to these areas still returns 0 and still leaves the gram request raised.
    Run({
        {.name = "Label", .area = kAreaLabel, .function = 12, .value = 5, .after = {kGram}},
        {.name = "Rerouting", .area = kAreaRerouting, .function = 0, .after = {kGram}},
    });
    SetFlags({});
    // The constant for all tables works for clearing but raises nothing here. Raising an entry in
    // all tables takes table 0.
    block->RaiseSequenceRequest(18, kAllSequenceTables);
    EXPECT_EQ(Raised(), FlagSet{});
    SetFlags({{0, 1}});
    // A negative entry names the one to keep by its complement: ~-3 is 2, so entry 2 is what
    // remains raised in table 1.
    block->ClearSequenceRequest(-3, 1);
    EXPECT_EQ(Raised(), Expand({{2, 1}}));
    // ~-60 lies outside the table: all of it.
    SetFlags({{0, 1}});
    // ~-60 is 59, and table 1 ends at entry 49, so there is no entry to keep.
    block->ClearSequenceRequest(-60, 1);
    EXPECT_EQ(Raised(), FlagSet{});
}

// ---- Acquisition ----

CAcquisitionSeqGram& SeqAcquisition(SeqKindGramsTest& t)
{
    // The cast is unchecked. It holds because SetUp registers the sequence grams before it creates
    // the container.
    return *static_cast<CAcquisitionSeqGram*>(t.container->GetAcquisitionGram());
}

TEST_F(SeqKindGramsTest, AcquisitionStepsChooseTheMeasurementSequences)
{
    // Setting 0 wants the fibre-in-use check and the auto range.
    const std::vector<Flag> prepared{{22, 1}, {26, 1}};
    // Takes the flags by value, so the shared list of preparations is extended in a copy and stays
    // the same for the other cases.
    auto with = [](std::vector<Flag> flags, std::initializer_list<Flag> more) {
        flags.insert(flags.end(), more);
        return flags;
    };
    // An average start out of real time, with (18, 1) raised, goes straight to (19, 1). Without it
    // the preparations (22, 1) and (26, 1) are raised too. Functions 8, 9 and 12 expect no flags
    // at all, so even the gram request is withdrawn.
    Run({
        {.name = "1 average start",
         .area = kAreaAcquisition,
         .function = 1,
         .before = {{18, 1}},
         .after = {{19, 1}},
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_TRUE(Status().IsAveragingRunning()); }},
        {.name = "1 without real time prepares", .area = kAreaAcquisition, .function = 1,
         .after = with(prepared, {{19, 1}})},
        {.name = "2 stop", .area = kAreaAcquisition, .function = 2, .before = {{19, 1}, {30, 1}, {18, 2}},
         .after = {kGram, {18, 2}}},
        {.name = "5 stop", .area = kAreaAcquisition, .function = 5, .before = {{18, 1}}, .after = {kGram}},
        {.name = "3 repeat", .area = kAreaAcquisition, .function = 3, .after = {{19, 1}}},
        {.name = "4 real time", .area = kAreaAcquisition, .function = 4, .before = {{30, 1}, {18, 3}},
         .after = with(prepared, {{18, 1}}),
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_TRUE(Status().IsRealtimeRunning()); }},
        {.name = "6", .area = kAreaAcquisition, .function = 6, .after = {{18, 1}}},
        {.name = "8", .area = kAreaAcquisition, .function = 8},
        {.name = "9", .area = kAreaAcquisition, .function = 9},
        {.name = "12", .area = kAreaAcquisition, .function = 12},
        {.name = "10 := 1", .area = kAreaAcquisition, .function = 10, .value = 1, .before = {{24, 1}, {19, 1}},
         .after = {{19, 1}}},
        {.name = "10 := 2", .area = kAreaAcquisition, .function = 10, .value = 2, .before = {{24, 1}, {18, 3}},
         .after = {{8, 0}}},
        {.name = "13 := 1 with the alarm status",
         .area = kAreaAcquisition,
         .function = 13,
         .value = 1,
         .before = {{22, 1}},
         .arrange =
             [](SeqKindGramsTest& t) {
                 // The alarm sits in the gram and not in the instrument status, so Run does not
                 // reset it.
                 SeqAcquisition(t).SetOwnStatus(CAcquisitionSeqGram::kFiberInUseAlarm);
                 Status().SetFiberInUseCheckRunning(true);
             },
         .check =
             [](SeqKindGramsTest& t, const GramFunctionRequest&) {
                 EXPECT_FALSE(Status().IsFiberInUseCheckRunning());
                 // Takes the alarm back, because the next case sends the same request and expects
                 // the outcome without it.
                 SeqAcquisition(t).SetOwnStatus(0);
             }},
        {.name = "13 := 1 without it", .area = kAreaAcquisition, .function = 13, .value = 1, .before = {{22, 1}},
         .after = {{22, 1}}},
        {.name = "13 := 0", .area = kAreaAcquisition, .function = 13, .value = 0, .after = {{8, 0}}},
        {.name = "91", .area = kAreaAcquisition, .function = 91, .after = with(prepared, {{47, 1}, {19, 1}})},
        {.name = "103 := 0", .area = kAreaAcquisition, .function = 103, .after = with(prepared, {{47, 1}, {19, 1}})},
    });
}

TEST_F(SeqKindGramsTest, AcquisitionFunction68TogglesTheDeferredAlert)
{
    // The alert starts at 1, so the first call switches it off and the second, with the same
    // request, switches it on again.
    Status().SetDeferredAlert(1);
    Dispatch(kAreaAcquisition, 68, 0);
    EXPECT_EQ(lastResult, 0);
    EXPECT_EQ(Status().GetDeferredAlert(), 0);
    // No operation-end notification configured: the alert is deferred.
    Dispatch(kAreaAcquisition, 68, 0);
    EXPECT_EQ(Status().GetDeferredAlert(), 1);
}

// The internal temperature in degrees, as the function driver reports it.
void SetSeqTestTemperature(double degrees)
{
    // The temperature check calls this helper twice in one process, so the registration has to
    // return 0 when repeated. A failed assertion here leaves only the helper, not its caller.
    ASSERT_EQ(RegisterFuncDriver(), 0);
    PowerManagerRecord* record = GetPowerManagerRecord();
    StoreRecordField(record->internalTemperature, degrees);
    ReleasePowerManagerRecord();
}

// At -12 degrees an averaging start runs the warm-up acquisition, or is
// refused with 521 during a schedule measurement; just above it averages.
void RunAveragingStartAtTheTemperatureLimit()
{
    SeqKindGramsTest::RegisterSeqContainerGrams();
    CGramOfSeq container;
    SequenceRequestBlock* block = SequenceRequestBlock::Of(container);
    ASSERT_NE(block, nullptr);
    // Clears the flags before each start, so that what is read afterwards belongs to that start
    // alone.
    auto start = [&](uint16_t function) {
        block->ClearSequenceRequest(0, kAllSequenceTables);
        GramFunctionRequest request = lumidoc::test::LocalAreaRequest(kAreaAcquisition, function, kOperationSet);
        return container.Dispatch(&request);
    };
    CInstrumentStatus& status = GetInstrumentStatus();
    status.Reset();
    // Exactly -12 still counts as cold. The last part uses -11.9999 to show that the limit itself
    // belongs to the cold side.
    SetSeqTestTemperature(-12.0);
    status.SetAcqRequestA(1);
    EXPECT_EQ(start(1), 0);
    EXPECT_EQ(block->IsSequenceRequestRaised(1, 40), 1);
    EXPECT_EQ(block->IsSequenceRequestRaised(1, 19), 0);
    EXPECT_EQ(block->IsSequenceRequestRaised(1, 2), 0);
    EXPECT_FALSE(status.IsAveragingRunning());
    // The request set to 1 above is taken back when the warm-up replaces the averaging.
    EXPECT_EQ(status.GetAcqRequestA(), 0);
    EXPECT_EQ(start(91), 0);
    // At normal temperature function 91 raises (47, 1) and (19, 1). In the cold it must leave (47,
    // 1) off and ask for the warm-up.
    EXPECT_EQ(block->IsSequenceRequestRaised(1, 47), 0);
    EXPECT_EQ(block->IsSequenceRequestRaised(1, 40), 1);

    // During a schedule measurement the start is refused in place of being warmed up: the error
    // sequence is raised in all five tables and the warm-up request stays off.
    status.SetScheduleMeasurement(true);
    EXPECT_EQ(start(1), CAcquisitionSeqGram::kOutsideOperatingConditions);
    for (int32_t table = 1; table <= 5; ++table) {
        EXPECT_EQ(block->IsSequenceRequestRaised(table, 8), 1) << table;
    }
    EXPECT_EQ(block->IsSequenceRequestRaised(1, 40), 0);
    EXPECT_EQ(start(91), CAcquisitionSeqGram::kOutsideOperatingConditions);
    EXPECT_EQ(block->IsSequenceRequestRaised(1, 47), 0);
    status.SetScheduleMeasurement(false);

    SetSeqTestTemperature(-11.9999);
    EXPECT_EQ(start(1), 0);
    EXPECT_EQ(block->IsSequenceRequestRaised(1, 40), 0);
    EXPECT_EQ(block->IsSequenceRequestRaised(1, 19), 1);
    // Just above the limit the normal path is back, including the auto range preparation.
    EXPECT_EQ(block->IsSequenceRequestRaised(1, 26), 1);
    EXPECT_TRUE(status.IsAveragingRunning());
}

TEST(SeqKindGramsColdTest, AveragingStartAtTheTemperatureLimit)
{
    EXPECT_IN_FRESH_PROCESS(RunAveragingStartAtTheTemperatureLimit());
}

// ---- PowerMeter ----

TEST_F(SeqKindGramsTest, PowerMeterStepsChooseTheMeterSequences)
{
    // The start withdraws (20, 3) and (21, 3) and goes out with the gram request, while the zero
    // set and the logging replace it with an entry of table 3. Cursor and zoom functions ask for a
    // redraw; for the refused cursor 5 the redraw still comes and the result is 0.
    Run({
        {.name = "0 start", .area = kAreaPowerMeter, .function = 0, .before = {{20, 3}, {21, 3}}, .after = {kGram}},
        {.name = "3 zero set", .area = kAreaPowerMeter, .function = 3, .before = {{18, 3}, {20, 3}},
         .after = {{21, 3}}},
        {.name = "36 logging", .area = kAreaPowerMeter, .function = 36, .before = {{4, 0}}, .after = {{22, 3}}},
        {.name = "37", .area = kAreaPowerMeter, .function = 37, .value = 1, .after = {kGram}},
        {.name = "38", .area = kAreaPowerMeter, .function = 38, .value = 10, .after = {kGram}},
        {.name = "103 cursor", .area = kAreaPowerMeter, .function = 103, .after = {{4, 0}}},
        {.name = "102 cursor step", .area = kAreaPowerMeter, .function = 102, .value = 1, .after = {{4, 0}}},
        {.name = "99 zoom", .area = kAreaPowerMeter, .function = 99, .after = {{4, 0}}},
        {.name = "101 cursor 5 refused", .area = kAreaPowerMeter, .function = 101, .value = 5, .after = {{4, 0}}},
    });
}

// ---- Notify ----

TEST_F(SeqKindGramsTest, NotifyEndsOfMeasurementSteps)
{
    // The end of a step exchanges its request for the next number in table 1: 22 gives 23, 24
    // gives 25, 26 gives 27, 28 gives 29 and 48 gives 49. An error or message value breaks this
    // pattern and raises entry 7 or 8. In most of these cases the value also comes back as the
    // result, but 516 in function 8 returns 0.
    Run({
        {.name = "0", .area = kAreaNotify, .function = 0, .value = 12, .after = {kGram}, .result = 12},
        {.name = "3", .area = kAreaNotify, .function = 3, .value = 4, .after = {{4, 0}}, .result = 4},
        {.name = "6 passed", .area = kAreaNotify, .function = 6, .before = {{24, 1}}, .after = {{25, 1}}},
        {.name = "6 plug error",
         .area = kAreaNotify,
         .function = 6,
         .value = 510,
         .before = {{24, 1}, {19, 1}, {18, 3}},
         .after = {{8, 1}},
         .result = 510,
         .arrange = [](SeqKindGramsTest&) { Status().SetPlugCheckRunning(true); },
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_FALSE(Status().IsPlugCheckRunning()); }},
        {.name = "6 loose", .area = kAreaNotify, .function = 6, .value = 35, .before = {{24, 1}}, .after = {{7, 0}},
         .result = 35},
        {.name = "7", .area = kAreaNotify, .function = 7, .before = {{26, 1}}, .after = {{27, 1}}},
        {.name = "8 clean", .area = kAreaNotify, .function = 8, .before = {{22, 1}}, .after = {{23, 1}}},
        {.name = "8 in use",
         .area = kAreaNotify,
         .function = 8,
         .value = 516,
         .before = {{22, 1}},
         .after = {{22, 1}, {7, 0}},
         .check =
             [](SeqKindGramsTest& t, const GramFunctionRequest& request) {
                 // Compares the addresses and not the values behind them.
                 EXPECT_EQ(SeqAcquisition(t).GetStartStopKeyRecord(), request.GetValuePointer());
             }},
        {.name = "9", .area = kAreaNotify, .function = 9, .value = 521, .before = {{19, 1}, {18, 3}},
         .after = {kGram, {8, 0}, {18, 3}}, .result = 521},
        {.name = "12", .area = kAreaNotify, .function = 12, .before = {{28, 1}}, .after = {{29, 1}}},
        {.name = "100", .area = kAreaNotify, .function = 100, .after = {{41, 1}}},
        {.name = "111 other", .area = kAreaNotify, .function = 111, .value = 1, .after = {{43, 1}}, .result = 1},
        {.name = "132", .area = kAreaNotify, .function = 132, .before = {{48, 1}}, .after = {{49, 1}}},
        {.name = "43", .area = kAreaNotify, .function = 43, .after = {{3, 0}}},
        {.name = "121",
         .area = kAreaNotify,
         .function = 121,
         .after = {{19, 4}, {20, 4}},
         .arrange = [](SeqKindGramsTest&) { Status().SetBit44(true); },
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_FALSE(Status().IsBit44Set()); }},
    });
}

TEST_F(SeqKindGramsTest, NotifyAverageEndRaisesTheSearchAndTheSave)
{
    CAcquisitionBaseGram* acquisition = container->GetAcquisitionGram();
    // Auto save on, menu function 1 and file type 6 are the conditions under which this average
    // end must lead to a save. The values go in through the base class where an override could
    // raise requests.
    acquisition->CAcquisitionBaseGram::SetAutoDataSave(1);
    container->GetMenuGram()->CMenuBaseGram::SetMenuFunction(1);
    ASSERT_EQ(container->GetFileGram()->SetFileType(6), 0);
    ASSERT_EQ(container->GetFileGram()->GetFileType(), 6);
    Status().SetAveragingRunning(true);
    SetFlags({{19, 1}, {20, 1}});
    Dispatch(kAreaNotify, 5, 0);
    // The start requests (19, 1) and (20, 1) are gone. The search (28, 1), the save (30, 1) and
    // the average end (21, 1) are raised together by the one notification.
    EXPECT_EQ(Raised(), Expand({{28, 1}, {30, 1}, {21, 1}}));
    EXPECT_EQ(Status().GetFileAccessFlag(), 1);
    EXPECT_FALSE(Status().IsAveragingRunning());
}

TEST_F(SeqKindGramsTest, NotifyFileAndPrintEnds)
{
    // Switches both file access states on beforehand, so that the matching check can tell that the
    // notification cleared them.
    auto fileFlagsOn = [](SeqKindGramsTest&) {
        Status().SetFileAccessBusy(true);
        Status().SetFileAccessFlag(1);
    };
    auto fileFlagsOff = [](SeqKindGramsTest&, const GramFunctionRequest&) {
        EXPECT_FALSE(Status().TestBit(2));
        EXPECT_EQ(Status().GetFileAccessFlag(), 0);
    };
    // A pending auto save (30, 1) turns into its end (31, 1) on success and also on error 602. The
    // overwrite question, value 7, is no end: the save stays pending and a message is raised
    // through (7, 0). A file print goes on with (32, 1) after success and stops after error 758.
    Run({
        {.name = "20 after an auto save", .area = kAreaNotify, .function = 20, .before = {{30, 1}},
         .after = {{31, 1}}, .arrange = fileFlagsOn, .check = fileFlagsOff},
        {.name = "20", .area = kAreaNotify, .function = 20, .after = {kGram}, .arrange = fileFlagsOn,
         .check = fileFlagsOff},
        {.name = "25 overwrite question", .area = kAreaNotify, .function = 25, .value = 7, .before = {{30, 1}},
         .after = {{30, 1}, {7, 0}}, .arrange = fileFlagsOn, .check = fileFlagsOff},
        {.name = "25 after an auto save", .area = kAreaNotify, .function = 25, .value = 602,
         .before = {{30, 1}, {36, 1}}, .after = {{31, 1}}},
        {.name = "22 during a file print", .area = kAreaNotify, .function = 22, .after = {{32, 1}},
         .arrange = [](SeqKindGramsTest&) { Status().SetFilePrinting(true); }},
        // The file end of 26 is the Valid one: no next file print.
        {.name = "26 during a file print", .area = kAreaNotify, .function = 26, .after = {kGram},
         .arrange = [fileFlagsOn](SeqKindGramsTest& t) {
             // The helper is captured by copy and called first, so this case has the file states
             // and the file print bit on together.
             fileFlagsOn(t);
             Status().SetFilePrinting(true);
         },
         .check = fileFlagsOff},
        {.name = "40 no paper", .area = kAreaNotify, .function = 40, .value = 753, .after = {{7, 0}}, .result = 753,
         .arrange = [](SeqKindGramsTest&) { Status().SetPrinting(true); },
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_FALSE(Status().IsPrinting()); }},
        {.name = "40 file print ok", .area = kAreaNotify, .function = 40, .after = {{32, 1}},
         .arrange = [](SeqKindGramsTest&) { Status().SetFilePrinting(true); }},
        {.name = "40 file print failed", .area = kAreaNotify, .function = 40, .value = 758, .after = {kGram},
         .result = 758, .arrange = [](SeqKindGramsTest&) { Status().SetFilePrinting(true); },
         .check = [](SeqKindGramsTest&, const GramFunctionRequest&) { EXPECT_FALSE(Status().IsFilePrinting()); }},
        {.name = "127 := 1", .area = kAreaNotify, .function = 127, .value = 1, .after = {kGram},
         .arrange = fileFlagsOn, .check = fileFlagsOff},
    });
}

TEST_F(SeqKindGramsTest, NotifyRemoteNoPaperIsReturned)
{
    // In remote mode the missing paper raises no message: the gram request stays where the local
    // case above has (7, 0). The code 753 is still returned as the result.
    container->GetMenuGram()->CMenuBaseGram::SetRemoteMode(1);
    Run({{.name = "40 remote", .area = kAreaNotify, .function = 40, .value = 753, .after = {kGram}, .result = 753}});
}

} // namespace
