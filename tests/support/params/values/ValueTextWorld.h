#pragma once
// A container of the analysis side with the settings the value texts read,
// and a trace model with one current trace and its event list, installed as
// the value texts' container for the length of a test.

#include "support/params/FakeGrams.h"

#include "analysis/record/OtdrFactory.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/values/SettingValueTexts.h"
#include "platform/messages/MessageTextRegistry.h"
#include "trace/markers/EventDetailRecord.h"
#include "trace/markers/EventList.h"
#include "trace/view/NormalWaveformViewer.h"
#include "trace/model/Waveform.h"
#include "trace/managers/NormalWaveformManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumidoc::test {

// The Analysis values that the Valid gram computes from the traces.
class ValueTextAnalysisGram : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;
    uint16_t GetDistanceUnit() override { return distanceUnit; }
    int32_t SetDistanceUnit(uint16_t value) override
    {
        distanceUnit = value;
        return 0;
    }
    int32_t GetEventMarkerM2(int32_t entry) override { return entry * 1000 + 500; }
    int32_t GetFailedEventCount() override { return failedEvents; }
    int32_t GetFetLossThreshold() override { return lossThreshold; }
    int32_t GetTotalLoss() override { return totalLoss; }

    uint16_t distanceUnit = 0;
    int32_t failedEvents = 0;
    int32_t lossThreshold = 0;
    int32_t totalLoss = 0;
};

class ValueTextViewer : public CNormalWaveformViewer {
public:
    ValueTextViewer()
    {
        SetWaveform(waveform.get());
        SetEventList(&events);
    }

    std::unique_ptr<CWaveform> waveform = std::make_unique<CWaveform>();
    CEventList events;
};

// The application record (on the heap: it is large) whose first normal
// manager shows one viewer of the test's own in every place, master of
// itself; null leaves no trace in use.
class ValueTextRecord {
public:
    void Show(CNormalWaveformViewer* viewer)
    {
        CNormalWaveformManager& manager = *Manager();
        for (int32_t n = 0; n < INormalWaveformManager::kSlotViewers; ++n) {
            manager.SetViewer(n, viewer);
        }
        manager.SetExtraViewer(viewer);
        manager.SetMasterIndex(0, true);
    }
    COtdrFactory* Get() { return record_.get(); }
    CNormalWaveformManager* Manager() { return record_->GetNormalManager(); }

private:
    std::unique_ptr<COtdrFactory> record_ = std::make_unique<COtdrFactory>();
};

inline constexpr GramSlotFill kValueTextAreas[] = {
    {kAreaMenu, GramKind::Valid},
    {kAreaDisplay, GramKind::Valid},
    {kAreaAcquisition, GramKind::Valid},
    {kAreaAnalysis, GramKind::Valid},
    {kAreaLightSource, GramKind::Valid},
};

// Message texts the value texts and labels print, registered in slot 0.
inline constexpr int32_t kFirstTestMessage = 3390;
inline const char* const kTestMessages[] = {"SM 1490nm", "Judgement", "PASS", "FAIL"}; // 3390 to 3393

class ValueTextWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterMenuBaseGram();
        RegisterDisplayBaseGram();
        RegisterAcquisitionBaseGram();
        RegisterLightSourceBaseGram();
        RegisterGramKind(kAreaAnalysis, GramKind::Valid, &MakeGram<ValueTextAnalysisGram>);
        gram_ = std::make_unique<TestContainer>(kValueTextAreas);
        record_.Show(&viewer_);
        gram_->BindApplicationObjects(record_.Get());
        SetAnalysisSideGram(gram_.get());
        messages::GetMessageTextRegistry().SetRange(0, kFirstTestMessage, 4, kTestMessages);
        viewer_.waveform->SetFiberType(1);
    }
    void TearDown() override
    {
        SetAnalysisSideGram(nullptr);
        SetLastEventAtDataEndTest(nullptr);
        SetValueTextTraceReads({});
        messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr);
        gram_.reset();
        ClearGramKinds();
    }

    ValueTextAnalysisGram& Analysis() { return *static_cast<ValueTextAnalysisGram*>(gram_->GetAnalysisGram()); }

    // Events 0 .. count - 1 in the current trace's list.
    void AddEvents(int32_t count)
    {
        for (int32_t n = 0; n < count; ++n) {
            EventDetailRecord record;
            ASSERT_TRUE(viewer_.events.InsertEvent(n, record));
        }
    }

    ValueTextViewer viewer_;
    ValueTextRecord record_;
    std::unique_ptr<TestContainer> gram_;
};

} // namespace lumidoc::test
