/*
 * Lets tests run the container's functions against a scripted engine. Run sends a value to an
 * area, the gram there calls the context that the container got from the factory, and the context
 * logs the call and answers. The factory holds plain function pointers, so the fixture passes its
 * context through a static pointer, which must be set before the container is built. The run word,
 * the power-state code, the delay list and the instrument status are shared by the whole process,
 * so the fixture resets what its tests change in them.
 */
#pragma once
// The acquisition task's container over a recording acquisition context: the
// context answers each operation with a scripted code (2 started, 5 stopped
// unless a test says otherwise) and records the calls in order with the
// records handed to it. A small trace model (four trace slots behind the
// first normal manager, slot 0 the trace in use), a unit of type 1, a
// power-state code the test chooses and a delay that records instead of
// sleeping.

#include "support/trace/ManagerSlot.h"
#include "support/grams/sync/AreaRequestSupport.h"

#include "analysis/record/OtdrFactory.h"
#include "engine/acquisition/AcqContext.h"
#include "grams/acq/AcqKindGrams.h"
#include "grams/acq/AcquisitionAcqGram.h"
#include "grams/valid/MiscValidGram.h"
#include "grams/valid/ValidGrams.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AcqEngineFactory.h"
#include "params/AcquisitionRunKind.h"
#include "params/GramContainers.h"
#include "params/GramKindRegistry.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace acqgramtest {

