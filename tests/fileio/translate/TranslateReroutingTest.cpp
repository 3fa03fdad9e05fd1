// The translator's rerouting project copies: the walk over fibres and cores,
// the values that are refused or mapped, and a whole project through store,
// container and load.

#include "fileio/translate/Translate.h"

#include "support/params/FakeGrams.h"
#include "support/fileio/project/ReroutingTestSupport.h"

#include "analysis/record/OtdrFactory.h"
#include "fileio/io/FileCacheInterface.h"
#include "fileio/io/FileInterface.h"
#include "fileio/project/FileIoDazUrarUvod.h"
#include "trace/rerouting/ReroutingDataManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Runs the rerouting copies between the manager of a bound container and a project object that the
// tests fill, alter or send through a container file. A store walks the manager's fibres and cores
// into numbered records, and a load walks the same order back. The tests change one side between
// the two calls, so that the result shows which values were copied and which were refused.
class TranslateReroutingTest : public ::testing::Test {
protected:
    TranslateReroutingTest()
    {
        ConnectTraceModelObjects(*record, "");
        gram.BindApplicationObjects(record.get());
    }

    CReroutingDataManager& Manager() { return *gram.GetReroutingDataManager(); }
    CReroutingDazUrarUvodParams& Settings() { return *file->GetSettings(); }
    // Returns the trace at the first wavelength. Nothing is checked on the way, so the fibre and
    // core must lie within the manager's current range.
    CReroutingFiberTrace& Trace(int32_t fiberNumber, int32_t core, int32_t phase)
    {
        return *Manager().GetFiberEntry(fiberNumber, core)->GetPhase(phase)->GetTrace(0);
    }

    // Declared before the container bound to it, so it is destroyed after it. The container is
    // built with an empty area list, since these copies need only the bound manager.
    std::unique_ptr<COtdrFactory> record = std::make_unique<COtdrFactory>();
    lumidoc::test::TestContainer gram{{}};
    CTranslate translate;
    std::unique_ptr<CReroutingProject> file = std::make_unique<CReroutingProject>();
};

TEST_F(TranslateReroutingTest, NullArgumentsFail)
{
    EXPECT_FALSE(translate.StoreReroutingProject(nullptr, file.get()));
    EXPECT_FALSE(translate.StoreReroutingProject(&gram, nullptr));
    EXPECT_FALSE(translate.LoadReroutingProject(nullptr, file.get()));
    EXPECT_FALSE(translate.LoadReroutingProject(&gram, nullptr));
}

// Ten fibres with cores 0 to 9 give 100 records, with the core running fastest. Record 57 is 5 *
// 10 + 7, which is fibre 20 + 5 = 25 and core 7.
TEST_F(TranslateReroutingTest, TheWalkCoversEveryCoreOfEveryFibre)
{
    ASSERT_TRUE(Manager().SetFirstFiberNumber(20));
    ASSERT_TRUE(Manager().SetFiberCount(10));
    ASSERT_TRUE(Manager().SetMaxCoreIndex(9));
    file->Reset();
    ASSERT_TRUE(translate.StoreReroutingProject(&gram, file.get()));
    EXPECT_EQ(Settings().GetFiberRecordCount(), 100);
    EXPECT_EQ(Settings().GetCoresInUse(), 1);
    EXPECT_STREQ(Settings().GetCoreRange(), "a-j");
    EXPECT_EQ(Settings().GetFiberData(57)->GetFiberNumber(), 25);
    EXPECT_EQ(Settings().GetFiberData(57)->GetCoreIndex(), 7);
    EXPECT_EQ(Settings().GetFiberData(99)->GetFiberNumber(), 29);
    EXPECT_EQ(Settings().GetFiberData(99)->GetPhaseCount(), 2);

    // Loading the same walk reaches the same entries.
    Manager().GetFiberEntry(25, 7)->SetFiberValue(0);
    // The manager's entry is set to 0 and the record to 1, so the 1 found after the load must have
    // travelled from record 57 to that entry.
    Settings().GetFiberData(57)->SetFiberValue(1);
    ASSERT_TRUE(translate.LoadReroutingProject(&gram, file.get()));
    EXPECT_EQ(Manager().GetFiberEntry(25, 7)->GetFiberValue(), 1);
}

