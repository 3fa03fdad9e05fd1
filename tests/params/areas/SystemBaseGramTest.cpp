/*
 * Checks how requests reach the operations of the system and self-test grams, and what comes back
 * in the request and as Dispatch's result. A recording subclass overrides some system operations
 * and notes the indexes, sizes and texts it is given, while the plain base grams show the default
 * answers. The last test registers both kinds, builds containers and sends requests through them,
 * so routing by area is covered as well. The two grams treat unknown functions differently: the
 * system gram answers 0, the self-test gram 1.
 */
#include "support/params/areas/AreaRequestSupport.h"

#include "params/Gram.h"
#include "params/GramContainers.h"
#include "params/areas/SelfTestBaseGram.h"
#include "params/areas/SystemBaseGram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lumidoc::test {
namespace {

// A kind that answers and records what the dispatcher hands it.
class RecordingSystemGram : public CSystemBaseGram {
public:
    using CSystemBaseGram::CSystemBaseGram;

    uint16_t GetFunction6() override { return 2; }
    // Get and set append to the same list, so one comparison shows that both ran, in which order
    // and with which index.
    uint32_t GetFlashWriteCount(uint16_t index) override
    {
        indexes.push_back(index);
        return 0x12345678u;
    }
    int32_t SetFlashWriteCount(uint16_t index, uint32_t value) override
    {
        indexes.push_back(index);
        stored = value;
        return 0;
    }
    int32_t GetFirmwareVersion(char* buffer, size_t size) override
    {
        // The size is recorded because the request carries no length; it shows what the dispatcher
        // supplies.
        sizes.push_back(size);
        std::strcpy(buffer, "F1.02");
        // This result differs from the 44 of GetIdentification, so a test can tell whether an
        // operation's own result is passed on.
        return 33;
    }
    int32_t GetIdentification(char* buffer, size_t size) override
    {
        sizes.push_back(size);
        std::strcpy(buffer, "QUENTARA,X");
        return 44;
    }
    int32_t SetModel(const char* text) override
    {
        // The text is copied into the string, so it can be checked after the request is reused.
        model = text;
        return 7;
    }

    std::vector<uint16_t> indexes;
    std::vector<size_t> sizes;
    uint32_t stored = 0;
    std::string model;
};

TEST(SystemBaseGramTest, GetOnlyRowsIgnoreASetAndKeepTheValue)
{
    RecordingSystemGram gram(nullptr);
    // These rows have no set operation. A set is not an error: it returns 0 and leaves the
    // caller's value as it was.
    for (uint32_t function : {1u, 2u, 4u, 5u, 6u, 31u, 32u, 47u, 53u, 54u, 55u, 56u, 58u, 59u}) {
        GramFunctionRequest request = SetRequest32(kAreaSystem, function, 0xCAFE0001u);
        EXPECT_EQ(gram.Dispatch(&request), 0) << function;
        EXPECT_EQ(request.GetValue32(), 0xCAFE0001u) << function;
        EXPECT_TRUE(RestUntouched(request, 4)) << function;
    }
    // Functions 1 and 4 are in the list above; an empty record shows that a set did not start
    // their text operations.
    EXPECT_TRUE(gram.sizes.empty());
}

TEST(SystemBaseGramTest, GetsWriteOnlyTheirTypeAndTextsHonourTheirRow)
{
    RecordingSystemGram gram(nullptr);

    GramFunctionRequest request = GetRequest(kAreaSystem, 6);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue16(), 2);
    EXPECT_TRUE(RestUntouched(request, 2));

    // Function 46 hands the request's index to both operations.
    request = GetRequest(kAreaSystem, 46, 3);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue32(), 0x12345678u);
    EXPECT_TRUE(RestUntouched(request, 4));
    // The arguments are the value 99 and then the index 3; the checks below would fail if the two
    // were swapped on the way.
    request = SetRequest32(kAreaSystem, 46, 99, 3);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.indexes, (std::vector<uint16_t>{3, 3}));
    EXPECT_EQ(gram.stored, 99u);

    // Function 4 returns its operation's result; function 1 does not.
    char text[CSystemBaseGram::kTextSize];
    request = TextRequest(kAreaSystem, 4, kOperationGet, text);
    EXPECT_EQ(gram.Dispatch(&request), 33);
    EXPECT_STREQ(text, "F1.02");
    request = TextRequest(kAreaSystem, 1, kOperationGet, text);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_STREQ(text, "QUENTARA,X");
    // Both text gets are told kTextSize, so a caller's buffer must hold at least that many
    // characters.
    EXPECT_EQ(gram.sizes, (std::vector<size_t>{sizeof text, sizeof text}));

    // A text set hands the caller's text on; a null address reaches nothing.
    request = TextRequest(kAreaSystem, 9, kOperationSet, "MODEL-9");
    EXPECT_EQ(gram.Dispatch(&request), 7);
    EXPECT_EQ(gram.model, "MODEL-9");
    request = TextRequest(kAreaSystem, 4, kOperationGet, nullptr);
    // The result is 0 and not 33, and the size list does not grow: with a null address the
    // operation is not called at all.
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.sizes.size(), 2u);
}

