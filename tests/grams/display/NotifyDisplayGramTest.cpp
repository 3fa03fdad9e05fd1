// The display kind's Notify and MultiFiberLossTest grams over recording
// roots: averaging, search and file-load ends, the print end, the IP test,
// the multi-fibre and calibration notifications and the loss test's steps.

#include "RecordingDisplayWorld.h"

#include "params/TaskContainers.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/FileBaseGram.h"

namespace lumidoc::test {
namespace {

using Log = std::vector<std::string>;

class NotifyDisplayGramTest : public RecordingDisplayTest {
protected:
    // Calls below that spell out CAcquisitionBaseGram:: run the base version, so a state can be
    // stored without the derived gram's reaction.
    CAcquisitionBaseGram& Acquisition() { return *gram_->GetAcquisitionGram(); }
    // Menu function 13 with two measurement steps to run: the Valid part of
    // Notify function 5 answers 3 (a repeat measurement goes on).
    void PrepareSteppedMeasurement()
    {
        // Two steps have a pulse width and the current step is 0, so the measurement is not
        // finished when averaging ends.
        ShowMenu(13);
        Acquisition().CAcquisitionBaseGram::SetStepRun(1);
        Acquisition().CAcquisitionBaseGram::SetStepPulseWidth(0, 10, 0);
        Acquisition().CAcquisitionBaseGram::SetStepPulseWidth(1, 10, 0);
        Acquisition().CAcquisitionBaseGram::SetCurrentStep(0);
    }
    bool Saw(const std::string& event) const
    {
        const Log log = Events();
        return std::find(log.begin(), log.end(), event) != log.end();
    }
};

TEST_F(NotifyDisplayGramTest, AveragingEndShowsNoticeZeroOnlyWhileMeasuring)
{
    PrepareSteppedMeasurement();
    // Notice kind 1 survives the request without a redraw; kind 2, set further down, is replaced
    // by 0 with a refresh. Both requests answer 3.
    Manager().SetNoticeKind(1);
    EXPECT_EQ(Set(kAreaNotify, 5, 0), 3);
    EXPECT_EQ(Manager().GetNoticeKind(), 1);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Refreshed());

