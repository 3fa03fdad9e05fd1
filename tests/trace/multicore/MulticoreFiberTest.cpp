/*
 * Checks the records that make up one multicore fibre: traces with acquisition and analysis
 * settings, overview levels, probe thumbnails, power meter readings and label texts. Single
 * records are built on their own, but a whole fibre is taken from a project, because its judgement
 * and measured state depend on the project's wavelength count. The data flag of a trace or probe
 * decides whether its stored overview or thumbnail can be seen. Tables of cases fix which setters
 * clamp or round a value.
 */
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

class MulticoreFiberTest : public testing::Test {
protected:
    void SetUp() override
    {
        project_ = std::make_unique<CMulticoreFiberProjectDataBase>();
        project_->Initialise("C:\\DATA");
        fiber_ = project_->GetFiber(0);
    }

    std::unique_ptr<CMulticoreFiberProjectDataBase> project_;
    // Borrowed from project_ and valid only as long as the project lives; it must not be deleted
    // here.
    CMulticoreFiber* fiber_ = nullptr;
};

TEST(MulticoreFiberRecordTest, JudgementsAreClamped)
{
    struct Case {
        int32_t given;
        int32_t stored;
    };
    // Judgements run from 0 to 2. The same table serves trace, probe and power meter reading, so
    // the three can't drift apart.
    constexpr Case kCases[] = {{5, 2}, {-3, 0}, {1, 1}, {2, 2}, {0, 0}};
    auto trace = std::make_unique<CMulticoreFiberTrace>();
    auto probe = std::make_unique<CMulticoreFiberInspecProbe>();
    CMulticorePowerMeterData reading;
    for (const Case& c : kCases) {
        trace->SetJudgement(c.given);
        probe->SetJudgement(c.given);
        reading.SetJudgement(c.given);
        EXPECT_EQ(trace->GetJudgement(), c.stored) << c.given;
        EXPECT_EQ(probe->GetJudgement(), c.stored) << c.given;
        EXPECT_EQ(reading.GetJudgement(), c.stored) << c.given;
    }
}

TEST(MulticoreFiberRecordTest, OverviewLevelsNeedDataAndAValidCount)
{
    auto trace = std::make_unique<CMulticoreFiberTrace>();
    trace->Initialise();
    CMulticoreFiberOverviewDataPoints& overview = *trace->GetOverviewDataPoints();
    // One element more than the 250 a caller may store, so the refused count of 251 still has a
    // full source behind it.
    std::array<uint16_t, 251> levels16{};
    for (size_t i = 0; i < levels16.size(); ++i) {
        // The values lie above 32767 on purpose: read as signed 16-bit numbers they would turn
        // negative.
        levels16[i] = static_cast<uint16_t>(60000 + i);
    }
    EXPECT_FALSE(overview.SetLevels16(levels16.data(), 251));
    EXPECT_FALSE(overview.SetLevels16(levels16.data(), 0));
    EXPECT_FALSE(overview.SetLevels16(nullptr, 10));
    // Storing works without data and reports true; only reading is held back.
    ASSERT_TRUE(overview.SetLevels16(levels16.data(), 250));
    // Without data the shared empty levels are shown.
    for (int32_t i = 0; i < 250; ++i) {
        ASSERT_EQ(overview.GetLevels()[i], -1);
    }
    // Raising the flag is enough to show the levels stored earlier, so the order of storing and
    // flagging does not matter.
    trace->SetDataFlag(1);
    for (int32_t i = 0; i < 250; ++i) {
        ASSERT_EQ(overview.GetLevels()[i], 60000 + i);
    }
    // A level count must lie between 2 and 250, so a single level is refused.
    EXPECT_FALSE(overview.SetLevelCount(1));
    EXPECT_FALSE(overview.SetLevelCount(251));
    EXPECT_TRUE(overview.SetLevelCount(2));
    EXPECT_EQ(overview.GetLevelCount(), 2);
}