// Operations that return a code go through Answer; most setters log their own name and keep their
// argument. The state query and the two plug-check setters log nothing, so tests see those setters
// only through the fields.
class RecordingAcqContext : public CAcqContext {
public:
    // The scripted answer of an operation; 2 for starts, 5 for stops, 0 otherwise.
    int32_t Answer(const std::string& name)
    {
        // Logged before the lookup, so a call counts whatever answer is scripted for it.
        calls.push_back(name);
        const auto found = answers.find(name);
        if (found != answers.end()) {
            return found->second;
        }
        // Only the start of the name is compared: "StopMeasurement(force)" gives 5, but
        // "RestartLightSourceOutput" does not begin with "Start" and falls through to 0.
        if (name.rfind("Stop", 0) == 0) {
            return 5;
        }
        return name.rfind("Start", 0) == 0 || name.rfind("Continue", 0) == 0 || name == "ResumeMeasurement" ? 2 : 0;
    }
    // Compares whole names, so plain and forced stops are counted apart.
    int Count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& call : calls) {
            n += call == name ? 1 : 0;
        }
        return n;
    }

    int32_t GetCurrentStateId() const override { return stateId; }
    void SetRunParameters(const RunParameters& p) override
    {
        calls.push_back("SetRunParameters");
        runs.push_back(p);
    }
    void SetCalibrationBlock(const OtdrCalibrationBlock&) override { calls.push_back("SetCalibrationBlock"); }
    void SetPowerMonitorParameters(const PowerMonitorBlock& p) override
    {
        calls.push_back("SetPowerMonitorParameters");
        monitor = p;
    }
    void SetPlugCheckVariant(bool on) override { plugVariant = on; }
    void SetPlugCheckReference(int32_t level) override { plugReference = level; }
    int32_t StartPlugCheck() override { return Answer("StartPlugCheck"); }
    int32_t StartAutoRange() override { return Answer("StartAutoRange"); }
    int32_t StartFaultLocator() override { return Answer("StartFaultLocator"); }
    int32_t StartMultiPulseWidthPreparation() override { return Answer("StartMultiPulseWidthPreparation"); }
    int32_t StartRealtime() override { return Answer("StartRealtime"); }
    int32_t StartTotalAverage() override { return Answer("StartTotalAverage"); }
    int32_t StartDivisionAverage() override { return Answer("StartDivisionAverage"); }
    int32_t StartAmpCalibration(bool calibrate) override
    {
        ampFlag = calibrate;
        return Answer("StartAmpCalibration");
    }
    int32_t StartWarmUp() override { return Answer("StartWarmUp"); }
    int32_t ResumeMeasurement() override { return Answer("ResumeMeasurement"); }
    int32_t ContinueTotalAverage() override { return Answer("ContinueTotalAverage"); }
    int32_t ContinueDivisionAverage() override { return Answer("ContinueDivisionAverage"); }
    int32_t UpdateParameters() override { return Answer("UpdateParameters"); }
    // The flag becomes part of the name, which is also the key for scripting: an answer set for
    // "StopMeasurement" leaves a forced stop at its default of 5.
    int32_t StopMeasurement(bool force) override { return Answer(force ? "StopMeasurement(force)" : "StopMeasurement"); }
    int32_t StopAndIdleHardware() override { return Answer("StopAndIdleHardware"); }
    int32_t StartLightSourceRun(const LightSourceSequenceBlock& block) override
    {
        sequences.push_back(block);
        return Answer("StartLightSourceRun");
    }
    int32_t StartLightSourceOutput(const LightSourceBlock& record, int32_t) override
    {
        // Starts and restarts share this list in call order; a restart of the stored output adds
        // no record.
        outputs.push_back(record);
        return Answer("StartLightSourceOutput");
    }
    int32_t RestartLightSourceOutput(const LightSourceBlock& record, int32_t) override
    {
        outputs.push_back(record);
        return Answer("RestartLightSourceOutput");
    }
    int32_t RestartStoredLightSourceOutput(int32_t) override { return Answer("RestartStoredLightSourceOutput"); }
    int32_t StartPowerMonitorZeroSet() override { return Answer("StartPowerMonitorZeroSet"); }
    int32_t StartPowerMonitorMeasuring() override { return Answer("StartPowerMonitorMeasuring"); }
    int32_t StartLightCheck() override { return Answer("StartLightCheck"); }
    int32_t ContinuePowerMonitor() override { return Answer("ContinuePowerMonitor"); }
    void ResetPowerMonitorEngine() override { calls.push_back("ResetPowerMonitorEngine"); }
    // The default answer of 2 makes this true, while EndClockCalibration defaults to 0 and so to
    // false unless scripted.
    bool StartClockCalibration() override { return Answer("StartClockCalibration") != 0; }
    bool EndClockCalibration() override { return Answer("EndClockCalibration") != 0; }
    void ClearAveragingProgress() override { calls.push_back("ClearAveragingProgress"); }
    bool NeedsLongSpanReprocess() override { return Answer("NeedsLongSpanReprocess") != 0; }
    bool ReprocessAveragedData(int32_t coefficient) override
    {
        reprocessed.push_back(coefficient);
        return Answer("ReprocessAveragedData") != 0;
    }

    // Clearing calls leaves these in place; a script stays until it is erased or the test ends.
    std::map<std::string, int32_t> answers;
    mutable std::vector<std::string> calls;
    std::vector<RunParameters> runs;
    std::vector<LightSourceSequenceBlock> sequences;
    std::vector<LightSourceBlock> outputs;
    std::vector<int32_t> reprocessed;
    PowerMonitorBlock monitor{};
    int32_t stateId = 0;
    int32_t plugReference = 0;
    // Starts true so that a test can tell a handed-over false from no call at all.
    bool plugVariant = true;
    bool ampFlag = false;
};

// The Misc gram answers the power-state code the test sets.
class PowerStateMiscGram : public CMiscValidGram {
public:
    using CMiscValidGram::CMiscValidGram;
    uint16_t GetPowerState() override { return code; }
    // Static because the registry's maker creates the gram: a test can set the code without
    // reaching the instance, even before one exists.
    static inline uint16_t code = 3;
};

// Returns a reference to the pointer so that the fixture can assign through it. A static inside an
// inline function is one object for the whole program, whichever source file uses it.
inline RecordingAcqContext*& InstalledContext()
{
    static RecordingAcqContext* context = nullptr;
    return context;
}

inline void* AttachRecordingContext(CGramOfAcq&) { return InstalledContext(); }
// Nothing to release: the context is a member of the fixture and the container only borrows it.
inline void DetachRecordingContext(CGramOfAcq&) {}
inline constexpr AcqEngineFactory kRecordingFactory{&AttachRecordingContext, &DetachRecordingContext};