TEST_F(TranslateReroutingTest, WithoutCoresEveryRecordIsCoreZero)
{
    ASSERT_TRUE(Manager().SetFiberCount(3));
    ASSERT_TRUE(Manager().SetMaxCoreIndex(0));
    file->Reset();
    ASSERT_TRUE(translate.StoreReroutingProject(&gram, file.get()));
    EXPECT_EQ(Settings().GetCoresInUse(), 0);
    EXPECT_STREQ(Settings().GetCoreRange(), "");
    EXPECT_EQ(Settings().GetFiberRecordCount(), 3);

    // Moves the manager away from the stored state, to five cores per fibre. The load has to bring
    // the limit back to 0, which leaves 3 entries.
    ASSERT_TRUE(Manager().SetMaxCoreIndex(4));
    ASSERT_TRUE(translate.LoadReroutingProject(&gram, file.get()));
    EXPECT_EQ(Manager().GetMaxCoreIndex(), 0);
    EXPECT_EQ(Manager().GetEntryCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Settings().GetFiberData(i)->GetCoreIndex(), 0);
    }
}

TEST_F(TranslateReroutingTest, RefusedOrMappedValuesOnLoading)
{
    ASSERT_TRUE(Manager().SetFiberCount(2));
    ASSERT_TRUE(Manager().SetMaxCoreIndex(0));
    ASSERT_TRUE(Manager().SetJudgementThreshold(500));
    file->Reset();
    ASSERT_TRUE(translate.StoreReroutingProject(&gram, file.get()));
    // A fibre value of 2 comes back as 0, while the 1 in the next record is taken over.
    Settings().GetFiberData(0)->SetFiberValue(2);
    Settings().GetFiberData(1)->SetFiberValue(1);
    // The threshold of 5 is refused and the manager keeps its 500. The load still succeeds and
    // takes the limit of 333, so one refused value does not stop the rest.
    Settings().GetCommonSetup()->GetJudgementParams()->SetThreshold(5);
    Settings().GetCommonSetup()->GetJudgementParams()->SetLimit(2, 333);
    ASSERT_TRUE(translate.LoadReroutingProject(&gram, file.get()));
    EXPECT_EQ(Manager().GetFiberEntry(1, 0)->GetFiberValue(), 0);
    EXPECT_EQ(Manager().GetFiberEntry(2, 0)->GetFiberValue(), 1);
    EXPECT_EQ(Manager().GetJudgementThreshold(), 500);
    EXPECT_EQ(Manager().GetJudgementLimit(2), 333);
}

// The manager accepts each setting, but 100 fibres of two cores call for 200 entries, and the walk
// reaches one that is missing. Both directions must then report failure.
TEST_F(TranslateReroutingTest, AMissingEntryEndsTheWalk)
{
    ASSERT_TRUE(Manager().SetFiberCount(100));
    ASSERT_TRUE(Manager().SetMaxCoreIndex(1));
    file->Reset();
    EXPECT_FALSE(translate.StoreReroutingProject(&gram, file.get()));
    EXPECT_FALSE(translate.LoadReroutingProject(&gram, file.get()));
}

