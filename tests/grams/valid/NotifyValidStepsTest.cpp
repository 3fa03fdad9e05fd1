// The Valid Notify gram's work after a finished step, on a container whose
// other areas are small fakes keeping the values the notifications read and
// write.

#include "support/params/FakeGrams.h"
#include "support/trace/ManagerSlot.h"

#include "analysis/record/OtdrFactory.h"
#include "grams/valid/MultiFiberValidGram.h"
#include "params/areas/MiscBaseGram.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include "grams/valid/NotifyValidGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/ReroutingBaseGram.h"
#include "params/areas/SystemBaseGram.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the real Notify gram among recording fakes and checks what it does to its neighbours when a
// step ends. A test plants values in the fakes, sends a notification through the container with
// Notify, and then reads the answer, the fakes' fields and their call logs. The fakes keep plain
// values without rounding or side effects, so a change seen afterwards comes from the
// notification. Tests about traces also fill the record, whose project and viewers the grams reach
// once SetUp has bound it to the container.
class StepsAcquisitionGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;
    uint16_t GetDistanceRange() override { return range; }
    int32_t SetDistanceRange(uint16_t value) override
    {
        range = value;
        return 0;
    }
    uint16_t GetSamplingInterval() override { return sampling; }
    int32_t SetSamplingInterval(uint16_t value) override
    {
        sampling = value;
        return 0;
    }
    int32_t GetAutoDistanceRange() override { return foundRange; }
    uint16_t GetPonState() override { return pon; }
    int32_t SetPonState(uint16_t value) override
    {
        pon = value;
        return 0;
    }
    // The factory defaults as this test sees them: PON off.
    int32_t RestoreFromRomGram(bool bySetRequest) override
    {
        // Counts just the restores asked for with the flag true, so an expected count of 1 checks
        // the argument as well as the call.
        restoresBySet += bySetRequest ? 1 : 0;
        pon = 0;
        return 0;
    }
    int restoresBySet = 0;
    uint16_t pon = 0;
    uint16_t range = 0;
    uint16_t sampling = 0;
    int32_t foundRange = 0;
};

class StepsSystemGram : public CSystemBaseGram {
public:
    using CSystemBaseGram::CSystemBaseGram;
    int32_t GetLanguageCode(char* buffer, size_t size) override
    {
        // The text is cut to the caller's buffer and terminated, as long as size is not 0.
        std::snprintf(buffer, size, "%s", region.c_str());
        return 0;
    }
    std::string region = "HE";
};

class StepsLabelGram : public CLabelBaseGram {
public:
    using CLabelBaseGram::CLabelBaseGram;
    int32_t SetFunction12(int32_t value) override
    {
        number = value;
        return 0;
    }
    int32_t GetFunction12() override { return number; }
    uint16_t GetFunction13() override { return format; }
    int32_t SetFunction14(int32_t value) override
    {
        suffix = value;
        // The answer is the planted carry, not a result worked out from the suffix. A test can
        // thus decide whether stepping the suffix also moves the label number on.
        return carry;
    }
    int32_t GetFunction14() override { return suffix; }
    int32_t SetFunction10(uint16_t value) override
    {
        function10 = value;
        return 0;
    }
    int32_t number = 0;
    // Starts at a value the notifications are not expected to write, so a written 0 can be told
    // from no write at all. The other fields starting at 0xFF work the same way.
    uint16_t function10 = 0xFF;
    uint16_t format = 0;
    int32_t suffix = 0;
    int32_t carry = 0;
};

