// The MultiFiber Valid gram over the application record's multicore project:
// the fibre-group values and their clamps, the project state of the status
// bits, the shortened texts, the project measurement's start and end with
// its entry check, and the project defaults.

#include "support/grams/sync/ValidGramWorld.h"

#include "grams/valid/MultiFiberValidGram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "grams/valid/FileValidGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/ScreenTextTables.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace lumidoc::test {
namespace {

// The File gram with the file types and operation codes it is given, in order.
class RecordingFileGram : public CFileValidGram {
public:
    using CFileValidGram::CFileValidGram;
    // Types and operations go into one list before the base class acts, so the order between the
    // two kinds of call can be checked as well.
    int32_t SetFileType(uint16_t value) override
    {
        calls.push_back("type " + std::to_string(value));
        return CFileValidGram::SetFileType(value);
    }
    int32_t SetFunction23(uint16_t value) override
    {
        calls.push_back("operation " + std::to_string(value));
        return CFileValidGram::SetFunction23(value);
    }
    std::vector<std::string> calls;
};

class MultiFiberValidGramTest : public ValidGramWorld {
protected:
    // The recording File gram must be registered before the container is rebuilt, and the project
    // is opened once the new grams exist.
    void SetUp() override
    {
        ValidGramWorld::SetUp();
        RegisterGramKind(kAreaFile, GramKind::Valid, &MakeGram<RecordingFileGram>);
        RebuildContainer(kValidWorldAreas);
        OpenMulticoreProject();
    }
    void TearDown() override
    {
        // The state bits belong to the instrument status, which outlives the fixture, so a test
        // that sets them would otherwise change the project state seen by the next one.
        ClearMultiFiberStateBits();
        ValidGramWorld::TearDown();
    }

    CMultiFiberValidGram& MultiFiber() { return *static_cast<CMultiFiberValidGram*>(gram_->GetMultiFiberGram()); }
    CMulticoreWaveformViewer& Multicore() { return *record_.Get()->GetMulticoreTraceSlot(); }
    // Fibre 1, core 0. The pointer is dereferenced unchecked, so the project must be open.
    CMulticoreFiber& Entry() { return *project_.GetFiberEntry(1, 0); }
    // Shows the stored words without the getters' mapping. With a group size of 4, for instance,
    // function 6 stores 20 but reads 12.
    const MultiFiberBlock& Block() { return *static_cast<const MultiFiberBlock*>(MultiFiber().GetDataBlock()); }
    std::string GetText(uint16_t function)
    {
        char buffer[CMultiFiberBaseGram::kProjectFolderSize];
        // The buffer is filled with 'x' so that text the gram failed to write or end cannot pass
        // for an empty string. The length is bounded by the buffer for the same reason.
        std::memset(buffer, 'x', sizeof buffer);
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.operation = kOperationGet;
        request.area = kAreaMultiFiber;
        request.function = function;
        request.SetValuePointer(buffer);
        gram_->Dispatch(&request);
        return std::string(buffer, strnlen(buffer, sizeof buffer));
    }

    CMulticoreFiberProjectDataBase& project_ = *record_.Get()->GetMulticoreProject();
};

TEST_F(MultiFiberValidGramTest, GroupCountIsLimitedByTheGroupSize)
{
    ASSERT_TRUE(project_.SetGroupSize(10));
    // Zero is raised to 1, so there is at least one group.
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 4, 0), 0);
    EXPECT_EQ(Block().GroupWords[0], 1);
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 4, 150), 0);
    EXPECT_EQ(Block().GroupWords[0], 10); // 100 / 10
    EXPECT_EQ(Block().GroupWords[2], 10); // set through function 6 as well
}

TEST_F(MultiFiberValidGramTest, Function6IsLimitedByTheTapes)
{
    struct Case {
        int32_t groupSize;
        uint16_t stored;
    };
    // Tapes of 8 allow 12 groups and tapes of 10 allow 10, so the request of 20 is cut to those,
    // while tapes of 4 leave it alone. Reading applies a further limit of 12.
    for (const Case c : {Case{8, 12}, Case{10, 10}, Case{4, 20}}) {
        ASSERT_TRUE(project_.SetGroupSize(c.groupSize));
        ASSERT_EQ(GetThrough(kAreaMultiFiber, 48), static_cast<uint32_t>(c.groupSize));
        EXPECT_EQ(SetThrough(kAreaMultiFiber, 6, 20), 0);
        EXPECT_EQ(Block().GroupWords[2], c.stored) << c.groupSize;
        EXPECT_EQ(GetThrough(kAreaMultiFiber, 6), std::min<uint32_t>(c.stored, 12));
    }
    SetThrough(kAreaMultiFiber, 6, 0);
    EXPECT_EQ(Block().GroupWords[2], 1);
}

