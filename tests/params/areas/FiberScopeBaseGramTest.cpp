/*
 * Checks the fiber scope area's gram: how it builds an image file name, cuts its comment, keeps
 * pass criteria consistent and lays out its block. Settings go in through Dispatch and are read
 * back either by a get request or from the raw block bytes. File extensions come from the message
 * text registry, which the fixture fills for two file types and empties again. The last test adds
 * the File area, because the drive function is served by the File gram of the same container.
 */
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaBlockImage.h"

#include "params/GramContainers.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageTextRegistry.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace lumidoc::test {
namespace {

// Counts the runs of function 14, which the gram calls by itself when a criterion is edited.
class JudgingFiberScopeGram : public CFiberScopeBaseGram {
public:
    using CFiberScopeBaseGram::CFiberScopeBaseGram;
    int32_t RunFunction14() override
    {
        ++judgements;
        return 0;
    }
    int judgements = 0;
};

int32_t Set(CAbstractFunctionGram& gram, uint32_t function, uint32_t value)
{
    GramFunctionRequest request = SetRequest32(kAreaFiberScope, function, value);
    return gram.Dispatch(&request);
}

// Function 8 and the limits from 30 up answer with 32 bits. Read as 16 bits, a limit of -1 would
// turn into 65535.
uint32_t Get(CAbstractFunctionGram& gram, uint32_t function)
{
    GramFunctionRequest request = GetRequest(kAreaFiberScope, function);
    EXPECT_EQ(gram.Dispatch(&request), 0) << function;
    return function >= 30 || function == 8 ? request.GetValue32() : request.GetValue16();
}

void SetComment(CAbstractFunctionGram& gram, const char* text)
{
    GramFunctionRequest request = TextRequest(kAreaFiberScope, 9, kOperationSet, text);
    EXPECT_EQ(gram.Dispatch(&request), 0);
}

std::string BuildName(CAbstractFunctionGram& gram)
{
    char buffer[CFiberScopeBaseGram::kImageFileNameSize];
    // The fill shows whether the gram wrote anything: an untouched buffer comes back as a run of
    // 'z', ended by the terminator set on the next line.
    std::memset(buffer, 'z', sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    GramFunctionRequest request = TextRequest(kAreaFiberScope, 10, kOperationGet, buffer);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    return buffer;
}

// The extension texts from the BMP text id (file type 6) to the JPG text id
// (file type 8).
const char* const kExtensions[] = {"BMP", nullptr, nullptr, nullptr, "JPG"};

class FiberScopeBaseGramTest : public GramRegistryTest {
protected:
    void SetUp() override
    {
        GramRegistryTest::SetUp();
        const int32_t bmp = messages::FindFileTypeTextId(6);
        // The table is laid over consecutive text ids, so the JPG id must lie exactly four above
        // the BMP id; otherwise "JPG" would land on another text.
        ASSERT_EQ(messages::FindFileTypeTextId(8) - bmp + 1, static_cast<int32_t>(std::size(kExtensions)));
        messages::GetMessageTextRegistry().SetRange(0, bmp, std::size(kExtensions), kExtensions);
    }
    // The text range and the code page are shared beyond this fixture, so both are put back; one
    // test switches the code page to 932.
    void TearDown() override
    {
        messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr);
        SetSystemCodePage(1252);
        GramRegistryTest::TearDown();
    }
    JudgingFiberScopeGram gram_{nullptr};
};

TEST_F(FiberScopeBaseGramTest, ImageFileNameFollowsTheNamingMode)
{
    struct Case {
        uint16_t mode;
        const char* comment;
        uint16_t type;
        const char* name;
    };
    // With number 12, padded to four digits, mode 2 puts the comment first, mode 3 the number
    // first, mode 1 uses the comment alone and mode 0 the number alone. Comments such as ".." or
    // "a/b" give an empty name.
    const Case cases[] = {
        {2, "Port", 6, "Port0012.BMP"}, {2, "", 6, "0012.BMP"},      {3, "Port", 6, "0012Port.BMP"},
        {1, "Port", 6, "Port.BMP"},     {0, "Port", 8, "0012.JPG"},  {3, "", 8, "0012.JPG"},
        {4, "Port", 6, ""},             {2, "..", 6, ""},            {1, "a/b", 6, ""},
    };
    for (const Case& c : cases) {
        Set(gram_, 7, c.mode);
        Set(gram_, 8, 12);
        Set(gram_, 5, c.type);
        SetComment(gram_, c.comment);
        const std::string name = BuildName(gram_);
        if (c.mode == 4) {
            // Mode 4 leaves the buffer alone, so the name column of that row is not used.
            EXPECT_EQ(name, std::string(CFiberScopeBaseGram::kImageFileNameSize - 1, 'z'));
        } else {
            EXPECT_EQ(name, c.name) << c.mode << " " << c.comment;
        }
    }
}

TEST_F(FiberScopeBaseGramTest, CommentIsCutWithoutSplittingADoubleByteCharacter)
{
    const std::string forty(40, 'c');
    SetComment(gram_, forty.c_str());
    const auto* block = static_cast<const char*>(gram_.GetDataBlock());
    // The comment field starts at offset 8 and keeps 30 characters, which puts the terminator at
    // 38.
    EXPECT_EQ(std::string(block + 8), std::string(30, 'c'));
    EXPECT_EQ(block[38], '\0');

    SetSystemCodePage(932);
    std::string straddling(29, 'd');
    // In code page 932 the byte 0x82 opens a two-byte character. It sits at index 29, the last
    // place that is kept, so the cut drops it whole and leaves 29 characters.
    straddling += "\x82\xa0";
    straddling += std::string(9, 'e');
    SetComment(gram_, straddling.c_str());
    EXPECT_EQ(std::string(block + 8), std::string(29, 'd'));
    EXPECT_EQ(straddling.size(), 40u); // the caller's text is untouched
}

TEST_F(FiberScopeBaseGramTest, CriterionGroupsStayExclusiveAndEditsMarkThePreset)
{
    Set(gram_, 16, 1);
    // Reset after the preset is loaded, so that the count covers just the edit that follows.
    gram_.judgements = 0;
    // Criterion k is switched by function 16 + k. Turning on 3 switches off 1 and 2, which preset
    // 1 had enabled.
    Set(gram_, 17 + 2, 1); // criterion 3
    EXPECT_EQ(Get(gram_, 17), 0u);
    EXPECT_EQ(Get(gram_, 18), 0u);
    EXPECT_EQ(Get(gram_, 16), CFiberScopeBaseGram::kCriteriaEdited);
    EXPECT_EQ(gram_.judgements, 1);
    Set(gram_, 20, 1); // criterion 4 clears 6
    Set(gram_, 22, 1); // criterion 6 clears 4 and 5
    EXPECT_EQ(Get(gram_, 20), 0u);
    EXPECT_EQ(Get(gram_, 21), 0u);
    Set(gram_, 19, 0); // criterion 3 off clears nothing else
    EXPECT_EQ(Get(gram_, 22), 1u);

    // Criterion 3 reads criterion 1's limit while enabled, -1 otherwise.
    Set(gram_, 30, 7);
    // The limit 7 was written while criterion 3 was off, so function 32 still answers -1; enabling
    // the criterion is enough to make 7 appear.
    EXPECT_EQ(static_cast<int32_t>(Get(gram_, 32)), -1);
    Set(gram_, 19, 1);
    EXPECT_EQ(static_cast<int32_t>(Get(gram_, 32)), 7);
    EXPECT_EQ(Set(gram_, 43, 1), 0);
}

TEST_F(FiberScopeBaseGramTest, PresetsLoadTheirRows)
{
    struct Case {
        uint16_t preset;
        // Entry k - 1 belongs to criterion k, read by function 29 + k.
        int32_t limits[13]; // read through functions 30 to 42
    };
    const Case cases[] = {
        {0, {-1, -1, 0, -1, -1, 0, -1, 0, -1, 5, 0, -1, 0}},
        {1, {2, 0, -1, 2, 0, -1, -1, 3, -1, 5, 0, -1, 0}},
        {2, {-1, -1, 4, -1, -1, 0, -1, -1, -1, 5, 0, -1, 0}},
        {7, {-1, 0, -1, 4, 0, -1, -1, 0, -1, 5, 0, -1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Set(gram_, 16, c.preset), 0);
        EXPECT_EQ(Get(gram_, 16), c.preset);
        for (uint32_t k = 1; k <= 13; ++k) {
            EXPECT_EQ(static_cast<int32_t>(Get(gram_, 29 + k)), c.limits[k - 1])
                << "preset " << c.preset << " criterion " << k;
        }
    }
}

TEST_F(FiberScopeBaseGramTest, DefaultsFactoryBlockAndDrive)
{
    CFiberScopeBaseGram fresh(nullptr);
    BlockImage defaults(116);
    defaults.Word(2, 2);
    EXPECT_EQ(BlockBytes(fresh), defaults.Bytes());
    // Without a container there is no File gram to keep the drive: the set still reports 0 and the
    // drive reads back as 0.
    EXPECT_EQ(Set(fresh, 6, 2), 0);
    EXPECT_EQ(Get(fresh, 6), 0u);

    RegisterFiberScopeBaseGram();
    RegisterFileBaseGram();
    CGramOfRom rom;
    CFiberScopeBaseGram* factory = rom.GetFiberScopeGram();
    ASSERT_NE(factory, nullptr);
    BlockImage expected(116);
    expected.Word(0, 6).Word(2, 2).Dword(40, 1).Word(44, 1);
    const uint16_t enables[] = {1, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0, 1};
    const int32_t limits[] = {2, 0, 2, 0, -1, 3, -1, 5, 0, -1, 0};
    // Thirteen enable words fill offsets 46 to 71, and eleven limits follow from 72 to the block's
    // end at 116. There are fewer limits than criteria; criterion 3, for one, reads criterion 1's.
    for (size_t i = 0; i < std::size(enables); ++i) {
        expected.Word(46 + 2 * i, enables[i]);
    }
    for (size_t i = 0; i < std::size(limits); ++i) {
        expected.Dword(72 + 4 * i, static_cast<uint32_t>(limits[i]));
    }
    EXPECT_EQ(BlockBytes(*factory), expected.Bytes());

    CGramOfSync sync;
    ASSERT_NE(sync.GetFileGram(), nullptr);
    // Both sides set drive 3, one by request and one directly on the File gram, and must report
    // the same result.
    EXPECT_EQ(DispatchSet(sync, kAreaFiberScope, 6, 3), sync.GetFileGram()->SetDrive(3));
    EXPECT_EQ(DispatchGet16(sync, kAreaFiberScope, 6), sync.GetFileGram()->GetDrive());
}

} // namespace
} // namespace lumidoc::test
