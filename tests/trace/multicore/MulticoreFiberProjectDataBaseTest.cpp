/*
 * Checks the project record of multicore fibres: its settings, the way from a fibre number and
 * core to an entry, the pass and fail counts, and the backup. The fixture initialises a new
 * project under one root path for each test. The settings act on each other: first number, fibre
 * count and highest core index decide which entries can be reached, and a new group size can
 * change the fibre count. Tests change single traces through GetFiber and then ask the project for
 * the combined result.
 */
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class MulticoreFiberProjectDataBaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        project_ = std::make_unique<CMulticoreFiberProjectDataBase>();
        // A failed assertion here keeps GoogleTest from running the test body, so no test works on
        // a half-prepared project.
        ASSERT_TRUE(project_->Initialise("C:\\DATA"));
    }

    CMulticoreFiberProjectDataBase& P() { return *project_; }

    std::unique_ptr<CMulticoreFiberProjectDataBase> project_;
};

TEST_F(MulticoreFiberProjectDataBaseTest, InitialiseGivesTheNewProject)
{
    EXPECT_STREQ(P().GetRootPath(), "C:\\DATA");
    EXPECT_STREQ(P().GetFolder(), "/MPJ");
    EXPECT_STREQ(P().GetProjectName(), "NewProject");
    EXPECT_EQ(P().GetFileNameRule(), 7);
    EXPECT_EQ(P().GetFiberCount(), 96);
    EXPECT_EQ(P().GetGroupSize(), 8);
    // The first fibre's wavelength is filed in the first record.
    const auto* record = P().GetWavelengthRecord(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->inUse, 1);
    EXPECT_EQ(record->wavelength, 1310);
    EXPECT_EQ(record->groupIndex, 148000);
    // An unused record is still returned, with inUse at 0. Index 4 is past the table and gives
    // null, so callers have to check both.
    EXPECT_EQ(P().GetWavelengthRecord(1)->inUse, 0);
    EXPECT_EQ(P().GetWavelengthRecord(4), nullptr);
}

