#pragma once
// The Valid gram world with event tables: a current trace shown by both
// normal managers and up to four traces of the multi-trace view (the second
// normal manager's viewers 0 to 3). Every trace has offset 0 and sampling
// interval 2000, so position = 2000 x data point on each of them.

#include "support/trace/ManagerSlot.h"
#include "support/grams/sync/ValidGramWorld.h"

#include "params/TraceSelectors.h"
#include "report/compose/ReportAnalysisQueries.h"
#include "trace/markers/StandardEventMarker.h"

#include <memory>
#include <vector>

namespace lumidoc::test {

inline constexpr int32_t kEventWorldStep = 2000;
inline constexpr int32_t kEventWorldGroupIndex = 146800;

// A marker whose loss, return loss and type a test chooses.
class EventWorldMarker : public CStandardEventMarker {
public:
    double GetEventLoss(int32_t, bool& valid) override { valid = lossValid; return loss; }
    double GetReflectance(bool& valid) override { valid = reflectanceValid; return reflectance; }
    bool IsPeakOverLimit() override { return overLimit; }
    int32_t ClassifyEvent(int32_t, int32_t) override { return type; }

    double loss = 0;
    bool lossValid = true;
    double reflectance = 0;
    bool reflectanceValid = true;
    bool overLimit = false;
    int32_t type = 2;
};

// The Analysis kind of the world, also recording the sets of functions 51
// and 79 that the Valid gram passes on.
class EventWorldAnalysisGram : public RecordingAnalysisGram {
public:
    using RecordingAnalysisGram::RecordingAnalysisGram;

    int32_t SetCurrentEventIor(int32_t value) override
    {
        Record(51, value);
        return RecordingAnalysisGram::SetCurrentEventIor(value);
    }
    int32_t SetFunction79(int32_t value) override
    {
        Record(79, value);
        return RecordingAnalysisGram::SetFunction79(value);
    }
};

class EventGramWorld : public ValidGramWorld {
protected:
    void SetUp() override
    {
        ValidGramWorld::SetUp();
        RegisterGramKind(kAreaAnalysis, GramKind::Valid, &MakeGram<EventWorldAnalysisGram>);
        gram_ = std::make_unique<TestContainer>(kValidWorldAreas);
        gram_->BindApplicationObjects(record_.Get());
        gram_->SetOtdrUnitSpec(&unit_);
        current_ = NewSlot(2999);
        record_.Show(&current_->viewer);
    }
    void TearDown() override
    {
        TraceOverride = kNoTraceOverride;
        SetReportAnalysisQueries(nullptr);
        ValidGramWorld::TearDown();
        record_.Show(&slot_->viewer); // no viewer of this fixture stays linked
    }

    // A trace of count points ending at the end index, of 1310 nm, analysed.
    static std::unique_ptr<managertest::ManagerSlot> NewSlot(int32_t end, int32_t count = 3000)
    {
        auto slot = managertest::MakeSlot(count);
        slot->trace->SetWavelength(1310);
        slot->trace->SetGroupIndex(kEventWorldGroupIndex);
        slot->trace->SetEndIndex(end);
        slot->events.SetAnalysed(true);
        return slot;
    }

    // Events at the points, each ending `length` points after its start.
    static void PlaceEventsWithEnds(managertest::ManagerSlot& slot, const std::vector<int32_t>& at, int32_t length)
    {
        for (size_t i = 0; i < at.size(); ++i) {
            EventDetailRecord record;
            record.SetEventMarkerPoint(3, at[i]);
            record.SetEventMarkerPoint(4, at[i] + length);
            ASSERT_TRUE(slot.events.InsertEvent(static_cast<int32_t>(i), record));
        }
    }

    // The multi-trace view over traces with the given end points.
    void UseMultiTrace(const std::vector<int32_t>& ends)
    {
        // Only the function is stored: the switch would read the traces of
        // the previous call, which the caller may have dropped.
        Menu().CMenuBaseGram::SetMenuFunction(13);
        Acquisition().CAcquisitionBaseGram::SetStepRun(1);
        CNormalWaveformManager* second = record_.Get()->GetSecondNormalManager();
        for (size_t t = 0; t < 4; ++t) {
            const bool used = t < ends.size();
            Acquisition().CAcquisitionBaseGram::SetStepPulseWidth(static_cast<uint16_t>(t), used ? 100 : 0xFFFF, 0);
            if (used) {
                traces_.push_back(NewSlot(ends[t]));
                second->SetViewer(static_cast<int32_t>(t), &traces_.back()->viewer);
            }
        }
        second->SetMasterIndex(0, true);
    }

    CEventList& Current() { return current_->events; }
    CEventList& TraceEvents(size_t t) { return traces_[t]->events; }
    void SetLevelDigits(uint16_t digits) { settings_.display[21] = digits; }

    std::unique_ptr<managertest::ManagerSlot> current_;
    std::vector<std::unique_ptr<managertest::ManagerSlot>> traces_;
};

} // namespace lumidoc::test
