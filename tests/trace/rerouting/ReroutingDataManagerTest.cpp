/*
 * Checks the data manager of the rerouting record: how it maps fibre and core to one of 100
 * entries, which settings it accepts, and how measured state, judgement snapshots and overview
 * levels behave. The manager owns the entries, each entry has two phases, and each phase has four
 * traces with their own measuring parameters and levels. Settings of the manager reach down into
 * that tree, as the wavelength count decides which traces of a phase count as measured.
 * Out-of-range values are mostly refused with false and leave the old value, but a few parameters
 * are clamped instead.
 */
#include "trace/rerouting/ReroutingDataManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// Each test gets a newly initialised manager, so the expected defaults do not depend on the order
// of the tests.
class ReroutingDataManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        manager_ = std::make_unique<CReroutingDataManager>();
        manager_->Initialise();
    }

    CReroutingDataManager& M() { return *manager_; }

    std::unique_ptr<CReroutingDataManager> manager_;
};

TEST_F(ReroutingDataManagerTest, GridOfEntries)
{
    EXPECT_EQ(M().GetEntryCount(), 100);
    CReroutingFiberParameter* last = M().GetFiberEntry(10, 9);
    ASSERT_NE(last, nullptr);
    // The entries lie in one array, ordered by fibre and then core: fibre 10, core 9 is index (10
    // - 1) * 10 + 9 = 99.
    EXPECT_EQ(M().GetFiberEntry(1, 0) + 99, last);
    EXPECT_EQ(M().GetFiberEntry(11, 0), nullptr);
    EXPECT_EQ(M().GetFiberEntry(1, 10), nullptr);
    EXPECT_EQ(M().GetFiberEntry(0, 0), nullptr);
    ASSERT_TRUE(M().SetFirstFiberNumber(5));
    ASSERT_TRUE(M().SetFiberCount(3));
    // The last number is inclusive: 5 + 3 - 1 = 7.
    EXPECT_EQ(M().GetLastFiberNumber(), 7);
    // More cores than the entries hold: the entry number decides.
    ASSERT_TRUE(M().SetFiberCount(20));
    // Numbering now starts at 5, so fibre 14, core 9 is index (14 - 5) * 10 + 9 = 99, the last
    // entry. Fibre 15, core 0 would be index 100 and gets null, although the fibre count reaches
    // up to fibre 24.
    EXPECT_NE(M().GetFiberEntry(14, 9), nullptr);
    EXPECT_EQ(M().GetFiberEntry(15, 0), nullptr);
}

TEST_F(ReroutingDataManagerTest, RangesOfTheSettings)
{
    struct Case {
        const char* name;
        bool (CReroutingDataManager::*set)(int32_t);
        int32_t value;
        bool stored;
    };
    using D = CReroutingDataManager;
    // The refused values lie outside the accepted ranges. A wavelength count of 0 is allowed,
    // which the measured-state checks rely on.
    const Case kCases[] = {
        {"wavelengths 5", &D::SetWavelengthCount, 5, false}, {"wavelengths 0", &D::SetWavelengthCount, 0, true},
        {"project 3", &D::SetProjectSetting, 3, false},      {"first 10000", &D::SetFirstFiberNumber, 10000, false},
        {"count 101", &D::SetFiberCount, 101, false},        {"core 10", &D::SetMaxCoreIndex, 10, false},
        {"list 2", &D::SetListSetting1, 2, false},           {"view 4", &D::SetViewSetting2, 4, false},
        {"threshold 9", &D::SetJudgementThreshold, 9, false}, {"threshold 99999", &D::SetJudgementThreshold, 99999, true},
        {"mode 3", &D::SetJudgementMode, 3, false},
    };
    for (const Case& c : kCases) {
        // The inner parentheses are needed because a call binds tighter than the member pointer
        // operator.
        EXPECT_EQ((M().*c.set)(c.value), c.stored) << c.name;
    }
    EXPECT_EQ(M().GetListColumn(7, 0), 7);
    EXPECT_EQ(M().GetListColumn(0, 1), 10);
    // The last two arguments choose the place: 10 and 3 each lie one past the end, and reading
    // such a place gives 0.
    EXPECT_FALSE(M().SetListColumn(4, 10, 0));
    EXPECT_FALSE(M().SetListColumn(4, 0, 3));
    EXPECT_EQ(M().GetListColumn(0, 3), 0);
    EXPECT_FALSE(M().SetJudgementLimit(6, 1));
    // An index out of range reads 0, while a limit that exists but is not set reads -1.
    EXPECT_EQ(M().GetJudgementLimit(6), 0);
    EXPECT_EQ(M().GetJudgementLimit(5), -1);
}