class StepsFileGram : public CFileBaseGram {
public:
    using CFileBaseGram::CFileBaseGram;
    uint16_t GetFunction23() override { return operation; }
    int32_t SetFunction23(uint16_t value) override
    {
        operation = value;
        return 0;
    }
    uint16_t GetFileType() override { return type; }
    int32_t SetFileType(uint16_t value) override
    {
        type = value;
        return 0;
    }
    uint16_t GetSaveType() override { return namingMode; }
    uint32_t GetSaveId() override { return id; }
    int32_t SetSaveId(uint32_t value) override
    {
        id = value;
        return 0;
    }
    uint32_t GetFunction31() override { return sub; }
    int32_t SetFunction31(uint32_t value) override
    {
        sub = value;
        return 0;
    }
    // Answers the field named range. With a value other than 0 here, a file end steps function 31
    // in place of the save id.
    uint16_t GetSaveSub() override { return range; }
    uint16_t GetSaveItem(uint16_t) override { return 0; }
    int32_t RunFunction52() override
    {
        ++runs52;
        return 0;
    }
    int runs52 = 0;
    uint16_t operation = 0;
    uint16_t type = 1;
    uint16_t namingMode = 0;
    uint32_t id = 0;
    uint32_t sub = 0;
    uint16_t range = 0;
};

class StepsReroutingGram : public CReroutingBaseGram {
public:
    using CReroutingBaseGram::CReroutingBaseGram;
    uint16_t GetFunction18() override { return function18; }
    uint16_t function18 = 0;
};

// Counts the marker deletions and restores, and keeps the order in which traces were made current.
class StepsAnalysisGram : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;
    int32_t DeleteFreeMarker() override
    {
        ++deletes;
        return 0;
    }
    int32_t RestoreFromRomGram() override
    {
        ++restores;
        return 0;
    }
    uint16_t GetFunction55() override { return currentTrace; }
    int32_t SetFunction55(uint16_t value) override
    {
        currentTrace = value;
        // currentTrace holds just the last value, so the log is needed to show which traces were
        // visited on the way and that the first one was put back.
        traceLog.push_back(value);
        return 0;
    }
    int32_t SetFunction65(uint16_t value) override
    {
        function65 = value;
        return 0;
    }
    int deletes = 0;
    int restores = 0;
    uint16_t currentTrace = 0;
    std::vector<uint16_t> traceLog;
    uint16_t function65 = 0xFF;
};

class StepsMiscGram : public CMiscBaseGram {
public:
    using CMiscBaseGram::CMiscBaseGram;
    int32_t LoadSystemSettings() override
    {
        ++loads;
        return 0;
    }
    int loads = 0;
};

// The project side of the MultiFiber area as the notifications set it.
class StepsMultiFiberGram : public CMultiFiberValidGram {
public:
    using CMultiFiberValidGram::CMultiFiberValidGram;
    int32_t RunFunction(uint16_t function) override
    {
        // Both run methods write to this one log, so a test sees the functions in the order they
        // were run, whichever method was used. The value is kept only by the method that takes
        // one.
        runs.push_back(function);
        return 0;
    }
    int32_t RunFunctionWithValue(uint16_t function, uint16_t value) override
    {
        runs.push_back(function);
        lastValue = value;
        // Hands back a planted result, so a test can see whether the notification passes it on to
        // its caller.
        return runResult;
    }
    int32_t SetFunction0(uint32_t value) override
    {
        fiber = value;
        return 0;
    }
    // A fixed number that differs from the initial fiber of 0. The project unlock test finds it
    // again in fiber.
    int32_t GetFunction30() override { return 21; }
    int32_t SetFunction18(uint16_t value) override
    {
        selector = value;
        return 0;
    }
    int32_t SetFunction34(uint16_t value) override
    {
        locked = value;
        return 0;
    }
    int32_t SetFunction45(const char* text) override
    {
        // The text is copied into a string, so the log stays valid after the caller's buffer is
        // gone.
        texts.push_back(text);
        return 0;
    }
    // Functions 46 and 47 share the log of 45, so one loaded project shows up as three entries.
    int32_t SetFunction46(const char* text) override { return SetFunction45(text); }
    int32_t SetFunction47(const char* text) override { return SetFunction45(text); }
    int32_t SetFunction56(uint16_t value) override
    {
        function56 = value;
        return 0;
    }
    std::vector<uint16_t> runs;
    uint16_t lastValue = 0;
    int32_t runResult = 0;
    uint32_t fiber = 0;
    uint16_t selector = 0;
    uint16_t locked = 0xFF;
    uint16_t function56 = 0xFF;
    std::vector<std::string> texts;
};

