/*
 * Loads, parses and saves event-map sets, which are ZIP archives of a Header.CSV and the traces
 * PW01.SOR onward. The fixture packs host files from the folder pack into a set in src. A load
 * puts the traces into the second waveform manager and the header's numbers into the acquisition
 * gram, and a save goes the other way. The tests that call the load or save directly first enter
 * the event map through EnterEventMap. After loads, saves and refusals they check that no folder
 * named eventmap- is left behind.
 */
#include "support/grams/file/FileGramWorld.h"

#include "grams/valid/AnalysisValidGram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/util/ZipArchive.h"
#include "platform/util/ZipExtractor.h"
#include "platform/util/ZipListing.h"
#include "platform/util/ZipRecord.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/view/NormalWaveformViewer.h"

#include <map>
#include <sstream>

namespace filegramtest {
namespace {

// Number gives the count of rows and of traces the set must hold. A row is pulse width, divide
// point and shift, so the first trace ends at index 1200 and is shifted by 500. The width 77 is
// there because it is not a listed one. The odd spelling in the last line is part of the format:
// the saved header is searched for the same text.
constexpr char kSetHeader[] = "Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.\n"
                              "Model,KM5510\n"
                              "Function,Fibrograph\n"
                              "Number, 2\n"
                              "Pulse Width, Divide Point, Shift Value\n"
                              "1000,1200,500\n"
                              "77,900,0\n"
                              "Number Of Splitter, 1\n"
                              "Direction, 0\n"
                              "Number Of Splitter1 Branch, 8\n"
                              "Number Of Splitter2 Branch, 4\n"
                              "Simple Multi Wavelneght State, 0\n";

using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::WriteHostFile;

// Every regular file below the folder with its bytes.
std::map<std::string, std::string> EventMapFolderContents(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Folders go in with empty contents, so a folder that appears or vanishes changes the map
        // as well as a changed file does.
        files[entry.path().string()] = entry.is_regular_file() ? ReadHostFile(entry.path().string()) : "";
    }
    return files;
}

class EventMapSetTest : public FileGramWorld {
protected:
    // Packs the named host files of the folder "pack" as the set at the
    // source folder's name.
    void PackSet(const std::string& setName, const std::vector<std::string>& members)
    {
        // The pointers borrow the strings of members, which stays unchanged until the archive is
        // written.
        std::vector<const char*> names;
        for (const std::string& member : members) {
            names.push_back(member.c_str());
        }
        // The null entry ends the list, as no count is passed with it.
        names.push_back(nullptr);
        ASSERT_EQ(lumidoc::util::ZipCreateArchive((folder_->Path("src") + "\\" + setName).c_str(),
                                                  folder_->Path("pack").c_str(), names.data(), 8, {}),
                  0);
        // Listed again so that the new set is among the entries a test can mark.
        ListSource();
    }
    // A set of the header and relabelled samples as PW01.SOR onward; false
    // without the samples.
    bool MakeSet(const std::string& setName, const std::string& header, const std::vector<std::string>& samples)
    {
        std::filesystem::create_directories(folder_->Host("pack"));
        // The folder pack is kept between calls, so a later PackSet can reuse the header and
        // traces written here.
        WriteHostFile(folder_->Host("pack/Header.CSV"), header);
        std::vector<std::string> members{"Header.CSV"};
        for (size_t i = 0; i < samples.size(); ++i) {
            // Slots count from 0 and names from 1: samples[0] becomes PW01.SOR.
            const std::string name = "PW0" + std::to_string(i + 1) + ".SOR";
            if (!WriteSample(samples[i], folder_->Host("pack/" + name), kSorMakerCompanyName)) {
                return false;
            }
            members.push_back(name);
        }
        PackSet(setName, members);
        return true;
    }
    // Puts the grams into the state the direct load and save calls below run in: menu function 13
    // and file type 21.
    void EnterEventMap()
    {
        Container().GetMenuGram()->SetMenuFunction(13);
        File().SetFileType(21);
    }
    int32_t Load(const std::string& setName) { return File().LoadEventMapSet((folder_->Path("src") + "\\" + setName).c_str()); }
    // Looks at the top level of the test's folder for the working folder of a load or save, known
    // by the start of its name.
    bool PrivateFolderLeft() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder_->Host())) {
            if (entry.path().filename().string().starts_with("eventmap-")) {
                return true;
            }
        }
        return false;
    }
    // Null when the slot has no viewer as well as when the viewer has no waveform, so callers
    // check one pointer.
    IWaveform* SecondTrace(int32_t slot)
    {
        CNormalWaveformViewer* viewer = Container().GetSecondWaveformManager()->GetViewer(slot);
        return viewer != nullptr ? viewer->GetWaveform() : nullptr;
    }
    CAcquisitionBaseGram& Acquisition() { return *Container().GetAcquisitionGram(); }
};

