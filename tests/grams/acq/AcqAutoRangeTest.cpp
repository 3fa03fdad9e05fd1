/*
 * Runs acquisition function 8 through the container and checks which way it ends: a shortcut code
 * taken from a measured trace, a refusal, or a start on the recording context. The fixture empties
 * the wavelength entries first, so a test fills just those it needs. The menu function set before
 * the run picks the path, 7 being the project.
 */
#include "AcqGramWorld.h"

#include "engine/acquisition/RunParameters.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

namespace acqgramtest {
namespace {

class AcqAutoRangeTest : public AcqGramTest {
protected:
    void SetUp() override
    {
        AcqGramTest::SetUp();
        record->GetMulticoreProject()->SetFiberCount(3);
        for (uint16_t index = 0; index < 4; ++index) {
            // The qualified call runs the base setter even if the derived gram overrides it.
            Acquisition().CAcquisitionBaseGram::SetFunction85(index, kAcquisitionNoEntry, 0);
        }
    }
    void SetMenu(uint16_t menu) { container->GetMenuGram()->CMenuBaseGram::SetMenuFunction(menu); }
};

TEST_F(AcqAutoRangeTest, AProjectTakesTheRangeOfItsFirstMeasuredFiber)
{
    SetMenu(7);
    // Only slot 2 has data; its range of 100 * 50000 = 5000000 gives code 100, and nothing is
    // started.
    Measure(2, 100 * 50000);
    EXPECT_EQ(Run(kAreaAcquisition, 8), CAcquisitionAcqGram::kAutoRangeShortcut);
    EXPECT_EQ(Acquisition().GetAutoRangeShortcutCode(), 100);
    EXPECT_EQ(context.Count("StartAutoRange"), 0);
}

TEST_F(AcqAutoRangeTest, WithoutAMeasuredFiberTheNormalStartRuns)
{
    struct Case {
        uint16_t menu;
        const char* start;
        int32_t runWord;
    };
    for (const Case c : {Case{7, "StartAutoRange", 2}, Case{1, "StartAutoRange", 2}, Case{9, "StartFaultLocator", 8}}) {
        SetMenu(c.menu);
        context.calls.clear();
        EXPECT_EQ(Run(kAreaAcquisition, 8), 0) << c.menu;
        EXPECT_EQ(context.Count(c.start), 1) << c.menu;
        EXPECT_EQ(AcquisitionRunKind.load(), c.runWord) << c.menu;
    }
    // A refusal by the context passes through as 17 and clears the run word, which the last case
    // above left at 8.
    context.answers["StartAutoRange"] = 17;
    SetMenu(1);
    EXPECT_EQ(Run(kAreaAcquisition, 8), 17);
    EXPECT_EQ(AcquisitionRunKind.load(), 0);
}

TEST_F(AcqAutoRangeTest, ARefusedStartEndsOutsideTheProjectOnly)
{
    Acquisition().CAcquisitionBaseGram::SetSetting(2);
    Acquisition().CAcquisitionBaseGram::SetAllWavelengthsRequest(1);
    Acquisition().CAcquisitionBaseGram::SetFunction85(0, 5, 0);
    // With this setting, request and counter, menu 1 refuses before the context is asked, although
    // entry 0 holds a wavelength.
    Acquisition().SetCounter(2);
    SetMenu(1);
    EXPECT_EQ(Run(kAreaAcquisition, 8), CAcquisitionAcqGram::kAutoRangeRefused);
    EXPECT_EQ(context.Count("StartAutoRange"), 0);
    // In the project it goes on: to the shortcut, or to the start on the
    // project entry's wavelengths (none here).
    SetMenu(7);
    EXPECT_EQ(Run(kAreaAcquisition, 8), CAcquisitionAcqGram::kNoWavelength);
    Measure(0, 50 * 50000);
    EXPECT_EQ(Run(kAreaAcquisition, 8), CAcquisitionAcqGram::kAutoRangeShortcut);
    EXPECT_EQ(Acquisition().GetAutoRangeShortcutCode(), 50);
}

TEST_F(AcqAutoRangeTest, SeveralWavelengthsStartOnThePreferredOne)
{
    Acquisition().CAcquisitionBaseGram::SetSetting(2);
    Acquisition().CAcquisitionBaseGram::SetAllWavelengthsRequest(1);
    EXPECT_EQ(Run(kAreaAcquisition, 8), CAcquisitionAcqGram::kNoWavelength);
    EXPECT_EQ(context.Count("StartAutoRange"), 0);
    // Wavelength 5 must win although it sits in entry 1, behind 3 in entry 0.
    Acquisition().CAcquisitionBaseGram::SetFunction85(0, 3, 0);
    Acquisition().CAcquisitionBaseGram::SetFunction85(1, 5, 0);
    EXPECT_EQ(Run(kAreaAcquisition, 8), 0);
    ASSERT_FALSE(context.runs.empty());
    EXPECT_EQ(context.runs.back().wavelength, 5);
}

} // namespace
} // namespace acqgramtest
