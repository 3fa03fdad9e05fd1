/*
 * Checks how requests on the fibre-scope container turn into calls on the scope manager, using a
 * manager that notes calls by name instead of working a camera. SetUp registers the gram kinds,
 * builds the container, binds the manager to its scope gram and then forgets the calls which that
 * binding made. A test sets the menu function or the active flag, runs an area request and
 * compares the noted calls, the last rectangle or the analysis record. The active flag is
 * process-wide, so it is cleared before and after each test.
 */
#include "support/grams/sync/AreaRequestSupport.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "grams/fiberscope/FiberScopeFiberScopeGram.h"
#include "grams/fiberscope/MenuFiberScopeGram.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the calls the gram makes; the analysis answers what the test says.
class RecordingScopeManager : public CFiberScopeManager {
public:
    int32_t Initialise() override { return Note("Initialise", 0); }
    int32_t SetDisplayRect(int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        // Keeps the latest rectangle only, while the log gets the bare name; tests that care about
        // position read rect.
        rect = {x, y, width, height};
        return Note("SetDisplayRect", 0);
    }
    int32_t Show() override { return Note("Show", 0); }
    void ResetDisplayState() override { Note("ResetDisplayState", 0); }
    void Hold() override { Note("Hold", 0); }
    void StartLive() override { Note("StartLive", 0); }
    void SetFreeze(bool on) override { Note(on ? "SetFreeze(1)" : "SetFreeze(0)", 0); }
    void ClearAnalysisResult() override { Note("ClearAnalysisResult", 0); }
    int32_t Analyse() override { return Note("Analyse", analyseResult); }
    int32_t GetAnalysisState() const override { return analysisState; }
    // A value that nothing else here returns, so a request that answers 77 must have passed on the
    // analysis error.
    int32_t GetAnalysisError() const override { return 77; }
    void SetAnalysisParameters(const EndFaceParameters& values) override
    {
        parameters = values;
        Note("SetAnalysisParameters", 0);
    }
    // The mode and the criteria are stored without an entry in calls, so exact call lists do not
    // mention them.
    void SetAnalysisMode(int32_t mode) override { analysisMode = mode; }
    void SetCriteriaStandard(int32_t value) override { criteria = value; }

    // Logs the name and hands back the given result, which lets an override log and answer in one
    // statement.
    int32_t Note(const char* name, int32_t result)
    {
        calls.emplace_back(name);
        return result;
    }

    std::vector<std::string> calls;
    std::vector<int32_t> rect;
    EndFaceParameters parameters{};
    int32_t analyseResult = 0;
    int32_t analysisState = kAnalysisDone;
    // Starts at -1, as does criteria, so a test can tell a value that was set from one that was
    // not.
    int32_t analysisMode = -1;
    int32_t criteria = -1;
};

class FiberScopeGramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterFiberScopeKindGrams();
        GetInstrumentStatus().SetFiberScopeActive(false);
        container = std::make_unique<CGramOfFiberScope>();
        // Binding makes calls of its own, Initialise and SetDisplayRect, so the log is emptied
        // right after it.
        Scope().UseManager(manager);
        manager.calls.clear();
    }
    void TearDown() override { GetInstrumentStatus().SetFiberScopeActive(false); }

    CFiberScopeFiberScopeGram& Scope()
    {
        // The cast yields a fibre-scope gram only if that kind was registered before the container
        // was built; otherwise the null result would be dereferenced.
        return *dynamic_cast<CFiberScopeFiberScopeGram*>(container->GetFiberScopeGram());
    }
    // Stores the menu function through the base gram, so the setup itself causes no reaction on
    // the manager.
    void Menu(uint16_t function) { container->GetMenuGram()->CMenuBaseGram::SetMenuFunction(function); }
    int32_t Run(int32_t area, uint16_t function, uint32_t value = 0)
    {
        return lumidoc::test::SetOn(*container, area, function, value);
    }

    // Declared before the container and hence destroyed after it, so the gram does not outlive the
    // manager it was bound to.
    RecordingScopeManager manager;
    std::unique_ptr<CGramOfFiberScope> container;
};

TEST_F(FiberScopeGramsTest, BindingShowsThePictureSmall)
{
    RecordingScopeManager other;
    EXPECT_EQ(Scope().UseManager(other), 0);
    EXPECT_EQ(other.calls, (std::vector<std::string>{"Initialise", "SetDisplayRect"}));
    EXPECT_EQ(other.rect, (std::vector<int32_t>{180, 110, 320, 240}));
}