TEST_F(ReroutingDataManagerTest, JudgementSnapshot)
{
    // The judgement has to be on before the snapshot is taken, since changes are not reported
    // while it is off.
    M().SetJudgementOn(1);
    M().SaveJudgementSnapshot();
    EXPECT_FALSE(M().IsJudgementChanged());
    M().SetJudgementThreshold(500);
    M().SetJudgementLimit(2, 30);
    EXPECT_TRUE(M().IsJudgementChanged());
    M().RestoreJudgementSnapshot();
    // The threshold was not set before the snapshot, so restoring brings back its default of 100.
    EXPECT_EQ(M().GetJudgementThreshold(), 100);
    EXPECT_EQ(M().GetJudgementLimit(2), -1);
    EXPECT_FALSE(M().IsJudgementChanged());
    // With the judgement off no change counts.
    M().SetJudgementThreshold(700);
    // Switching off is itself a difference from the snapshot, yet neither it nor the new threshold
    // is reported.
    M().SetJudgementOn(0);
    EXPECT_FALSE(M().IsJudgementChanged());
}

TEST_F(ReroutingDataManagerTest, MeasuredStateOfPhases)
{
    // With two wavelengths, SetMeasured on a phase marks traces 0 and 1 and leaves trace 2
    // unmeasured.
    M().SetWavelengthCount(2);
    CReroutingFiberParameter& entry = *M().GetFiberEntry(3, 4);
    CReroutingFiberPhaseParameter& before = *entry.GetPhase(0);
    EXPECT_EQ(entry.GetPhase(2), nullptr);
    EXPECT_EQ(before.GetTrace(4), nullptr);
    EXPECT_FALSE(M().HasMeasuredPhase());
    before.SetMeasured(true);
    EXPECT_TRUE(before.GetTrace(1)->IsMeasured());
    EXPECT_FALSE(before.GetTrace(2)->IsMeasured());
    // Phase 0 alone is measured, which is enough for one query and not for the other.
    EXPECT_TRUE(entry.IsAnyPhaseMeasured());
    EXPECT_FALSE(entry.AreAllPhasesMeasured());
    EXPECT_TRUE(M().HasMeasuredPhase());

    before.GetTrace(0)->SetValuePair(7, 9);
    // The second value goes into the upper 32 bits, giving 38654705671. The operand has to be 64
    // bits wide before the shift, as shifting a 32-bit value by 32 is undefined.
    EXPECT_EQ(before.GetTrace(0)->GetValuePair(), (uint64_t{9} << 32) | 7);
    // Setting the fibre flag also discards the results of both phases: measured marks and value
    // pairs are cleared.
    entry.SetFiberFlag(1);
    for (int32_t phase = 0; phase < 2; ++phase) {
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_FALSE(entry.GetPhase(phase)->GetTrace(i)->IsMeasured());
        }
    }
    EXPECT_EQ(before.GetTrace(0)->GetValuePair(), 0u);
    M().SetWavelengthCount(0);
    // No trace is measured any more, but with zero wavelengths there is none to check, so the
    // answer is true.
    EXPECT_TRUE(before.AreAllMeasured());
}

TEST(ReroutingMeasureParameterTest, SettersApplyTheirRules)
{
    struct Case {
        const char* name;
        bool (CReroutingMeasureParameter::*set)(int32_t);
        int32_t (CReroutingMeasureParameter::*get)() const;
        int32_t given;
        bool accepted;
        int32_t stored;
    };
    using R = CReroutingMeasureParameter;
    // Group index and backscatter are clamped to their nearest limit and report success: 190000
    // becomes 179999. The other setters refuse a bad value and keep the default from Initialise.
    const Case kCases[] = {
        {"group index high", &R::SetGroupIndex, &R::GetGroupIndex, 190000, true, 179999},
        {"group index low", &R::SetGroupIndex, &R::GetGroupIndex, 100000, true, 130000},
        {"backscatter high", &R::SetBackscatterCoefficient, &R::GetBackscatterCoefficient, -9000, true, -10000},
        {"backscatter low", &R::SetBackscatterCoefficient, &R::GetBackscatterCoefficient, -70000, true, -64990},
        {"wavelength 0", &R::SetWavelength, &R::GetWavelength, 0, false, 1310},
        {"pulse 0", &R::SetPulseWidth, &R::GetPulseWidth, 0, false, 20000},
        {"range too long", &R::SetAcquisitionRange, &R::GetAcquisitionRange, 500000001, false, 10000000},
        {"interval 0", &R::SetSamplingInterval, &R::GetSamplingInterval, 0, false, 1000},
        {"method 2", &R::SetApproximationMethod, &R::GetApproximationMethod, 2, false, 0},
        {"point -2", &R::SetAnalysisPointIndex, &R::GetAnalysisPointIndex, -2, false, -1},
    };
    for (const Case& c : kCases) {
        CReroutingMeasureParameter parameter;
        parameter.Initialise();
        EXPECT_EQ((parameter.*c.set)(c.given), c.accepted) << c.name;
        EXPECT_EQ((parameter.*c.get)(), c.stored) << c.name;
    }
    CReroutingMeasureParameter parameter;
    parameter.Initialise();
    // The flag cannot be set while the point index is -1; once an index is stored it can, and
    // going back to -1 clears it.
    parameter.SetAnalysisPointFlag(1);
    EXPECT_EQ(parameter.GetAnalysisPointFlag(), 0);
    parameter.SetAnalysisPointIndex(12);
    parameter.SetAnalysisPointFlag(1);
    EXPECT_EQ(parameter.GetAnalysisPointFlag(), 1);
    parameter.SetAnalysisPointIndex(-1);
    EXPECT_EQ(parameter.GetAnalysisPointFlag(), 0);
}

