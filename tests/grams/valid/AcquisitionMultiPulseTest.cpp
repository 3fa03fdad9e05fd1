/*
 * Tests the multi-pulse side of the Valid acquisition gram: loading step lists from the preset
 * tables, keeping the two counts of functions 82 and 83 within their limit, and reading the mode
 * of function 80. The menu function, the splitter stage and the counts together decide which table
 * applies and whether a preset is taken. Starting values are stored through calls qualified with
 * the base class, which skip the overrides, so that only the step under test triggers follow-ups.
 */
#include "support/grams/sync/ValidGramWorld.h"

#include "measure/OtdrCalibrationBlock.h"
#include "params/areas/CalibrateOTDRBaseGram.h"

#include <gtest/gtest.h>

#include <array>

namespace lumidoc::test {
namespace {

using MultiPulseStepList = std::array<uint16_t, 4>;

class AcquisitionMultiPulseTest : public ValidGramWorld {
protected:
    void SetUp() override
    {
        ValidGramWorld::SetUp();
        Trace().SetWavelength(1550);
        Trace().SetAcquisitionRange(50000000); // range code 1000
    }

    // Takes the getter as a member pointer and collects its four steps, so the three lists below
    // share one loop and can be compared whole.
    MultiPulseStepList Steps(uint16_t (CAcquisitionBaseGram::*get)(uint16_t))
    {
        MultiPulseStepList list{};
        for (uint16_t i = 0; i < 4; ++i) {
            list[i] = (Acquisition().*get)(i);
        }
        return list;
    }
    MultiPulseStepList PulseWidths() { return Steps(&CAcquisitionBaseGram::GetStepPulseWidth); }
    MultiPulseStepList PonStates() { return Steps(&CAcquisitionBaseGram::GetStepPonState); }
    MultiPulseStepList AverageTimes() { return Steps(&CAcquisitionBaseGram::GetStepAverageIndex); }
    void SetModuleType(uint16_t type)
    {
        // Writes into the calibration block directly, as the mode reading takes the module type
        // into account.
        static_cast<OtdrCalibrationBlock*>(gram_->GetCalibrateOTDRGram()->GetDataBlock())->moduleType = type;
    }
};

TEST_F(AcquisitionMultiPulseTest, TableAGivesTheListOfTheRange)
{
    Menu().SetMenuFunction(13);
    EXPECT_EQ(Acquisition().SetDistanceRange(1000), 0);
    // The step with 0xFFFF gets average index 1, the three others get 9.
    EXPECT_EQ(PulseWidths(), (MultiPulseStepList{20, 500, 5000, 0xFFFF}));
    EXPECT_EQ(PonStates(), (MultiPulseStepList{0, 0, 0, 0}));
    EXPECT_EQ(AverageTimes(), (MultiPulseStepList{9, 9, 9, 1}));

    EXPECT_FALSE(Acquisition().ApplyMultiPulsePreset(400)); // a range no table holds
    EXPECT_EQ(PulseWidths(), (MultiPulseStepList{20, 500, 5000, 0xFFFF}));
}

TEST_F(AcquisitionMultiPulseTest, OnlyMenuFunction13TakesPresets)
{
    Menu().SetMenuFunction(1);
    // The range is set just as in the test above, but under menu function 1 the step list stays at
    // zero.
    Acquisition().SetDistanceRange(1000);
    EXPECT_EQ(PulseWidths(), (MultiPulseStepList{0, 0, 0, 0}));
}

TEST_F(AcquisitionMultiPulseTest, AnEffectiveCountOfTwoKeepsTheList)
{
    RecordingAcquisitionGram& gram = Acquisition();
    Menu().SetMenuFunction(13);
    for (uint16_t i = 0; i < 4; ++i) {
        gram.CAcquisitionBaseGram::SetStepPulseWidth(i, static_cast<uint16_t>(100 + i), 0);
        gram.CAcquisitionBaseGram::SetStepPonState(i, 1, 0);
    }
    gram.CAcquisitionBaseGram::SetSplitterStage(1);
    gram.CAcquisitionBaseGram::SetFunction82(2);
    // Stage 1 takes the count from function 82 alone, here 2; this is the case the next call must
    // refuse.
    ASSERT_EQ(gram.GetEffectiveCount(), 2);
    // False means that the pulse widths were kept, not that nothing changed: the PON states stored
    // as 1 are back at 0 and the average indexes read 9.
    EXPECT_FALSE(gram.ApplyMultiPulsePresetInFunction13(1000));
    EXPECT_EQ(PulseWidths(), (MultiPulseStepList{100, 101, 102, 103}));
    EXPECT_EQ(PonStates(), (MultiPulseStepList{0, 0, 0, 0}));
    EXPECT_EQ(AverageTimes(), (MultiPulseStepList{9, 9, 9, 9}));
}

TEST_F(AcquisitionMultiPulseTest, UnitPresetEntriesFallBackToTableA)
{
    RecordingAcquisitionGram& gram = Acquisition();
    Menu().SetMenuFunction(13);
    gram.CAcquisitionBaseGram::SetSplitterStage(1); // table B
    gram.CAcquisitionBaseGram::SetFunction82(1);    // effective count 1: no preset of that key
    EXPECT_TRUE(gram.ApplyMultiPulsePreset(1000));
    // Table A alone gives 20, 500, 5000 for this range. The second width is 5000 here, so the
    // fallback fills single entries and does not replace the whole list.
    EXPECT_EQ(PulseWidths(), (MultiPulseStepList{20, 5000, 5000, 0xFFFF}));
    EXPECT_EQ(PonStates(), (MultiPulseStepList{0, 0, 0, 0}));
    EXPECT_EQ(AverageTimes(), (MultiPulseStepList{9, 9, 1, 1}));
}

TEST_F(AcquisitionMultiPulseTest, PulseCountLimit)
{
    RecordingAcquisitionGram& gram = Acquisition();
    gram.CAcquisitionBaseGram::SetFunction83(16);
    // The product of both counts may not exceed 128, and the count just set wins. Setting 82 to 16
    // lowers 83 from 16 to 8, as 16 x 8 = 128; setting 83 to 32 then lowers 82 from 16 to 4.
    EXPECT_EQ(SetThrough(kAreaAcquisition, 82, 16), 0);
    EXPECT_EQ(gram.GetFunction82(), 16);
    EXPECT_EQ(gram.GetFunction83(), 8);

    EXPECT_EQ(SetThrough(kAreaAcquisition, 83, 32), 0);
    EXPECT_EQ(gram.GetFunction83(), 32);
    EXPECT_EQ(gram.GetFunction82(), 4);

    // Within the limit nothing else changes; a zero count divides nothing.
    EXPECT_EQ(SetThrough(kAreaAcquisition, 82, 0), 0);
    EXPECT_EQ(gram.GetFunction83(), 32);
}

TEST_F(AcquisitionMultiPulseTest, MultiPulseModeKeepsTheCountsWithinTheLimit)
{
    RecordingAcquisitionGram& gram = Acquisition();
    // 128 x 1 is already at the limit, but the mode needs function 83 to be at least 2. Raising it
    // would give 256, so function 82 is halved to 64.
    gram.CAcquisitionBaseGram::SetFunction82(128);
    gram.CAcquisitionBaseGram::SetFunction83(1);
    EXPECT_EQ(SetThrough(kAreaAcquisition, 80, 1), 0);
    EXPECT_EQ(gram.GetFunction82(), 64);
    EXPECT_EQ(gram.GetFunction83(), 2);
    EXPECT_EQ(Analysis().Last(129), 1);

    // The same value again: nothing.
    Analysis().sets.clear();
    EXPECT_EQ(SetThrough(kAreaAcquisition, 80, 1), 0);
    EXPECT_TRUE(Analysis().sets.empty());

    // A count below 2 is raised to 2.
    gram.CAcquisitionBaseGram::SetFunction82(4);
    gram.CAcquisitionBaseGram::SetFunction83(0);
    SetThrough(kAreaAcquisition, 80, 2);
    // 4 x 2 = 8 is far below the limit, so raising function 83 leaves this count alone.
    EXPECT_EQ(gram.GetFunction82(), 4);
    EXPECT_EQ(gram.GetFunction83(), 2);

    // Off: the average time becomes automatic and splitter search goes off.
    gram.sets.clear();
    SetThrough(kAreaAcquisition, 80, 0);
    EXPECT_EQ(gram.Last(27), 1);
    EXPECT_EQ(Analysis().Last(129), 0);
}

TEST_F(AcquisitionMultiPulseTest, ModeReadingDependsOnTheMenuFunctionAndModule)
{
    RecordingAcquisitionGram& gram = Acquisition();
    Menu().SetMenuFunction(1);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 80), 1u); // a stored 0 outside menu function 13
    Menu().SetMenuFunction(13);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 80), 0u);
    gram.CAcquisitionBaseGram::SetSplitterStage(2);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 80), 2u);
    // Module type 9 makes the mode read 0 in menu function 13 although 2 is stored; in menu
    // function 1 the stored 2 is read again.
    SetModuleType(9);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 80), 0u);
    Menu().SetMenuFunction(1);
    EXPECT_EQ(GetThrough(kAreaAcquisition, 80), 2u);
}