TEST_F(TranslateReroutingTest, StoreWriteReadAndLoadGiveTheSameManager)
{
    rrtest::ReroutingFolder folder;
    CReroutingDataManager& manager = Manager();
    ASSERT_TRUE(manager.SetWavelengthCount(2));
    ASSERT_TRUE(manager.SetProjectSetting(1));
    ASSERT_TRUE(manager.SetFirstFiberNumber(7));
    ASSERT_TRUE(manager.SetFiberCount(4));
    ASSERT_TRUE(manager.SetMaxCoreIndex(2));
    ASSERT_TRUE(manager.SetListSetting1(0));
    ASSERT_TRUE(manager.SetListSetting2(1));
    manager.SetListFlag1(0);
    ASSERT_TRUE(manager.SetListColumn(9, 8, 2));
    ASSERT_TRUE(manager.SetViewSetting1(3));
    ASSERT_TRUE(manager.SetViewSetting2(1));
    manager.SetViewSetting3(77);
    manager.SetJudgementOn(1);
    ASSERT_TRUE(manager.SetJudgementMode(2));
    ASSERT_TRUE(manager.SetJudgementThreshold(1234));
    ASSERT_TRUE(manager.SetJudgementLimit(4, 4321));
    manager.GetFiberEntry(8, 1)->SetFiberValue(1);
    // Only phase 1 of this entry is measured. Phase 0 stays unmeasured and is checked at the end,
    // so a load that mixed up the phases would fail.
    CReroutingFiberTrace& measured = Trace(8, 1, 1);
    measured.SetMeasured(true);
    measured.SetValuePair(55, 66);
    // The -1 between two ordinary levels must come back unchanged and must not end the list.
    const int32_t levels[] = {1200, -1, 3000};
    ASSERT_TRUE(measured.GetOverviewPoints()->SetLevelCount(3));
    ASSERT_TRUE(measured.GetOverviewPoints()->SetLevelsFromColumns(levels, 3));
    // The folder is filled before the project is written, because its files go into the container
    // with the settings.
    folder.Put(CFileIoDazUrarUvod::kSettingsFileName, rrtest::Pattern(100, 1));
    folder.Put("8_1_a.SOR", rrtest::Pattern(700, 2));

    file->Reset();
    ASSERT_TRUE(translate.StoreReroutingProject(&gram, file.get()));
    std::vector<uint8_t> buffer(65536);
    {
        // The container is written through the cache interface and read below through the plain
        // one, so its content must not depend on which of them is used.
        CFileCacheInterface cache;
        CFileIoDazUrarUvod io;
        io.Attach(buffer.data(), 65536, &cache, folder.Folder().c_str(), nullptr);
        int32_t result = -1;
        ASSERT_TRUE(io.WriteProject(*file, folder.Container().c_str(), result));
    }
    // Both the folder and the manager are emptied, so the files and values checked below can come
    // only from the container.
    folder.Empty();
    manager.Initialise();
    auto read = std::make_unique<CReroutingProject>();
    {
        CFileInterface plain;
        CFileIoDazUrarUvod io;
        io.Attach(buffer.data(), 65536, &plain, folder.Folder().c_str(), nullptr);
        int32_t result = -1;
        ASSERT_TRUE(io.ReadProject(*read, folder.Container().c_str(), result));
    }
    // Reading the container already puts the trace file back in the folder, before the load into
    // the manager.
    EXPECT_EQ(folder.Get("8_1_a.SOR"), rrtest::Pattern(700, 2));
    ASSERT_TRUE(translate.LoadReroutingProject(&gram, read.get()));

    EXPECT_EQ(manager.GetWavelengthCount(), 2);
    EXPECT_EQ(manager.GetProjectSetting(), 1);
    EXPECT_EQ(manager.GetFirstFiberNumber(), 7);
    EXPECT_EQ(manager.GetFiberCount(), 4);
    EXPECT_EQ(manager.GetMaxCoreIndex(), 2);
    EXPECT_EQ(manager.GetListSetting1(), 0);
    EXPECT_EQ(manager.GetListSetting2(), 1);
    EXPECT_EQ(manager.GetListFlag1(), 0);
    // The setter takes the value first and then the two positions, so the 9 is found at 8 and 2.
    EXPECT_EQ(manager.GetListColumn(8, 2), 9);
    EXPECT_EQ(manager.GetViewSetting1(), 3);
    EXPECT_EQ(manager.GetViewSetting2(), 1);
    EXPECT_EQ(manager.GetViewSetting3(), 77);
    EXPECT_EQ(manager.GetJudgementOn(), 1);
    EXPECT_EQ(manager.GetJudgementMode(), 2);
    EXPECT_EQ(manager.GetJudgementThreshold(), 1234);
    EXPECT_EQ(manager.GetJudgementLimit(4), 4321);
    // This limit was not set by the test, so it shows that an untouched one passes through as -1.
    EXPECT_EQ(manager.GetJudgementLimit(0), -1);
    EXPECT_EQ(manager.GetFiberEntry(8, 1)->GetFiberValue(), 1);
    CReroutingFiberTrace& back = Trace(8, 1, 1);
    EXPECT_TRUE(back.IsMeasured());
    // Only the first value of the pair is in the file.
    EXPECT_EQ(back.GetValuePair(), 55u);
    EXPECT_FALSE(Trace(8, 1, 0).IsMeasured());
    EXPECT_EQ(back.GetOverviewPoints()->GetLevelCount(), 3);
    EXPECT_EQ(back.GetOverviewPoints()->GetLevels()[0], 1200);
    EXPECT_EQ(back.GetOverviewPoints()->GetLevels()[1], -1);
    EXPECT_EQ(back.GetOverviewPoints()->GetLevels()[2], 3000);
}

} // namespace