TEST_F(MultiFiberValidGramTest, FirstFibreStaysWithinTheTotalCount)
{
    ASSERT_TRUE(project_.SetGroupSize(10));
    // The total in function 57 comes first, because the highest first fibre in function 58 depends
    // on it.
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 57, 2000), 0);
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 58, 9999), 0);
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 58), 7901u); // 9900 - 2000 + 1
    // The -5 arrives as a large unsigned number. It has to be treated as signed, or it would end
    // at the upper limit instead of 1.
    SetThrough(kAreaMultiFiber, 58, static_cast<uint32_t>(-5));
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 58), 1u);

    // A new total clamps to 100..2000 and sets the first fibre again.
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 57, 50), 0);
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 57), 100u);
    SetThrough(kAreaMultiFiber, 58, 9999);
    // With the total at 100 there is more room: 9900 - 100 + 1 = 9801.
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 58), 9801u);
    // Function 58 is not called here. The larger total alone pulls the first fibre from 9801 down
    // to 7901, so the range still fits.
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 57, 3000), 0);
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 57), 2000u);
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 58), 7901u);

    // Groups of 96 leave room up to 9984.
    ASSERT_TRUE(project_.SetGroupSize(8));
    SetThrough(kAreaMultiFiber, 58, 9999);
    // 9984 is 104 groups of 96, which gives 9984 - 2000 + 1 = 7985.
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 58), 7985u);
}

TEST_F(MultiFiberValidGramTest, FibreCountSetsTheGroupCount)
{
    ASSERT_TRUE(project_.SetGroupSize(8));
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 31, 25), 0);
    EXPECT_EQ(Block().GroupWords[0], 4); // 25 / 8 rounded up

    // With cores the value itself is the group count.
    ASSERT_TRUE(project_.SetMaxCoreIndex(3));
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 5), 4u); // sub value + 1
    SetThrough(kAreaMultiFiber, 31, 7);
    EXPECT_EQ(Block().GroupWords[0], 7);
}

TEST_F(MultiFiberValidGramTest, ProjectValuesComeFromTheProject)
{
    ASSERT_TRUE(project_.SetFirstFiberNumber(201));
    ASSERT_TRUE(project_.SetFiberCount(100));
    ASSERT_TRUE(project_.SetFileNameRule(5));
    ASSERT_TRUE(project_.SetGroupSize(8));
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 30), 201u);
    // The 100 fibres were set before the group size; tapes of 8 then bring the reading down to 96,
    // and function 4 follows from that lower number.
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 31), 96u); // at most 96 in tapes of 8
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 33), 5u);
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 4), 12u); // 96 fibres in groups of 8
    EXPECT_EQ(GetText(28), "NewProject");

    // The medium whose root folder the project's root path is; internal
    // memory for a root under no medium.
    const std::string savedSdCard = lumidoc::util::GetSdCardRoot();
    // The card root is held outside the fixture and is put back at the end of the test. The checks
    // in between are EXPECT, which carry on after a failure, so the restore is still reached.
    lumidoc::util::SetSdCardRoot("D:\\");
    project_.SetRootPath("D:\\");
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 29), 1u);
    // The name of the medium is not its root path, so this counts as a root under no medium and
    // reads 0.
    project_.SetRootPath("SD Card");
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 29), 0u);
    project_.SetRootPath("/media/stick");
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 29), 0u);
    lumidoc::util::SetSdCardRoot(savedSdCard.c_str());
}

TEST_F(MultiFiberValidGramTest, ProjectStateComesFromTheStatusBits)
{
    struct Case {
        void (CInstrumentStatus::*set)(bool);
        uint32_t state;
    };
    // The bits are not cleared between the cases, so the one set last must decide the reading. The
    // first bit means state 0, and state 1 has no bit of its own: it is what remains when none is
    // set.
    for (const Case c : {Case{&CInstrumentStatus::SetMultiFiberState1, 0},
                         Case{&CInstrumentStatus::SetMultiFiberState2, 2},
                         Case{&CInstrumentStatus::SetMultiFiberState3, 3}}) {
        (GetInstrumentStatus().*c.set)(true);
        EXPECT_EQ(GetThrough(kAreaMultiFiber, 13), c.state);
    }
    ClearMultiFiberStateBits();
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 13), 1u);
}

