/*
 * Checks the icon that shows the current fibre number, from reading its state to painting it.
 * ReadState gathers the fibre, core and judgement from the menu container's grams and the
 * multicore project, while FormatText and BackgroundColour work from the state passed to them. The
 * fixture therefore replaces two gram kinds by fakes, builds a container around them and installs
 * it as the current one. The former kinds are put back after each test, since the registry is
 * shared.
 */
#include "widgets/controls/NumberIcon.h"

#include "analysis/record/OtdrFactory.h"
#include "params/GramContainers.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "support/widgets/WidgetPaintTestSupport.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "widgets/core/MenuKindContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace lumidoc::widgets::test;

// What the fake grams answer.
struct NumberIconGramValues {
    uint32_t fibre = 0;
    uint16_t highestCore = 0;
    uint16_t judgementOn = 0;
};
// The registry creates the fake grams from factory functions, so a test has no instance to set up.
// It changes these shared values instead, and SetUp resets them each time.
NumberIconGramValues& IconGrams()
{
    static NumberIconGramValues values;
    return values;
}

class NumberIconMultiFiberGram : public CMultiFiberBaseGram {
public:
    using CMultiFiberBaseGram::CMultiFiberBaseGram;
    uint32_t GetFunction0() override { return IconGrams().fibre; }
    uint16_t GetFunction32() override { return IconGrams().highestCore; }
};

class NumberIconAnalysisGram : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;
    uint16_t GetFailEventDetection() override { return IconGrams().judgementOn; }
};

// The menu task's container with the fake grams and a project of fibres 1
// to 96 with cores 0 to 3; fibre 12 core 2 is current.
class NumberIconTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        IconGrams() = {12, 3, 0};
        // The former factories have to be read before the next lines replace them, or TearDown
        // would have nothing to restore.
        savedMultiFiber_ = FindGramKind(kAreaMultiFiber, GramKind::Menu);
        savedAnalysis_ = FindGramKind(kAreaAnalysis, GramKind::Menu);
        RegisterGramKind(kAreaMultiFiber, GramKind::Menu, MakeGram<NumberIconMultiFiberGram>);
        RegisterGramKind(kAreaAnalysis, GramKind::Menu, MakeGram<NumberIconAnalysisGram>);
        // Made after the fakes are registered, so that the container can build its grams from
        // them.
        container_ = std::make_unique<CGramOfMenu>();
        CMulticoreFiberProjectDataBase* const project = factory_->GetMulticoreProject();
        ASSERT_TRUE(project->SetMaxCoreIndex(3));
        CMulticoreWaveformViewer* const record = factory_->GetMulticoreTraceSlot();
        // The record gets its project before a fibre and a core are selected in it.
        record->SetProjectDataBase(project);
        ASSERT_TRUE(record->SetSelectedFiber(12));
        ASSERT_TRUE(record->SetSelectedCore(2));
        container_->BindApplicationObjects(factory_.get());
        SetMenuKindContainer(container_.get());
    }
    void TearDown() override
    {
        // The global pointer is cleared while the container still exists; the fixture's members
        // are destroyed after TearDown.
        SetMenuKindContainer(nullptr);
        RegisterGramKind(kAreaMultiFiber, GramKind::Menu, savedMultiFiber_);
        RegisterGramKind(kAreaAnalysis, GramKind::Menu, savedAnalysis_);
    }

    // The same fibre and core that SetUp selects, so a change to this entry shows in the next
    // ReadState.
    CMulticoreFiber* Entry() { return factory_->GetMulticoreProject()->GetFiberEntry(12, 2); }

    // Declared before the container and so destroyed after it, because the container is bound to
    // the factory's objects.
    std::unique_ptr<COtdrFactory> factory_ = std::make_unique<COtdrFactory>();
    std::unique_ptr<CGramOfMenu> container_;
    GramFactory savedMultiFiber_ = nullptr;
    GramFactory savedAnalysis_ = nullptr;
};

std::string IconText(const NumberIconState& state)
{
    char text[16];
    TNumberIcon::FormatText(state, text, sizeof text);
    return text;
}

TEST_F(NumberIconTest, FibreNumberWithTheCoreLetterOnlyForSeveralCores)
{
    NumberIconState state = TNumberIcon::ReadState();
    EXPECT_EQ(state.fibre, 12);
    EXPECT_EQ(state.core, 2);
    // Core 2 gives the letter c, counting from a for core 0.
    EXPECT_EQ(IconText(state), "12c");
    // The current core is still 2, but with 0 as the highest core there is just one, and the
    // letter is dropped.
    IconGrams().highestCore = 0;
    EXPECT_EQ(IconText(TNumberIcon::ReadState()), "12");
}

TEST_F(NumberIconTest, BackgroundFollowsTheMeasurementAndTheJudgement)
{
    EXPECT_EQ(TNumberIcon::BackgroundColour(TNumberIcon::ReadState()), TNumberIcon::kNoResultColour);
    ASSERT_NE(Entry(), nullptr);
    Entry()->SetMeasured(1);
    EXPECT_EQ(TNumberIcon::BackgroundColour(TNumberIcon::ReadState()), TNumberIcon::kMeasuredColour);

    struct Case {
        bool judgementOn;
        int32_t judgement;
        uint8_t measurementState;
        int32_t colour;
    };
    // With judgement on, the result picks the colour: 1 gives 141, 2 gives 203 and 0 gives 215.
    // With judgement off the result is ignored, so 2 gives 143, and a measurement state of 2 gives
    // 215 whatever the result says.
    for (const Case& c : {Case{true, 1, 1, 141}, Case{true, 2, 1, 203}, Case{true, 0, 1, 215},
                          Case{false, 2, 1, 143}, Case{false, 1, 2, 215}}) {
        NumberIconState state;
        state.measured = true;
        state.judgementOn = c.judgementOn;
        state.judgement = c.judgement;
        state.measurementState = c.measurementState;
        EXPECT_EQ(TNumberIcon::BackgroundColour(state), c.colour) << c.judgementOn << c.judgement;
    }
}

TEST_F(NumberIconTest, DrawsTheBackgroundThreeFramesAndTheCentredText)
{
    BitmapDescriptor descriptor{0, PackPoint(100, 100), PackPoint(159, 139)};
    TNumberIcon icon(&descriptor, nullptr);
    icon.Draw();
    // Three frames, each one pixel wide, take columns 100, 101 and 102 at the left side.
    for (const int32_t inset : {0, 1, 2}) {
        EXPECT_EQ(WidgetPixel(100 + inset, 120), TNumberIcon::kFrameColour);
    }
    // Just inside the innermost frame and clear of the text. Nothing has been measured in this
    // test, hence the colour for no result.
    EXPECT_EQ(WidgetPixel(104, 104), TNumberIcon::kNoResultColour);
    // "12c" is 24 wide in the test font, centred in columns 100 to 159.
    const PaintedEdges text = FindColour(TNumberIcon::kTextColour, 103, 103, 156, 136);
    EXPECT_EQ(text.right - text.left + 1, 24);
    // Of the 60 columns 36 stay free, 18 on each side, so the text covers 118 to 141 and its
    // middle is 259 / 2 = 129. The tolerance of 1 allows for rounding.
    EXPECT_NEAR((text.left + text.right) / 2, 129, 1);
}

} // namespace
