/*
 * Runs set and get requests through a whole synchronisation container whose surroundings belong to
 * the fixture. SetUp clears and fills the kind registry, resets the shared status, installs the
 * fake manager and then builds and binds the container; TearDown takes this apart starting with
 * the container. Tests send requests through Set, Get or GetResult and then look at the fake
 * manager, the trace, the acquisition record or the recording PowerMeter gram.
 */
#pragma once
// The synchronisation container with the registered base, Valid and Sync
// grams over one trace in use, the OTDR unit, the power-monitor and
// power-meter data objects and a fake system manager. The PowerMeter gram
// records what the LightSource gram hands to it.

#include "support/grams/sync/AreaRequestSupport.h"
#include "support/grams/sync/FakeSyncSystemManager.h"
#include "support/grams/sync/SyncGramTestSupport.h"
#include "support/grams/sync/ValidGramWorld.h"

#include "grams/sync/SyncKindGrams.h"
#include "measure/AveragingStop.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMonitorData.h"
#include "params/areas/PowerMeterBaseGram.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace lumidoc::test {

class RecordingPowerMeterGram : public CPowerMeterBaseGram {
public:
    using CPowerMeterBaseGram::CPowerMeterBaseGram;
    // Only the pair is kept and 0 answered; the base body does not run, so the gram's own state is
    // not changed by this call. SetModulation works the same way.
    int32_t SetFunction6(uint16_t first, uint16_t second) override
    {
        function6.emplace_back(first, second);
        return 0;
    }
    int32_t SetModulation(uint16_t value) override
    {
        modulations.push_back(value);
        return 0;
    }
    std::vector<std::pair<uint16_t, uint16_t>> function6;
    std::vector<uint16_t> modulations;
};

class MeasurementGramWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterSyncKindGrams();
        // Must come after the general registrations and before the container is built, because
        // PowerMeter() casts the container's gram to this type without a check.
        RegisterGramKind(kAreaPowerMeter, GramKind::Valid, &MakeGram<RecordingPowerMeterGram>);
        ResetSyncTestStatus();
        // This stop request is a process-wide atomic, so it is cleared on both sides of a test to
        // keep one test from stopping the next one's averaging.
        AveragingStopRequested.store(0);
        SetSyncSystemManager(&manager);
        record_.Show(&slot_->viewer);
        sync = std::make_unique<CGramOfSync>();
        sync->BindApplicationObjects(record_.Get());
        sync->SetOtdrUnitSpec(&unit);
        sync->SetPowerMonitorManager(&monitor);
        sync->SetPowerMeterManager(powerMeter.get());
    }
    void TearDown() override
    {
        // The container goes first, while the manager, unit and data objects it was bound to are
        // still there.
        sync.reset();
        SetSyncSystemManager(nullptr);
        ResetSyncTestStatus();
        AveragingStopRequested.store(0);
        unit.SetUnitType(1);
        ClearGramKinds();
    }

    GramFunctionRequest Request(int32_t area, uint16_t function, uint32_t operation, uint32_t value,
                                uint32_t index = 255)
    {
        GramFunctionRequest request = LocalAreaRequest(area, function, operation, index);
        request.SetValue32(value);
        return request;
    }
    int32_t Set(int32_t area, uint16_t function, uint32_t value, uint32_t index = 255)
    {
        GramFunctionRequest request = Request(area, function, kOperationSet, value, index);
        return sync->Dispatch(&request);
    }
    uint32_t Get(int32_t area, uint16_t function, uint32_t index = 255)
    {
        GramFunctionRequest request = Request(area, function, kOperationGet, 0, index);
        // The answer is written into the request and the dispatch result is dropped. A get that
        // writes nothing therefore reads as 0, the value the request started with.
        sync->Dispatch(&request);
        return request.GetValue32();
    }
    // The answer of a get that reports its value as the request's result.
    int32_t GetResult(int32_t area, uint16_t function)
    {
        GramFunctionRequest request = Request(area, function, kOperationGet, 0);
        return sync->Dispatch(&request);
    }

    CWaveform& Trace() { return *slot_->trace; }
    CAcquisitionParameter& Record() { return slot_->parameters; }
    RecordingPowerMeterGram& PowerMeter() { return *static_cast<RecordingPowerMeterGram*>(sync->GetPowerMeterGram()); }

    FakeSyncSystemManager manager;
    COtdrUnitSpec unit;
    CPowerMonitorData monitor;
    std::unique_ptr<CPowerMeterData> powerMeter = std::make_unique<CPowerMeterData>();
    std::unique_ptr<ValidWorldSlot> slot_ = std::make_unique<ValidWorldSlot>();
    ValidWorldRecord record_;
    std::unique_ptr<CGramOfSync> sync;
};

} // namespace lumidoc::test