TEST_F(MultiFiberValidGramTest, LongTextsAreShortened)
{
    const std::string folder(60, 'f');
    ASSERT_TRUE(project_.SetFolder(folder.c_str()));
    // 47 characters and three dots make 50. Shorter texts come back whole.
    EXPECT_EQ(GetText(35), folder.substr(0, 47) + "...");

    ASSERT_TRUE(project_.SetFolder("/MPJ"));
    ASSERT_TRUE(project_.SetProjectFileName("Cable.MPJ"));
    // Folder and file name are joined with a backslash even where the folder itself uses a slash.
    EXPECT_EQ(GetText(36), "/MPJ\\Cable.MPJ");

    // Folder, backslash and name beyond 512 bytes: empty.
    ASSERT_TRUE(project_.SetFolder(std::string(259, 'f').c_str()));
    ASSERT_TRUE(project_.SetProjectFileName(std::string(256, 'n').c_str()));
    EXPECT_EQ(GetText(36), "");
}

TEST_F(MultiFiberValidGramTest, ShortenedTextNeverSplitsATwoByteCharacter)
{
    // Code page 932 makes 0x82 the first byte of a two-byte character. Cutting at 47 would leave
    // that byte alone before the dots, so the text stops at 46. The code page is global and goes
    // back to 1252 below.
    SetSystemCodePage(932);
    // 46 single bytes, then two-byte characters: the 47th byte starts one.
    std::string folder(46, 'f');
    for (int i = 0; i < 5; ++i) {
        folder += "\x82\xa0";
    }
    ASSERT_TRUE(project_.SetFolder(folder.c_str()));
    std::string expected = folder.substr(0, 46);
    expected.append("...");
    EXPECT_EQ(GetText(35), expected);
    SetSystemCodePage(1252);
}

TEST_F(MultiFiberValidGramTest, CheckedEntryRefusesTheStartAndEndsTheMeasurement)
{
    GetInstrumentStatus().SetMultiFiberState1(true); // project state 0
    Entry().SetMeasured(1);                           // checked
    Acquisition().SetAutoDataSave(1);
    Acquisition().sets.clear();
    Menu().SetFunction121(1);
    // The stored state starts at 3 while the status bits say 0. Block() shows the stored one, so a
    // 0 there proves that the end of the measurement ran.
    MultiFiber().CMultiFiberBaseGram::SetProjectState(3);

    // The refusal is more than a return code: menu function 121 is cleared and the File area is
    // left at operation 12, as after a regular end. The auto data save stays at 1 because the
    // start never got as far as keeping it.
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 11, 0), CMultiFiberValidGram::kUncheckFiberFirst);
    EXPECT_EQ(Block().ProjectState, 0); // function 17 ran
    EXPECT_EQ(Acquisition().GetAutoDataSave(), 1);
    EXPECT_FALSE(Acquisition().Last(34).has_value()); // nothing was kept, nothing given back
    EXPECT_EQ(Menu().GetFunction121(), 0);
    EXPECT_EQ(gram_->GetFileGram()->CFileBaseGram::GetFunction23(), 12);
}