TEST_F(MulticoreFiberProjectDataBaseTest, RangesOfTheSettings)
{
    struct Case {
        const char* name;
        bool (CMulticoreFiberProjectDataBase::*set)(int32_t);
        int32_t value;
        bool stored;
    };
    using D = CMulticoreFiberProjectDataBase;
    // Values outside a range are refused, not clamped. The rows share one project, but no row's
    // answer depends on a value accepted before it.
    const Case kCases[] = {
        {"rule 9", &D::SetFileNameRule, 9, true},     {"rule 10", &D::SetFileNameRule, 10, false},
        {"rule -1", &D::SetFileNameRule, -1, false},  {"first 0", &D::SetFirstFiberNumber, 0, false},
        {"first 9999", &D::SetFirstFiberNumber, 9999, true}, {"first 10000", &D::SetFirstFiberNumber, 10000, false},
        {"count 0", &D::SetFiberCount, 0, false},     {"count 101", &D::SetFiberCount, 101, false},
        {"core 8", &D::SetMaxCoreIndex, 8, false},    {"wavelengths 5", &D::SetWavelengthCount, 5, false},
        {"wavelengths -1", &D::SetWavelengthCount, -1, false}, {"group 0", &D::SetGroupSize, 0, false},
        {"group 11", &D::SetGroupSize, 11, false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ((P().*c.set)(c.value), c.stored) << c.name;
    }
}

TEST_F(MulticoreFiberProjectDataBaseTest, NumberingAndEntries)
{
    ASSERT_TRUE(P().SetFirstFiberNumber(9999));
    ASSERT_TRUE(P().SetFiberCount(100));
    // The last number is the first plus the count less one: 9999 + 100 - 1 = 10098. It may exceed
    // 9999, the highest first number allowed.
    EXPECT_EQ(P().GetLastFiberNumber(), 10098);
    EXPECT_EQ(P().GetFiberEntry(10098, 0), P().GetFiber(99));
    EXPECT_EQ(P().GetFiberEntry(9998, 0), nullptr);
    // Core 1 has no entry here; it gets one only when the highest core index is raised further
    // down.
    EXPECT_EQ(P().GetFiberEntry(9999, 1), nullptr);
    EXPECT_EQ(P().GetFiber(100), nullptr);
    EXPECT_EQ(P().GetFiber(-1), nullptr);

    // 96 fibres of two cores: entry indexes of 100 and more do not exist.
    ASSERT_TRUE(P().SetFirstFiberNumber(1));
    ASSERT_TRUE(P().SetFiberCount(96));
    ASSERT_TRUE(P().SetMaxCoreIndex(1));
    // 96 x 2 = 192. This is the arithmetic total and may exceed the 100 entries that exist.
    EXPECT_EQ(P().GetTotalEntryCount(), 192);
    // The entry index is (number - first) x cores + core: (50 - 1) x 2 + 1 = 99, the last entry.
    // Fibre 51 with core 0 would need entry 100 and gets null.
    EXPECT_EQ(P().GetFiberEntry(50, 1), P().GetFiber(99));
    EXPECT_EQ(P().GetFiberEntry(51, 0), nullptr);
    EXPECT_EQ(P().GetFiberEntry(96, 1), nullptr);
    EXPECT_EQ(P().GetFiberEntry(1, 2), nullptr);
}

// With one core, the count is cut down to a multiple of the group size: 100 becomes 96 and 37
// becomes 30. At least one full group remains, so 5 becomes 8. With a highest core index of 1 the
// count stays at 100.
TEST_F(MulticoreFiberProjectDataBaseTest, GroupSizeMakesTheCountAMultiple)
{
    struct Case {
        int32_t count;
        int32_t maxCore;
        int32_t size;
        int32_t result;
    };
    constexpr Case kCases[] = {{100, 0, 8, 96}, {5, 0, 8, 8}, {100, 1, 8, 100}, {96, 0, 8, 96}, {37, 0, 10, 30}};
    for (const Case& c : kCases) {
        ASSERT_TRUE(P().SetFiberCount(c.count));
        ASSERT_TRUE(P().SetMaxCoreIndex(c.maxCore));
        // Set last, because this call adjusts the count, using the count and core index already in
        // place.
        ASSERT_TRUE(P().SetGroupSize(c.size));
        EXPECT_EQ(P().GetFiberCount(), c.result) << c.count << " size " << c.size;
    }
}

TEST_F(MulticoreFiberProjectDataBaseTest, NewWavelengthTakesTheSettingsOfTraceZero)
{
    // Goes over the whole table, not just the 96 fibres of the new project, because entry 99 is
    // checked as well.
    for (int32_t n = 0; n < CMulticoreFiberProjectDataBase::kEntryCount; ++n) {
        CMulticoreFiber& entry = *P().GetFiber(n);
        entry.GetTrace(0)->GetAcquisitionParameter()->SetPulseWidth(1000);
        entry.GetTrace(1)->GetAcquisitionParameter()->SetPulseWidth(3000);
    }
    ASSERT_TRUE(P().SetWavelengthCount(3));
    for (int32_t n : {0, 99}) {
        CMulticoreFiber& entry = *P().GetFiber(n);
        // With three wavelengths the last trace, index 2, takes the pulse width of trace 0. Trace
        // 1 must keep its own 3000.
        EXPECT_EQ(entry.GetTrace(2)->GetAcquisitionParameter()->GetPulseWidth(), 1000);
        EXPECT_EQ(entry.GetTrace(1)->GetAcquisitionParameter()->GetPulseWidth(), 3000);
    }
}

// A path of 259 characters fits. One of 260 is refused and the old path stays, since a shortened
// path would name a different place.
TEST_F(MulticoreFiberProjectDataBaseTest, RootPathIsNeverCut)
{
    const std::string full(259, 'p');
    EXPECT_TRUE(P().SetRootPath(full.c_str()));
    EXPECT_EQ(std::string(P().GetRootPath()), full);
    const std::string tooLong(260, 'q');
    EXPECT_FALSE(P().SetRootPath(tooLong.c_str()));
    EXPECT_EQ(std::string(P().GetRootPath()), full);
    // A false return does not mean that nothing happened: the project has gone back to its
    // defaults and its root path is empty.
    EXPECT_FALSE(P().Initialise(tooLong.c_str()));
    EXPECT_STREQ(P().GetRootPath(), "");
    EXPECT_STREQ(P().GetProjectName(), "NewProject");
}

TEST_F(MulticoreFiberProjectDataBaseTest, TextFieldsAreBounded)
{
    struct Case {
        bool (CMulticoreFiberProjectDataBase::*set)(const char*);
        const char* (CMulticoreFiberProjectDataBase::*get)() const;
        size_t kept;
    };
    using D = CMulticoreFiberProjectDataBase;
    // The folder holds 259 characters like the root path, but a longer one is cut instead of
    // refused. The 300 characters used below exceed each of the four limits.
    const Case kCases[] = {{&D::SetFolder, &D::GetFolder, 259}, {&D::SetProjectFileName, &D::GetProjectFileName, 256},
                           {&D::SetShortText, &D::GetShortText, 36}, {&D::SetProjectName, &D::GetProjectName, 30}};
    const std::string text(300, 't');
    for (const Case& c : kCases) {
        (P().*c.set)(text.c_str());
        EXPECT_EQ(std::string((P().*c.get)()), text.substr(0, c.kept));
    }
    CMulticoreFiberGroups& groups = *P().GetFiberGroups();
    // Twenty letters are cut to eight and the call still reports true. Groups are numbered from 1,
    // so 0 is as invalid as 10.
    EXPECT_TRUE(groups.SetGroupName(1, "ABCDEFGHIJKLMNOPQRST"));
    EXPECT_STREQ(groups.GetGroupName(1), "ABCDEFGH");
    EXPECT_FALSE(groups.SetGroupName(10, "X"));
    EXPECT_EQ(groups.GetGroupName(0), nullptr);
    // An invalid group reads as 0, the same as a flag that is not set.
    EXPECT_EQ(groups.GetGroupFlag(10), 0);
}

TEST_F(MulticoreFiberProjectDataBaseTest, CountsJudgeFullyMeasuredEntries)
{
    P().SetFiberCount(4);
    struct Entry {
        int32_t dataFlag;
        int32_t judgement;
    };
    // Judgement 1 is a pass, 2 a fail and 0 not judged. The fourth entry is a pass without data,
    // so it appears in no count and the three results add up to 3, not 4.
    constexpr Entry kEntries[] = {{1, 1}, {1, 2}, {1, 0}, {0, 1}};
    for (int32_t n = 0; n < 4; ++n) {
        CMulticoreFiberTrace& trace = *P().GetFiber(n)->GetTrace(0);
        trace.SetDataFlag(kEntries[n].dataFlag);
        trace.SetJudgement(kEntries[n].judgement);
    }
    // Entry 4 lies outside the project and is not counted.
    P().GetFiber(4)->GetTrace(0)->SetDataFlag(1);
    P().GetFiber(4)->GetTrace(0)->SetJudgement(1);
    EXPECT_EQ(P().CountPassedFibers(), 1);
    EXPECT_EQ(P().CountFailedFibers(), 1);
    EXPECT_EQ(P().CountUnjudgedFibers(), 1);

    // The project's own data flag overrides the traces: their flags and judgements are still set,
    // yet nothing is counted.
    P().SetDataPresent(0);
    EXPECT_EQ(P().CountPassedFibers() + P().CountFailedFibers() + P().CountUnjudgedFibers(), 0);
}

TEST_F(MulticoreFiberProjectDataBaseTest, SettingsDifferAndFirstFiberCopy)
{
    P().SetFiberCount(3);
    P().CheckSettingsDiffer();
    EXPECT_EQ(P().GetSettingsDiffer(), 0);
    // Changed on the last of the three fibres, so the check has to go through the whole project to
    // find it.
    P().GetFiber(2)->GetTrace(0)->GetAcquisitionParameter()->SetAcquisitionRange(20000000);
    P().CheckSettingsDiffer();
    EXPECT_EQ(P().GetSettingsDiffer(), 1);
    // Put back to 0 by hand, so the last expectation shows that the check does not raise it again
    // after the copy.
    P().SetSettingsDiffer(0);
    P().CopyFirstFiberSettings();
    P().CheckSettingsDiffer();
    EXPECT_EQ(P().GetSettingsDiffer(), 0);
}

// Collecting files the settings of the first fibre by wavelength, and applying hands them to other
// traces. Collect has to come first, as Apply works from the records.
TEST_F(MulticoreFiberProjectDataBaseTest, WavelengthRecordsAreCollectedAndApplied)
{
    ASSERT_TRUE(P().SetWavelengthCount(2));
    CMulticoreFiberTrace& second = *P().GetFiber(0)->GetTrace(1);
    second.GetAcquisitionParameter()->SetWavelength(1550);
    second.GetAnalysisParameter()->SetGroupIndex(146800);
    second.GetAnalysisParameter()->SetTotalLossThreshold(20000);
    P().CollectWavelengthSettings();
    EXPECT_EQ(P().GetWavelengthRecord(1)->wavelength, 1550);
    EXPECT_EQ(P().GetWavelengthRecord(1)->groupIndex, 146800);

    CMulticoreFiberTrace& target = *P().GetFiber(5)->GetTrace(1);
    // The wavelength must match the 1550 of the second record for its values to be applied to this
    // trace.
    target.GetAcquisitionParameter()->SetWavelength(1550);
    P().ApplyWavelengthSettings();
    // Fibre 5 was never given these values directly, so they can only have come from fibre 0 by
    // way of the record.
    EXPECT_EQ(target.GetAnalysisParameter()->GetGroupIndex(), 146800);
    EXPECT_EQ(target.GetAnalysisParameter()->GetTotalLossThreshold(), 20000);
    // The trace at the other wavelength must not pick up the 1550 values.
    EXPECT_EQ(P().GetFiber(5)->GetTrace(0)->GetAnalysisParameter()->GetGroupIndex(), 148000);
}

TEST_F(MulticoreFiberProjectDataBaseTest, RestoreReturnsSettingsFibresAndGroups)
{
    P().SetProjectName("Before");
    P().GetFiber(3)->SetGroupNumber(2);
    P().GetFiberGroups()->SetGroupFlag(2, 1);
    // One call has to save three things: the project settings, the fibres and the group flags.
    // Each is changed afterwards.
    P().Backup();
    P().SetProjectName("After");
    P().SetFiberCount(10);
    P().GetFiber(3)->SetGroupNumber(5);
    P().GetFiberGroups()->SetGroupFlag(2, 0);
    P().Restore();
    EXPECT_STREQ(P().GetProjectName(), "Before");
    // The count was never set before the backup, so 96 is the value from Initialise.
    EXPECT_EQ(P().GetFiberCount(), 96);
    EXPECT_EQ(P().GetFiber(3)->GetGroupNumber(), 2);
    EXPECT_EQ(P().GetFiberGroups()->GetGroupFlag(2), 1);
}

} // namespace
