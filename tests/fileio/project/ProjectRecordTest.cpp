// The project records' shared rules and text tables.

#include "fileio/project/MulticoreProjectRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

TEST(ProjectRecordTest, ATextLongerThanItsFieldIsCutAndTerminated)
{
    CMacroSystemParams system;
    const std::string forty(40, 'a');
    EXPECT_TRUE(system.SetModelName(forty.c_str()));
    EXPECT_EQ(std::string(system.GetModelName()), std::string(36, 'a'));
    CMulticoreFiberTraceStatus status;
    status.SetFileName(std::string(300, 'f').c_str());
    EXPECT_EQ(std::strlen(status.GetFileName()), 256u);
}

TEST(ProjectRecordTest, ResetRestoresTheLiteralSectionName)
{
    auto project = std::make_unique<CMulticoreFiberProject>();
    CMulticoreFiberFiberDataParams& fiber = *project->GetProjectParams()->GetFiberData(0);
    const std::function<CProjectRecord&()> records[] = {
        [&]() -> CProjectRecord& { return *project->GetSystemParams(); },
        [&]() -> CProjectRecord& { return *project->GetProjectParams(); },
        [&]() -> CProjectRecord& { return *project->GetRoot(); },
        [&]() -> CProjectRecord& { return fiber; },
        [&]() -> CProjectRecord& { return *fiber.GetTrace(1)->GetEventParams(); },
        [&]() -> CProjectRecord& { return *fiber.GetTrace(1)->GetAcqParams(); },
        [&]() -> CProjectRecord& { return *fiber.GetProbeStatus()->GetOverview(); },
        [&]() -> CProjectRecord& { return *project->GetProjectParams()->GetFileSetting(); },
    };
    for (const auto& get : records) {
        CProjectRecord& record = get();
        const std::string name = record.GetName();
        record.SetName("Other");
        ASSERT_STREQ(record.GetNameBuffer(), "Other");
        project->Reset();
        EXPECT_EQ(record.GetNameBuffer(), name);
    }
    CMulticoreFiberLabelParams& label = *fiber.GetLabel();
    label.SetName("X");
    label.Reset();
    EXPECT_STREQ(label.GetNameBuffer(), "LabelDataParams");
}

TEST(ProjectRecordTest, ARangedSetterRefusesOneAboveItsBound)
{
    auto project = std::make_unique<CMulticoreFiberProject>();
    CMulticoreFiberProjectParams& settings = *project->GetProjectParams();
    ASSERT_TRUE(settings.SetFiberCount(100));
    EXPECT_FALSE(settings.SetFiberCount(101));
    EXPECT_EQ(settings.GetFiberCount(), 100);
    ASSERT_TRUE(settings.SetGroupSize(10));
    EXPECT_FALSE(settings.SetGroupSize(11));
    EXPECT_EQ(settings.GetGroupSize(), 10);
    CMulticoreFiberFiberDataParams& fiber = *settings.GetFiberData(0);
    ASSERT_TRUE(fiber.SetCoreIndex(8));
    EXPECT_FALSE(fiber.SetCoreIndex(9));
    EXPECT_EQ(fiber.GetCoreIndex(), 8);
    EXPECT_FALSE(fiber.SetPowerMeterCount(4));
    EXPECT_FALSE(fiber.GetProbeStatus()->SetJudgement(3));
    EXPECT_FALSE(settings.GetFiberGroups()->SetGroupCount(10));
    EXPECT_EQ(settings.GetFiberGroups()->GetGroupCount(), 9);
    EXPECT_FALSE(fiber.GetTrace(0)->GetOverviewDataPts()->SetValue(250, 1));
    EXPECT_FALSE(fiber.GetTrace(0)->GetOverviewDataPts()->SetCount(251));
    EXPECT_EQ(settings.GetFiberData(100), nullptr);
    EXPECT_EQ(settings.GetFiberGroups()->GetItem(0), nullptr);
}

TEST(ProjectRecordTest, LabelFormatTexts)
{
    EXPECT_EQ(GetLabelFormatIndex("no"), 6);
    EXPECT_EQ(GetLabelFormatIndex(nullptr), 6);
    EXPECT_STREQ(GetLabelFormatText(9), "WL+Comment+No");
    EXPECT_STREQ(GetLabelFormatText(-1), "WL+Comment+No");
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(GetLabelFormatIndex(GetLabelFormatText(i)), i);
    }
    EXPECT_EQ(GetLabelFormatIndex("Comment+No"), 2);
}