// The areas the container is built with. Menu is the one area here without a registration of its
// own in SetUp, so its gram comes from RegisterBaseGrams.
constexpr GramSlotFill kNotifyStepsSlots[] = {
    {kAreaRerouting, GramKind::Valid}, {kAreaAnalysis, GramKind::Valid},
    {kAreaFile, GramKind::Valid},   {kAreaSystem, GramKind::Valid}, {kAreaNotify, GramKind::Valid},
    {kAreaAcquisition, GramKind::Valid}, {kAreaMenu, GramKind::Valid}, {kAreaLabel, GramKind::Valid},
    {kAreaDisplay, GramKind::Valid}, {kAreaMisc, GramKind::Valid}, {kAreaMultiFiber, GramKind::Valid},
};

// Holds the record, the trace slots and the container for one test. The accessors cast without a
// check, so they are valid only while SetUp registers the matching fake for that area.
class NotifyValidStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumidoc::test::ClearGramKinds();
        RegisterBaseGrams();
        RegisterGramKind(kAreaNotify, GramKind::Valid, &MakeGram<CNotifyValidGram>);
        RegisterGramKind(kAreaAcquisition, GramKind::Valid, &MakeGram<StepsAcquisitionGram>);
        RegisterGramKind(kAreaSystem, GramKind::Valid, &MakeGram<StepsSystemGram>);
        RegisterGramKind(kAreaLabel, GramKind::Valid, &MakeGram<StepsLabelGram>);
        RegisterGramKind(kAreaFile, GramKind::Valid, &MakeGram<StepsFileGram>);
        RegisterGramKind(kAreaRerouting, GramKind::Valid, &MakeGram<StepsReroutingGram>);
        RegisterGramKind(kAreaAnalysis, GramKind::Valid, &MakeGram<StepsAnalysisGram>);
        RegisterGramKind(kAreaDisplay, GramKind::Valid, &MakeGram<lumidoc::test::ScaleCountingDisplayGram>);
        RegisterGramKind(kAreaMisc, GramKind::Valid, &MakeGram<StepsMiscGram>);
        RegisterGramKind(kAreaMultiFiber, GramKind::Valid, &MakeGram<StepsMultiFiberGram>);
        container = std::make_unique<lumidoc::test::TestContainer>(kNotifyStepsSlots);
        // Binds the record before the first notification, since the tests on projects and traces
        // expect the Notify gram to find its data there.
        container->BindApplicationObjects(&record);
        // Both values are global and outlive a test. They are set here and again in TearDown, so a
        // put-aside operation from one test cannot be restored in another.
        LocalSaveRequested.store(1);
        PutAsideFileOperation.store(kNoPutAsideFileOperation);
    }
    void TearDown() override
    {
        // The manager keeps bare pointers to viewers owned by slots. Members are destroyed in
        // reverse order, so slots goes before record and the pointers must be taken out first.
        for (int32_t n = 0; n < INormalWaveformManager::kSlotViewers; ++n) {
            record.GetNormalManager()->SetViewer(n, nullptr);
        }
        container.reset();
        LocalSaveRequested.store(1);
        PutAsideFileOperation.store(kNoPutAsideFileOperation);
        lumidoc::test::ClearGramKinds();
    }
    // The answer is more than a success code: function 5 can ask for another averaging, and
    // function 111 gives back the value it was sent.
    int32_t Notify(uint16_t function, uint32_t value = 0)
    {
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationSet;
        request.area = kAreaNotify;
        request.function = function;
        request.SetValue32(value);
        return container->Dispatch(&request);
    }
    StepsAcquisitionGram& Acquisition() { return *static_cast<StepsAcquisitionGram*>(container->GetAcquisitionGram()); }
    StepsFileGram& File() { return *static_cast<StepsFileGram*>(container->GetFileGram()); }
    StepsLabelGram& Label() { return *static_cast<StepsLabelGram*>(container->GetLabelGram()); }
    StepsSystemGram& System() { return *static_cast<StepsSystemGram*>(container->GetSystemGram()); }
    StepsAnalysisGram& Analysis() { return *static_cast<StepsAnalysisGram*>(container->GetAnalysisGram()); }
    StepsMultiFiberGram& MultiFiber() { return *static_cast<StepsMultiFiberGram*>(container->GetMultiFiberGram()); }

    // A project of `traces` wavelengths with fibre 1 shown; its entry's
    // traces 0 to stored - 1 are stored.
    CMulticoreFiber& OpenProject(int32_t traces, int32_t stored)
    {
        CMulticoreFiberProjectDataBase& project = *record.GetMulticoreProject();
        project.Initialise("");
        EXPECT_TRUE(project.SetWavelengthCount(traces));
        record.GetMulticoreTraceSlot()->SetProjectDataBase(&project);
        record.GetMulticoreTraceSlot()->SetSelectedFiber(1);
        CMulticoreFiber& entry = *project.GetFiberEntry(1, 0);
        // The loop covers the whole entry, not just the traces in use, so flags set by an earlier
        // call are cleared. With stored at 1, trace 0 is flagged and the rest are 0.
        for (int32_t n = 0; n < CMulticoreFiber::kTraceCount; ++n) {
            entry.GetTrace(n)->SetDataFlag(n < stored ? 1 : 0);
        }
        return entry;
    }

    // Viewers 0 to 3 of the normal manager over traces with or without data.
    void ShowTraces(std::initializer_list<bool> withData)
    {
        int32_t n = 0;
        for (const bool data : withData) {
            // Each slot is held by pointer, so the viewer addresses given to the manager stay
            // valid when the vector grows.
            slots.push_back(managertest::MakeSlot());
            if (data) {
                // One point is enough to make the trace count as holding data. A slot without it
                // still gets a viewer, but is passed over when saved traces are counted.
                slots.back()->trace->SetDataPoint(0, 1000);
            }
            record.GetNormalManager()->SetViewer(n++, &slots.back()->viewer);
        }
    }

    // Declared first and so destroyed last, after the container bound to it.
    COtdrFactory record;
    std::vector<std::unique_ptr<managertest::ManagerSlot>> slots;
    std::unique_ptr<lumidoc::test::TestContainer> container;
};

