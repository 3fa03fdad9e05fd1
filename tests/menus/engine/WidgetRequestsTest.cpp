/*
 * Checks the requests that carry reads and sets of keyed values: their bytes, their results and
 * the pending mark that a set leaves behind. Three hooks take the place of the receiving side: the
 * handler answers reads, the post hook takes sets and supplies their result, and the notify hook
 * gets a copy after a set. Each hook stores the request by value in one shared state, which the
 * tests inspect afterwards. Hooks, requester id and pending mark are global, so the fixture sets
 * them before each test and clears them after it.
 */
#include "widgets/core/WidgetRequests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The lists keep requests in order of arrival. The numbers steer the hooks: stored answers a read,
// a handlerResult other than 0 makes the handler return before it writes a value, and postResult
// is what a set gets back.
struct RequestTestState {
    std::vector<GramFunctionRequest> posted;
    std::vector<GramFunctionRequest> notified;
    std::vector<GramFunctionRequest> read;
    int32_t stored = 0;
    int32_t handlerResult = 0;
    int32_t postResult = 0;
};

// The hooks are plain functions and cannot reach the fixture, so they meet the tests in this one
// object.
RequestTestState& RequestState()
{
    static RequestTestState state;
    return state;
}

int32_t RequestTestHandler(GramFunctionRequest& request)
{
    // Recorded before the result is chosen, so refused reads are listed too, and the copy shows
    // the request as it arrived, without an answer.
    RequestState().read.push_back(request);
    if (RequestState().handlerResult != 0) {
        return RequestState().handlerResult;
    }
    // A text request carries a pointer to a buffer, and the answer needs 5 bytes there with its
    // terminator. Other types hold the value in the request itself.
    if (request.valueType == kValueTypeText) {
        std::strcpy(static_cast<char*>(request.GetValuePointer()), "OTDR");
    } else {
        request.SetValue32(static_cast<uint32_t>(RequestState().stored));
    }
    return 0;
}

int32_t RequestTestPost(GramFunctionRequest& request)
{
    RequestState().posted.push_back(request);
    return RequestState().postResult;
}

int32_t RequestTestNotify(GramFunctionRequest& copy)
{
    RequestState().notified.push_back(copy);
    return 0;
}

class WidgetRequestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RequestState() = {};
        SetRequesterId(0x1234);
        SetGramHandler(RequestTestHandler);
        SetPostHook(RequestTestPost);
        SetNotifyHook(RequestTestNotify);
        ClearSetPending();
    }
    void TearDown() override
    {
        SetGramHandler(nullptr);
        SetPostHook(nullptr);
        SetNotifyHook(nullptr);
        SetRequesterId(0);
        ClearSetPending();
    }
    // Turns the whole request into bytes so that positions and unused bytes can be compared, not
    // just named fields.
    static std::vector<uint8_t> Bytes(const GramFunctionRequest& request)
    {
        std::vector<uint8_t> bytes(sizeof request);
        std::memcpy(bytes.data(), &request, sizeof request);
        return bytes;
    }
};

// In order: area 13, function 32, first index 2, second index 3.
constexpr GramFunctionKey kTestKey{13, 32, 2, 3};

