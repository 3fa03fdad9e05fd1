#pragma once
// Fixtures of the translator tests: a trace slot wired as the application
// record wires one, a file-task container with real area grams over four such
// slots, and a trace file image with plausible values. Slots and file images
// are large (a trace or a file holds 256,000 points): always on the heap.

#include "analysis/adapter/AutoSearchAdapter.h"
#include "analysis/record/OtdrFactory.h"
#include "fileio/sor/SorVer2.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/markers/EventList.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/model/MiscInformation.h"
#include "trace/view/NormalWaveformViewer.h"
#include "trace/markers/StandardFreeMarker.h"
#include "trace/model/SystemInformation.h"
#include "trace/model/Waveform.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/view/WaveformOverview.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace translatetest {

// Languages the load takes.
inline constexpr int32_t kEnglish = 1;
inline constexpr int32_t kJapanese = 0;

// One trace slot: the trace with its event table, free marker, acquisition
// parameters, misc and system information, overview, interval marker and
// analysis adapter, all linked to a master viewer and initialised through it.
class TranslateSlot {
public:
    TranslateSlot()
    {
        trace->AttachMarker(&marker);
        trace->AttachEventList(&events);
        events.AttachWaveform(trace.get());
        marker.AttachWaveform(trace.get());
        adapter.AttachWaveform(trace.get());
        adapter.AttachAcquisitionParameter(&parameters);
        overview.SetViewer(&viewer);
        viewer.SetWaveform(trace.get());
        viewer.SetEventList(&events);
        viewer.SetMarker(&marker);
        viewer.SetAcquisitionParameter(&parameters);
        viewer.SetMiscInformation(&misc);
        viewer.SetSystemInformation(&system);
        viewer.SetWaveformOverview(&overview);
        viewer.SetIntervalMarker(&interval);
        viewer.SetAutoSearchAdapter(&adapter);
        viewer.SetMaster(1);
        interval.AttachViewer(&viewer);
        viewer.Initialise();
    }
    TranslateSlot(const TranslateSlot&) = delete;
    TranslateSlot& operator=(const TranslateSlot&) = delete;

    std::unique_ptr<CWaveform> trace = std::make_unique<CWaveform>();
    CEventList events;
    CStandardFreeMarker marker;
    CAcquisitionParameter parameters;
    CMiscInformation misc;
    CSystemInformation system;
    CWaveformOverview overview;
    CIntervalAnalysisMarker interval;
    CAutoSearchAdapter adapter;
    CNormalWaveformViewer viewer;
};

// The Acquisition gram of the file task with the list values that the base
// gram leaves to the kind grams recorded (group index and backscatter
// coefficient of list entry 0).
class RecordingAcquisitionGram : public CAcquisitionBaseGram {
public:
    using CAcquisitionBaseGram::CAcquisitionBaseGram;
    int32_t SetListIndexOfRefraction0(int32_t value) override
    {
        groupIndex0 = value;
        return kGramDone;
    }
    int32_t SetListBackscatterCoefficient0(int32_t value) override
    {
        backscatter0 = value;
        return kGramDone;
    }
    int32_t groupIndex0 = 0;
    int32_t backscatter0 = 0;
};

// The Analysis gram with thresholds 4 and 5 of list entry 0 recorded.
class RecordingAnalysisGram : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;
    int32_t SetFunction147(int32_t value) override
    {
        threshold4 = value;
        return kGramDone;
    }
    int32_t SetFunction152(int32_t value) override
    {
        threshold5 = value;
        return kGramDone;
    }
    int32_t threshold4 = 0;
    int32_t threshold5 = 0;
};

// The application record (on the heap: it is large) as the container binds
// it, its first normal manager over the test's slots: viewers 0 to 3 are
// trace slots 0 to 3, the extra viewer slot 4. Every slot viewer is a master
// of its own, so slot 0, the first, is the trace in use.
class SlotRecord {
public:
    void LinkSlots()
    {
        CNormalWaveformManager& manager = *record_->GetNormalManager();
        for (int32_t n = 0; n < INormalWaveformManager::kSlotViewers; ++n) {
            manager.SetViewer(n, &slots[static_cast<size_t>(n)]->viewer);
        }
        manager.SetExtraViewer(&slots[INormalWaveformManager::kExtraViewerIndex]->viewer);
    }
    COtdrFactory* Get() { return record_.get(); }