inline std::vector<int32_t>& RecordedDelays()
{
    static std::vector<int32_t> delays;
    return delays;
}

inline int32_t RecordAcqDelay(int32_t milliseconds)
{
    RecordedDelays().push_back(milliseconds);
    return 0;
}

// The container works on the context, the trace record and the unit by pointer. It is declared
// last, so even without TearDown it would be destroyed before them.
class AcqGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterAcqKindGrams();
        // Comes after RegisterValidGrams so that this maker is the one left for the Misc area when
        // the container is built.
        RegisterGramKind(kAreaMisc, GramKind::Valid, &MakeGram<PowerStateMiscGram>);
        InstalledContext() = &context;
        SetAcqEngineFactory(&kRecordingFactory);
        SetAcquisitionDelay(&RecordAcqDelay);
        RecordedDelays().clear();
        PowerStateMiscGram::code = 3;
        AcquisitionRunKind.store(0);
        for (int32_t n = 0; n < 4; ++n) {
            slots.push_back(std::make_unique<managertest::ManagerSlot>(1000));
            record->GetNormalManager()->SetViewer(n, &slots[static_cast<size_t>(n)]->viewer);
            // The trace starts without data; a test that needs a measured one calls Measure.
            slots[static_cast<size_t>(n)]->trace->Clear();
        }
        record->GetNormalManager()->SetMasterIndex(0, true);
        unit.SetUnitType(1);
        // Built once the makers, the factory and the installed context are in place, because it
        // takes its grams and its context from them.
        container = std::make_unique<CGramOfAcq>();
        container->SetOtdrUnitSpec(&unit);
        container->BindApplicationObjects(record.get());
        container->GetMenuGram()->CMenuBaseGram::SetMenuFunction(1);
        // Drops whatever set-up itself recorded, so each test begins with an empty call list.
        context.calls.clear();
    }
    void TearDown() override
    {
        // Goes first, while the factory and the context it was attached to are still in place.
        container.reset();
        SetAcqEngineFactory(nullptr);
        SetAcquisitionDelay(nullptr);
        InstalledContext() = nullptr;
        AcquisitionRunKind.store(0);
        // These flags would carry over into the next test. The analysis hold is not among them, so
        // a test that sets it clears it itself.
        CInstrumentStatus& status = GetInstrumentStatus();
        status.SetRealtimeRunning(false);
        status.SetOpticalLightSourceOn(false);
        status.SetAcqRequestA(0);
        status.SetAcqRequestB(0);
        status.SetCalibrationMode(0);
        // Puts the standard Misc maker back in place of the one with the scripted power state.
        RegisterBaseGrams();
        RegisterValidGrams();
    }

    // The cast is unchecked and relies on RegisterAcqKindGrams having supplied the derived gram.
    CAcquisitionAcqGram& Acquisition() { return *static_cast<CAcquisitionAcqGram*>(container->GetAcquisitionGram()); }
    int32_t Run(int32_t area, uint16_t function, uint32_t value = 0)
    {
        return lumidoc::test::SetOn(*container, area, function, value);
    }
    uint32_t Read(int32_t area, uint16_t function, uint32_t index = 255)
    {
        return lumidoc::test::GetOn(*container, area, function, index);
    }
    // A trace with data in slot n.
    void Measure(int32_t n, int32_t range)
    {
        // The index is not checked; n must be 0 to 3, the slots made in SetUp.
        managertest::ManagerSlot& slot = *slots[static_cast<size_t>(n)];
        std::vector<uint16_t> levels(100, 20000);
        slot.trace->SetDataPoints(0, 100, levels.data());
        slot.trace->SetAcquisitionRange(range);
    }

    RecordingAcqContext context;
    std::unique_ptr<COtdrFactory> record = std::make_unique<COtdrFactory>();
    std::vector<std::unique_ptr<managertest::ManagerSlot>> slots;
    COtdrUnitSpec unit;
    std::unique_ptr<CGramOfAcq> container;
};

} // namespace acqgramtest
