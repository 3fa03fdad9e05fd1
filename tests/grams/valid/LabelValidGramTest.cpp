/*
 * Checks what the Label area reports about the trace in use. The fixture gives the viewer a
 * pointer to its own label record, the tests fill that record and then read the texts and numbers
 * through the gram. The last tests cover the case without a record and the label of the
 * multi-fibre project's current entry, which needs a project, a viewer attached to it and a
 * selected fibre, in that order.
 */
#include "SettingAreasWorld.h"

#include "trace/model/MiscInformation.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreFiberRecords.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumidoc::test {
namespace {

class LabelValidGramTest : public SettingAreasWorld {
protected:
    void SetUp() override
    {
        // The base class has to run first, since the viewer used in the next line belongs to its
        // world.
        SettingAreasWorld::SetUp();
        slot_->viewer.SetMiscInformation(&misc_);
    }
    CMiscInformation misc_;
};

TEST_F(LabelValidGramTest, TextsComeFromTheLabelRecordOfTheTraceInUse)
{
    misc_.SetOperator("Ann");
    misc_.SetMakerText("Quentara Works");
    misc_.SetCableId("C-7");
    misc_.SetFiberId("F-12");
    misc_.SetOriginatingLocation("North");
    misc_.SetTerminatingLocation("South");
    misc_.SetCableCode("CC9");
    misc_.SetMakerText2("Span 4");
    misc_.SetComment("spliced");
    // Each field holds a different text, so a function wired to the wrong field would show.
    // Functions 9 and 18 share the second maker text, while function 1 gives the first.
    const struct {
        uint16_t function;
        const char* text;
    } cases[] = {
        {0, "Ann"},   {1, "Quentara Works"}, {2, "C-7"},    {3, "F-12"},    {5, "North"},
        {6, "South"}, {7, "CC9"},            {9, "Span 4"}, {18, "Span 4"}, {17, "spliced"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetText(kAreaLabel, c.function), c.text) << c.function;
    }
}

TEST_F(LabelValidGramTest, NumbersComeFromTheLabelRecord)
{
    misc_.SetFiberTypeCode(3);
    misc_.SetCurrentDataCode(2);
    misc_.SetMakerNumber(42);
    misc_.SetMakerCode(5);
    misc_.SetItemCount(4);
    misc_.SetItemIndex(2);
    EXPECT_EQ(Get16(kAreaLabel, 4), 3);
    EXPECT_EQ(Get16(kAreaLabel, 8), 2);
    EXPECT_EQ(GetThrough(kAreaLabel, 12), 42u);
    EXPECT_EQ(Get16(kAreaLabel, 13), 5);
    EXPECT_EQ(GetThrough(kAreaLabel, 14), 2u);
    EXPECT_EQ(Get16(kAreaLabel, 16), 4);
}

// 36 characters and the terminator come back whole; a smaller buffer takes
// what fits and stays terminated.
TEST_F(LabelValidGramTest, ALabelOfThirtySixCharactersComesBackWhole)
{
    const std::string label(36, 'L');
    misc_.SetMakerText2(label.c_str());
    EXPECT_EQ(GetText(kAreaLabel, 9, 37), label);
    char small[10];
    std::memset(small, 'X', sizeof small);
    // A size of 8 leaves room for 7 characters and the terminator. Index 8 is the first byte
    // outside and must keep its 'X'.
    gram_->GetLabelGram()->GetLabel(small, 8);
    EXPECT_STREQ(small, "LLLLLLL");
    EXPECT_EQ(small[8], 'X');
}

TEST_F(LabelValidGramTest, WithoutATraceTheTextsAreEmpty)
{
    slot_->viewer.SetMiscInformation(nullptr);
    EXPECT_EQ(GetText(kAreaLabel, 0), "");
    EXPECT_EQ(Get16(kAreaLabel, 4), 0);
    // The old text makes sure that the query writes an empty string and does not simply return.
    char entry[CMulticoreLabelData::kTextSize] = "stale";
    gram_->GetLabelGram()->QueryFunction20(entry);
    EXPECT_STREQ(entry, "") << "no project entry";
}

// Function 20 hands out the label of the multi-fibre project's current entry
// whole; Menu query 131 tells whether that entry holds a trace.
TEST_F(LabelValidGramTest, TheProjectEntryGivesFunctionTwentyAndQuery131)
{
    CMulticoreFiberProjectDataBase* project = record_.Get()->GetMulticoreProject();
    project->Initialise("");
    ASSERT_TRUE(project->SetWavelengthCount(1));
    // Fibre 1 here must be the fibre selected in the viewer below, because the query reads the
    // current entry.
    CMulticoreFiber* entry = project->GetFiberEntry(1, 0);
    ASSERT_NE(entry, nullptr);
    const std::string label(36, 'P');
    ASSERT_TRUE(entry->GetLabelData()->SetText(label.c_str()));
    CMulticoreWaveformViewer& multicore = *record_.Get()->GetMulticoreTraceSlot();
    multicore.SetProjectDataBase(project);
    ASSERT_TRUE(multicore.SetSelectedFiber(1)); // the current fibre, MultiFiber function 0

    // The query takes no size, so the caller has to provide kTextSize bytes. The extra byte shows
    // whether it writes more.
    char buffer[CMulticoreLabelData::kTextSize + 1];
    std::memset(buffer, 'X', sizeof buffer);
    gram_->GetLabelGram()->QueryFunction20(buffer);
    EXPECT_EQ(std::string(buffer), label);
    EXPECT_EQ(buffer[CMulticoreLabelData::kTextSize], 'X');

    EXPECT_EQ(Get16(kAreaMenu, 131), 0);
    // Setting the flag on the entry's trace is enough to turn query 131 from 0 to 1; the fibre
    // need not be selected again.
    entry->GetTrace(0)->SetDataFlag(1);
    EXPECT_EQ(Get16(kAreaMenu, 131), 1);
}

} // namespace
} // namespace lumidoc::test