TEST_F(WidgetRequestsTest, RequestsAreFilledByteForByte)
{
    struct Case {
        uint32_t valueType;
        int32_t (*send)();
        std::vector<uint8_t> value;
    };
    // Static so that the lambdas below can use them without a capture; a lambda with a capture
    // would not convert to the plain function pointer in Case.
    static float floatValue = 1.5f;
    static double doubleValue = -2.25;
    static const char* text = "abc";
    // The value field is 8 bytes long. A float fills the first 4, and the rest must be zero.
    std::vector<uint8_t> floatBytes(8, 0);
    std::memcpy(floatBytes.data(), &floatValue, 4);
    std::vector<uint8_t> doubleBytes(8, 0);
    std::memcpy(doubleBytes.data(), &doubleValue, 8);
    std::vector<uint8_t> textBytes(8, 0);
    const auto textAddress = reinterpret_cast<uintptr_t>(text);
    // A text set sends the address of the characters, not the characters.
    std::memcpy(textBytes.data(), &textAddress, sizeof textAddress);
    // Values are laid out with the low byte first, so 0xBEEF becomes EF BE and -2 becomes FE FF FF
    // FF. In the preset key of the last row the third number, 7, is the value to send, and the two
    // indexes follow it.
    const std::vector<Case> cases = {
        {kValueType16, [] { return SetGramShort(kTestKey, 0xBEEF); }, {0xEF, 0xBE, 0, 0, 0, 0, 0, 0}},
        {kValueType32, [] { return SetGramInt(kTestKey, -2); }, {0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {kValueTypeFloat, [] { return SetGramFloat(kTestKey, floatValue); }, floatBytes},
        {kValueTypeDouble, [] { return SetGramDoubleValue(kTestKey, doubleValue); }, doubleBytes},
        {kValueTypeText, [] { return SetGramText(kTestKey, text); }, textBytes},
        {kValueTypePair, [] { return SetGramIntPair(kTestKey, 1, 2); }, {1, 0, 0, 0, 2, 0, 0, 0}},
        {kValueType16, [] { return SetGramShortPreset({13, 32, 7, 2, 3}); }, {7, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RequestState().posted.clear();
        EXPECT_EQ(c.send(), 0);
        ASSERT_EQ(RequestState().posted.size(), 1u);
        const std::vector<uint8_t> bytes = Bytes(RequestState().posted[0]);
        const std::vector<uint8_t> head = {0, 0, 0, 0x80, 0x34, 0x12, 0, 0};
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8), head) << "marker, stamped requester";
        const GramFunctionRequest& r = RequestState().posted[0];
        EXPECT_EQ(r.valueType, c.valueType);
        EXPECT_EQ(r.operation, 1u);
        EXPECT_EQ(r.area, 13);
        EXPECT_EQ(r.keyWord, 2u) << "first index in bytes 20-23";
        EXPECT_EQ(r.function, 32u);
        EXPECT_EQ(r.index, 3u) << "second index in bytes 28-31";
        EXPECT_EQ(r.reserved1, 0u);
        // The value starts at byte 40 and runs to the end, so this also fixes the size of a
        // request at 48 bytes.
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 40, bytes.end()), c.value) << c.valueType;
    }

    RequestState().stored = 0x7777;
    EXPECT_EQ(GetGramShortValue(kTestKey), 0x7777);
    const GramFunctionRequest& read = RequestState().read.back();
    EXPECT_EQ(read.operation, 0u);
    EXPECT_EQ(read.requester, 0u) << "reads are not stamped";
    EXPECT_EQ(read.valueType, kValueType16);
}

TEST_F(WidgetRequestsTest, SetStaysPendingUntilCleared)
{
    EXPECT_EQ(IsSetPending(), 0);
    SetGramShort(kTestKey, 5);
    EXPECT_EQ(IsSetPending(), 1);
    ASSERT_EQ(RequestState().notified.size(), 1u);
    EXPECT_EQ(RequestState().notified[0].requester, 0x1234u);
    SetGramShort(kTestKey, 6);
    EXPECT_EQ(IsSetPending(), 1);
    ClearSetPending();
    EXPECT_EQ(IsSetPending(), 0);

    // Nothing pending: the notify copy's value is cleared and nothing is told.
    GramFunctionRequest copy = MakeGramRequest(kTestKey, kValueType16, true);
    copy.SetValue16(9);
    EXPECT_EQ(NotifyAfterSet(copy), 1);
    EXPECT_EQ(copy.GetValue16(), 0);
}

