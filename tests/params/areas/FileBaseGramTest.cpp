/*
 * Checks the File area's gram from the request down to its 1240-byte block: factory defaults, word
 * offsets, bounded texts, indexed tables, report settings and file commands. Requests are sent to
 * a container, which passes them to its File gram; a recording subclass can take that gram's place
 * to show which operation was reached and with what arguments. Running a report also touches
 * shared state, since the file task's container stores the outcome in FileAreaResult and counts
 * the run. The fixture therefore resets that word, the local save request and the busy flag around
 * each test.
 */
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaBlockImage.h"

#include "params/FileAreaResult.h"
#include "platform/status/ReportJobSignal.h"
#include "params/GramContainers.h"
#include "params/areas/FileBaseGram.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumidoc::test {
namespace {

// A File gram that records what reaches the operations the kinds fill.
class RecordingFileGram : public CFileBaseGram {
public:
    using CFileBaseGram::CFileBaseGram;

    int32_t RunFunction66() override
    {
        ++reportRuns;
        // Takes a snapshot at the moment of the run, which proves that the settings sent earlier
        // were already in place when the report was made.
        reportFlagsAtRun = {GetReportMeasureInfo(), GetReportFiber(), GetFunction81(8)};
        return reportResult;
    }
    int32_t ExecuteSave() override
    {
        ++saves;
        return 0;
    }
    int32_t RunFunction6WithType(uint16_t type) override { return Record("6", type, nullptr); }
    int32_t RunFunction7WithType(uint16_t type) override { return Record("7", type, nullptr); }
    int32_t RunFunction8WithType(uint16_t type) override { return Record("8", type, nullptr); }
    int32_t RunFunction6ForRemoteWithType(const char* text, uint16_t type) override
    {
        return Record("6r", type, text);
    }
    int32_t RunFunction7ForRemoteWithType(const char* text, uint16_t type) override
    {
        return Record("7r", type, text);
    }
    int32_t RunFunction8ForRemoteWithType(const char* text, uint16_t type) override
    {
        return Record("8r", type, text);
    }
    // Logs the index and ignores the text, so a refused index shows up as a missing entry.
    int32_t SetComment(uint16_t index, const char*) override
    {
        commentIndexes.push_back(index);
        return 0;
    }
    int32_t GetComment(uint16_t, char*, size_t size) override { return Size(size); }
    int32_t GetFunction17(char*, size_t size) override { return Size(size); }
    int32_t GetFolderPath(char*, size_t size) override { return Size(size); }
    int32_t GetFunction36(char*, size_t size) override { return Size(size); }
    // Records the size and then lets the base do the read, so the buffer is still filled. The
    // plain one-line overrides above write nothing into theirs.
    int32_t GetFolderName(char* buffer, size_t size) override
    {
        Size(size);
        return CFileBaseGram::GetFolderName(buffer, size);
    }
    int32_t GetFunction83(char* buffer, size_t size) override
    {
        Size(size);
        return CFileBaseGram::GetFunction83(buffer, size);
    }

    int reportRuns = 0;
    int32_t reportResult = 0;
    std::vector<uint16_t> reportFlagsAtRun;
    int saves = 0;
    std::string lastCommand;
    uint16_t lastType = 0;
    // Keeps the pointer itself, not a copy, so a test can check that the caller's own text was
    // passed. It is only good while that text lives.
    const char* lastText = nullptr;
    std::vector<uint16_t> commentIndexes;
    size_t lastSize = 0;

private:
    int32_t Size(size_t size)
    {
        lastSize = size;
        return 0;
    }
    int32_t Record(const char* command, uint16_t type, const char* text)
    {
        lastCommand = command;
        lastType = type;
        lastText = text;
        return 0;
    }
};

class FileBaseGramTest : public ::testing::Test {
protected:
    // The result word, the save request and the busy flag outlive a test. LocalSaveRequested
    // starts at 1 so that a clear is visible.
    void SetUp() override
    {
        ClearGramKinds();
        RegisterFileBaseGram();
        FileAreaResult.store(0);
        LocalSaveRequested.store(1);
        GetInstrumentStatus().SetFileAccessBusy(false);
    }
    void TearDown() override
    {
        ClearGramKinds();
        FileAreaResult.store(0);
        LocalSaveRequested.store(1);
        GetInstrumentStatus().SetFileAccessBusy(false);
    }

