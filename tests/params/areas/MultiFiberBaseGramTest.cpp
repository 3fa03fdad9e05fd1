/*
 * Checks the multi-fiber base gram: how a current fiber is turned into a group start and a group
 * count, how neighbour group files are named and looked up, and where stored values sit in the
 * block. ProjectMultiFiberGram supplies the project values through overrides, and file lookups go
 * to RecordingAccessor through a global query pointer. The fixture installs that pointer and the
 * directory paths before each test and takes them away afterwards, since they outlive a single
 * gram. The last two tests use registered kinds and containers to check the factory block and the
 * loss test gram.
 */
#include "support/params/FakeGrams.h"
#include "support/params/areas/AreaBlockImage.h"

#include "params/ApplicationObjects.h"
#include "params/GramContainers.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/MultiFiberLossTestBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "platform/util/DirectoryTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lumidoc::test {
namespace {

// Answers the project values that the validation kind would give and records
// the group starts that SetCurrentFiber hands on.
class ProjectMultiFiberGram : public CMultiFiberBaseGram {
public:
    using CMultiFiberBaseGram::CMultiFiberBaseGram;
    int32_t GetFunction28(char* buffer, size_t size) override
    {
        std::snprintf(buffer, size, "%s", name.c_str());
        return 0;
    }
    int32_t GetFunction35(char* buffer, size_t size) override
    {
        std::snprintf(buffer, size, "%s", folder.c_str());
        return 0;
    }
    uint16_t GetFunction29() override { return medium; }
    uint16_t GetFunction48() override { return mode48; }
    // Keeps the new start as well as recording it, so a later GetFunction30 agrees with what
    // SetCurrentFiber handed on.
    int32_t SetFunction30(int32_t value) override
    {
        groupStarts.push_back(value);
        first = value;
        return 0;
    }
    int32_t GetFunction30() override { return first; }
    int32_t GetFunction31() override { return size31; }