TEST(SystemBaseGramTest, BaseBodiesAndUnknownIds)
{
    CSystemBaseGram gram(nullptr);
    // The system base gram keeps no data of its own, so code that copies or compares blocks must
    // expect null with size 0.
    EXPECT_EQ(gram.GetDataBlock(), nullptr);
    EXPECT_EQ(gram.GetDataSize(), 0);
    EXPECT_EQ(gram.GetUnroutedValue(), 1);

    // Unknown ids are tried with both operations and are silently accepted, with the request's
    // value left alone.
    for (uint32_t function : {3u, 7u, 8u, 35u, 57u, 60u, 0xFFFFu}) {
        for (uint32_t operation : {kOperationGet, kOperationSet}) {
            GramFunctionRequest request = MakeRequest(kAreaSystem, function, operation);
            EXPECT_EQ(gram.Dispatch(&request), 0) << function;
            EXPECT_TRUE(RestUntouched(request, 0)) << function;
        }
    }
    // The base's gets answer 0; a run answers 0 and a run row ignores a get.
    GramFunctionRequest request = GetRequest(kAreaSystem, 6);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue16(), 0);
    request = GetRequest(kAreaSystem, 28);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_TRUE(RestUntouched(request, 0));
    // The Network Setup availability is a get only; the base answers 0.
    request = GetRequest(kAreaSystem, SystemFunction::NetworkSetupAvailable);
    // The 7 is put in first so that the 0 read afterwards must have been written by the get.
    request.SetValue16(7);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue16(), 0);
    request = SetRequest16(kAreaSystem, SystemFunction::NetworkSetupAvailable, 1);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue16(), 1);
}

TEST(SelfTestBaseGramTest, FunctionOneKeepsItsWordAndUnknownIdsAreRefused)
{
    CSelfTestBaseGram gram(nullptr);
    // The later checks read the block as a uint16_t, so a wrong size has to end the test here.
    ASSERT_EQ(gram.GetDataSize(), 2);
    EXPECT_EQ(*static_cast<uint16_t*>(gram.GetDataBlock()), 0);

    GramFunctionRequest request = SetRequest16(kAreaSelfTest, 1, 7);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    // A new request is used for the get, so the 7 can only come from the gram and not from the
    // set's own value.
    request = GetRequest(kAreaSelfTest, 1);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue16(), 7);
    EXPECT_TRUE(RestUntouched(request, 2));

    for (uint32_t function : {4u, 100u, 0xFFFFu}) {
        request = GetRequest(kAreaSelfTest, function);
        // Unlike the system gram, this one reports an unknown function with 1, and still leaves
        // the value untouched.
        EXPECT_EQ(gram.Dispatch(&request), 1) << function;
        EXPECT_TRUE(RestUntouched(request, 0));
    }
    // Function 2 is a get only: a set leaves the value.
    request = SetRequest16(kAreaSelfTest, 2, 5);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue16(), 5);
}

TEST(SelfTestBaseGramTest, CopyTakesTheWordAndANullSourceNothing)
{
    CSelfTestBaseGram gram(nullptr);
    CSelfTestBaseGram source(nullptr);
    source.SetFunction1(0x1234);
    // The target starts with a nonzero word, so a null copy that cleared it would be noticed.
    gram.SetFunction1(0x0042);

    gram.CopyDataFrom(nullptr);
    EXPECT_EQ(*static_cast<uint16_t*>(gram.GetDataBlock()), 0x0042);
    gram.CopyDataFrom(source.GetDataBlock());
    EXPECT_EQ(*static_cast<uint16_t*>(gram.GetDataBlock()), 0x1234);
}

using SystemAndSelfTestRegistrationTest = GramRegistryTest;

TEST_F(SystemAndSelfTestRegistrationTest, ContainersHoldTheBaseGrams)
{
    // Registration comes before the containers are built, since they are expected to hold their
    // grams from the start.
    RegisterSystemBaseGram();
    RegisterSelfTestBaseGram();
    CGramOfSync sync;
    CGramOfDisplay display;
    ASSERT_NE(sync.GetSystemGram(), nullptr);
    // The gram's owner is the container that holds it, not the container it happens to be asked
    // through.
    EXPECT_EQ(sync.GetSystemGram()->GetOwner(), &sync);

    GramFunctionRequest request = SetRequest16(kAreaSelfTest, 1, 9);
    // The container passes the request on by its area; the 9 read back below shows that set and
    // get reached the same gram.
    EXPECT_EQ(sync.Dispatch(&request), 0);
    request = GetRequest(kAreaSelfTest, 1);
    EXPECT_EQ(sync.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue16(), 9);

    // The display container holds no SelfTest gram.
    request = GetRequest(kAreaSelfTest, 4);
    EXPECT_EQ(display.Dispatch(&request), 0);
    EXPECT_TRUE(RestUntouched(request, 0));
}

} // namespace
} // namespace lumidoc::test