TEST_F(AcquisitionMultiPulseTest, EffectiveCountAndConditionTable)
{
    RecordingAcquisitionGram& gram = Acquisition();
    Menu().SetMenuFunction(13);
    gram.CAcquisitionBaseGram::SetFunction82(8);
    gram.CAcquisitionBaseGram::SetFunction83(4);

    struct Case {
        uint16_t mode;
        uint16_t function81;
        int32_t count;
        MultiPulsePresetTableId table;
    };
    // With the counts at 8 and 4, mode 0 gives 0, mode 1 gives the first count, and modes 2 and 3
    // give 8 x 4 = 32. The value of function 81 decides between tables D and C in mode 2; mode 3
    // goes back to table A.
    const Case cases[] = {
        {0, 0, 0, MultiPulsePresetTableId::A}, {1, 0, 8, MultiPulsePresetTableId::B},
        {2, 1, 32, MultiPulsePresetTableId::D}, {2, 0, 32, MultiPulsePresetTableId::C},
        {3, 0, 32, MultiPulsePresetTableId::A},
    };
    for (const Case& c : cases) {
        gram.CAcquisitionBaseGram::SetSplitterStage(c.mode);
        gram.CAcquisitionBaseGram::SetPonDirection(c.function81);
        EXPECT_EQ(gram.GetEffectiveCount(), c.count) << c.mode;
        // Compares addresses, so the gram has to return the shared table itself and not a copy.
        EXPECT_EQ(&gram.GetConditionTable(), &GetMultiPulsePresetTable(c.table)) << c.mode << " " << c.function81;
    }
}