TEST(MulticoreFiberRecordTest, AnalysisSettingsFollowTheSharedRules)
{
    struct Case {
        const char* name;
        bool (CMulticoreFiberAnalysisParameter::*set)(int32_t);
        int32_t (CMulticoreFiberAnalysisParameter::*get)() const;
        int32_t given;
        int32_t stored;
    };
    using P = CMulticoreFiberAnalysisParameter;
    // Some rows clamp and others round down to a step. The search splice threshold goes down to
    // tens (1234 to 1230), the search splitter threshold to hundreds (4567 to 4500) and the search
    // return loss to thousands (45678 to 45000). The pass splitter threshold uses tens, so the
    // same 4567 becomes 4560 there. Limits come into play for values such as 100, which is raised
    // to 3000, and 12345, which is lowered to 9990.
    const Case kCases[] = {
        {"group index high", &P::SetGroupIndex, &P::GetGroupIndex, 190000, 179999},
        {"group index low", &P::SetGroupIndex, &P::GetGroupIndex, 100000, 130000},
        {"backscatter high", &P::SetBackscatterCoefficient, &P::GetBackscatterCoefficient, -9999, -10000},
        {"backscatter low", &P::SetBackscatterCoefficient, &P::GetBackscatterCoefficient, -70000, -64990},
        {"search splice", &P::SetSearchSpliceLossThreshold, &P::GetSearchSpliceLossThreshold, 1234, 1230},
        {"search return loss", &P::SetSearchReturnLossThreshold, &P::GetSearchReturnLossThreshold, 45678, 45000},
        {"search end of fibre", &P::SetSearchEndOfFiberThreshold, &P::GetSearchEndOfFiberThreshold, 100, 3000},
        {"search splitter", &P::SetSearchSplitterLossThreshold, &P::GetSearchSplitterLossThreshold, 4567, 4500},
        {"pass splitter", &P::SetSplitterLossThreshold, &P::GetSplitterLossThreshold, 4567, 4560},
        {"pass total", &P::SetTotalLossThreshold, &P::GetTotalLossThreshold, 99999, 65000},
        {"pass return loss", &P::SetReturnLossThreshold, &P::GetReturnLossThreshold, 10, 20000},
        {"pass reflective", &P::SetReflectiveLossThreshold, &P::GetReflectiveLossThreshold, 12345, 9990},
    };
    CMulticoreFiberAnalysisParameter parameter;
    for (const Case& c : kCases) {
        EXPECT_TRUE((parameter.*c.set)(c.given)) << c.name;
        EXPECT_EQ((parameter.*c.get)(), c.stored) << c.name;
    }
    // The two methods are choices, not amounts, so a wrong value is refused instead of being moved
    // to the nearest one.
    EXPECT_FALSE(parameter.SetEventTableMethod(2));
    EXPECT_FALSE(parameter.SetApproximationMethod(-1));
    // The point flag is held at 0 while there is no point.
    parameter.SetAnalysisPointFlag(1);
    EXPECT_EQ(parameter.GetAnalysisPointFlag(), 0);
    // -1 means that there is no point, and it is the lowest index accepted.
    EXPECT_FALSE(parameter.SetAnalysisPointIndex(-2));
    // The index has to come before the flag; in the other order the flag would be held at 0.
    parameter.SetAnalysisPointIndex(40);
    parameter.SetAnalysisPointFlag(1);
    EXPECT_EQ(parameter.GetAnalysisPointFlag(), 1);
    // Copied onto a record without a point, the flag survives.
    CMulticoreFiberAnalysisParameter copy;
    // The target starts without a point. A copy that passed the flag through its setter before the
    // index was in place would lose it.
    copy.CopyFrom(parameter);
    EXPECT_EQ(copy.GetAnalysisPointFlag(), 1);
    EXPECT_EQ(copy.GetSplitterLossThreshold(), 4560);
    // Taking the point away also drops the flag, so a flag of 1 never stands without a point.
    parameter.SetAnalysisPointIndex(-1);
    EXPECT_EQ(parameter.GetAnalysisPointFlag(), 0);
}