TEST_F(NotifyValidStepsTest, AverageEndAdvancesARemainingStepByOne)
{
    container->GetMenuGram()->SetMenuFunction(13);
    Acquisition().SetStepRun(1);
    Acquisition().SetStepPulseWidth(0, 100, 0);
    Acquisition().SetStepPulseWidth(1, 1000, 0);
    Acquisition().SetStepPulseWidth(2, kAcquisitionNoEntry, 0);
    Acquisition().SetStepPulseWidth(3, kAcquisitionNoEntry, 0);
    Acquisition().SetCurrentStep(0);
    // Steps 0 and 1 hold pulse widths, 2 and 3 hold none. The first call moves from 0 to 1 and the
    // second from 1 to 2, both asking for another averaging. The third finds no entry at step 2,
    // answers 0 and leaves the step where it is.
    EXPECT_EQ(Notify(5), CNotifyValidGram::kAnotherAveraging);
    EXPECT_EQ(Acquisition().GetCurrentStep(), 1);
    EXPECT_EQ(Notify(5), CNotifyValidGram::kAnotherAveraging);
    EXPECT_EQ(Acquisition().GetCurrentStep(), 2);
    EXPECT_EQ(Notify(5), 0);
    EXPECT_EQ(Acquisition().GetCurrentStep(), 2);
}