TEST(ProjectRecordTest, CoreRangeTexts)
{
    EXPECT_STREQ(GetCoreRangeText(0), "");
    EXPECT_STREQ(GetCoreRangeText(1), "a-b");
    EXPECT_STREQ(GetCoreRangeText(7), "a-h");
    EXPECT_STREQ(GetCoreRangeText(8), "");
    EXPECT_STREQ(GetCoreRangeText(9, kReroutingLastCoreRange), "a-j");
    EXPECT_STREQ(GetCoreRangeText(10, kReroutingLastCoreRange), "");
    EXPECT_EQ(GetCoreRangeIndex("a-c"), 2);
    EXPECT_EQ(GetCoreRangeIndex("a-j"), 9);
    EXPECT_EQ(GetCoreRangeIndex("A-B"), 0);
    EXPECT_EQ(GetCoreRangeIndex(""), 0);
}

TEST(ProjectRecordTest, FiberTypeCopiesTwoCharactersAndTheTerminatorOnly)
{
    CMacroAcqParams acquisition;
    ASSERT_STREQ(acquisition.GetFiberType(), "Unknown");
    acquisition.SetFiberType("SM");
    const char expected[8] = {'S', 'M', '\0', 'n', 'o', 'w', 'n', '\0'};
    EXPECT_EQ(std::memcmp(acquisition.GetFiberType(), expected, sizeof expected), 0);
    EXPECT_STREQ(acquisition.GetFiberType(), "SM");
    acquisition.SetFiberType("G"); // a shorter source is not read past its end
    EXPECT_STREQ(acquisition.GetFiberType(), "G");
}

TEST(ProjectRecordTest, CodePageNamesFollowTheSystemsCodePages)
{
    CMacroSystemParams system;
    EXPECT_STREQ(system.GetCodePageName(1252), "Latin-1");
    EXPECT_STREQ(system.GetCodePageName(1250), "Latin-2");
    EXPECT_STREQ(system.GetCodePageName(1254), "Latin-5");
    EXPECT_STREQ(system.GetCodePageName(932), "Shift_JIS");
    EXPECT_STREQ(system.GetCodePageName(949), "KSC");
    EXPECT_STREQ(system.GetCodePageName(936), "GB2312");
    EXPECT_STREQ(system.GetCodePageName(1256), "Arabic");
    EXPECT_STREQ(system.GetCodePageName(1251), "");
    EXPECT_STREQ(system.GetCodePageName(0), "");
}

TEST(ProjectRecordTest, AMulticoreTraceResetsToTheMulticoreAcquisitionDefaults)
{
    CMulticoreFiberTraceParams trace;
    const CMacroAcqParams& acquisition = *trace.GetAcqParams();
    EXPECT_EQ(acquisition.GetRange(), 10000000);
    EXPECT_STREQ(acquisition.GetRangeMode(), "Auto");
    EXPECT_EQ(acquisition.GetSamplingInterval(), 10000);
    EXPECT_EQ(acquisition.GetDataPointCount(), 10000);
    EXPECT_EQ(acquisition.GetPulseWidth(), 100);
    EXPECT_STREQ(acquisition.GetAverageCount(), "Auto");
    EXPECT_STREQ(acquisition.GetAverageTime(), "Auto");
    EXPECT_EQ(acquisition.GetAutoSearch(), 1);
    EXPECT_EQ(acquisition.GetPlugCheck(), 0);
    EXPECT_EQ(acquisition.GetFiberInUseAlarm(), 1);
    EXPECT_EQ(acquisition.GetSearchValue(), -1);
    CMacroAcqParams plain;
    EXPECT_EQ(plain.GetRange(), -1);
    EXPECT_STREQ(plain.GetRangeMode(), "Normal");
    EXPECT_EQ(trace.GetEventParams()->GetRevision(), 103);
    EXPECT_EQ(trace.GetEventParams()->GetPassReflective(), 1000);
}

TEST(ProjectRecordTest, TheLabelIsInUseUnlessOnlyTheOperatorIsSet)
{
    CMulticoreFiberLabelParams label;
    EXPECT_FALSE(label.IsInUse());
    label.SetText(3, "operator");
    EXPECT_FALSE(label.IsInUse());
    label.SetText(8, "far end");
    EXPECT_TRUE(label.IsInUse());
    label.Reset();
    label.SetFiberType(651);
    EXPECT_TRUE(label.IsInUse());
    label.Reset();
    label.SetCurrentData("CC");
    EXPECT_TRUE(label.IsInUse());
}

} // namespace