    // The name ends in the first and last fiber of its group, in step with first = 101 and size31
    // = 100 below. The neighbour file tests need these three to agree.
    std::string name = "Cable_101_200";
    std::string folder = "PROJECT";
    uint16_t medium = 0;
    // The tests use 0 for groups of 100 fibers and 8 for groups of 96.
    uint16_t mode48 = 0;
    int32_t first = 101;
    int32_t size31 = 100;
    std::vector<int32_t> groupStarts;
};

// Stands in for the program's file accessor: records the paths asked about.
struct RecordingAccessor {
    // The query is installed as a plain function pointer and has no object to work on, so its
    // record and its answer are static and shared between tests.
    static int FileExists(const char* path)
    {
        asked.emplace_back(path);
        return answer;
    }
    static inline std::vector<std::string> asked;
    // Nonzero reports the file as present, 0 as missing.
    static inline int answer = 1;
};

// Sends 32 bits even to functions whose field is 16 bits wide. The values used for those fields
// fit in 16 bits.
int32_t SetMultiFiber32(CAbstractFunctionGram& gram, uint32_t function, uint32_t value)
{
    GramFunctionRequest request = SetRequest32(kAreaMultiFiber, function, value);
    return gram.Dispatch(&request);
}

uint32_t GetMultiFiber32(CAbstractFunctionGram& gram, uint32_t function)
{
    GramFunctionRequest request = GetRequest(kAreaMultiFiber, function);
    EXPECT_EQ(gram.Dispatch(&request), 0) << function;
    return request.GetValue32();
}

// Unlike GetMultiFiber32, this also checks that the answer took no more than 2 bytes of the
// request.
uint16_t GetMultiFiber16(CAbstractFunctionGram& gram, uint32_t function)
{
    GramFunctionRequest request = GetRequest(kAreaMultiFiber, function);
    EXPECT_EQ(gram.Dispatch(&request), 0) << function;
    EXPECT_TRUE(RestUntouched(request, 2)) << function;
    return request.GetValue16();
}

class MultiFiberBaseGramTest : public GramRegistryTest {
protected:
    void SetUp() override
    {
        GramRegistryTest::SetUp();
        // The record is static, so paths asked about by an earlier test would otherwise show up in
        // this one.
        RecordingAccessor::asked.clear();
        RecordingAccessor::answer = 1;
        SetFileExistsQuery(&RecordingAccessor::FileExists);
        util::SetDirectoryPath(util::DirectoryEntry::DataFolder, "C:\\DATA\\");
        util::SetDirectoryPath(util::DirectoryEntry::SdCardRoot, "D:\\");
    }
    void TearDown() override
    {
        // Clears the hook and both paths before the base class tears down, so that the next
        // fixture does not inherit them.
        SetFileExistsQuery(nullptr);
        util::SetDirectoryPath(util::DirectoryEntry::DataFolder, nullptr);
        util::SetDirectoryPath(util::DirectoryEntry::SdCardRoot, nullptr);
        GramRegistryTest::TearDown();
    }
    ProjectMultiFiberGram gram_{nullptr};
};

TEST_F(MultiFiberBaseGramTest, CurrentFiberMovesTheGroupStart)
{
    struct Case {
        uint16_t mode48;
        int32_t fiber;
        int32_t groupStart;
    };
    // The start is (fiber - 1) / size * size + 1. Fiber 250 gives 249 / 100 = 2, so 201, while
    // fiber 100 still belongs to the group at 1. With groups of 96, fiber 97 opens the second
    // group. For INT32_MIN the subtraction does not fit in 32 bits; the expected -2147483599 is
    // -2147483600 + 1, a division rounded toward zero.
    const Case cases[] = {{0, 250, 201}, {0, 100, 1},  {0, 101, 101}, {0, 1, 1},
                          {8, 97, 97},   {8, 96, 1},   {0, INT32_MIN, -2147483599}};
    for (const Case& c : cases) {
        gram_.mode48 = c.mode48;
        gram_.groupStarts.clear();
        EXPECT_EQ(SetMultiFiber32(gram_, 58, static_cast<uint32_t>(c.fiber)), 0);
        EXPECT_EQ(static_cast<int32_t>(GetMultiFiber32(gram_, 58)), c.fiber);
        // Setting the fiber must hand on a start exactly once. ASSERT protects the element access
        // that follows.
        ASSERT_EQ(gram_.groupStarts.size(), 1u) << c.fiber;
        EXPECT_EQ(gram_.groupStarts[0], c.groupStart) << c.fiber;
    }
}

TEST_F(MultiFiberBaseGramTest, GroupCountCoversTheFibreRange)
{
    struct Case {
        uint16_t mode48;
        int32_t current;
        int32_t count;
        int32_t groups;
    };
    // The count is the number of groups touched by the fibers current to current + count - 1.
    // Fibers 95 to 104 touch 1-100 and 101-200, so 2. With groups of 96, fibers 90 to 99 touch
    // 1-96 and 97-192, also 2.
    const Case cases[] = {{0, 1, 100, 1}, {0, 95, 10, 2}, {8, 90, 10, 2}, {0, 1, 101, 2}, {8, 1, 96, 1}};
    for (const Case& c : cases) {
        gram_.mode48 = c.mode48;
        SetMultiFiber32(gram_, 57, static_cast<uint32_t>(c.count));
        SetMultiFiber32(gram_, 58, static_cast<uint32_t>(c.current));
        // Function 59 is worked out from the two values set above and from the group size that
        // mode48 selects.
        EXPECT_EQ(static_cast<int32_t>(GetMultiFiber32(gram_, 59)), c.groups) << c.current << "+" << c.count;
    }
}

TEST_F(MultiFiberBaseGramTest, GroupProjectTestsNameTheNeighbourGroupFile)
{
    // These two lookups run with medium 0 and an accessor that finds everything, and each must ask
    // about one path.
    EXPECT_TRUE(gram_.HasNextGroupProject());
    EXPECT_TRUE(gram_.HasPreviousGroupProject());
    // Medium 1 moves the lookup from the data folder to the SD card root, and the accessor now
    // reports the file as missing.
    gram_.medium = 1;
    RecordingAccessor::answer = 0;
    EXPECT_FALSE(gram_.HasNextGroupProject());
    // The paths are listed in the order they were asked. From group 101-200 the next file is
    // 201_300 and the previous one is 1_100. The root brings its own trailing backslash, and a
    // slash separates the folder from the name.
    const std::vector<std::string> expected = {"C:\\DATA\\PROJECT/Cable_201_300.MPJ",
                                               "C:\\DATA\\PROJECT/Cable_1_100.MPJ",
                                               "D:\\PROJECT/Cable_201_300.MPJ"};
    EXPECT_EQ(RecordingAccessor::asked, expected);
    EXPECT_TRUE(gram_.HasFiberNumberSuffix());
    // One trailing number is not enough; the suffix needs both a first and a last fiber.
    gram_.name = "Cable_1";
    EXPECT_FALSE(gram_.HasFiberNumberSuffix());
}

TEST_F(MultiFiberBaseGramTest, NamesThatLeaveTheFolderOrPathsTooLongAreNotFound)
{
    // Each name has a valid number suffix but also a slash or backslash that would lead out of the
    // project folder. The accessor would answer 1, so a false result has to come from the gram
    // itself.
    for (const char* name : {"../x_1_100", "a/b_1_100", "a\\b_1_100", "..\\..\\etc_1_100"}) {
        gram_.name = name;
        EXPECT_FALSE(gram_.HasNextGroupProject()) << name;
    }
    gram_.name = "Cable_101_200";
    // The root's 8 characters and the folder's 259 already make 267 before the file name is added.
    gram_.folder = std::string(259, 'F');
    EXPECT_FALSE(gram_.HasNextGroupProject());
    // The empty record shows that the names and the long path were turned down before any lookup
    // was made.
    EXPECT_TRUE(RecordingAccessor::asked.empty());
}

TEST_F(MultiFiberBaseGramTest, StoredValuesTextsAndFlag)
{
    struct Field {
        uint32_t function;
        size_t offset; // SIZE_MAX: the gram's own word
        int width;
    };
    const Field fields[] = {{13, 8, 2},  {18, 10, 2}, {34, 12, 2}, {42, 14, 2}, {43, 16, 2},
                            {57, 568, 4}, {60, 576, 2}, {56, SIZE_MAX, 2}};
    CMultiFiberBaseGram gram(nullptr);
    for (const Field& f : fields) {
        // Both values have the top bit of their width set, so a sign extension or a wrong width
        // would change what comes back.
        const uint32_t value = f.width == 2 ? 0xBEEF : 0x80000001u;
        EXPECT_EQ(SetMultiFiber32(gram, f.function, value), 0);
        // Function 56 keeps its value outside the block, so it can be checked through a get alone.
        if (f.offset != SIZE_MAX) {
            EXPECT_EQ(f.width == 2 ? BlockWord(gram, f.offset) : BlockDword(gram, f.offset), value);
        }
        EXPECT_EQ(f.width == 2 ? GetMultiFiber16(gram, f.function) : GetMultiFiber32(gram, f.function), value);
    }
    // The loop above left 0xBEEF in function 60's word. Starting from 0 makes the two toggles by
    // function 61 read 1 and then 0.
    SetMultiFiber32(gram, 60, 0);
    GramFunctionRequest toggle = MakeRequest(kAreaMultiFiber, 61, kOperationSet);
    gram.Dispatch(&toggle);
    EXPECT_EQ(BlockWord(gram, 576), 1);
    gram.Dispatch(&toggle);
    EXPECT_EQ(BlockWord(gram, 576), 0);

    struct Text {
        uint32_t function;
        size_t offset;
        size_t field;
    };
    // The three text fields touch each other: 18 + 30 = 48, 48 + 260 = 308, and 308 + 257 = 565. A
    // text that ran over its field would damage the next one.
    for (const Text& t : {Text{45, 18, 30}, Text{46, 48, 260}, Text{47, 308, 257}}) {
        const std::string longText(t.field + 10, 'x');
        GramFunctionRequest set = TextRequest(kAreaMultiFiber, t.function, kOperationSet, longText.c_str());
        EXPECT_EQ(gram.Dispatch(&set), 0);
        const auto* block = static_cast<const char*>(gram.GetDataBlock());
        // The string is built up to the first zero byte, so its length proves that the terminator
        // lies inside the field.
        EXPECT_EQ(std::string(block + t.offset), std::string(t.field - 1, 'x')) << t.function;
        // The buffer is longer than the field and filled with 'y', so the end of the text must
        // have been written by the get.
        std::vector<char> buffer(t.field + 20, 'y');
        GramFunctionRequest get = TextRequest(kAreaMultiFiber, t.function, kOperationGet, buffer.data());
        EXPECT_EQ(gram.Dispatch(&get), 0);
        EXPECT_EQ(std::strlen(buffer.data()), t.field - 1) << t.function;
    }
    // 565 is the first byte after the last text field, and the overlong text must not have reached
    // it.
    EXPECT_EQ(BlockBytes(gram)[565], 0);
    EXPECT_EQ(SetMultiFiber32(gram, 99, 5), 0);
}

TEST_F(MultiFiberBaseGramTest, RomBlockHoldsTheFactoryDefaults)
{
    RegisterMultiFiberBaseGram();
    CGramOfRom rom;
    CMultiFiberBaseGram* factory = rom.GetMultiFiberGram();
    ASSERT_NE(factory, nullptr);
    BlockImage expected(580);
    // The whole block is compared, so bytes not listed here must be zero. Dword 568 is the fiber
    // count of function 57, and word 10 belongs to function 18.
    expected.Word(0, 10).Word(2, 10).Word(4, 10).Word(6, 10).Word(10, 4).Dword(568, 100).Dword(572, 1);
    EXPECT_EQ(BlockBytes(*factory), expected.Bytes());
}

TEST_F(MultiFiberBaseGramTest, LossTestAnswersAndEntersTheLossTestFunction)
{
    // The loss test gram works with its neighbours in the container, so the Menu and PowerMeter
    // kinds are registered before the container is built.
    RegisterMultiFiberLossTestBaseGram();
    RegisterMenuBaseGram();
    RegisterPowerMeterBaseGram();
    CGramOfSync sync;
    CAbstractFunctionGram* lossTest = sync.GetMultiFiberLossTestGram();
    ASSERT_NE(lossTest, nullptr);
    struct Case {
        uint32_t function;
        uint32_t operation;
        int32_t result;
    };
    // Function 27 is accepted and 28 refused with -1, unlike the multi-fiber gram above, which
    // answers 0 to an id it does not know.
    for (const Case& c : {Case{28, kOperationSet, -1}, Case{100, kOperationGet, -1}, Case{10, kOperationSet, 0},
                          Case{27, kOperationSet, 0}}) {
        GramFunctionRequest request = MakeRequest(kAreaMultiFiberLossTest, c.function, c.operation);
        EXPECT_EQ(sync.Dispatch(&request), c.result) << c.function;
    }
    // The requests went through the container, and the changed menu function is the trace they
    // leave in the Menu gram.
    EXPECT_EQ(sync.GetMenuGram()->GetMenuFunction(), 11);
    GramFunctionRequest enable = GetRequest(kAreaMultiFiberLossTest, 24);
    EXPECT_EQ(sync.Dispatch(&enable), 0);
    EXPECT_EQ(enable.GetValue16(), 1);
    EXPECT_EQ(lossTest->GetDataSize(), 6);
}

} // namespace
} // namespace lumidoc::test