    static int32_t Set(CGram& gram, uint32_t function, uint32_t value, uint32_t index = 0)
    {
        return DispatchSet(gram, kAreaFile, function, value, index);
    }
    static uint16_t Get(CGram& gram, uint32_t function, uint32_t index = 0)
    {
        return DispatchGet16(gram, kAreaFile, function, index);
    }
    // The cast is unchecked: it holds only if UseRecordingGram was called for the container's own
    // gram kind before the container was built.
    static RecordingFileGram& Recording(CGram& gram) { return static_cast<RecordingFileGram&>(*gram.GetFileGram()); }
    // Replaces the File gram's maker for one kind. The fixture's SetUp has already registered the
    // normal grams, so this has to come after it, and the test's container has to be created after
    // this.
    static void UseRecordingGram(GramKind kind)
    {
        RegisterGramKind(kAreaFile, kind, &MakeGram<RecordingFileGram>);
    }
};

// Fills just the File slot of a test container, with the Valid kind.
constexpr GramSlotFill kFileOnly[] = {{kAreaFile, GramKind::Valid}};

TEST_F(FileBaseGramTest, RomBlockHoldsTheFactoryDefaults)
{
    CGramOfRom rom;
    ASSERT_NE(rom.GetFileGram(), nullptr);

    BlockImage expected(1240);
    expected.Word(2, 1);                                     // a word no function reads
    expected.Word(18, 1);                                    // File function 26
    const uint16_t saveItems[] = {1, 18, 2, 0, 0, 0, 0, 0, 0, 0};
    // Ten save items of two bytes each, at offsets 590 to 608.
    for (size_t i = 0; i < 10; ++i) {
        expected.Word(590 + 2 * i, saveItems[i]);
    }
    const uint16_t keptTypes[] = {1, 4, 10, 2, 2};            // file types 922-926, save types 928-930
    for (size_t i = 0; i < 5; ++i) {
        expected.Word(922 + 2 * i, keptTypes[i]);
    }
    const uint16_t sectionFlags[] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1}; // 932 to 952
    for (size_t i = 0; i < 11; ++i) {
        expected.Word(932 + 2 * i, sectionFlags[i]);
    }
    const uint16_t columns[] = {1, 1, 1, 1, 0, 0, 0, 0, 0};   // 962 to 978
    for (size_t i = 0; i < 9; ++i) {
        expected.Word(962 + 2 * i, columns[i]);
    }
    EXPECT_EQ(BlockBytes(*rom.GetFileGram()), expected.Bytes());

    // The section flags by function, as the report settings read them.
    const uint32_t sectionFunctions[] = {77, 70, 71, 72, 73, 74, 75, 76, 63, 64, 65};
    // Entry i of both lists belongs to the word at 932 + 2 * i, so function 77 reads offset 932
    // and function 63 reads 948. Functions 73 and 75 return their stored words here because
    // function 72's flag is 1.
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(Get(rom, sectionFunctions[i]), sectionFlags[i]) << "function " << sectionFunctions[i];
    }
}

