#include "support/shell/FakeSyncTask.h"

#include "app/startup/MenuTaskReady.h"
#include "fileio/accessor/MediaTable.h"
#include "support/grams/sync/FakeSyncSystemManager.h"
#include "grams/valid/FileMenuPages.h"
#include "grams/sync/SyncKindGrams.h"
#include "params/FileAreaResult.h"
#include "params/GramContainers.h"
#include "params/GramKindRegistry.h"
#include "params/AreaGram.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "platform/kernel/TaskMessaging.h"
#include "support/platform/kernel/KernelTestSupport.h"
#include "platform/os/HostPath.h"
#include "platform/status/InstrumentStatus.h"
#include "shell/InstrumentBridge.h"
#include "shell/LumidocApp.h"
#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using lumidoc::test::CreateShellRoadObjects;
using lumidoc::test::FakeSyncTask;

// An area whose every request answers with its 16-bit value as the result.
class ResultEchoGram : public CAreaGram {
public:
    using CAreaGram::CAreaGram;
    void SetDefaults() override {}
    int32_t Dispatch(GramFunctionRequest* request) override { return request->GetValue16(); }
};

// The instrument side of the shell's road: the grams registered, the master
// container and the synchronisation loop.
struct ShellRoad {
    ShellRoad()
    {
        RegisterBaseGrams();
        RegisterSyncKindGrams();
        RegisterGramKind(kAreaPrint, GramKind::Sync, &MakeGram<ResultEchoGram>);
        RegisterGramKind(kAreaNotify, GramKind::Sync, &MakeGram<ResultEchoGram>);
        CreateShellRoadObjects();
        master = std::make_unique<CGramOfSync>();
        sync = std::make_unique<FakeSyncTask>(*master);
    }
    std::unique_ptr<CGramOfSync> master;
    std::unique_ptr<FakeSyncTask> sync;
};

GramFunctionRequest MenuTaskRequest(int32_t area, uint16_t function, uint16_t value)
{
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.requester = 7; // the fake loop's menu task id
    request.valueType = kValueType16;
    request.operation = kOperationSet;
    request.area = area;
    request.function = function;
    request.SetValue16(value);
    return request;
}

void PostAsMenuTask(const GramFunctionRequest& request)
{
    PostTaskMessage(GetQueueId(AppQueue::Menu2SyncQ), &request, sizeof request, GetEventId(AppEvent::SyncTaskEv),
                    kSyncTaskMenu, 20);
}

uint32_t Sync2MenuFlags()
{
    uint32_t flags = 0;
    OsReadEventFlags(GetEventId(AppEvent::Sync2MenuEv), &flags);
    return flags;
}

void CheckPostedRecords()
{
    ShellRoad road;
    CSettings preset;
    preset.format = 1;
    preset.sections[CSettings::kSectionFiberSurfaceImage] = 1;
    preset.eventColumns[0] = 2; // not 1: sent as 0
    preset.sectionIorColumn = 1;
    CInstrumentBridge bridge;
    bridge.SetPresetInUse(&preset);
    bridge.PushReportSettings();
    bridge.SendLanguage(7);
    bridge.SendTraceType(21);
    bridge.PostShellRequest(kAreaFile, 66, 0, 0);

    const std::vector<GramFunctionRequest> taken = road.sync->Taken();
    const uint32_t functions[] = {78, 79, 80, 82, 77, 70, 63, 71, 72, 73, 74, 75, 64, 65, 76,
                                  81, 81, 81, 81, 81, 81, 81, 81, 81};
    ASSERT_EQ(taken.size(), 24u + 3u);
    for (size_t i = 0; i < taken.size(); ++i) {
        const GramFunctionRequest& r = taken[i];
        EXPECT_EQ(r.origin, kOriginLocal);
        EXPECT_EQ(r.requester, kShellBridgeRequesterId);
        EXPECT_EQ(r.operation, 1u);
        if (i < 24) {
            EXPECT_EQ(r.area, kAreaFile);
            EXPECT_EQ(r.function, functions[i]) << i;
            EXPECT_EQ(r.valueType, 8u) << i;
            EXPECT_EQ(r.index, i >= 15 ? i - 15 : 255u) << i;
        }
    }
    EXPECT_EQ(taken[0].GetValue16(), 1);  // format
    EXPECT_EQ(taken[6].GetValue16(), 2);  // section (3) on
    EXPECT_EQ(taken[15].GetValue16(), 0); // flag byte 2
    EXPECT_EQ(taken[23].GetValue16(), 1); // Section IOR
    EXPECT_EQ(taken[24].area, kAreaMisc);
    EXPECT_EQ(taken[24].function, 19u);
    EXPECT_EQ(taken[24].valueType, 0u);
    EXPECT_EQ(taken[24].GetValue16(), 7);
    EXPECT_EQ(taken[25].function, 25u);
    EXPECT_EQ(taken[25].valueType, 8u);
    EXPECT_EQ(taken[26].function, 66u);
    EXPECT_EQ(taken[26].valueType, 0u);
    EXPECT_EQ(taken[26].index, 255u);
    // The settings landed on the master copy.
    EXPECT_EQ(road.master->GetFileGram()->GetFunction78(), 1);
}