    std::array<std::unique_ptr<TranslateSlot>, 5> slots;

private:
    std::unique_ptr<COtdrFactory> record_ = std::make_unique<COtdrFactory>();
};

// A container filled from a test's own slot-fill table.
class TranslateContainer : public CGram {
public:
    explicit TranslateContainer(std::span<const GramSlotFill> areas) { FillSlots(areas); }
};

// The gram registry is process-wide: a fixture that registers grams removes
// every registration again with this.
inline void ClearGramRegistry()
{
    for (int32_t area = 0; area < kGramAreaCount; ++area) {
        for (int32_t kind = 0; kind < kGramKindCount; ++kind) {
            RegisterGramKind(area, static_cast<GramKind>(kind), nullptr);
        }
    }
}

// The file task's container as the load direction reads it: the Acquisition,
// Analysis, Display and Label areas (the first two recording, see above), the
// unit capability object and the record over five slots (four trace slots
// and the spare one). The constructor registers the areas' grams, the
// destructor clears the registry.
class TranslateSettings {
public:
    TranslateSettings()
    {
        ClearGramRegistry();
        RegisterGramKind(kAreaAcquisition, GramKind::File, &MakeGram<RecordingAcquisitionGram>);
        RegisterGramKind(kAreaAnalysis, GramKind::File, &MakeGram<RecordingAnalysisGram>);
        RegisterDisplayBaseGram();
        RegisterLabelBaseGram();
        for (auto& slot : record_.slots) {
            slot = std::make_unique<TranslateSlot>();
        }
        record_.LinkSlots();
        static constexpr GramSlotFill kAreas[] = {
            {kAreaAcquisition, GramKind::File},
            {kAreaAnalysis, GramKind::File},
            {kAreaDisplay, GramKind::File},
            {kAreaLabel, GramKind::File},
        };
        gram_ = std::make_unique<TranslateContainer>(kAreas);
        gram_->BindApplicationObjects(record_.Get());
        gram_->SetOtdrUnitSpec(&unitSpec);
    }
    ~TranslateSettings() { ClearGramRegistry(); }
    TranslateSettings(const TranslateSettings&) = delete;
    TranslateSettings& operator=(const TranslateSettings&) = delete;

    CGram& Gram() { return *gram_; }
    // Trace slot 0 to 3, or 4 for the spare viewer.
    TranslateSlot& Slot(int32_t n) { return *record_.slots.at(static_cast<size_t>(n)); }
    RecordingAcquisitionGram& Acquisition()
    {
        return static_cast<RecordingAcquisitionGram&>(*gram_->GetAcquisitionGram());
    }
    RecordingAnalysisGram& Analysis() { return static_cast<RecordingAnalysisGram&>(*gram_->GetAnalysisGram()); }
    CDisplayBaseGram& Display() { return *gram_->GetDisplayGram(); }
    CLabelBaseGram& Label() { return *gram_->GetLabelGram(); }

    COtdrUnitSpec unitSpec;

private:
    SlotRecord record_;
    std::unique_ptr<TranslateContainer> gram_;
};

// Plausible trace-file values: count points of 2000 (10-ps units) each from
// offset 0, so that data point i lies at file time 200 x i; range 20,000,000
// (distance-range code 400) for the default 10,000 points; 1310 nm, 100 ns;
// every point at level 30 dB (file value 35535); the setup and data-point
// counts agree.
inline std::unique_ptr<CSorVer2> MakeTraceFile(int32_t count = 10000)
{
    auto file = std::make_unique<CSorVer2>();
    file->Initialize();
    CSorFixedParametersBlock& fixed = *file->GetFixedParametersBlock();
    fixed.SetDataSpacing(2000000);
    fixed.SetAcquisitionRange(2000000);
    fixed.SetAcquisitionOffset(0);
    fixed.SetPulseWidth(100);
    fixed.SetDataPointCount(count);
    file->GetGeneralParametersBlock()->SetNominalWavelength(1310);
    file->GetSpecialBlock()->GetSetupParametersBlock()->SetPointCount(count);
    CSorDataPointsBlock& points = *file->GetDataPointsBlock();
    points.SetDataPointCount(count);
    for (int32_t i = 0; i < count; ++i) {
        points.SetPoint(i, 35535);
    }
    return file;
}

// File time (100-ps units) of data point i of MakeTraceFile's trace.
inline int32_t FileTimeOfPoint(int32_t i)
{
    return 200 * i;
}

} // namespace translatetest