#define SKIP_WITHOUT_SAMPLES(call)                                                                                     \
    if (!(call)) {                                                                                                     \
        GTEST_SKIP() << "public sample SOR files absent";                                                              \
    }

TEST_F(EventMapSetTest, ASetLoadsIntoTheSecondManagerAndTheSourceFolderStaysAsItWas)
{
    SKIP_WITHOUT_SAMPLES(MakeSet("SET.FGM", kSetHeader, {"trace-a.SOR", "trace-b.SOR"}));
    // The folder holds files of the members' names: they must stay as they are.
    WriteHostFile(SourceHost("Header.CSV"), "the user's own header\n");
    // Unpacking straight into the source folder would overwrite these two files, and the
    // comparison with the snapshot taken after them would show it.
    WriteHostFile(SourceHost("PW01.SOR"), "the user's own trace\n");
    const auto before = EventMapFolderContents(folder_->Host("src"));
    EnterEventMap();
    ASSERT_EQ(Load("SET.FGM"), 0);
    EXPECT_EQ(EventMapFolderContents(folder_->Host("src")), before);
    EXPECT_FALSE(PrivateFolderLeft());
    EXPECT_EQ(Acquisition().GetStepCount(), 2);
    EXPECT_EQ(Acquisition().GetStepPulseWidth(0), 1000);
    // The step itself is kept and counted, and just its width is replaced. Step 2 lies beyond the
    // two rows and gives the no-entry value instead.
    EXPECT_EQ(Acquisition().GetStepPulseWidth(1), 0) << "a pulse width not listed reads 0";
    EXPECT_EQ(Acquisition().GetStepPulseWidth(2), kAcquisitionNoEntry);
    // The two branch counts of the header, 8 and 4, arrive here.
    EXPECT_EQ(Acquisition().GetFunction82(), 8);
    EXPECT_EQ(Acquisition().GetFunction83(), 4);
    for (int32_t slot = 0; slot < 2; ++slot) {
        IWaveform* trace = SecondTrace(slot);
        ASSERT_NE(trace, nullptr);
        EXPECT_TRUE(trace->HasData()) << slot;
    }
    // Shows that the columns are not swapped: the row 1000,1200,500 gives the end index 1200 and
    // the shift 500.
    EXPECT_EQ(SecondTrace(0)->GetLevelShift(), 500);
    EXPECT_EQ(SecondTrace(0)->GetEndIndex(), 1200);
    EXPECT_EQ(Container().GetSecondWaveformManager()->GetMasterIndex(), 0);
}

TEST_F(EventMapSetTest, AReportRunOverASetReportsItOnce)
{
    SKIP_WITHOUT_SAMPLES(MakeSet("SET.FGM", kSetHeader, {"trace-a.SOR", "trace-b.SOR"}));
    // Installed before the run, so that the composer's calls are recorded and can be counted.
    RecordingComposer& composer = InstallRecordingComposer();
    File().SetFileType(21);
    // The filter has to be in place before the listing, which Mark needs to find the set.
    GetFirstFileAccessor()->SetNameFilter("*.FGM");
    ListSource();
    Mark("SET.FGM");
    EXPECT_EQ(Run(66), 0);
    // The set holds two traces but counts as one marked file: one report, named after the set and
    // not after a member.
    ASSERT_EQ(composer.calls.size(), 1U);
    EXPECT_EQ(composer.calls[0].reportPath, DestinationPath("SET.PDF"));
    EXPECT_FALSE(PrivateFolderLeft());
}

TEST_F(EventMapSetTest, DamagedSetsAreRefusedAndLeaveNothingBehind)
{
    // Also fills the folder pack with the two-trace header and one trace, which the damaged sets
    // below are made from.
    SKIP_WITHOUT_SAMPLES(MakeSet("SET.FGM", kSetHeader, {"trace-a.SOR"}));
    EnterEventMap();
    // Not a ZIP at all.
    WriteHostFile(SourceHost("JUNK.FGM"), std::string(4096, 'x'));
    // No header.
    WriteSample("trace-a.SOR", folder_->Host("pack/PW01.SOR"), kSorMakerCompanyName);
    PackSet("NOHEAD.FGM", {"PW01.SOR"});
    // A header of two traces with one trace in the set.
    MakeSet("SHORT.FGM", kSetHeader, {"trace-a.SOR"});
    // A member larger than the work buffer.
    WriteHostFile(folder_->Host("pack/PW01.SOR"), std::string(static_cast<size_t>(GetSharedWorkBufferSize()) + 1, 'x'));
    // The header is still the intact one, so the oversized trace, one byte above the buffer, is
    // what gets refused. It overwrites PW01.SOR in pack and therefore comes after the sets that
    // need the real trace.
    PackSet("HUGE.FGM", {"Header.CSV", "PW01.SOR"});
    // Taken after the last set is written, so that the refused loads are the only thing that could
    // change the folder.
    const auto before = EventMapFolderContents(folder_->Host("src"));
    // A missing set and a set that lacks a trace both give 614, an archive without a header gives
    // 700, and junk or an oversized member gives 703.
    const struct {
        const char* name;
        int32_t expected;
    } cases[] = {
        {"MISSING.FGM", 614}, {"JUNK.FGM", 703}, {"NOHEAD.FGM", 700}, {"SHORT.FGM", 614}, {"HUGE.FGM", 703},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.name), c.expected) << c.name;
        EXPECT_FALSE(PrivateFolderLeft()) << c.name;
    }
    EXPECT_EQ(EventMapFolderContents(folder_->Host("src")), before);
}