TEST_F(AcquisitionMultiPulseTest, PresetTablesEndAndHoldEveryRange)
{
    const MultiPulsePresetTable& a = GetMultiPulsePresetTable(MultiPulsePresetTableId::A);
    const MultiPulsePresetTable& d = GetMultiPulsePresetTable(MultiPulsePresetTableId::D);
    ASSERT_NE(FindMultiPulsePreset(a, 2), nullptr);
    EXPECT_EQ(FindMultiPulsePreset(a, 2)->lastWord, 10);
    EXPECT_EQ(FindMultiPulsePreset(d, 300)->lastWord, 20);
    EXPECT_EQ(FindMultiPulsePreset(d, 2000)->lastWord, 100);
    const MultiPulsePresetRecord* longest = FindMultiPulsePreset(GetMultiPulsePresetTable(MultiPulsePresetTableId::C), 5120);
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(longest->pulseWidths[0], 20000);
    EXPECT_EQ(longest->pulseWidths[1], 1);
    EXPECT_EQ(longest->pulseWidths[3], 0xFFFF);
    EXPECT_EQ(longest->lastWord, 200);
    // Code 0 marks the end of a table, so looking it up must give null and not the ending record.
    EXPECT_EQ(FindMultiPulsePreset(a, 0), nullptr);
    EXPECT_EQ(a[14].rangeCode, 0); // the ending record
}

} // namespace
} // namespace lumidoc::test
