#include "AnalysisGramWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace analysisgramtest {
namespace {

// What a refused request must leave as it was: every slot's data, events,
// distance reference, cursor and top level, and the cursor kind of the
// Analysis area (function 11).
struct RefusalSnapshot {
    struct Slot {
        bool hasData;
        std::vector<int32_t> events;
        bool hasReference;
        int32_t cursor;
        int32_t top;
        bool operator==(const Slot&) const = default;
    };
    std::vector<Slot> slots;
    uint16_t cursorKind;
    bool operator==(const RefusalSnapshot&) const = default;
};

class ValidRefusalTest : public AnalysisGramTest {
protected:
    RefusalSnapshot Snapshot()
    {
        RefusalSnapshot snapshot{{}, analysis->GetFunction11()};
        for (auto& slot : record.slots) {
            snapshot.slots.push_back({slot->trace->HasData(), slot->EventPoints(), slot->events.HasReferenceEvent(),
                                      slot->viewer.GetCursorPoint(), slot->viewer.GetLevelPosition()});
        }
        return snapshot;
    }
};

// The Valid handler's refusal comes back unchanged, and a handler whose
// effect follows the Valid handler leaves the tables and viewers as they
// were. The Acquisition Valid handlers of the real-time start (4) and of the
// splitter stage (80) answer with the Analysis gram's splitter state (the
// stage is set outside the preset setting, whose Valid handler applies the
// unit's presets itself).
TEST_F(ValidRefusalTest, RefusalIsReturnedAndNothingChanges)
{
    constexpr int32_t kRefusal = 599;
    AnalysisSlot& slot = record.Slot(0);
    struct Case {
        const char* what;
        std::function<void()> refuse;
        int32_t area;
        uint16_t function;
        int32_t value;
        int32_t refusal;
    };
    const Case cases[] = {
        {"reference deletion, event fix on", [&] { slot.events.SetEventsFixed(true); }, kAreaAnalysis, 9, 0, 560},
        {"reference deletion, launch fibre set", [&] { analysis->CAnalysisBaseGram::SetDummyFiberStart(30); },
         kAreaAnalysis, 9, 0, 564},
        {"real-time start",
         [&] {
             acquisition->CAcquisitionBaseGram::SetSetting(5);
             acquisition->CAcquisitionBaseGram::SetSplitterStage(1);
             ScriptedAnalysisGram::splitterRefusal = kRefusal;
         },
         kAreaAcquisition, 4, 0, kRefusal},
        {"splitter stage",
         [&] {
             acquisition->CAcquisitionBaseGram::SetSplitterStage(0);
             ScriptedAnalysisGram::splitterRefusal = kRefusal;
         },
         kAreaAcquisition, 80, 1, kRefusal},
    };
    for (const Case& c : cases) {
        slot.events.Initialise(true);
        analysis->CAnalysisBaseGram::SetDummyFiberStart(0);
        analysis->CAnalysisBaseGram::SetFunction11(3);
        acquisition->CAcquisitionBaseGram::SetSetting(0);
        ScriptedAnalysisGram::splitterRefusal = 0;
        slot.PlaceEvents({1000, 2000});
        slot.SetReference(1000);
        slot.viewer.SetCursorPoint(1500);
        c.refuse();
        const RefusalSnapshot before = Snapshot();
        EXPECT_EQ(Dispatch(c.area, c.function, c.value), c.refusal) << c.what;
        EXPECT_TRUE(Snapshot() == before) << c.what;
    }
}

} // namespace
} // namespace analysisgramtest