TEST_F(WidgetRequestsTest, SetResultIsTheSynchronisationAnswer)
{
    RequestState().postResult = 0;
    EXPECT_EQ(SetGramShort(kTestKey, 0x55), 0) << "accepted, whatever value was sent";
    // The post hook's result is handed back unchanged, also by ExecuteGramFunction. Without a post
    // hook a set returns 0, the same as an accepted one.
    RequestState().postResult = 42;
    EXPECT_EQ(SetGramShort(kTestKey, 0), 42) << "refused with its code";
    EXPECT_EQ(ExecuteGramFunction(kTestKey), 42);
    SetPostHook(nullptr);
    EXPECT_EQ(SetGramShort(kTestKey, 0x55), 0);
}

TEST_F(WidgetRequestsTest, NoKeyReadsZeroAndPostsNothing)
{
    const GramFunctionKey none{-1, -1, 0, 0};
    RequestState().stored = 9;
    int32_t value = 7;
    // A key of -1 is answered without asking the handler: the call returns 1 and overwrites the 7
    // with 0. A refused read does the opposite, returning 0 and leaving the output as it was.
    EXPECT_EQ(GetGramInt(none, &value), 1);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(RequestState().read.empty()) << "the handler is not called";
    EXPECT_EQ(SetGramShort(none, 0x1234), 0);
    EXPECT_EQ(StepGramInt(none, 1), 0);
    EXPECT_TRUE(RequestState().posted.empty());
    EXPECT_TRUE(RequestState().notified.empty());
    EXPECT_EQ(IsSetPending(), 0);

    SetGramHandler(nullptr);
    uint16_t shortValue = 3;
    EXPECT_EQ(GetGramShort(kTestKey, &shortValue), 1) << "no handler installed";
    EXPECT_EQ(shortValue, 0);
}

TEST_F(WidgetRequestsTest, RefusedReadsGiveZeroAndLeaveTheOutput)
{
    RequestState().stored = 5;
    // The low 16 bits of this result are zero, so it does not count as a refusal. The value is 0
    // all the same, because the handler returned before storing the 5.
    RequestState().handlerResult = 0x10000; // high bits only: still answered
    EXPECT_EQ(GetGramShortValue(kTestKey), 0);
    RequestState().handlerResult = 3;
    EXPECT_EQ(GetGramShortValue(kTestKey), 0);
    int32_t value = 77;
    EXPECT_EQ(GetGramInt(kTestKey, &value), 0);
    EXPECT_EQ(value, 77);
    double real = 1.0;
    EXPECT_EQ(QueryGramDouble(kTestKey, &real), 0);
    EXPECT_EQ(real, 1.0);
    // Text differs from the numbers above: a refused read empties the buffer, while 77 and 1.0
    // were left in place.
    char text[8] = "x";
    EXPECT_EQ(GetGramText(kTestKey, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    RequestState().handlerResult = 0;
    // Room for 3 bytes leaves two characters and the terminator, so the answer is cut to OT and
    // still counts as success.
    EXPECT_EQ(QueryGramText(kTestKey, text, 3), 1);
    EXPECT_STREQ(text, "OT");
    int32_t first = 0;
    int32_t second = 0;
    RequestState().stored = 11;
    EXPECT_EQ(GetGramIntPair(kTestKey, &first, &second), 1);
    EXPECT_EQ(first, 11);
}

TEST_F(WidgetRequestsTest, StepPostsTheAbsoluteValue)
{
    RequestState().stored = 5;
    // A step is a read followed by an ordinary set: 5 is read, -1 is added and 4 is posted, so the
    // receiver never sees the step itself.
    EXPECT_EQ(StepGramInt(kTestKey, -1), 0);
    ASSERT_EQ(RequestState().posted.size(), 1u);
    const GramFunctionRequest& posted = RequestState().posted[0];
    EXPECT_EQ(static_cast<int32_t>(posted.GetValue32()), 4);
    EXPECT_EQ(posted.area, 13) << "no relative bit";
    ASSERT_FALSE(RequestState().read.empty());
    EXPECT_EQ(RequestState().read.back().area, 13) << "read just before sending, without the bit";
    ASSERT_EQ(RequestState().notified.size(), 1u);
    EXPECT_EQ(RequestState().notified[0].area, 13);
}

} // namespace