TEST_F(NotifyValidStepsTest, AutoRangeEndChoosesTheSamplingCode)
{
    const struct {
        const char* region;
        uint16_t current;
        int32_t found;
        uint16_t expected;
    } cases[] = {
        {"HC", 0x8000, 500000, 0x8000}, {"HC", 0x4000, 1000, 0x4000}, {"HC", 0x1234, 1000, 0x4000},
        {"HM", 0x8000, 1000, 0x8000},   {"HE", 0x8000, 250001, 0x4000}, {"HE", 0x4000, 250000, 0x8000},
        {"HJ", 0x8000, 1000, 0x8000},
    };
    for (const auto& c : cases) {
        System().region = c.region;
        Acquisition().sampling = c.current;
        Acquisition().foundRange = c.found;
        EXPECT_EQ(Notify(7), 0);
        EXPECT_EQ(Acquisition().sampling, c.expected) << c.region << " " << c.found;
    }
}

TEST_F(NotifyValidStepsTest, LabelNumberWrapsAndCarries)
{
    const struct {
        int32_t before;
        uint16_t format;
        int32_t carry;
        int32_t after;
    } cases[] = {
        {9999, 0, 0, 0}, {41, 0, 0, 42}, {41, 1, 0, 41}, {41, 1, 1, 42}, {9999, 1, 1, 0},
    };
    for (const auto& c : cases) {
        Label().number = c.before;
        Label().format = c.format;
        Label().carry = c.carry;
        EXPECT_EQ(Notify(20), 0);
        EXPECT_EQ(Label().number, c.after) << c.before << " " << c.format << " " << c.carry;
    }
}

TEST_F(NotifyValidStepsTest, FileEndStepsTheIdAndRestoresThePutAsideOperation)
{
    container->GetMenuGram()->SetMenuFunction(1);
    File().id = 7;
    File().operation = 13;
    // Operation 2 waits aside while 13 is in force. The file end brings it back, so operation
    // reads 2 afterwards.
    PutAsideFileOperation.store(2);
    EXPECT_EQ(Notify(20), 0);
    EXPECT_EQ(File().id, 8u);
    EXPECT_EQ(File().operation, 2);
    // A sub number steps function 31 instead; naming mode 1 without one
    // steps nothing.
    File().range = 1;
    EXPECT_EQ(Notify(20), 0);
    EXPECT_EQ(File().id, 8u);
    EXPECT_EQ(File().sub, 1u);
    File().range = 0;
    File().namingMode = 1;
    EXPECT_EQ(Notify(20), 0);
    EXPECT_EQ(File().id, 8u);
    EXPECT_EQ(File().sub, 1u);
    // Logging files (operation 14) change nothing; a logging type becomes 4.
    File().operation = 14;
    File().namingMode = 0;
    EXPECT_EQ(Notify(20), 0);
    EXPECT_EQ(File().id, 8u);
    // Operation 14 is left first, because a file end changes nothing under it and the type would
    // not be converted.
    File().operation = 0;
    File().type = 14;
    EXPECT_EQ(Notify(20), 0);
    EXPECT_EQ(File().type, 4);
}

TEST_F(NotifyValidStepsTest, SmallNotifications)
{
    auto& rerouting = *static_cast<StepsReroutingGram*>(container->GetReroutingGram());
    auto& analysis = *static_cast<StepsAnalysisGram*>(container->GetAnalysisGram());
    // Function 35 deletes the marker only when two conditions meet: menu function 10 and a set
    // function 18. The three calls miss the first, meet both, then miss the second, so the count
    // goes 0, 1, 1.
    rerouting.function18 = 1;
    EXPECT_EQ(Notify(35), 0);
    EXPECT_EQ(analysis.deletes, 0); // not in rerouting
    container->GetMenuGram()->SetMenuFunction(10);
    EXPECT_EQ(Notify(35), 0);
    EXPECT_EQ(analysis.deletes, 1);
    rerouting.function18 = 0;
    EXPECT_EQ(Notify(35), 0);
    EXPECT_EQ(analysis.deletes, 1);
    container->GetMenuGram()->SetMenuFunction(0);

    EXPECT_EQ(Notify(111, 3), 3);
    EXPECT_EQ(Notify(111, 5), 5);
    Acquisition().SetStepPulseWidth(0, 100, 0);
    Acquisition().SetStepPulseWidth(1, 200, 0);
    // The two widths planted above are replaced: step 0 becomes 10 and the other three become
    // 0xFFFF.
    EXPECT_EQ(Notify(132), 0);
    const std::array<uint16_t, 4> expected{10, 0xFFFF, 0xFFFF, 0xFFFF};
    for (uint16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Acquisition().GetStepPulseWidth(i), expected[i]) << i;
    }
}