TEST_F(FileBaseGramTest, ShellReportSequenceOnTheMasterContainer)
{
    UseRecordingGram(GramKind::Sync);
    CGramOfSync sync;
    RecordingFileGram& file = Recording(sync);
    FileAreaResult.store(-7); // as the report composer might have left it

    struct Step {
        uint32_t function;
        uint16_t value;
        uint32_t index;
        size_t offset; // 0xFFFF: no block field
    };
    // One report job's settings in sending order, with the block offset at which each value should
    // end up. The offsets do not follow the function numbers: 63 lies at 948, behind 76 at 946.
    const std::vector<Step> steps = {
        {23, 14, 0, 0},     {25, 21, 0, 0xFFFF}, {78, 2, 0, 954},  {79, 3, 0, 956},
        {80, 4, 0, 958},    {82, 5, 0, 960},     {77, 0, 0, 932},  {70, 1, 0, 934},
        {63, 1, 0, 948},    {71, 0, 0, 936},     {72, 1, 0, 938},  {73, 0, 0, 940},
        {74, 1, 0, 942},    {75, 0, 0, 944},     {64, 1, 0, 950},  {65, 0, 0, 952},
        {76, 1, 0, 946},
    };
    const uint16_t columns[] = {0, 1, 0, 1, 1, 0, 1, 0, 1};
    std::vector<Step> all = steps;
    for (uint32_t i = 0; i < 9; ++i) {
        // Function 81 takes a column index, and column i lies at 962 + 2 * i, so column 8 ends up
        // at 978.
        all.push_back({81, columns[i], i, 962 + 2 * i});
    }
    for (const Step& step : all) {
        GramFunctionRequest request = SetRequest16(kAreaFile, step.function, step.value, step.index);
        request.valueType = kValueType16;
        EXPECT_EQ(sync.Dispatch(&request), 0) << "function " << step.function;
    }
    // The block is read only after all steps have been sent, so a later setting that overwrote an
    // earlier one would be noticed.
    for (const Step& step : all) {
        if (step.offset != 0xFFFF) {
            EXPECT_EQ(BlockWord(file, step.offset), step.value) << "function " << step.function;
        }
    }
    // The file type is kept by the validation kind; the base stores nothing.
    EXPECT_EQ(BlockWord(file, 922), 0);

    file.reportResult = 0;
    GramFunctionRequest make = MakeRequest(kAreaFile, 66, kOperationSet);
    EXPECT_EQ(sync.Dispatch(&make), 0);
    EXPECT_EQ(file.reportRuns, 1);
    // The last entry is column 8, which was sent as 1.
    EXPECT_EQ(file.reportFlagsAtRun, (std::vector<uint16_t>{0, 1, 1}));
    // The master container never writes the report job's result word.
    EXPECT_EQ(FileAreaResult.load(), -7);
}