TEST(InstrumentBridgeTest, PostedRecordsCarryTheShellsFields)
{
    EXPECT_IN_FRESH_PROCESS(CheckPostedRecords());
}

void CheckReturnsOnlyAfterItsOwnRequest()
{
    ShellRoad road;
    // The previous request left the shell's bit and the menu's bit set.
    OsSetEventFlags(GetEventId(AppEvent::Sync2MenuEv), kSync2MenuShellDone | kSync2MenuTaken);
    road.sync->Hold();
    std::atomic<bool> returned{false};
    CInstrumentBridge bridge;
    std::thread shell([&] {
        bridge.SendReportFormat(1);
        returned.store(true);
    });
    ASSERT_TRUE(road.sync->WaitTaken(1));
    EXPECT_FALSE(returned.load());
    EXPECT_EQ(road.master->GetFileGram()->GetFunction78(), 0);
    road.sync->Release(1);
    shell.join();
    EXPECT_TRUE(returned.load());
    EXPECT_EQ(road.master->GetFileGram()->GetFunction78(), 1);
    // The menu task's bit is left alone.
    EXPECT_NE(Sync2MenuFlags() & kSync2MenuTaken, 0u);
}

TEST(InstrumentBridgeTest, ARequestReturnsOnlyAfterTheSyncTaskRanIt)
{
    EXPECT_IN_FRESH_PROCESS(CheckReturnsOnlyAfterItsOwnRequest());
}

void CheckTimeOut()
{
    CreateShellRoadObjects(); // no synchronisation task
    CInstrumentBridge bridge;
    bridge.SetRequestTimeout(50);
    EXPECT_EQ(bridge.SendTraceType(1), CInstrumentBridge::kRequestTimedOut);
    // The first request still fills the mailbox: the next post ends too.
    EXPECT_EQ(bridge.SendTraceType(1), CInstrumentBridge::kRequestTimedOut);
}

TEST(InstrumentBridgeTest, AWaitWithoutAnswerEnds)
{
    EXPECT_IN_FRESH_PROCESS(CheckTimeOut());
}

void CheckResultContract()
{
    ShellRoad road;
    // Result 5: no answer, nothing forwarded.
    PostAsMenuTask(MenuTaskRequest(kAreaPrint, 3, 5));
    ASSERT_TRUE(road.sync->WaitRun(1));
    EXPECT_EQ(Sync2MenuFlags(), 0u);
    EXPECT_TRUE(road.sync->Forwarded().empty());
    // 933 of a menu request: Menu 2 carrying 933, and the menu's bit.
    PostAsMenuTask(MenuTaskRequest(kAreaPrint, 3, 933));
    ASSERT_TRUE(road.sync->WaitRun(2));
    uint32_t flags = 0;
    EXPECT_EQ(OsWaitEventFlags(GetEventId(AppEvent::Sync2MenuEv), kSync2MenuTaken, kOsEventWaitAny, &flags, 10000), 0);
    EXPECT_EQ(Sync2MenuFlags(), kSync2MenuTaken);
    ASSERT_EQ(road.sync->Forwarded().size(), 1u);
    GramFunctionRequest forwarded = road.sync->Forwarded()[0];
    EXPECT_EQ(forwarded.area, kAreaMenu);
    EXPECT_EQ(forwarded.function, 2u);
    EXPECT_EQ(forwarded.GetValue16(), 933);
    // A Notify request's 933 goes on unchanged.
    PostAsMenuTask(MenuTaskRequest(kAreaNotify, 25, 933));
    ASSERT_TRUE(road.sync->WaitRun(3));
    forwarded = road.sync->Forwarded()[1];
    EXPECT_EQ(forwarded.area, kAreaNotify);
    EXPECT_EQ(forwarded.function, 25u);
}

TEST(InstrumentBridgeTest, ResultsDecideHowARequestTravels)
{
    EXPECT_IN_FRESH_PROCESS(CheckResultContract());
}

