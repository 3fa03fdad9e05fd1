#include "params/KindGramSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>

namespace {

// Records of other layouts that the shared accessors also serve.
struct ShortsRecord {
    uint16_t shorts[6];
};

struct MixedRecord {
    int32_t first;
    uint16_t second;
    uint16_t third;
    uint16_t fifth; // offset 8
    uint16_t sixth;
    int32_t fourthWord; // offset 12
    int32_t tail;
};

static_assert(offsetof(MixedRecord, fifth) == 8);
static_assert(offsetof(MixedRecord, fourthWord) == 12);

TEST(KindGramSupportTest, InitStateRecordWritesOnlyItsFourFields)
{
    StartupStateRecord record;
    std::memset(&record, 0xAB, sizeof record);
    InitStateRecord(record);

    EXPECT_EQ(record.state, 0);
    EXPECT_EQ(record.word4, -1);
    EXPECT_EQ(record.word8, 0);
    EXPECT_EQ(record.byte12, 0);
    for (uint8_t b : record.unused1) {
        EXPECT_EQ(b, 0xAB);
    }
    for (uint8_t b : record.unused13) {
        EXPECT_EQ(b, 0xAB);
    }
}

TEST(KindGramSupportTest, SetFourWordsStoresInOrderAndTheFourthReadsBack)
{
    const struct {
        int32_t a, b, c, d;
    } cases[] = {
        {1, 2, 3, 4},
        {-1, 0, -1, 0},
        {INT32_MIN, INT32_MAX, 7, -7},
        {0, 0, 0, INT32_MIN},
    };
    for (const auto& c : cases) {
        FourWordRecord record{{11, 12, 13, 14}};
        SetFourWords(record, c.a, c.b, c.c, c.d);
        EXPECT_EQ(record.words[0], c.a);
        EXPECT_EQ(record.words[1], c.b);
        EXPECT_EQ(record.words[2], c.c);
        EXPECT_EQ(record.words[3], c.d);
        EXPECT_EQ(ReturnFourthWord(record), c.d);
    }
}

TEST(KindGramSupportTest, SharedAccessorsReachOffsetEightAndTwelveOfAnyRecord)
{
    ShortsRecord shorts{{1, 2, 3, 4, 5, 6}};
    ClearFifthShort(shorts);
    const uint16_t expected[] = {1, 2, 3, 4, 0, 6};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(shorts.shorts[i], expected[i]) << "short " << i;
    }

    MixedRecord mixed{-5, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, -123456, 99};
    ClearFifthShort(mixed);
    EXPECT_EQ(mixed.fifth, 0);
    EXPECT_EQ(mixed.third, 0xFFFF);
    EXPECT_EQ(mixed.sixth, 0xFFFF);
    EXPECT_EQ(ReturnFourthWord(mixed), -123456);
}

} // namespace