TEST_F(FileBaseGramTest, OnlyTheFileTaskContainerRecordsTheResult)
{
    struct Case {
        const char* name;
        // Builds the container inside the loop, after the fixture has registered the File grams.
        std::function<std::unique_ptr<CGram>()> make;
        bool records;
    };
    const Case cases[] = {
        {"File", [] { return std::make_unique<CGramOfFile>(); }, true},
        {"Sync", [] { return std::make_unique<CGramOfSync>(); }, false},
        {"Seq", [] { return std::make_unique<CGramOfSeq>(); }, false},
        {"Rom", [] { return std::make_unique<CGramOfRom>(); }, false},
        {"Menu", [] { return std::make_unique<CGramOfMenu>(); }, false},
        {"Display", [] { return std::make_unique<CGramOfDisplay>(); }, false},
        {"Test", [] { return std::make_unique<TestContainer>(kFileOnly); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CGram> gram = c.make();
        ASSERT_NE(gram->GetFileGram(), nullptr);
        // A marker that differs from the run's own result 0, so a container that records is told
        // apart from one that leaves the word alone.
        FileAreaResult.store(933);
        // The served report run is what ends a PC report job's wait.
        const uint32_t served = lumidoc::status::GetReportRunsServed();
        EXPECT_EQ(Set(*gram, 66, 0), 0);
        EXPECT_EQ(FileAreaResult.load(), c.records ? 0 : 933);
        // The counter is compared with its value before the run, because it keeps growing from one
        // container to the next.
        EXPECT_EQ(lumidoc::status::GetReportRunsServed(), served + (c.records ? 1u : 0u));
        // A setting never records, not even on the file task's container.
        FileAreaResult.store(933);
        EXPECT_EQ(Set(*gram, 81, 1, 0), 0);
        // Function 44 is refused with 1, and a refusal is not recorded either.
        EXPECT_EQ(Set(*gram, 44, 0), 1);
        EXPECT_EQ(FileAreaResult.load(), 933);
        EXPECT_EQ(lumidoc::status::GetReportRunsServed(), served + (c.records ? 1u : 0u));
    }
}

TEST_F(FileBaseGramTest, OnlyReportRunsRecordTheirResult)
{
    CGramOfFile file;
    CGramOfSync sync;
    FileAreaResult.store(705); // a refusal of the run, as the start check leaves it
    // The ids are cut to 16 bits before they are looked up: 0x10017 becomes 0x17, which is
    // function 23, and succeeds. The others are refused with 1, and the value in the request stays
    // 0xABCD in both cases.
    for (uint32_t function : {21u, 22u, 44u, 51u, 55u, 56u, 58u, 84u, 200u, 0x10017u /* low 16 bits: 23 */}) {
        GramFunctionRequest request = SetRequest16(kAreaFile, function, 0xABCD);
        const int32_t expected = function == 0x10017u ? 0 : 1;
        EXPECT_EQ(file.Dispatch(&request), expected) << function;
        EXPECT_EQ(request.GetValue16(), 0xABCD);
    }
    // A late setting of the same job leaves the refusal.
    EXPECT_EQ(Set(file, 81, 1, 8), 0);
    // The run on the sync container succeeds, yet the 705 remains, since only the file task's
    // container writes the word.
    EXPECT_EQ(Set(sync, 66, 0), 0);
    EXPECT_EQ(FileAreaResult.load(), 705);
    for (uint32_t function : {62u, 66u, 67u, 68u, 69u}) {
        // Set again before each function, so that the 0 read afterwards must come from this run
        // and not from the previous one.
        FileAreaResult.store(933);
        EXPECT_EQ(Set(file, function, 0), 0) << function;
        EXPECT_EQ(FileAreaResult.load(), 0) << function;
    }
    // A get of a set-only function succeeds and writes nothing.
    GramFunctionRequest get = GetRequest(kAreaFile, 1);
    EXPECT_EQ(file.Dispatch(&get), 0);
    EXPECT_TRUE(RestUntouched(get, 0));
}

TEST_F(FileBaseGramTest, GatedReportReads)
{
    TestContainer gram(kFileOnly);
    for (uint32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(Set(gram, 81, 0, i), 0);
    }
    // While function 78 is 0, a column reads 1 whatever is stored; all nine were just set to 0.
    // With 78 at 1 the stored values show: column 3 gives its new 1 and column 2 its old 0.
    EXPECT_EQ(Set(gram, 78, 0), 0);
    for (uint32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(Get(gram, 81, i), 1) << i;
    }
    EXPECT_EQ(Set(gram, 78, 1), 0);
    EXPECT_EQ(Set(gram, 81, 1, 3), 0);
    EXPECT_EQ(Get(gram, 81, 3), 1);
    EXPECT_EQ(Get(gram, 81, 2), 0);

    EXPECT_EQ(Set(gram, 75, 1), 0);
    EXPECT_EQ(Set(gram, 73, 1), 0);
    // Function 72 hides 73 and 75 without clearing them. Both read 0 while it is off and show
    // their stored 1 again once it is back on.
    EXPECT_EQ(Set(gram, 72, 0), 0);
    EXPECT_EQ(Get(gram, 75), 0);
    EXPECT_EQ(Get(gram, 73), 0);
    EXPECT_EQ(Set(gram, 72, 1), 0);
    EXPECT_EQ(Get(gram, 75), 1);
    EXPECT_EQ(Get(gram, 73), 1);
}

TEST_F(FileBaseGramTest, IndexOutsideTheTableIsRefused)
{
    UseRecordingGram(GramKind::Valid);
    TestContainer gram(kFileOnly);
    CFileBaseGram& file = *gram.GetFileGram();
    struct Case {
        uint32_t function;
        uint32_t index;
        int32_t result;
    };
    // Functions 57 and 28 have ten entries and function 81 has nine, so 9, 9 and 8 are the last
    // valid indexes. The index is cut to 16 bits too: 0x10002 counts as 2 and is accepted.
    const Case cases[] = {
        {57, 9, 0}, {57, 10, 1}, {57, 0xFFFF, 1}, {57, 0x10002, 0},
        {81, 8, 0}, {81, 9, 1},  {81, 255, 1},
        {28, 9, 0}, {28, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "function " << c.function << " index " << c.index);
        const std::vector<uint8_t> before = BlockBytes(file);
        GramFunctionRequest set = SetRequest16(kAreaFile, c.function, 7, c.index);
        // Function 28 sets a comment, so its request has to carry a text pointer in place of the
        // number 7.
        if (c.function == 28) {
            set.SetValuePointer("note");
        }
        EXPECT_EQ(gram.Dispatch(&set), c.result);
        if (c.result != 0) {
            EXPECT_EQ(BlockBytes(file), before);
            char buffer[40] = "untouched";
            GramFunctionRequest get = c.function == 28 ? TextRequest(kAreaFile, 28, kOperationGet, buffer, c.index)
                                                       : GetRequest(kAreaFile, c.function, c.index);
            // A refused get must leave the request byte for byte as it was sent, and the caller's
            // buffer as well.
            const GramFunctionRequest sent = get;
            EXPECT_EQ(gram.Dispatch(&get), 1);
            EXPECT_EQ(std::memcmp(&get, &sent, sizeof get), 0);
            EXPECT_STREQ(buffer, "untouched");
        }
    }
    // Index 10 is missing from the log: the refusal comes before SetComment is called.
    EXPECT_EQ(Recording(gram).commentIndexes, std::vector<uint16_t>{9});
    // Direct calls are bounded as well.
    EXPECT_EQ(file.SetSaveItem(10, 3), 1);
    EXPECT_EQ(file.SetFunction81(9, 3), 1);
    // The getter returns the value itself and has no room for an error, so an index past the table
    // reads as 0.
    EXPECT_EQ(file.GetSaveItem(10), 0);
    // Index 9 was stored by the accepted set, and index 2 by the one sent as 0x10002. The refused
    // direct calls left no 3 behind.
    EXPECT_EQ(BlockWord(file, 590 + 2 * 9), 7);
    EXPECT_EQ(BlockWord(file, 590 + 2 * 2), 7);
    EXPECT_EQ(BlockWord(file, 962 + 2 * 8), 7);
}

TEST_F(FileBaseGramTest, FolderNameKeepsTwentyCharacters)
{
    TestContainer gram(kFileOnly);
    CFileBaseGram& file = *gram.GetFileGram();
    const std::string name25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    auto* block = static_cast<uint8_t*>(file.GetDataBlock());
    // The name field takes the 21 bytes from 20 to 40, for twenty characters and a terminator. The
    // fill makes a missing terminator visible.
    std::memset(block + 20, 'z', 21);
    block[41] = 'k'; // the next field

    GramFunctionRequest make = TextRequest(kAreaFile, 18, kOperationSet, name25.c_str());
    EXPECT_EQ(gram.Dispatch(&make), 0);
    // Of the 25 letters, twenty go to offsets 20 to 39 and the terminator to 40, so the next field
    // at 41 keeps its 'k'.
    EXPECT_EQ(block[40], 0);
    EXPECT_EQ(block[41], 'k');

    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    GramFunctionRequest get = TextRequest(kAreaFile, 18, kOperationGet, buffer);
    EXPECT_EQ(gram.Dispatch(&get), 0);
    EXPECT_EQ(std::string(buffer), name25.substr(0, 20));

    // A short name through MakeFolder leaves the old tail; SetFolderName clears it.
    GramFunctionRequest shortName = TextRequest(kAreaFile, 18, kOperationSet, "AB");
    gram.Dispatch(&shortName);
    // "AB" and its terminator cover offsets 20 to 22 only, so the 'D' of the longer name is still
    // at 23.
    EXPECT_EQ(block[23], 'D');
    GramFunctionRequest setName = TextRequest(kAreaFile, 29, kOperationSet, "AB");
    gram.Dispatch(&setName);
    for (size_t i = 22; i <= 40; ++i) {
        EXPECT_EQ(block[i], 0) << i;
    }

    // A caller's smaller buffer is honoured.
    char small[5];
    std::memset(small, 'x', sizeof small);
    file.MakeFolder("FOLDER");
    file.GetFolderName(small, sizeof small);
    // Five bytes hold four characters and the terminator.
    EXPECT_STREQ(small, "FOLD");
}

TEST_F(FileBaseGramTest, TextsAreBoundedByTheirFields)
{
    TestContainer gram(kFileOnly);
    CFileBaseGram& file = *gram.GetFileGram();
    auto* block = static_cast<uint8_t*>(file.GetDataBlock());
    // Fills the block with a nonzero byte, so zero padding can be told from bytes that were not
    // written.
    std::memset(block, 0x55, 1240);
    const std::string longText(300, 'T');

    file.SetShortText1(longText.c_str());
    file.SetShortText2("ab");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 41)), std::string(9, 'T'));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 51)), "ab");
    // The field at 51 is ten bytes long. "ab" and its terminator end at 53, and the rest up to 60
    // is zeroed too; 61 already lies outside.
    for (size_t i = 53; i <= 60; ++i) {
        EXPECT_EQ(block[i], 0) << i;
    }
    EXPECT_EQ(block[61], 0x55);

    GramFunctionRequest set83 = TextRequest(kAreaFile, 83, kOperationSet, longText.c_str());
    EXPECT_EQ(gram.Dispatch(&set83), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block + 980)), std::string(256, 'T'));
    // The text of function 83 starts at 980 and takes 257 bytes, 256 characters and a terminator,
    // so 1237 is the first byte that must stay.
    EXPECT_EQ(block[1237], 0x55);

    char buffer[300];
    GramFunctionRequest get83 = TextRequest(kAreaFile, 83, kOperationGet, buffer);
    gram.Dispatch(&get83);
    EXPECT_EQ(std::string(buffer), std::string(256, 'T'));

    // A field without a terminator (a raw block copy) is still read bounded.
    std::memset(block + 41, 'Q', 10);
    char text1[32];
    file.GetShortText1(text1, sizeof text1);
    // The ten 'Q' fill the field completely. The read stops at its end and does not run on into
    // the "ab" stored at 51.
    EXPECT_EQ(std::string(text1), std::string(10, 'Q'));

    // A null text or buffer is not handed on; a direct null text stores the
    // empty text.
    const std::vector<uint8_t> before = BlockBytes(file);
    GramFunctionRequest nullText = TextRequest(kAreaFile, 29, kOperationSet, nullptr);
    EXPECT_EQ(gram.Dispatch(&nullText), 0);
    GramFunctionRequest nullBuffer = TextRequest(kAreaFile, 29, kOperationGet, nullptr);
    EXPECT_EQ(gram.Dispatch(&nullBuffer), 0);
    EXPECT_EQ(BlockBytes(file), before);
    file.SetFolderName(nullptr);
    // Unlike the null request above, which left the block unchanged, the direct call does write:
    // it empties the name.
    EXPECT_EQ(block[20], 0);
}