void CheckSyncGramsThroughTheLoop()
{
    lumidoc::test::FakeSyncSystemManager manager;
    SetSyncSystemManager(&manager);
    ShellRoad road;
    CDisplayBaseGram* display = road.master->GetDisplayGram();
    const std::vector<uint8_t> before(static_cast<const uint8_t*>(display->GetDataBlock()),
                                      static_cast<const uint8_t*>(display->GetDataBlock()) + display->GetDataSize());
    PostAsMenuTask(MenuTaskRequest(kAreaMisc, 23, 5));
    PostAsMenuTask(MenuTaskRequest(kAreaMisc, 26, 7));
    PostAsMenuTask(MenuTaskRequest(kAreaDisplay, 32, 2));
    ASSERT_TRUE(road.sync->WaitRun(3));
    EXPECT_EQ(manager.config[SyncConfigKey::AutoPowerOffTimeBattery], 0);
    EXPECT_EQ(manager.config[SyncConfigKey::BrightnessDc], 1);
    EXPECT_EQ(manager.config[SyncConfigKey::Color], 2);
    EXPECT_EQ(std::memcmp(before.data(), display->GetDataBlock(), before.size()), 0);
    EXPECT_EQ(road.sync->Forwarded().size(), 3u); // result 0: on unchanged
    SetSyncSystemManager(nullptr);
}

TEST(InstrumentBridgeTest, SyncGramsPushAcceptedValues)
{
    EXPECT_IN_FRESH_PROCESS(CheckSyncGramsThroughTheLoop());
}

void CheckReportRoad()
{
    ShellRoad road;
    CInstrumentBridge bridge;
    EXPECT_EQ(bridge.EnterReportFileMode(), 0);
    EXPECT_TRUE(GetFileMenuPages().IsPageOpen(FileMenuPage::Report));
    GramFunctionRequest get{};
    get.area = kAreaFile;
    get.function = 23;
    road.master->Dispatch(&get);
    EXPECT_EQ(get.GetValue16(), 14);

    // A run refused during averaging: the shell learns it from the result word.
    GetInstrumentStatus().SetAveragingRunning(true);
    FileAreaResult.store(0);
    EXPECT_EQ(bridge.PostShellRequest(kAreaFile, 66, 0, 0), 0);
    EXPECT_EQ(FileAreaResult.load(), 501);
    std::vector<GramFunctionRequest> forwarded = road.sync->Forwarded();
    EXPECT_EQ(forwarded.back().area, kAreaMenu);
    EXPECT_EQ(forwarded.back().GetValue16(), 501);

    GetInstrumentStatus().SetAveragingRunning(false);
    FileAreaResult.store(0);
    EXPECT_EQ(bridge.PostShellRequest(kAreaFile, 66, 0, 0), 0);
    forwarded = road.sync->Forwarded();
    EXPECT_EQ(forwarded.back().area, kAreaFile);
    EXPECT_EQ(forwarded.back().function, 66u);
    EXPECT_EQ(FileAreaResult.load(), 0);
    EXPECT_TRUE(GetInstrumentStatus().IsFileAccessOrOperationPending());
}

TEST(InstrumentBridgeTest, ReportModeAndTheStartCheckOfARun)
{
    EXPECT_IN_FRESH_PROCESS(CheckReportRoad());
}

void CheckFirmwareReady()
{
    lumidoc::util::test::TempFolder temp;
    CLumidocApp app;
    EXPECT_EQ(app.WaitForFirmwareReady(20), CLumidocApp::kFirmwareNotReady);
    std::thread menu([] { SetMenuTaskReady(); });
    EXPECT_EQ(app.WaitForFirmwareReady(10000), 0);
    menu.join();
}

TEST(InstrumentBridgeTest, WaitForFirmwareReadyEndsEitherWay)
{
    EXPECT_IN_FRESH_PROCESS(CheckFirmwareReady());
}

TEST(InstrumentBridgeTest, PcDrivesReplaceTheInstrumentMedia)
{
    lumidoc::util::test::TempFolder temp;
    FillInstrumentMedia();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        lumidoc::os::SetDriveRoot(letter, "");
    }
    lumidoc::os::SetDriveRoot('C', "/");
    lumidoc::os::SetDriveRoot('D', temp.Host());
    EXPECT_EQ(RegisterPcDrives(), 2);
    EXPECT_EQ(GetMediaCount(), 2);
    EXPECT_STREQ(GetMediaTable()[0].name, "C:\\");
    EXPECT_STREQ(GetMediaTable()[0].rootPath, "C:\\");
    EXPECT_STREQ(GetMediaTable()[1].name, "D:\\");
    EXPECT_EQ(GetMediaTable()[1].number, 0);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        lumidoc::os::SetDriveRoot(letter, temp.Host());
    }
    EXPECT_EQ(RegisterPcDrives(), 26);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        lumidoc::os::SetDriveRoot(letter, "");
    }
    lumidoc::os::SetDriveRoot('C', "/");
}

} // namespace
