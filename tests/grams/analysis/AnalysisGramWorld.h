#pragma once
// The analysis task's container over a small trace model for the tests of
// the analysis kind: eight trace slots, slots 0 to 3 behind the first normal
// trace manager and slots 4 to 7 behind the second (the multi-trace view and
// analysis modes 1 and 6 use the second), each with its analysis adapter and
// section marker; slots 4 and 5 are also the two sides of the merge and
// differential managers, slot 6 the difference and slots 7, 4, 5 and 6 the
// fixed viewers, as the application record links them. The Analysis gram
// answers with a scripted event search and counts its macrobending
// detections; the system settings (Display function 6 ...) are the test's.

#include "support/analysis/ScriptedSearch.h"
#include "support/trace/ManagerSlot.h"

#include "analysis/adapter/AutoSearchAdapter.h"
#include "analysis/record/OtdrFactory.h"
#include "grams/analysis/AcquisitionAnalysisGram.h"
#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/analysis/AnalysisKindGrams.h"
#include "grams/analysis/MultiFiberAnalysisGram.h"
#include "grams/system/SystemSettingsReader.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/GramContainers.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/MeasurementMath.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/view/ReverseWaveformViewer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace analysisgramtest {

using analysistest::Event;

// An adapter that takes every found event, whatever its loss: the tests
// script the search's result, not the trace's levels.
class TakeEveryEventAdapter : public CAutoSearchAdapter {
public:
    TakeEveryEventAdapter() { StoreSpliceLossThreshold(0); }
};

// A trace slot as the application record links one, with its analysis
// adapter and section marker.
class AnalysisSlot : public managertest::ManagerSlot {
public:
    explicit AnalysisSlot(int32_t count) : ManagerSlot(count)
    {
        adapter.AttachWaveform(trace.get());
        adapter.AttachAcquisitionParameter(&parameters);
        viewer.SetAutoSearchAdapter(&adapter);
        viewer.SetIntervalMarker(&section);
        section.AttachViewer(&viewer);
        std::vector<uint16_t> levels(static_cast<size_t>(count), 20000);
        trace->SetDataPoints(0, count, levels.data());
    }

    // The marker point 3 of every event, in order.
    std::vector<int32_t> EventPoints()
    {
        std::vector<int32_t> points;
        for (int32_t n = 0; n < events.GetEventCount(); ++n) {
            points.push_back(events.GetEvent(n)->GetMarker()->GetMarkerPoint(3));
        }
        return points;
    }

    TakeEveryEventAdapter adapter;
    CIntervalAnalysisMarker section;
};

// The application record (on the heap: it is large) with its two normal
// managers over the test's slots.
class AnalysisRecord {
public:
    static constexpr int32_t kPoints = 5000;

    AnalysisRecord()
    {
        for (int32_t n = 0; n < 8; ++n) {
            slots.push_back(std::make_unique<AnalysisSlot>(kPoints));
        }
        for (int32_t n = 0; n < 4; ++n) {
            normal.SetViewer(n, &slots[static_cast<size_t>(n)]->viewer);
            second.SetViewer(n, &slots[static_cast<size_t>(n + 4)]->viewer);
        }
        normal.SetMasterIndex(0, true);
        second.SetMasterIndex(0, true);

        merge.Initialise();
        merge.SetNormalManager(&normal);
        merge.SetPrimaryViewer(&Slot(4).viewer);
        merge.SetReverseViewer(reverse.get());
        merge.SetSecondViewer(&Slot(5).viewer);
        differential.Initialise();
        differential.SetNormalManager(&normal);
        differential.SetSideViewer(0, &Slot(4).viewer);
        differential.SetSideViewer(1, &Slot(5).viewer);
        differential.SetDifferenceViewer(&Slot(6).viewer);
        fixed.Initialise();
        fixed.SetNormalManager(&normal);
        const int32_t fixedSlots[] = {7, 4, 5, 6};
        for (int32_t n = 0; n < 4; ++n) {
            fixed.SetFixedViewer(n, &Slot(fixedSlots[n]).viewer);
        }
        second.SetMasterIndex(0, true);
    }