TEST_F(FileBaseGramTest, TextGetsPassTheirBufferSize)
{
    UseRecordingGram(GramKind::Valid);
    TestContainer gram(kFileOnly);
    struct Case {
        uint32_t function;
        size_t size;
    };
    // Each size counts the terminator: 21 is a name of twenty characters, 31 a comment of thirty
    // and 257 the text of 256.
    const Case cases[] = {
        {17, 260}, {18, 21}, {24, 260}, {28, 31}, {29, 21}, {36, 260}, {83, 257},
    };
    for (const Case& c : cases) {
        char buffer[300];
        // Cleared first, so a size left from the previous row cannot pass for this one.
        Recording(gram).lastSize = 0;
        GramFunctionRequest get = TextRequest(kAreaFile, c.function, kOperationGet, buffer);
        EXPECT_EQ(gram.Dispatch(&get), 0);
        EXPECT_EQ(Recording(gram).lastSize, c.size) << "function " << c.function;
    }
    // A get-only text with operation 1 or 2 does nothing.
    for (uint32_t operation : {1u, 2u}) {
        char buffer[8];
        Recording(gram).lastSize = 0;
        GramFunctionRequest get = TextRequest(kAreaFile, 36, operation, buffer);
        EXPECT_EQ(gram.Dispatch(&get), 0);
        // Still 0, which means that the getter was not called at all.
        EXPECT_EQ(Recording(gram).lastSize, 0u);
    }
}