TEST(ReroutingMeasureParameterTest, OffsetStaysInsideTheRange)
{
    struct Case {
        int32_t range;
        int32_t offset;
        bool accepted;
        int32_t stored;
    };
    // The offset is cut to leave 10000000 of the range: 12000000 allows at most 2000000, and
    // 10000000 allows none. 1234567 is rounded down to 1234000, a negative offset becomes 0, and
    // 500000001 is refused outright.
    constexpr Case kCases[] = {
        {10000000, 1234567, true, 0},       {50000000, 1234567, true, 1234000}, {50000000, -5, true, 0},
        {50000000, 500000001, false, 0},    {12000000, 5000000, true, 2000000},
    };
    for (const Case& c : kCases) {
        CReroutingMeasureParameter parameter;
        parameter.Initialise();
        // The range goes first because the offset is limited against it.
        ASSERT_TRUE(parameter.SetAcquisitionRange(c.range));
        EXPECT_EQ(parameter.SetAcquisitionOffset(c.offset), c.accepted) << c.offset;
        EXPECT_EQ(parameter.GetAcquisitionOffset(), c.stored) << c.range << " " << c.offset;
    }
}

TEST_F(ReroutingDataManagerTest, OverviewLevelsRoundTripNoLevel)
{
    CReroutingFiberTrace& trace = *M().GetFiberEntry(1, 0)->GetPhase(1)->GetTrace(0);
    CReroutingOverviewDataPoints& overview = *trace.GetOverviewPoints();
    // 65535 is the stored form of "no level" and reads back as -1.
    const std::array<uint16_t, 2> stored{1200, 65535};
    ASSERT_TRUE(overview.SetLevels(stored.data(), 2));
    // Not measured: the shared empty levels.
    EXPECT_EQ(overview.GetLevels()[0], -1);
    // The measured mark only governs reading: the levels filed before it was set now appear.
    trace.SetMeasured(true);
    EXPECT_EQ(overview.GetLevels()[0], 1200);
    EXPECT_EQ(overview.GetLevels()[1], -1);

    const std::array<int32_t, 2> columns{-1, 800};
    ASSERT_TRUE(overview.SetLevelsFromColumns(columns.data(), 2));
    EXPECT_EQ(overview.GetLevels()[0], -1);
    EXPECT_EQ(overview.GetLevels()[1], 800);
    std::array<int32_t, 251> many{};
    // Valid counts run from 1 to 250, so these are the nearest values outside on both sides.
    for (int32_t count : {0, 251}) {
        EXPECT_FALSE(overview.SetLevelsFromColumns(many.data(), count));
        // The count has to be rejected before any level is read, since this array holds just two.
        EXPECT_FALSE(overview.SetLevels(stored.data(), count));
    }
    EXPECT_FALSE(overview.SetLevels(nullptr, 2));
    EXPECT_EQ(overview.GetLevels()[1], 800);
}

TEST_F(ReroutingDataManagerTest, InitialiseResetsEntriesAndCommonSettings)
{
    M().GetMeasureParameter()->SetWavelength(1550);
    M().GetFiberEntry(2, 2)->SetFiberValue(7);
    M().SetJudgementLimit(0, 4);
    // A second Initialise has to reach the shared parameters, the entries and the limits, not just
    // the manager's own counts.
    M().Initialise();
    EXPECT_EQ(M().GetMeasureParameter()->GetWavelength(), 1310);
    EXPECT_EQ(M().GetFiberEntry(2, 2)->GetFiberValue(), 0);
    EXPECT_EQ(M().GetJudgementLimit(0), -1);
    M().SetJudgementLimit(3, 8);
    M().ClearJudgementLimits();
    EXPECT_EQ(M().GetJudgementLimit(3), -1);
}

} // namespace