TEST(MulticoreFiberRecordTest, AcquisitionCopyKeepsAValidOffset)
{
    CMulticoreFiberAcquisitionParameter source;
    ASSERT_TRUE(source.SetAcquisitionRange(50000000));
    ASSERT_TRUE(source.SetAcquisitionOffset(1234567));
    // 1234567 is cut down to 1234000, the next lower multiple of 1000.
    ASSERT_EQ(source.GetAcquisitionOffset(), 1234000);
    // The target's own range (10,000,000) would not hold the offset.
    CMulticoreFiberAcquisitionParameter target;
    // Range and offset must arrive together: fitted into the target's old range, the offset would
    // be reduced.
    target.CopyFrom(source);
    EXPECT_EQ(target.GetAcquisitionRange(), 50000000);
    EXPECT_EQ(target.GetAcquisitionOffset(), 1234000);
    EXPECT_FALSE(target.SetAcquisitionOffset(500000001));
    EXPECT_FALSE(target.SetDataPointCount(1));
    EXPECT_FALSE(target.SetSamplingInterval(32001));
    EXPECT_FALSE(target.SetWavelength(0));
    // The refused wavelength of 0 changed nothing, so the backup holds 1310, and that is what
    // Restore must bring back.
    target.Backup();
    target.SetWavelength(1550);
    target.Restore();
    EXPECT_EQ(target.GetWavelength(), 1310);
}

TEST(MulticoreFiberRecordTest, TextsAreBounded)
{
    auto trace = std::make_unique<CMulticoreFiberTrace>();
    trace->Initialise();
    const std::string longName(400, 'n');
    trace->SetFileName(longName.c_str());
    EXPECT_EQ(std::string(trace->GetFileName()), longName.substr(0, 256));
    CMulticoreLabelData label;
    label.SetText(longName.c_str());
    EXPECT_EQ(std::string(label.GetText()), longName.substr(0, 36));
    // Copying a label onto itself must leave the text whole, which a copy that emptied its target
    // first would not do.
    label.CopyFrom(label);
    EXPECT_EQ(std::string(label.GetText()), longName.substr(0, 36));
}

TEST(MulticoreFiberRecordTest, ThumbnailNeedsData)
{
    auto probe = std::make_unique<CMulticoreFiberInspecProbe>();
    probe->Initialise();
    CMulticoreFiberInspecProbeOverview& thumbnail = *probe->GetThumbnail();
    const std::array<uint8_t, 3> bytes{7, 8, 9};
    EXPECT_FALSE(thumbnail.SetData(nullptr, 3));
    EXPECT_FALSE(thumbnail.SetData(bytes.data(), 0));
    EXPECT_FALSE(thumbnail.SetLength(6913));
    ASSERT_TRUE(thumbnail.SetData(bytes.data(), 3));
    // The bytes are stored already, but a probe without data shows zeros. Raising the flag below
    // makes them visible without storing them again.
    EXPECT_EQ(thumbnail.GetData()[0], 0);
    probe->SetDataFlag(1);
    EXPECT_EQ(thumbnail.GetData()[2], 9);
}

TEST_F(MulticoreFiberTest, JudgementAndMeasurementFollowTheTracesInUse)
{
    // With two wavelengths, traces 0 and 1 are in use and both count towards the fibre's result.
    project_->SetWavelengthCount(2);
    struct Case {
        int32_t first;
        int32_t second;
        int32_t judgement;
    };
    // One fail makes the fibre fail, even beside a trace that is not judged. Without a fail, one
    // unjudged trace leaves the fibre unjudged, and a pass needs both traces to pass.
    constexpr Case kCases[] = {{1, 1, 1}, {1, 0, 0}, {0, 2, 2}, {2, 1, 2}};
    for (const Case& c : kCases) {
        fiber_->GetTrace(0)->SetJudgement(c.first);
        fiber_->GetTrace(1)->SetJudgement(c.second);
        EXPECT_EQ(fiber_->GetJudgement(), c.judgement) << c.first << "," << c.second;
    }
    fiber_->GetTrace(0)->SetDataFlag(1);
    // Data in one of the two traces is not enough.
    EXPECT_FALSE(fiber_->IsFullyMeasured());
    fiber_->GetTrace(1)->SetDataFlag(1);
    fiber_->GetTrace(0)->SetDateTime(5, 1);
    fiber_->GetTrace(1)->SetDateTime(9, 0);
    EXPECT_TRUE(fiber_->IsFullyMeasured());
    // The time comes in two halves, low first: (5, 1) is 1 x 2^32 + 5 = 4294967301. It is later
    // than (9, 0), although its low half is smaller, so the halves must be joined before they are
    // compared.
    EXPECT_EQ(fiber_->GetLatestDateTime(), (uint64_t{1} << 32) | 5);
    // After this call the fibre no longer counts as fully measured, although both traces still
    // hold data.
    fiber_->SetMeasured(1);
    EXPECT_FALSE(fiber_->IsFullyMeasured());
    // With no trace in use there is nothing to judge, so the result is 0 whatever the traces hold.
    project_->SetWavelengthCount(0);
    EXPECT_EQ(fiber_->GetJudgement(), 0);
    EXPECT_FALSE(fiber_->SetGroupNumber(10));
    EXPECT_EQ(fiber_->GetTrace(4), nullptr);
    EXPECT_EQ(fiber_->GetPowerMeterData(3), nullptr);
}