TEST_F(MultiFiberValidGramTest, StoredTraceOrEntryRefusesTheStart)
{
    GetInstrumentStatus().SetMultiFiberState1(true);
    ASSERT_TRUE(project_.SetWavelengthCount(2));
    // Only trace 1 of the two holds data, so the answers below depend on which traces the check
    // looks at.
    Entry().GetTrace(1)->SetDataFlag(1);
    // One trace: only the selected one counts.
    MultiFiber().CMultiFiberBaseGram::SetFunction18(0);
    // Function 18 at 0 selects the empty trace 0, which may be measured; at 1 it selects the
    // stored trace and is refused.
    EXPECT_EQ(MultiFiber().CheckFiberEntryMeasurable(0), 0);
    MultiFiber().CMultiFiberBaseGram::SetFunction18(1);
    EXPECT_EQ(MultiFiber().CheckFiberEntryMeasurable(0), CMultiFiberValidGram::kUncheckFiberFirst);
    // Every trace of the fibre.
    MultiFiber().CMultiFiberBaseGram::SetFunction18(4);
    // Function 18 at 4 stands for all traces, and with flag 1 the stored trace 1 is enough to
    // refuse.
    EXPECT_EQ(MultiFiber().CheckFiberEntryMeasurable(1), CMultiFiberValidGram::kUncheckFiberFirst);
    EXPECT_EQ(MultiFiber().CheckFiberEntryMeasurable(0), 0); // flag 0: trace 0 only

    // Outside state 0 only a fully stored entry refuses.
    ClearMultiFiberStateBits();
    // With no bit set the project state is 1. One stored trace of two is then allowed, and the
    // refusal comes only when trace 0 is stored too.
    EXPECT_EQ(MultiFiber().CheckFiberEntryMeasurable(1), 0);
    Entry().GetTrace(0)->SetDataFlag(1);
    EXPECT_EQ(MultiFiber().CheckFiberEntryMeasurable(1), CMultiFiberValidGram::kUncheckFiberFirst);

    // No entry for the fibre.
    Multicore().SetSelectedFiber(0);
    // Selecting fibre 0 leaves no current entry, and that is answered with the same refusal as a
    // stored one.
    EXPECT_EQ(MultiFiber().CheckFiberEntryMeasurable(1), CMultiFiberValidGram::kUncheckFiberFirst);
}

TEST_F(MultiFiberValidGramTest, UnusableCalibrationRefusesTheStart)
{
    gram_->GetCalibrateOTDRGram()->SetCalibrationValid(0);
    // The unusable calibration has a code of its own, so a caller can tell it from an entry that
    // is already stored.
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 12, 0), CMultiFiberValidGram::kHardwareFailed);
}

TEST_F(MultiFiberValidGramTest, MeasurementStateReachesTheFileArea)
{
    GetInstrumentStatus().SetMultiFiberState1(true);
    auto& file = static_cast<RecordingFileGram&>(*gram_->GetFileGram());
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 12, 0), 0);
    EXPECT_EQ(Block().ProjectState, 1);
    EXPECT_EQ(Block().MultiFiberValue42, 1);
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 17, 0), 0);
    EXPECT_EQ(Block().ProjectState, 0);
    // Start and end each set the file type before the operation: 1 and 11 for the start, 12 and 12
    // for the end.
    EXPECT_EQ(file.calls, (std::vector<std::string>{"type 1", "operation 11", "type 12", "operation 12"}));
}

TEST_F(MultiFiberValidGramTest, MeasurementKeepsTheAutoDataSaveUntilItEnds)
{
    // One trace (11) or the fibre's traces (12) alike.
    for (const uint32_t start : {11u, 12u}) {
        GetInstrumentStatus().SetMultiFiberState1(true);
        Acquisition().SetAutoDataSave(1);
        EXPECT_EQ(SetThrough(kAreaMultiFiber, start, 0), 0);
        // The value is changed between start and end, so the 1 read afterwards must come from what
        // the start kept.
        Acquisition().SetAutoDataSave(0); // as the project measurement runs
        EXPECT_EQ(SetThrough(kAreaMultiFiber, 17, 0), 0);
        EXPECT_EQ(Acquisition().GetAutoDataSave(), 1) << start;
    }

    // An end without a start gives nothing back.
    Acquisition().SetAutoDataSave(0);
    // The loop above kept a 1 twice. If a kept value were not used up by its end, it would come
    // back here and turn the 0 into 1.
    SetThrough(kAreaMultiFiber, 40, 1);
    EXPECT_EQ(Acquisition().GetAutoDataSave(), 0);

    // 15 keeps it and switches it off.
    Acquisition().SetAutoDataSave(1);
    SetThrough(kAreaMultiFiber, 15, 0);
    EXPECT_EQ(Acquisition().GetAutoDataSave(), 0);
    SetThrough(kAreaMultiFiber, 17, 0);
    EXPECT_EQ(Acquisition().GetAutoDataSave(), 1);
}

TEST_F(MultiFiberValidGramTest, EmptyEntryAndUnsavedTraces)
{
    ASSERT_TRUE(project_.SetWavelengthCount(1));
    // Function 10 says whether the entry is empty and function 41 whether the loaded trace is
    // still unsaved. Loading data raises only function 41; marking the entry's trace as stored
    // turns both to 0.
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 10), 1u);
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 41), 0u);
    ASSERT_TRUE(Trace().SetDataPoint(0, 1000)); // the loaded trace holds data
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 41), 1u);
    Entry().GetTrace(0)->SetDataFlag(1);
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 41), 0u);
    EXPECT_EQ(GetThrough(kAreaMultiFiber, 10), 0u);
}