    COtdrFactory* Get() { return record_.get(); }
    AnalysisSlot& Slot(int32_t n) { return *slots[static_cast<size_t>(n)]; }

private:
    std::unique_ptr<COtdrFactory> record_ = std::make_unique<COtdrFactory>();
    std::unique_ptr<CReverseWaveformViewer> reverse = std::make_unique<CReverseWaveformViewer>();

public:
    std::vector<std::unique_ptr<AnalysisSlot>> slots;
    CNormalWaveformManager& normal = *record_->GetNormalManager();
    CNormalWaveformManager& second = *record_->GetSecondNormalManager();
    CTwoWaveformMergeManager& merge = *record_->GetMergeManager();
    CDifferentialWaveformManager& differential = *record_->GetDifferentialManager();
    CFixedWaveformManager& fixed = *record_->GetFixedManager();
};

// The system settings the Valid grams read: Display function 6 (fine
// steps) and the distance unit, as a test sets them.
class TestSystemSettings final : public ISystemSettingsReader {
public:
    uint16_t GetAcquisitionSetting() const override { return 0; }
    uint16_t GetOptPowerAdjust() const override { return 0; }
    uint16_t GetDistanceUnit() const override { return distanceUnit; }
    uint16_t GetAnalysisValue(uint16_t) const override { return 0; }
    uint16_t GetDisplaySetting(uint16_t function) const override { return function == 6 ? fineSteps : 0; }

    uint16_t distanceUnit = 0;
    uint16_t fineSteps = 0;
};

// The Analysis gram with the scripted engine, counted detections, the system
// options of functions 163 and 164, a unit that may offer any list of
// wavelengths, and a splitter state (function 129) that a test may make
// refuse (the Acquisition Valid handlers of functions 4 and 80 answer it).
class ScriptedAnalysisGram : public CAnalysisAnalysisGram {
public:
    using CAnalysisAnalysisGram::CAnalysisAnalysisGram;

    int32_t RunMacrobendingAnalysis() override
    {
        ++detections;
        return realDetection ? CAnalysisAnalysisGram::RunMacrobendingAnalysis() : detectionResult;
    }
    uint16_t GetTotalLossMode() override { return placeMarker; }
    uint16_t GetTotalReturnLossMode() override { return placeSection; }
    int32_t SetSplitterState(uint16_t value) override
    {
        return splitterRefusal != 0 ? splitterRefusal : CAnalysisAnalysisGram::SetSplitterState(value);
    }

    static inline analysistest::ScriptedSearch* engine = nullptr;
    static inline int detections = 0;
    static inline int32_t detectionResult = 0;
    // The detection of the gram itself instead of detectionResult.
    static inline bool realDetection = false;
    static inline uint16_t placeMarker = 0;
    static inline uint16_t placeSection = 0;
    static inline std::vector<uint16_t> offered;
    static inline bool offeredByTest = false;
    static inline int32_t splitterRefusal = 0;

protected:
    IAutoSearch* GetSearchEngine() const override { return engine; }
    void ListOfferedWavelengths(WavelengthCodeList& list) const override
    {
        if (!offeredByTest) {
            CAnalysisAnalysisGram::ListOfferedWavelengths(list);
            return;
        }
        list = WavelengthCodeList{};
        for (uint16_t code : offered) {
            list.codes[static_cast<size_t>(list.count++)] = code;
        }
    }
};

// The MultiFiber gram records the fibres selected through function 0 and
// the project traces presented in trace slots.
class RecordingMultiFiberGram : public CMultiFiberAnalysisGram {
public:
    using CMultiFiberAnalysisGram::CMultiFiberAnalysisGram;
    int32_t SetFunction0(uint32_t fiber) override
    {
        current = fiber;
        selections.push_back(fiber);
        return 0;
    }
    uint32_t GetFunction0() override { return current; }
    void PresentProjectTrace(int32_t n) override { presented.push_back(n); }

    static inline uint32_t current = 0;
    static inline std::vector<uint32_t> selections;
    static inline std::vector<int32_t> presented;
};

class AnalysisGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t area = 0; area < kGramAreaCount; ++area) {
            for (int32_t kind = 0; kind < kGramKindCount; ++kind) {
                RegisterGramKind(area, static_cast<GramKind>(kind), nullptr);
            }
        }
        RegisterBaseGrams();
        RegisterAnalysisKindGrams();
        RegisterGramKind(kAreaAnalysis, GramKind::Analysis, &MakeGram<ScriptedAnalysisGram>);
        RegisterGramKind(kAreaMultiFiber, GramKind::Analysis, &MakeGram<RecordingMultiFiberGram>);
        ScriptedAnalysisGram::engine = &engine;
        ScriptedAnalysisGram::detections = 0;
        ScriptedAnalysisGram::detectionResult = 0;
        ScriptedAnalysisGram::realDetection = false;
        ScriptedAnalysisGram::placeMarker = 0;
        ScriptedAnalysisGram::placeSection = 0;
        ScriptedAnalysisGram::offeredByTest = false;
        ScriptedAnalysisGram::splitterRefusal = 0;
        RecordingMultiFiberGram::current = 0;
        RecordingMultiFiberGram::selections.clear();
        RecordingMultiFiberGram::presented.clear();
        ReanalysisFollowUpPending.store(0);
        AnalysisDisplayMode.store(0);
        FiberEndAlarmActive.store(0);
        SetSystemSettingsReader(&settings);
        BuildContainer();
        auto& registry = lumidoc::messages::GetMessageTextRegistry();
        registry.Clear();
        registry.Register(lumidoc::messages::GetScreenTextTable(1), lumidoc::messages::kScreenTextCount,
                          lumidoc::messages::kScreenTextFirstId);
    }
    void TearDown() override
    {
        // The grams keep the measurement and project states in the status.
        GetInstrumentStatus().Reset();
        lumidoc::values::SetTraceSampleCount(lumidoc::values::kDefaultTraceSampleCount);
        AnalysisDisplayMode.store(0);
        SetSystemSettingsReader(nullptr);
        lumidoc::messages::GetMessageTextRegistry().Clear();
        lumidoc::messages::SetTextCodePageKind(0);
        ScriptedAnalysisGram::engine = nullptr;
    }

    // The container over the record, with the grams registered now and no
    // measurement entry of a step run until a test lists them.
    void BuildContainer()
    {
        gram = std::make_unique<CGramOfAnalysis>();
        gram->BindApplicationObjects(record.Get());
        gram->SetOtdrUnitSpec(&unit);
        analysis = static_cast<ScriptedAnalysisGram*>(gram->GetAnalysisGram());
        acquisition = gram->GetAcquisitionGram();
        menu = gram->GetMenuGram();
        SetMeasurementEntries(0);
    }
    // The search of every slot leaves these events and this fibre end.
    void Script(int32_t fiberStart, const std::vector<Event>& events, const Event& fiberEnd)
    {
        engine.Leave(fiberStart, events, fiberEnd);
    }
    // A found event at one point, its lines 20 points to either side.
    static Event At(int32_t point, int32_t kind = 1)
    {
        return Event{kind, point - 20, point, point + 2, point + 5, point + 20};
    }
    void SetMeasurementEntries(int32_t entries)
    {
        for (uint16_t i = 0; i < kAcquisitionListSize; ++i) {
            acquisition->SetStepPulseWidth(i, i < entries ? 100 : kAcquisitionNoEntry, 0);
        }
    }
    int32_t Dispatch(int32_t area, uint16_t function, int32_t value, uint32_t operation = kOperationSet)
    {
        GramFunctionRequest request{};
        request.operation = operation;
        request.area = area;
        request.function = function;
        request.SetValue32(static_cast<uint32_t>(value));
        return gram->Dispatch(&request);
    }

    analysistest::ScriptedSearch engine;
    TestSystemSettings settings;
    AnalysisRecord record;
    COtdrUnitSpec unit;
    std::unique_ptr<CGramOfAnalysis> gram;
    ScriptedAnalysisGram* analysis = nullptr;
    CAcquisitionBaseGram* acquisition = nullptr;
    CMenuBaseGram* menu = nullptr;
};

} // namespace analysisgramtest