TEST_F(NotifyValidStepsTest, FileOperationEndByFileType)
{
    const auto* project = record.GetMulticoreProject();
    ASSERT_NE(project, nullptr);
    // A loaded project: the area takes the record's three names.
    File().type = 12;
    EXPECT_EQ(Notify(22), 0);
    EXPECT_EQ(MultiFiber().texts.size(), 3u);
    EXPECT_EQ(MultiFiber().function56, 0);
    // Still the starting value, so loading a project does not reset the analysis state.
    EXPECT_EQ(Analysis().function65, 0xFF);
    // A trace CSV: nothing.
    MultiFiber().texts.clear();
    File().type = 4;
    EXPECT_EQ(Notify(22), 0);
    EXPECT_TRUE(MultiFiber().texts.empty());
    EXPECT_EQ(Analysis().function65, 0xFF);
    // System settings are applied.
    File().type = 10;
    EXPECT_EQ(Notify(22), 0);
    EXPECT_EQ(static_cast<StepsMiscGram*>(container->GetMiscGram())->loads, 1);
    // Any other type resets the analysis state; in function 13 the menus
    // are asked for a re-analysis and the multi-trace flag is dropped,
    // except after a loaded set, which stays in the multi-trace view.
    const struct {
        uint16_t menu;
        uint16_t type;
        uint16_t reanalysis;
        uint16_t stepRun;
    } cases[] = {{1, 2, 0, 1}, {13, 2, 1, 0}, {13, 21, 1, 1}};
    for (const auto& c : cases) {
        container->GetMenuGram()->SetMenuFunction(c.menu);
        // 7 is neither of the expected results, so both 0 and 1 show that the notification wrote
        // the value. The other fields are planted again too, as the container is shared by the
        // cases.
        container->GetMenuGram()->SetFunction121(7);
        Acquisition().SetStepRun(1);
        Analysis().function65 = 0xFF;
        Label().function10 = 0xFF;
        File().type = c.type;
        EXPECT_EQ(Notify(22), 0);
        EXPECT_EQ(Analysis().function65, 0) << c.menu << " " << c.type;
        EXPECT_EQ(Label().function10, 0) << c.menu << " " << c.type;
        EXPECT_EQ(container->GetMenuGram()->GetFunction121(), c.reanalysis) << c.menu << " " << c.type;
        EXPECT_EQ(Acquisition().GetStepRun(), c.stepRun) << c.menu << " " << c.type;
    }
}

TEST_F(NotifyValidStepsTest, MultiTraceFilesEndEachStoredTrace)
{
    OpenProject(4, 0);
    container->GetMenuGram()->SetMenuFunction(1);
    ShowTraces({true, false, true, false});
    // Trace 3 holds no data, so its place at the end of the log can come only from putting the
    // current trace back.
    Analysis().currentTrace = 3;
    File().id = 5;
    EXPECT_EQ(Notify(37), 0);
    // Traces 0 and 2 were current in turn, each counted as a saved file;
    // then the current trace went back.
    EXPECT_EQ(Analysis().traceLog, (std::vector<uint16_t>{0, 2, 3}));
    // Two traces with data take the id from 5 to 7, whereas function 52 runs once for the whole
    // set.
    EXPECT_EQ(File().id, 7u);
    EXPECT_EQ(File().runs52, 1);
    EXPECT_EQ(MultiFiber().runs, std::vector<uint16_t>{40});
    EXPECT_EQ(MultiFiber().lastValue, 1);
}