TEST_F(MultiFiberValidGramTest, SynchronisingTakesTheProjectValues)
{
    ASSERT_TRUE(project_.SetFirstFiberNumber(11));
    ASSERT_TRUE(project_.SetMaxCoreIndex(1));
    // Core 1 can be selected only because the highest index was raised to 1 first. Synchronising
    // must bring the selection back to 0.
    Multicore().SetSelectedCore(1);
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 27, 1), 0);
    EXPECT_EQ(Multicore().GetSelectedCore(), 0);
    EXPECT_EQ(Block().MultiFiberValue34, 0);
    EXPECT_EQ(MultiFiber().CMultiFiberBaseGram::GetFunction18(), 4);
}

TEST_F(MultiFiberValidGramTest, NewProjectTakesTheDefaults)
{
    EXPECT_EQ(SetThrough(kAreaMultiFiber, 49, 1), 0);
    struct Case {
        uint16_t function;
        int32_t value;
    };
    // Average mode, type, count and time, auto save and search, plug check, 47.
    for (const Case c : {Case{24, 2}, Case{25, 2}, Case{26, 1}, Case{27, 1}, Case{34, 1}, Case{33, 1}, Case{46, 0},
                         Case{47, 1}}) {
        EXPECT_EQ(Acquisition().Last(c.function), c.value) << c.function;
    }
    EXPECT_EQ(Analysis().Last(32), 1);
    EXPECT_EQ(Block().MultiFiberValue34, 0);
    EXPECT_EQ(MultiFiber().CMultiFiberBaseGram::GetFunction18(), 4);
}

TEST_F(MultiFiberValidGramTest, PictureNamesHaveNoWavelength)
{
    // The text registry is shared by the whole program, so the screen texts are registered for
    // this test and removed at its end.
    messages::GetMessageTextRegistry().SetRange(0, messages::kScreenTextFirstId, messages::kScreenTextCount,
                                                messages::GetScreenTextTable(1));
    ASSERT_TRUE(project_.SetProjectName("Cable"));
    Multicore().SetSelectedFiber(12);
    struct Case {
        int32_t rule;
        int32_t highestCore;
        const char* name;
    };
    // Rules 4 and 6 put the name before the number, 5 turns them round, 7 and 8 use the number
    // alone and 1 the name alone. Fibre 12 is padded to 0012. Under rule 2 the core is added as a
    // letter, index 1 giving "b".
    for (const Case c : {Case{4, 0, "Cable_0012.BMP"}, Case{6, 0, "Cable_0012.BMP"}, Case{5, 0, "0012_Cable.BMP"},
                         Case{7, 0, "0012.BMP"}, Case{8, 0, "0012.BMP"}, Case{1, 0, "Cable.BMP"},
                         Case{2, 1, "Cable_0012b.BMP"}}) {
        ASSERT_TRUE(project_.SetFileNameRule(c.rule));
        // The highest core index is set before the core is selected, so that the selected core
        // exists in the project.
        ASSERT_TRUE(project_.SetMaxCoreIndex(c.highestCore));
        Multicore().SetSelectedCore(c.highestCore);
        char name[CMultiFiberValidGram::kFiberFileNameSize];
        // The result is the length of the name without its ending zero.
        EXPECT_EQ(MultiFiber().BuildFiberFileName(name, sizeof name), static_cast<int32_t>(std::strlen(c.name)));
        EXPECT_STREQ(name, c.name) << c.rule;
    }
    messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr);
}

TEST_F(MultiFiberValidGramTest, MoreTracesWhileAllAreMeasured)
{
    GetInstrumentStatus().SetMultiFiberState1(true); // the stored selector counts
    ASSERT_TRUE(project_.SetWavelengthCount(3));
    // The 4 asks for all three wavelengths, so further traces remain. With 0 a single trace is
    // wanted and nothing follows it, though the project still has three.
    MultiFiber().CMultiFiberBaseGram::SetFunction18(4);
    EXPECT_TRUE(MultiFiber().HasFurtherProjectTrace()); // none loaded, three to measure
    MultiFiber().CMultiFiberBaseGram::SetFunction18(0);
    EXPECT_FALSE(MultiFiber().HasFurtherProjectTrace());
}

} // namespace
} // namespace lumidoc::test