TEST_F(FiberScopeGramsTest, DisplaySizePicksTheRectangle)
{
    struct Case {
        uint16_t menu;
        uint16_t size;
        std::vector<int32_t> rect;
    };
    // Under menus 7 and 8, size 0 gives the small picture at 180, 110. Under menu 3 the size
    // decides: 0 is 320 by 240, 1 is 640 by 480 and 2 fills 800 by 600.
    for (const Case& c : {Case{7, 0, {180, 110, 320, 240}}, Case{8, 0, {180, 110, 320, 240}},
                          Case{3, 0, {64, 280, 320, 240}}, Case{3, 1, {20, 50, 640, 480}},
                          Case{3, 2, {0, 0, 800, 600}}}) {
        Menu(c.menu);
        EXPECT_EQ(Run(kAreaFiberScope, 0, c.size), 0);
        EXPECT_EQ(manager.rect, c.rect) << c.menu << " " << c.size;
    }
    // Emptied so that a stale rectangle cannot hide a call: size 3 is refused with 1 and must
    // leave rect empty.
    manager.rect.clear();
    EXPECT_EQ(Run(kAreaFiberScope, 0, 3), 1);
    EXPECT_TRUE(manager.rect.empty());
}

TEST_F(FiberScopeGramsTest, LiveStartNeedsTheActiveFunction)
{
    // Without the active flag the request still succeeds with 0, but the manager is not called at
    // all.
    EXPECT_EQ(Run(kAreaFiberScope, 1, 1), 0);
    EXPECT_TRUE(manager.calls.empty());

    GetInstrumentStatus().SetFiberScopeActive(true);
    EXPECT_EQ(Run(kAreaFiberScope, 1, 1), 0);
    // The order is part of the check: live starts first, then the old result is cleared, the
    // freeze is lifted and the rectangle is set.
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"StartLive", "ClearAnalysisResult", "SetFreeze(0)",
                                                       "SetDisplayRect"}));
    manager.calls.clear();
    EXPECT_EQ(Run(kAreaFiberScope, 1, 0), 0);
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"ResetDisplayState"}));
}

TEST_F(FiberScopeGramsTest, HoldShowsTheHeldPicture)
{
    EXPECT_EQ(Run(kAreaFiberScope, 11, 1), 0);
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"Hold", "Show"}));
    manager.calls.clear();
    EXPECT_EQ(Run(kAreaFiberScope, 3), 0);
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"Show"}));
}

TEST_F(FiberScopeGramsTest, AnalysisRecordTakesTheAreaValues)
{
    Run(kAreaFiberScope, 16, 1);
    Run(kAreaFiberScope, 15, 2);
    Run(kAreaFiberScope, 17 + 5, 1); // criterion 6 (function 22) on
    // The cast carries -1 as 4294967295, since SetOn takes an unsigned value.
    Run(kAreaFiberScope, 36, static_cast<uint32_t>(-1));
    Run(kAreaFiberScope, 37, 12);
    EXPECT_EQ(Run(kAreaFiberScope, 13), 0);

    const EndFaceParameters& p = manager.parameters;
    EXPECT_DOUBLE_EQ(p[6], 1000.0);
    EXPECT_DOUBLE_EQ(p[18], 1000.0);
    EXPECT_DOUBLE_EQ(p[14], -1.0); // function 22 on
    EXPECT_DOUBLE_EQ(p[23], -1.0);
    for (size_t entry : {0u, 1u, 2u, 3u, 4u, 20u, 27u}) {
        EXPECT_DOUBLE_EQ(p[entry], 0.0) << entry;
    }
    EXPECT_EQ(manager.analysisMode, 1);
    EXPECT_EQ(manager.criteria, Scope().GetCriteriaPreset());
    // After a successful analysis the picture is frozen as the last step.
    EXPECT_EQ(manager.calls.back(), "SetFreeze(1)");

    // With the analysis failing and no state reached, the request answers the manager's error, 77,
    // and stops at Analyse without freezing the picture.
    manager.analyseResult = -1;
    manager.analysisState = CFiberScopeManager::kAnalysisNone;
    manager.calls.clear();
    EXPECT_EQ(Run(kAreaFiberScope, 13), 77);
    EXPECT_EQ(manager.calls.back(), "Analyse");
}

TEST_F(FiberScopeGramsTest, LeavingTheScopeMenuForTheTopResetsTheDisplay)
{
    Menu(8);
    EXPECT_EQ(Run(kAreaMenu, 21, 0), 0);
    // One menu request resets the display twice, and both calls are expected; Menu(8) adds none,
    // because it bypasses the overrides.
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"ResetDisplayState", "ResetDisplayState"}));
}

} // namespace
