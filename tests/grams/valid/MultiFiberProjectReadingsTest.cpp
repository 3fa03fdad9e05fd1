// Readings of the Acquisition and Analysis Valid grams in the multi-fibre
// measurement (menu function 7), which come from the current project entry.

#include "support/grams/sync/ValidGramWorld.h"

#include "params/areas/MultiFiberBaseGram.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <gtest/gtest.h>


namespace lumidoc::test {
namespace {

// Gives fibre 1 two traces, at 1310 and 1550 nm, and fibre constants on the second only, so a
// reading shows which trace it was taken from.
class MultiFiberProjectReadingsTest : public ValidGramWorld {
protected:
    void SetUp() override
    {
        ValidGramWorld::SetUp();
        project_->Initialise("");
        // The count comes first because traces 0 and 1 of the entry are used right after it.
        ASSERT_TRUE(project_->SetWavelengthCount(2));
        project_->SetFlagD(1);
        project_->SetFlagE(1);
        CMulticoreFiber* entry = project_->GetFiberEntry(1, 0);
        ASSERT_NE(entry, nullptr);
        entry->GetTrace(0)->GetAcquisitionParameter()->SetWavelength(1310);
        entry->GetTrace(1)->GetAcquisitionParameter()->SetWavelength(1550);
        entry->GetTrace(1)->GetAnalysisParameter()->SetBackscatterCoefficient(-45000);
        entry->GetTrace(1)->GetAnalysisParameter()->SetGroupIndex(146500);
        multicoreRecord_.SetProjectDataBase(project_);
        multicoreRecord_.SetEventList(&events_);
        ASSERT_TRUE(multicoreRecord_.SetSelectedFiber(1)); // the current fibre, MultiFiber function 0
        Menu().SetMenuFunction(7);
    }

    // The record's own project and multicore trace record.
    CMulticoreFiberProjectDataBase* project_ = record_.Get()->GetMulticoreProject();
    // Both this reference and project_ are taken while the fixture is constructed. That works
    // because the base class, and record_ with it, is constructed earlier.
    CMulticoreWaveformViewer& multicoreRecord_ = *record_.Get()->GetMulticoreTraceSlot();
    CEventList events_;
};

TEST_F(MultiFiberProjectReadingsTest, WavelengthListComesFromTheProjectEntry)
{
    RecordingAcquisitionGram& gram = Acquisition();
    // The list gives wavelength codes, not nanometres: 1310 reads as 3 and 1550 as 5. The third
    // place has no trace behind it.
    EXPECT_EQ(GetThrough(kAreaAcquisition, 86), 3u);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 87), 5u);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 88), kAcquisitionNoEntry);
    EXPECT_EQ(gram.GetWavelengthListCount(), 2);

    bool found = false;
    EXPECT_EQ(gram.FindTraceByWavelength(5, found), 1);
    EXPECT_TRUE(found);
    // The flag is still true from the search before, so a failed search must write false as well
    // as return -1.
    EXPECT_EQ(gram.FindTraceByWavelength(6, found), -1);
    EXPECT_FALSE(found);

    // While the record shows every fibre there is no current entry.
    ASSERT_TRUE(multicoreRecord_.SetSelectedFiber(0));
    EXPECT_EQ(GetThrough(kAreaAcquisition, 86), kAcquisitionNoEntry);
}

TEST_F(MultiFiberProjectReadingsTest, FibreConstantsAndFlagsComeFromTheProject)
{
    RecordingAcquisitionGram& gram = Acquisition();
    EXPECT_EQ(static_cast<int32_t>(GetThrough(kAreaAcquisition, 37)), -45000); // list entry 1
    EXPECT_EQ(GetThrough(kAreaAcquisition, 42), 146500u);
    // No trace has wavelength 6, and the answer is 0 rather than an error.
    EXPECT_EQ(gram.GetBackscatterCoefficientFor(6), 0);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 34), 1u);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 71), 1u);
    project_->SetFlagD(0);
    project_->SetFlagE(0);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 34), 0u);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 71), 0u);
}

TEST_F(MultiFiberProjectReadingsTest, ThresholdsSwitchTheRecordForTheRead)
{
    events_.SetSectionLossThreshold(350);
    events_.SetTotalLossThreshold(12000);
    // Entry 0 is selected while function 148 asks about entry 1. The read has to select entry 1
    // for a moment and put 0 back, or the display would change under the user; the selection is
    // checked after two reads.
    ASSERT_TRUE(multicoreRecord_.SetSelectedWavelength(0));
    EXPECT_EQ(GetThrough(kAreaAnalysis, 148), 350u);   // entry 1, 1550 nm
    EXPECT_EQ(GetThrough(kAreaAnalysis, 153), 12000u);
    EXPECT_EQ(multicoreRecord_.GetSelectedWavelength(), 0);
    EXPECT_EQ(GetThrough(kAreaAnalysis, 149), 0u);     // no entry 2
}

} // namespace
} // namespace lumidoc::test