    // Back to step 0, so the second request meets the same step state whatever the first did to
    // it.
    Acquisition().CAcquisitionBaseGram::SetCurrentStep(0);
    Manager().SetNoticeKind(2);
    EXPECT_EQ(Set(kAreaNotify, 5, 0), 3);
    EXPECT_EQ(Manager().GetNoticeKind(), 0);
    EXPECT_TRUE(Refreshed());
}

TEST_F(NotifyDisplayGramTest, MultiTraceAveragingEndSelectsTheLastMergedEventInBothContainers)
{
    CGramOfSync analysis;
    // analysis is a local object registered as the Analysis task's container, so it is
    // unregistered again at the end of the test.
    SetTaskContainer(TaskContainer::Analysis, &analysis);
    // Both indexes start at 5; a request that updated one container alone would leave a 5 behind.
    analysis.GetAnalysisGram()->CAnalysisBaseGram::SetCurrentEventIndex(5);
    gram_->GetAnalysisGram()->CAnalysisBaseGram::SetCurrentEventIndex(5);
    ShowMenu(13);
    Acquisition().CAcquisitionBaseGram::SetStepRun(1);
    // No measurement step left.
    Acquisition().CAcquisitionBaseGram::SetCurrentStep(
        static_cast<uint16_t>(Acquisition().CAcquisitionBaseGram::GetStepCount()));
    Manager().SetNoticeKind(2);

    // With the current step equal to the step count no step is left, so the answer is 0 where a
    // stepped measurement in progress gets 3.
    EXPECT_EQ(Set(kAreaNotify, 5, 0), 0);
    // No merged event position yet: n is 0.
    EXPECT_EQ(analysis.GetAnalysisGram()->CAnalysisBaseGram::GetCurrentEventIndex(), -1);
    // The last event's index is n - 1, so n = 0 gives -1 here.
    EXPECT_EQ(gram_->GetAnalysisGram()->CAnalysisBaseGram::GetCurrentEventIndex(), -1);
    EXPECT_EQ(Events().back(), "Otdr.Redraw");
    EXPECT_TRUE(Refreshed());
    SetTaskContainer(TaskContainer::Analysis, nullptr);
}

TEST_F(NotifyDisplayGramTest, SearchEndOutsideTheFaultLocatorTellsTheRootOnShow)
{
    gram_->GetMenuGram()->CMenuBaseGram::SetRemoteMode(1);
    ShowMenu(1);
    Manager().SetStatusMode(4);
    EXPECT_EQ(Set(kAreaNotify, 12, 0), 0);
    EXPECT_EQ(Manager().GetStatusMode(), 0);
    EXPECT_EQ(Events().back(), "Otdr.OnStatusMessage");
    EXPECT_TRUE(Refreshed());

    // In the fault locator the search end stops after the status mode (the
    // Valid part's own settings may still redraw their screens).
    ShowMenu(9);
    Manager().SetStatusMode(4);
    EXPECT_EQ(Set(kAreaNotify, 12, 0), 0);
    EXPECT_EQ(Manager().GetStatusMode(), 0);
    const Log events = Events();
    EXPECT_EQ(std::find(events.begin(), events.end(), "Otdr.OnStatusMessage"), events.end());
    gram_->GetMenuGram()->CMenuBaseGram::SetRemoteMode(0);
}

TEST_F(NotifyDisplayGramTest, FileLoadEndFollowsFileTypeAndMenuFunction)
{
    // tail lists the last events expected; whatever the Valid part logs earlier is not compared.
    struct Case {
        uint16_t fileType;
        uint16_t menu;
        bool filePrinting;
        Log tail;
    };
    // For file type 1 the menu function decides the screen. On menu function 0 the file-print bit
    // decides too: clear gives Otdr.Redraw, set gives Otdr.OnTraceLoaded. On 5 and 11 the memory
    // refreshes before the root redraws.
    const Case cases[] = {
        // Types 12 and 17 redraw the root on show even while a file-print
        // run would reset the OTDR screen.
        {12, 0, true, {"Otdr.Redraw"}},
        {17, 0, true, {"Otdr.Redraw"}},
        {1, 0, false, {"Otdr.Redraw"}},
        {1, 0, true, {"Otdr.OnTraceLoaded"}},
        {1, 1, false, {"Otdr.OnTraceLoaded"}},
        {1, 5, false, {"Memory.Refresh", "PowerMeter.Redraw"}},
        {1, 11, false, {"Memory.Refresh", "LossTest.Redraw"}},
        {1, 9, false, {"FaultLocator.OnTraceLoaded"}},
        {1, 13, false, {"Otdr.OnTraceLoaded"}},
        {1, 14, false, {"Otdr.Redraw"}},
        {1, 3, false, {}},
    };
    for (const Case& c : cases) {
        ShowMenu(c.menu);
        // The file type of the menu function's group, stored as it is.
        CFileBaseGram& file = *gram_->GetFileGram();
        // The type goes into three fields because the one that function 25 reads depends on the
        // menu function; the ASSERT_EQ confirms that it reads back.
        file.CFileBaseGram::SetTopFileType(c.fileType);
        file.CFileBaseGram::SetOtherFileType(c.fileType);
        file.CFileBaseGram::SetFunction60(c.fileType);
        // An operation under which the top menu reads the stored type.
        file.CFileBaseGram::SetFunction23(5);
        ASSERT_EQ(GetOn(*gram_, kAreaFile, 25), c.fileType) << c.menu;
        if (c.filePrinting) {
            // Bit 36 stands for the file-print run and is cleared at the end of the pass, so the
            // next case starts without it.
            GetInstrumentStatus().SetBit(36);
        }
        EXPECT_EQ(Set(kAreaNotify, 22, 0), 0) << c.fileType << "/" << c.menu;
        const Log events = Events();
        // Needed before the iterator arithmetic: a log shorter than the tail would put the start
        // ahead of begin().
        ASSERT_GE(events.size(), c.tail.size()) << c.fileType << "/" << c.menu;
        EXPECT_EQ(Log(events.end() - static_cast<std::ptrdiff_t>(c.tail.size()), events.end()), c.tail)
            << c.fileType << "/" << c.menu;
        // An empty tail equals an empty copy whatever was logged, so the absence of the loading
        // events is checked by name.
        if (c.tail.empty()) {
            // No root of the switch (the Valid part's own settings may redraw).
            for (const char* event : {"Otdr.OnTraceLoaded", "Memory.Refresh", "FaultLocator.OnTraceLoaded"}) {
                EXPECT_EQ(std::find(events.begin(), events.end(), event), events.end()) << event;
            }
        }
        EXPECT_TRUE(Refreshed()) << c.fileType << "/" << c.menu;
        GetInstrumentStatus().ClearBit(36);
    }
}

TEST_F(NotifyDisplayGramTest, PrintEndRestoresTheScreenColour)
{
    // The screen uses scheme 2 and printing loads 3. The ASSERT_EQ lines make sure 2 is saved and
    // 3 loaded, so a loaded index of 2 afterwards proves the restore.
    settings_.display[32] = 2;
    Manager().UsePrintColourScheme(3);
    ASSERT_EQ(Manager().GetSavedColourScheme(), 2);
    ASSERT_EQ(Manager().GetSchemeRecord()->GetLoadedIndex(), 3);
    CWaveManagementContainer* panel = Manager().GetOtdrRoot()->GetTracePanel();
    ASSERT_NE(panel, nullptr);
    // Cleared so that the 1 read afterwards comes from the print end.
    panel->SetWaveRedrawFlag(0);

    EXPECT_EQ(Set(kAreaNotify, 43, 0), 0);
    EXPECT_EQ(Manager().GetSchemeRecord()->GetLoadedIndex(), 2);
    EXPECT_EQ(panel->GetWaveRedrawFlag(), 1);
    EXPECT_EQ(Events(), (Log{"Otdr.OnColourSchemeChanged", "Otdr.Redraw"}));
    EXPECT_TRUE(Refreshed());
}

TEST_F(NotifyDisplayGramTest, IpTestNotificationShowsTheAddress)
{
    uint32_t index = 0;
    for (const uint32_t octet : {192u, 168u, 0u, 100u}) {
        ASSERT_EQ(SetOn(*gram_, kAreaNetwork, 106, octet, index++), 0);
    }
    // Value 1 shows the address and sets status mode 13; value 0 updates counters and screen the
    // same way but sends no result text.
    EXPECT_EQ(Set(kAreaNotify, 76, 1), 0);
    EXPECT_EQ(Manager().GetStatusMode(), 13);
    EXPECT_EQ(Events(), (Log{"IPTest.SetResultText(192.168.0.100)", "IPTest.UpdateCounters",
                             "IPTest.OnPowerMeterChanged", "IPTest.Redraw"}));
    EXPECT_TRUE(Refreshed());

    EXPECT_EQ(Set(kAreaNotify, 76, 0), 0);
    EXPECT_EQ(Manager().GetStatusMode(), 0);
    EXPECT_EQ(Events(), (Log{"IPTest.UpdateCounters", "IPTest.OnPowerMeterChanged", "IPTest.Redraw"}));
}

TEST_F(NotifyDisplayGramTest, MultiFiberCalibrationAndStoredReadings)
{
    auto* multiFiber = static_cast<CMultiFiberRootContainer*>(Manager().GetMultiFiberRoot());
    multiFiber->SetViewMode(2);
    // Asks the Valid part alone what it answers here, so the full request is compared with that
    // result and no fixed number. The view mode is set to 2 again because this call may have
    // changed it.
    const int32_t valid =
        static_cast<CNotifyValidGram*>(gram_->GetNotifyGram())->CNotifyValidGram::OnNotification115(0);
    multiFiber->SetViewMode(2);
    EXPECT_EQ(Set(kAreaNotify, 115, 0), valid);
    EXPECT_EQ(multiFiber->GetMode(), 0);
    EXPECT_EQ(Events(), (Log{"MultiFiber.Redraw"}));
    EXPECT_TRUE(Refreshed());

    Manager().SetCalibrationView(1);
    EXPECT_EQ(Set(kAreaNotify, 120, 0), 0);
    EXPECT_FALSE(Manager().IsCalibrationView());
    EXPECT_FALSE(Refreshed());

    EXPECT_EQ(Set(kAreaNotify, 123, 0), 0);
    EXPECT_EQ(Events(), (Log{"Memory.Refresh", "Memory.UpdateScrollBar", "Otdr.Redraw"}));
    EXPECT_TRUE(Refreshed());
}

TEST_F(NotifyDisplayGramTest, PictureSavedShowsTheNextNameOnlyOnTheFiberScopeScreen)
{
    ShowMenu(3);
    // Otdr.OnFileNameChanged comes on both screens; background and file name follow on menu
    // function 8.
    EXPECT_EQ(Set(kAreaNotify, 127, 1), 0);
    EXPECT_EQ(Events(), (Log{"Otdr.OnFileNameChanged"}));
    EXPECT_FALSE(Refreshed());

    ShowMenu(8);
    EXPECT_EQ(Set(kAreaNotify, 127, 1), 0);
    EXPECT_EQ(Events(), (Log{"Otdr.OnFileNameChanged", "FiberScope.SelectBackground(0)", "FiberScope.Redraw"}));
    EXPECT_TRUE(Refreshed());
    auto* scope = static_cast<CFiberScopeRootContainer*>(Manager().GetFiberScopeRoot());
    // The expected name comes from the gram's own builder, so the root must show the same name
    // that the gram would build.
    char next[CFiberScopeDisplayGram::kFileNameTextSize] = {};
    gram_->GetFiberScopeGram()->BuildImageFileName(next, sizeof next);
    EXPECT_STREQ(scope->GetNextFileName(), next);
}

TEST_F(NotifyDisplayGramTest, MeasurementNoticesFollowTheNoticeKind)
{
    // Function 3 turns notice kind 2 into 5, keeps 5 with a refresh, and leaves 1 alone without
    // one. Function 2 then turns 2 into 0.
    for (const auto& [kind, shown] : {std::pair<uint16_t, uint16_t>{2, 5}, {5, 5}, {1, 1}}) {
        Manager().SetNoticeKind(kind);
        EXPECT_EQ(Set(kAreaNotify, 3, 0), 0);
        EXPECT_EQ(Manager().GetNoticeKind(), shown) << kind;
        EXPECT_EQ(Refreshed(), kind != 1) << kind;
    }
    Manager().SetNoticeKind(2);
    EXPECT_EQ(Set(kAreaNotify, 2, 0), 0);
    EXPECT_EQ(Manager().GetNoticeKind(), 0);
}

TEST_F(NotifyDisplayGramTest, LossTestStepsRefreshTheStoredReadings)
{
    CPowerMeterMemoryRootContainer& memory = *Manager().GetPowerMeterMemoryRoot();
    // The stored side is the inverse of the requested value: 1 gives 0 and 0 gives 1. Starting at
    // 1 makes the first request change it.
    memory.SetMasterSide(1);
    EXPECT_EQ(Set(kAreaMultiFiberLossTest, 8, 1), 0);
    EXPECT_EQ(memory.IsMasterSide(), 0);
    EXPECT_EQ(Events().back(), "Otdr.Redraw");
    EXPECT_EQ(Set(kAreaMultiFiberLossTest, 8, 0), 0);
    EXPECT_EQ(memory.IsMasterSide(), 1);

    // The test item: the stored readings refresh, the root is not redrawn
    // after them.
    EXPECT_EQ(Set(kAreaMultiFiberLossTest, 3, 1), 0);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back(), "Memory.Refresh");
    EXPECT_TRUE(Refreshed());

    struct Case {
        uint16_t function;
        Log events;
    };
    const Case cases[] = {
        {2, {"Memory.Refresh", "Otdr.Redraw"}},
        {10, {"Memory.Refresh", "Memory.UpdateScrollBar", "Otdr.Redraw"}},
        {14, {"Memory.Refresh", "Memory.UpdateScrollBar", "Memory.OnStatusMessage", "Otdr.Redraw"}},
        {17, {"Otdr.Redraw"}},
    };
    for (const Case& c : cases) {
        // A refused step must log nothing; an accepted one is compared by its last events.
        if (Set(kAreaMultiFiberLossTest, c.function, 0) != 0) {
            EXPECT_TRUE(Events().empty()) << c.function;
            continue;
        }
        // What the Valid part's own requests redraw comes first.
        const Log events = Events();
        ASSERT_GE(events.size(), c.events.size()) << c.function;
        EXPECT_EQ(Log(events.end() - static_cast<std::ptrdiff_t>(c.events.size()), events.end()), c.events)
            << c.function;
    }
}

} // namespace
} // namespace lumidoc::test