TEST_F(FileBaseGramTest, LocalSaveRequestFollowsTheOrigin)
{
    UseRecordingGram(GramKind::Valid);
    TestContainer gram(kFileOnly);
    RecordingFileGram& file = Recording(gram);

    GramFunctionRequest clear = MakeRequest(kAreaFile, 3, kOperationSet);
    EXPECT_EQ(gram.Dispatch(&clear), 0);
    EXPECT_EQ(LocalSaveRequested.load(), 0);
    // Function 3 does two things: it clears the local save request and runs the save.
    EXPECT_EQ(file.saves, 1);

    GramFunctionRequest remote = MakeRequest(kAreaFile, 0, kOperationSet);
    remote.origin = kOriginRemote | kOriginRemoteChecked;
    EXPECT_EQ(gram.Dispatch(&remote), 0);
    // A save from a remote origin leaves the request at 0, where function 3 had put it.
    EXPECT_EQ(LocalSaveRequested.load(), 0);
    EXPECT_EQ(file.saves, 2); // the remote save runs ExecuteSave

    GramFunctionRequest localGet = GetRequest(kAreaFile, 0);
    EXPECT_EQ(gram.Dispatch(&localGet), 0);
    // The get of function 0 raises the request without saving, so the count stays at 2.
    EXPECT_EQ(LocalSaveRequested.load(), 1);
    EXPECT_EQ(file.saves, 2);
}