TEST_F(NotifyValidStepsTest, FileEndStepsTheIdOncePerSavedTrace)
{
    container->GetMenuGram()->SetMenuFunction(1);
    // All wavelengths measured: each trace holding data was saved.
    Acquisition().SetAllWavelengthsRequest(1);
    // Three of the four viewers hold data, so the id goes from 10 to 13. Counting viewers instead
    // of data would give 14.
    ShowTraces({true, true, false, true});
    File().id = 10;
    PutAsideFileOperation.store(13);
    EXPECT_EQ(Notify(20), 0);
    EXPECT_EQ(File().id, 13u);
    EXPECT_EQ(File().operation, 13);
}

TEST_F(NotifyValidStepsTest, MultiFiberAverageEndEndsAStoredEntry)
{
    const struct {
        uint32_t value;
        uint16_t autoSave;
        int32_t stored;
        bool ends;
    } cases[] = {
        {1, 1, 2, true}, {1, 1, 1, false}, {1, 0, 2, false}, {3, 1, 2, false}, {0, 1, 2, true},
    };
    for (const auto& c : cases) {
        OpenProject(2, c.stored);
        MultiFiber().runs.clear();
        Acquisition().SetAutoDataSave(c.autoSave);
        // The answer repeats the value whether or not the entry ends, so the outcome has to be
        // read from the run log.
        EXPECT_EQ(Notify(111, c.value), static_cast<int32_t>(c.value));
        EXPECT_EQ(MultiFiber().runs == std::vector<uint16_t>{17}, c.ends)
            << c.value << " " << c.autoSave << " " << c.stored;
    }
}

TEST_F(NotifyValidStepsTest, FactorySettingsKeepThePonState)
{
    // The fake's restore sets PON to 0, so the 1 found afterwards means the notification
    // remembered the state and wrote it back after the restore. Setting and file type start at 0
    // and 6 and both end at 1.
    Acquisition().SetPonState(1);
    Acquisition().SetSetting(0);
    File().type = 6;
    EXPECT_EQ(Notify(114), 0);
    EXPECT_EQ(Acquisition().GetSetting(), 1);
    EXPECT_EQ(Acquisition().restoresBySet, 1);
    EXPECT_EQ(Analysis().restores, 1);
    EXPECT_EQ(static_cast<lumidoc::test::ScaleCountingDisplayGram*>(container->GetDisplayGram())->scaleInits, 1);
    EXPECT_EQ(Acquisition().GetPonState(), 1);
    EXPECT_EQ(File().type, 1);
}

TEST_F(NotifyValidStepsTest, ProjectUnlockRunsTheStepOrRestartsAtTheFirstFibre)
{
    // A result other than 0 shows that the answer of function 27 reaches the sender unchanged.
    MultiFiber().runResult = 47;
    EXPECT_EQ(Notify(115, 1), 47);
    EXPECT_EQ(MultiFiber().runs, std::vector<uint16_t>{27});
    EXPECT_EQ(MultiFiber().lastValue, 1);
    EXPECT_EQ(MultiFiber().locked, 0);
    EXPECT_EQ(MultiFiber().function56, 0);

    // The log and both markers are reset, so the checks below see the second call alone.
    MultiFiber().runs.clear();
    MultiFiber().locked = 0xFF;
    MultiFiber().function56 = 0xFF;
    // With value 0 no function is run, so the planted 47 does not come back. The fibre is taken
    // from function 30, which answers 21, and the selector becomes 4. The lock and function 56 are
    // cleared as in the first call.
    EXPECT_EQ(Notify(115, 0), 0);
    EXPECT_TRUE(MultiFiber().runs.empty());
    EXPECT_EQ(MultiFiber().fiber, 21u);
    EXPECT_EQ(MultiFiber().selector, 4);
    EXPECT_EQ(MultiFiber().locked, 0);
    EXPECT_EQ(MultiFiber().function56, 0);
}

} // namespace