TEST_F(EventMapSetTest, HeaderParsing)
{
    const std::string head = "Company,QUENTARA PHOTONIC MEASUREMENT SYSTEMS, INC.\nModel,KM5510\nFunction,Fibrograph\n";
    const std::string rows = "Pulse Width, Divide Point, Shift Value\n1000,10,20\n";
    // The header may stop right after the rows, but once the splitter part begins it must be
    // complete to the value of its last line. Number may be 1 to 4 and needs that many rows.
    // Company, model and function are compared, yet a first line that does not start with Company
    // is let through.
    const struct {
        const char* what;
        std::string text;
        int32_t expected;
    } cases[] = {
        {"ends after the rows", head + "Number, 1\n" + rows, 0},
        {"ends after Number Of Splitter", head + "Number, 1\n" + rows + "Number Of Splitter, 1\n", 703},
        {"whole", head + "Number, 1\n" + rows +
                      "Number Of Splitter, 1\nDirection, 1\nNumber Of Splitter1 Branch, 2\n"
                      "Number Of Splitter2 Branch, 4\nSimple Multi Wavelneght State, 1\n",
         0},
        {"no state value", head + "Number, 1\n" + rows +
                               "Number Of Splitter, 1\nDirection, 1\nNumber Of Splitter1 Branch, 2\n"
                               "Number Of Splitter2 Branch, 4\nSimple Multi Wavelneght State,\n",
         703},
        {"Number 0", head + "Number, 0\n" + rows, 703},
        {"Number above four", head + "Number, 5\n" + rows, 703},
        {"no Number value", head + "Number,\n" + rows, 703},
        {"first line without Company", "Maker,Someone\nModel,KM5510\nFunction,Fibrograph\nNumber, 1\n" + rows, 0},
        {"another maker", "Company,OTHER MAKER\nModel,KM5510\nFunction,Fibrograph\nNumber, 1\n" + rows, 703},
        {"another series", head.substr(0, head.find("Model")) + "Model,XY9000\nFunction,Fibrograph\nNumber, 1\n" + rows,
         703},
        {"another function", head.substr(0, head.find("Function")) + "Function,Schedule\nNumber, 1\n" + rows, 703},
        {"a row missing", head + "Number, 2\n" + rows, 703},
        {"empty", "", 703},
    };
    for (const auto& c : cases) {
        // Gives step 0 a known width before each case, so that nothing is carried over from the
        // case before.
        Acquisition().SetStepPulseWidth(0, 50, 0);
        CFileFileGram::EventMapValues shift{};
        CFileFileGram::EventMapValues divide{};
        // The shifts are passed before the divide points, the reverse of their order in a row:
        // 1000,10,20 must give divide 10 and shift 20.
        EXPECT_EQ(File().ParseEventMapHeader(c.text.data(), c.text.size(), shift, divide), c.expected) << c.what;
        if (c.expected == 0) {
            EXPECT_EQ(divide[0], 10) << c.what;
            EXPECT_EQ(shift[0], 20) << c.what;
        }
    }
    // Repeats the refused count of five to look at the side effect: had a row been stored before
    // the count was checked, step 0 would read 1000 instead of 50.
    const std::string tooMany = head + "Number, 5\n" + rows;
    Acquisition().SetStepPulseWidth(0, 50, 0);
    CFileFileGram::EventMapValues shift{};
    CFileFileGram::EventMapValues divide{};
    ASSERT_EQ(File().ParseEventMapHeader(tooMany.data(), tooMany.size(), shift, divide), 703);
    EXPECT_EQ(Acquisition().GetStepPulseWidth(0), 50) << "refused before anything was set";
}