TEST_F(FileBaseGramTest, FileCommandsCarryTheirTypeWord)
{
    UseRecordingGram(GramKind::Valid);
    TestContainer gram(kFileOnly);
    RecordingFileGram& file = Recording(gram);
    // Functions 39, 40 and 41 store the type words that commands 6, 7 and 8 pick up; three
    // different values show that none is mixed up.
    EXPECT_EQ(Set(gram, 39, 61), 0);
    EXPECT_EQ(Set(gram, 40, 71), 0);
    EXPECT_EQ(Set(gram, 41, 81), 0);
    const char* path = "C:\\DATA\\A.SOR";

    struct Case {
        uint32_t function;
        bool remote;
        const char* command;
        uint16_t type;
    };
    const Case cases[] = {
        {6, false, "6", 61}, {7, false, "7", 71}, {8, false, "8", 81},
        {6, true, "6r", 61}, {7, true, "7r", 71}, {8, true, "8r", 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A local command leaves the busy flag set, so it is cleared for each row; the remote rows
        // would otherwise fail the check of bit 2.
        GetInstrumentStatus().SetFileAccessBusy(false);
        file.lastCommand.clear();
        GramFunctionRequest request = TextRequest(kAreaFile, c.function, kOperationSet, path);
        request.origin = c.remote ? kOriginRemote : kOriginLocal;
        EXPECT_EQ(gram.Dispatch(&request), 0);
        EXPECT_EQ(file.lastCommand, c.command);
        EXPECT_EQ(file.lastType, c.type);
        // Every row sends the path, but a local command drops it. A remote one passes on the very
        // same pointer.
        EXPECT_EQ(file.lastText, c.remote ? path : nullptr);
        // Only the local commands mark file access as busy.
        EXPECT_EQ(GetInstrumentStatus().TestBit(2), !c.remote);
    }
    GetInstrumentStatus().SetFileAccessBusy(false);
    EXPECT_EQ(Set(gram, 9, 0), 0);
    EXPECT_TRUE(GetInstrumentStatus().TestBit(2));
}

TEST_F(FileBaseGramTest, BlockWordsSitAtTheirOffsets)
{
    TestContainer gram(kFileOnly);
    CFileBaseGram& file = *gram.GetFileGram();
    struct Case {
        uint32_t function;
        size_t offset;
    };
    // Functions 73 and 75 have no row here: what they read back depends on function 72, so a plain
    // set and get would not test the offset alone.
    const Case words[] = {
        {23, 0}, {32, 8}, {33, 16}, {26, 18}, {34, 578}, {37, 580}, {38, 582}, {39, 584},
        {40, 586}, {41, 588}, {59, 610}, {60, 922}, {63, 948}, {64, 950}, {65, 952}, {70, 934},
        {71, 936}, {72, 938}, {74, 942}, {76, 946}, {77, 932}, {78, 954}, {79, 956}, {80, 958},
        {82, 960},
    };
    uint16_t value = 100;
    for (const Case& c : words) {
        // Gives each row a value of its own, from 101 up, so a word left by another row cannot
        // match.
        ++value;
        EXPECT_EQ(Set(gram, c.function, value), 0);
        EXPECT_EQ(BlockWord(file, c.offset), value) << "function " << c.function;
        EXPECT_EQ(Get(gram, c.function), value) << "function " << c.function;
    }
    // 32-bit words; the base stores a save id above 9999 unchanged.
    EXPECT_EQ(Set(gram, 30, 70000), 0);
    // 70000 does not fit in 16 bits; a 16-bit store would leave 4464.
    EXPECT_EQ(BlockDword(file, 4), 70000u);
    EXPECT_EQ(Set(gram, 31, 0x12345678), 0);
    EXPECT_EQ(BlockDword(file, 12), 0x12345678u);
    GramFunctionRequest get = GetRequest(kAreaFile, 30);
    EXPECT_EQ(gram.Dispatch(&get), 0);
    EXPECT_EQ(get.GetValue32(), 70000u);
    EXPECT_TRUE(RestUntouched(get, 4));
    // The kept types share function 60's word.
    EXPECT_EQ(file.GetOtdrFileType(), file.GetFunction60());
}

TEST_F(FileBaseGramTest, SetDefaultsWritesTheNamingSubset)
{
    TestContainer gram(kFileOnly);
    CFileBaseGram& file = *gram.GetFileGram();
    auto* block = static_cast<uint8_t*>(file.GetDataBlock());
    // The pattern marks what SetDefaults does not write: a word it skips still reads 0xAAAA.
    std::memset(block, 0xAA, 1240);
    file.SetDefaults();

    EXPECT_EQ(BlockWord(file, 0), 0);
    EXPECT_EQ(BlockDword(file, 4), 0u);
    EXPECT_EQ(BlockWord(file, 8), 0);
    EXPECT_EQ(BlockDword(file, 12), 0u);
    EXPECT_EQ(BlockWord(file, 16), 0);
    EXPECT_EQ(BlockWord(file, 18), 1);
    // These 41 bytes are the folder name with 21 and the two short texts with ten each.
    for (size_t i = 20; i < 61; ++i) {
        EXPECT_EQ(block[i], 0) << i;
    }
    // Offset 580 is left out of this list because the defaults do not touch it, as checked below.
    for (size_t offset : {578u, 582u, 584u, 586u, 588u}) {
        EXPECT_EQ(BlockWord(file, offset), 0) << offset;
    }
    const uint16_t items[] = {1, 18, 2, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(BlockWord(file, 590 + 2 * i), items[i]);
    }
    for (size_t i = 980; i < 1237; ++i) {
        ASSERT_EQ(block[i], 0) << i;
    }
    // Drive, comments, kept types and report fields stay.
    EXPECT_EQ(BlockWord(file, 580), 0xAAAA);
    EXPECT_EQ(block[612], 0xAA);
    // Covers the words from 922 to 978, up to the text at 980, which the defaults do clear.
    for (size_t offset = 922; offset < 980; offset += 2) {
        EXPECT_EQ(BlockWord(file, offset), 0xAAAA) << offset;
    }
}

} // namespace
} // namespace lumidoc::test
