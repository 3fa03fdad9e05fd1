// The end of a file operation as the Notify grams learn it.

#include "support/params/FakeGrams.h"

#include "grams/menu/MenuKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "params/GramKindRegistry.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ScheduleTimerHolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The Schedule area's switch (function 18) as the Valid Schedule gram keeps it.
class NotifyFileEndScheduleGram : public CScheduleBaseGram {
public:
    using CScheduleBaseGram::CScheduleBaseGram;
    int32_t SetScheduleState(uint16_t value) override
    {
        state = value;
        return 0;
    }
    uint16_t GetScheduleState() override { return state; }
    uint16_t state = 0;
};

class NotifyFileEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumidoc::test::ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterMenuKindGrams();
        // The menu container is built after this registration, so its Schedule area is the double
        // above, whose switch the test can set and read directly.
        RegisterGramKind(kAreaSchedule, GramKind::Menu, &MakeGram<NotifyFileEndScheduleGram>);
        menu_ = std::make_unique<CGramOfMenu>();
    }
    void TearDown() override
    {
        menu_.reset();
        // The status object outlives the container, so a flag left set by a failed check would
        // reach the tests that follow.
        GetInstrumentStatus().SetFileOperationPending(false);
        lumidoc::test::ClearGramKinds();
    }
    // Sends one local set request to the Notify area and returns the answer of the dispatch, which
    // is 0 in the cases below.
    int32_t Notify(uint16_t function, uint32_t value)
    {
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationSet;
        request.area = kAreaNotify;
        request.function = function;
        request.SetValue32(value);
        return menu_->Dispatch(&request);
    }
    std::unique_ptr<CGramOfMenu> menu_;
};

TEST_F(NotifyFileEndTest, AFailedFileOperationEndsAndSwitchesOnlyAnEndedScheduleOff)
{
    // The clock is read once, so the run ends in the table are fixed against the same moment: a
    // day ahead is still running, one second ago is over.
    const int64_t now = lumidoc::os::WallClockSeconds();
    const struct {
        uint16_t menuFunction;
        uint32_t value;
        int64_t runEnd;
        uint16_t scheduleAfter;
    } cases[] = {
        {14, 717, now + 86400, 1}, // a failed save while the run lasts: it goes on
        {14, 703, now - 1, 0},     // a failure after the run's end switches it off
        {14, 7, now - 1, 1},       // the overwrite question does not
        {1, 703, now - 1, 1},      // nor does a failure in another function
    };
    CScheduleTimerHolder& timer = GetScheduleTimerHolder();
    // The timer holder is shared by the process. Its end time is kept here and put back after the
    // loop, which overwrites it in each case.
    const int64_t keptEnd = timer.GetEndTime();
    timer.Disarm();
    for (const auto& c : cases) {
        timer.SetEndTime(c.runEnd);
        menu_->GetMenuGram()->SetMenuFunction(c.menuFunction);
        // Each case starts with the switch on and the operation pending. A 0 in the switch can
        // then come only from the notification: value 703 in function 14 with the end at now - 1
        // gives 0, while value 717 with the end a day ahead leaves 1.
        menu_->GetScheduleGram()->SetScheduleState(1);
        GetInstrumentStatus().SetFileOperationPending(true);
        EXPECT_EQ(Notify(25, c.value), 0);
        // The pending flag falls in all four cases, whatever becomes of the schedule switch.
        EXPECT_FALSE(GetInstrumentStatus().IsFileOperationPending()) << c.value;
        EXPECT_EQ(menu_->GetScheduleGram()->GetScheduleState(), c.scheduleAfter)
            << c.menuFunction << " " << c.value;
    }
    menu_->GetScheduleGram()->SetScheduleState(0);
    timer.SetEndTime(keptEnd);
}

TEST_F(NotifyFileEndTest, AFinishedFileOperationEndsInTheMenuKind)
{
    GetInstrumentStatus().SetFileOperationPending(true);
    // Function 20 reports success where 25 above reports a failure, and it has to clear the
    // pending flag as well.
    EXPECT_EQ(Notify(20, 0), 0);
    EXPECT_FALSE(GetInstrumentStatus().IsFileOperationPending());
}

} // namespace