TEST_F(EventMapSetTest, SavingWithoutTraceDataLeavesNothing)
{
    EnterEventMap();
    const std::string target = DestinationPath("EMPTY.FGM");
    // Nothing was loaded, so the save ends with 705 and neither the target nor a working folder
    // exists.
    EXPECT_EQ(File().SaveEventMapSet(target.c_str()), 705);
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("EMPTY.FGM")));
    EXPECT_FALSE(PrivateFolderLeft());
}

TEST_F(EventMapSetTest, ASavedSetOfThreeTracesHoldsTheHeaderAndThreeTraces)
{
    // Short to long traces, each divided at its own end: the merged table
    // takes every trace's events beyond the trace before it.
    std::string header = kSetHeader;
    // Turns the two-row header into one of three rows. The lengths 9, 13 and 8 are those of the
    // texts replaced; the new texts may be longer. The third row goes in front of the first
    // splitter line, directly after the other rows.
    header.replace(header.find("Number, 2"), 9, "Number, 3");
    header.replace(header.find("1000,1200,500"), 13, "1000,900000,0");
    header.replace(header.find("77,900,0"), 8, "100,900000,0");
    header.insert(header.find("Number Of Splitter,"), "1000,900000,0\n");
    SKIP_WITHOUT_SAMPLES(MakeSet("SET.FGM", header, {"trace-c.SOR", "trace-d.SOR", "trace-b.SOR"}));
    EnterEventMap();
    ASSERT_EQ(Load("SET.FGM"), 0);
    // The samples' key events come in as the traces' analysed events.
    for (int32_t slot = 0; slot < 3; ++slot) {
        IEventList* events = Container().GetSecondWaveformManager()->GetViewer(slot)->GetEventList();
        EXPECT_TRUE(events->IsAnalysed()) << slot;
        EXPECT_GT(events->GetEventCount(), 0) << slot;
    }
    auto* analysis = dynamic_cast<CAnalysisValidGram*>(Container().GetAnalysisGram());
    ASSERT_NE(analysis, nullptr);
    // Checked before saving, so that a failing save is not put down to an empty merged table.
    ASSERT_GT(analysis->CountMergedEventPositions(), 0);
    // Traces this instrument measured are the only ones it saves.
    for (int32_t slot = 0; slot < 3; ++slot) {
        Container().GetSecondWaveformManager()->GetViewer(slot)->GetSystemInformation()->SetMainframeId(
            kSorMakerModelName);
    }
    const std::string target = DestinationPath("OUT.FGM");
    ASSERT_EQ(File().SaveEventMapSet(target.c_str()), 0);
    EXPECT_FALSE(PrivateFolderLeft());
    char names[1024] = {};
    ASSERT_GT(lumidoc::util::ZipListEntryNames(target.c_str(), names, sizeof names), 0);
    // Each name once as a member and once in the central directory.
    EXPECT_STREQ(names, "Header.CSV\nPW01.SOR\nPW02.SOR\nPW03.SOR\n"
                        "Header.CSV\nPW01.SOR\nPW02.SOR\nPW03.SOR\n");
    std::filesystem::create_directories(folder_->Host("check"));
    // Takes the header alone out of the saved set, into a folder of its own, to read the text that
    // was written.
    ASSERT_EQ(lumidoc::util::ZipExtractOneMember(target.c_str(), folder_->Path("check").c_str(), {}, "Header.CSV",
                                                 nullptr),
              0);
    const std::string written = ReadHostFile(folder_->Host("check/Header.CSV"));
    // The newlines on both sides make this a match of the whole line, so "Number, 30" would not
    // do.
    EXPECT_NE(written.find("\nNumber, 3\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\nSimple Multi Wavelneght State, "), std::string::npos) << written;
    // The set's header ends its lines with a bare \n, unlike the CSV exports, which use CRLF.
    EXPECT_EQ(written.find('\r'), std::string::npos);
    // The saved set reads back.
    ASSERT_EQ(File().LoadEventMapSet(target.c_str()), 0);
    for (int32_t slot = 0; slot < 3; ++slot) {
        ASSERT_NE(SecondTrace(slot), nullptr);
        EXPECT_TRUE(SecondTrace(slot)->HasData()) << slot;
    }

    // The same set without data in slot 0 is refused and leaves nothing.
    Container().GetSecondWaveformManager()->GetViewer(0)->Clear();
    // Slots 1 and 2 still hold their traces: one empty slot is enough to refuse the whole set.
    const std::string refused = DestinationPath("EMPTY0.FGM");
    EXPECT_EQ(File().SaveEventMapSet(refused.c_str()), 705);
    EXPECT_FALSE(std::filesystem::exists(DestinationHost("EMPTY0.FGM")));
    EXPECT_FALSE(PrivateFolderLeft());
}

} // namespace
} // namespace filegramtest
