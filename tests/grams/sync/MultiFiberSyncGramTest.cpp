// The MultiFiber Sync gram: the project-name check, the end-of-measurement
// check that asks the menu (9) before a measured trace is left unsettled,
// the question text of function 37 and the update word.

#include "support/grams/sync/ValidGramWorld.h"
#include "support/grams/sync/AreaRequestSupport.h"
#include "support/grams/sync/EnglishScreenTexts.h"

#include "grams/sync/MultiFiberSyncGram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/status/InstrumentStatus.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumidoc::test {
namespace {

TEST(MultiFiberProjectNameTest, RefusedCharactersAndCodePages)
{
    // 725 is the refusal. The answer depends on the code page as well as on the bytes: B1 B2 is
    // two half-width katakana under 932 and refused, but a single two-byte character under 936 and
    // accepted. A trailing B1 under 936 is refused because its second byte is absent.
    const struct {
        const char* name;
        int32_t codePage;
        int32_t result;
    } cases[] = {
        {"Route_07.MPJ", 1252, 0},
        {"Route.07.x[y", 1252, 0},  // only the part before the last "." counts
        {"a b", 1252, 725},
        {"a[b", 1252, 725},
        {"a+b", 1252, 725},
        {"a\tb", 1252, 725},
        {"caf\xE9", 1252, 0},       // a single-byte letter of the code page
        {"\xB1\xB2", 932, 725},     // half-width katakana
        {"\x82\xA0\x81\x5C", 932, 0}, // two-byte characters, one ending in 0x5C
        {"\xB1\xB2", 936, 0},
        {"A\x82.MPJ", 932, 725},    // a lead byte without its second byte
        {"A\xB1", 936, 725},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CMultiFiberSyncGram::CheckProjectName(c.name, c.codePage), c.result) << c.name;
    }
}

class MultiFiberSyncGramTest : public ValidGramWorld {
protected:
    void SetUp() override
    {
        ValidGramWorld::SetUp();
        // Has to come before RebuildContainer, so that the new container is made with this gram in
        // the MultiFiber slot.
        RegisterGramKind(kAreaMultiFiber, GramKind::Valid, &MakeGram<CMultiFiberSyncGram>);
        RebuildContainer(kValidWorldAreas);
        OpenMulticoreProject();
        // Fixes the code page, so that the name checks do not depend on the machine running the
        // tests.
        SetSystemCodePage(1252);
    }
    void TearDown() override
    {
        // The state bits and the running meter belong to the global status. Clearing them here
        // also covers a test that an ASSERT ended early.
        ClearMultiFiberStateBits();
        GetInstrumentStatus().SetOpticalPowerMeterRunning(false);
        ValidGramWorld::TearDown();
    }

    CMultiFiberSyncGram& MultiFiber() { return *static_cast<CMultiFiberSyncGram*>(gram_->GetMultiFiberGram()); }
    CMulticoreFiber& Entry() { return *project_.GetFiberEntry(1, 0); }
    uint16_t StoredState()
    {
        // Reads the word straight from the data block, so the tests see what is stored, whatever a
        // getter of the gram would answer.
        return static_cast<const MultiFiberBlock*>(MultiFiber().GetDataBlock())->ProjectState;
    }

    // Bound while the fixture is constructed, before SetUp runs. This works because record_ comes
    // from a base class and already exists by then.
    CMulticoreFiberProjectDataBase& project_ = *record_.Get()->GetMulticoreProject();
    EnglishScreenTextRange texts_;
};

TEST_F(MultiFiberSyncGramTest, ProjectNamesAreChecked)
{
    EXPECT_EQ(TextOn(*gram_, kAreaMultiFiber, 28, kOperationSet, "Route_07.MPJ"), 0);
    EXPECT_EQ(TextOn(*gram_, kAreaMultiFiber, 28, kOperationSet, "Route 07"), 725);
    // Function 20 carries no text and checks the name the project already has. SetProjectName
    // accepts the "=", so the refusal comes from the request.
    ASSERT_TRUE(project_.SetProjectName("Route=07"));
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 20, 0), 725);
    ASSERT_TRUE(project_.SetProjectName("Route_07"));
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 20, 0), 0);
}

TEST_F(MultiFiberSyncGramTest, MeasuredTraceOfAMarkedFibreAsksTheMenu)
{
    ASSERT_TRUE(project_.SetWavelengthCount(2));
    // One marked trace out of two is enough for function 11 to raise the group-marked flag.
    Entry().GetTrace(1)->SetDataFlag(1); // measured before this start
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 11, 0), 0);
    EXPECT_EQ(MultiFiber().GetGroupMarkedFlag(), 1);
    EXPECT_EQ(StoredState(), 1);

    ASSERT_TRUE(Trace().SetDataPoint(0, 1000)); // trace 0 is measured
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 17, 0), 9);
    EXPECT_EQ(StoredState(), 1); // the Valid step did not run
    // 40 ends the measurement whatever the value.
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 40, 0), 0);
    EXPECT_EQ(StoredState(), 0);
}

TEST_F(MultiFiberSyncGramTest, SettledTracesEndTheMeasurement)
{
    ASSERT_TRUE(project_.SetWavelengthCount(1));
    // Enters state 1 directly, without going through function 11 and its look at the marks.
    MultiFiber().CMultiFiberBaseGram::SetProjectState(1);
    ASSERT_TRUE(Trace().SetDataPoint(0, 1000));
    // Measured but not kept in the project: asked.
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 17, 0), 9);
    Entry().GetTrace(0)->SetDataFlag(1);
    // A set second flag keeps the question coming although the data flag is already 1. Clearing it
    // is the only change before the answer becomes 0.
    Entry().GetTrace(0)->SetSecondFlag(1);
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 17, 0), 9);
    Entry().GetTrace(0)->SetSecondFlag(0);
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 17, 0), 0);
    EXPECT_EQ(StoredState(), 0);
}

TEST_F(MultiFiberSyncGramTest, PowerMeterStateStopsTheMeter)
{
    // In state 2 a measured trace does not lead to the question, unlike in state 1: function 17
    // answers 0 and stops the meter.
    ShowMultiFiberProjectState(2);
    GetInstrumentStatus().SetOpticalPowerMeterRunning(true);
    ASSERT_TRUE(Trace().SetDataPoint(0, 1000));
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 17, 0), 0);
    EXPECT_FALSE(GetInstrumentStatus().IsOpticalPowerMeterRunning());
}

TEST_F(MultiFiberSyncGramTest, QuestionTextAndUpdateWord)
{
    // The Get request writes into this buffer. Zeroing it keeps the comparison within bounds even
    // if nothing is written.
    char buffer[CMultiFiberBaseGram::kProjectFolderSize] = {};
    TextOn(*gram_, kAreaMultiFiber, 37, kOperationGet, buffer);
    EXPECT_STREQ(buffer, "if you delete check mark, the measurment result\nfile is automatically deleted.\nAre you sure?\n");

    // Set to 1 first, so that the 0 read afterwards shows that function 15 cleared it.
    MultiFiber().SetUpdateFlag(1);
    EXPECT_EQ(MultiFiber().GetUpdateFlag(), 1);
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 15, 0), 0);
    EXPECT_EQ(MultiFiber().GetUpdateFlag(), 0);
}

} // namespace
} // namespace lumidoc::test