TEST_F(MulticoreFiberTest, DifferentSettingsIgnoreTheUncomparedValues)
{
    CMulticoreFiber* other = project_->GetFiber(1);
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*change)(CMulticoreFiberTrace&);
        bool differs;
    };
    // The first four rows change values that take part in the comparison. The last five change
    // values that are left out, so a fibre that differs only there still counts as having the same
    // settings.
    const Case kCases[] = {
        {"wavelength", [](CMulticoreFiberTrace& t) { t.GetAcquisitionParameter()->SetWavelength(1550); }, true},
        {"averaging unit", [](CMulticoreFiberTrace& t) { t.GetAcquisitionParameter()->SetAveragingUnit(2); }, true},
        {"group index", [](CMulticoreFiberTrace& t) { t.GetAnalysisParameter()->SetGroupIndex(150000); }, true},
        {"pass splice", [](CMulticoreFiberTrace& t) { t.GetAnalysisParameter()->SetSpliceLossThreshold(500); }, true},
        {"fibre type", [](CMulticoreFiberTrace& t) { t.GetAcquisitionParameter()->SetFiberType(1); }, false},
        {"point count", [](CMulticoreFiberTrace& t) { t.GetAcquisitionParameter()->SetDataPointCount(500); }, false},
        {"flag F", [](CMulticoreFiberTrace& t) { t.GetAcquisitionParameter()->SetFlagF(1); }, false},
        {"splitter", [](CMulticoreFiberTrace& t) { t.GetAnalysisParameter()->SetSearchSplitterLossThreshold(5000); }, false},
        {"total loss", [](CMulticoreFiberTrace& t) { t.GetAnalysisParameter()->SetTotalLossThreshold(5000); }, false},
    };
    for (const Case& c : kCases) {
        // Undoes the change of the row before, so each row differs from the first fibre in one
        // value only.
        other->Initialise();
        c.change(*other->GetTrace(0));
        EXPECT_EQ(fiber_->HasDifferentSettings(1, other), c.differs) << c.name;
    }
}

// A single Backup on the fibre must reach down through its traces to their analysis settings. One
// value is changed at each of these levels: the group number, a trace's file name and a group
// index.
TEST_F(MulticoreFiberTest, BackupAndRestoreCoverTheTraces)
{
    fiber_->SetGroupNumber(3);
    fiber_->GetTrace(1)->SetFileName("A.SOR");
    fiber_->GetTrace(1)->GetAnalysisParameter()->SetGroupIndex(150000);
    fiber_->Backup();
    fiber_->SetGroupNumber(4);
    fiber_->GetTrace(1)->SetFileName("B.SOR");
    fiber_->GetTrace(1)->GetAnalysisParameter()->SetGroupIndex(160000);
    // Has to bring back the values held when Backup was called, not the defaults from Initialise.
    fiber_->Restore();
    EXPECT_EQ(fiber_->GetGroupNumber(), 3);
    EXPECT_STREQ(fiber_->GetTrace(1)->GetFileName(), "A.SOR");
    EXPECT_EQ(fiber_->GetTrace(1)->GetAnalysisParameter()->GetGroupIndex(), 150000);
}

} // namespace
