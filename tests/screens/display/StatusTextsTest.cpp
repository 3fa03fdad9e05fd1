/*
 * Pins the texts the status display gets from its formatters: fixed names looked up by number, a
 * battery time, and an averaging progress shown as a percentage, a power of two or a clock. The
 * lookups return a null pointer for a number without a text and the Format functions fill the
 * caller's buffer, while BatteryTimeText keeps its last text between calls, so the order of its
 * updates matters.
 */
#include "screens/display/StatusTexts.h"

#include <gtest/gtest.h>

#include <string>

TEST(StatusTextsTest, StatusModesAndNoticeKinds)
{
    EXPECT_EQ(GetStatusModeText(0), nullptr);
    EXPECT_EQ(GetStatusModeText(1), nullptr);
    EXPECT_STREQ(GetStatusModeText(2), "Now Searching");
    EXPECT_STREQ(GetStatusModeText(7), "Printing now");
    EXPECT_STREQ(GetStatusModeText(13), "PING");
    EXPECT_EQ(GetStatusModeText(14), nullptr);
    EXPECT_STREQ(GetNoticeKindText(1), "RealTime");
    EXPECT_STREQ(GetNoticeKindText(2), "Average");
    EXPECT_STREQ(GetNoticeKindText(3), "Connection Check");
    EXPECT_STREQ(GetNoticeKindText(4), "Auto Ranging");
    EXPECT_STREQ(GetNoticeKindText(6), "ActiveLine Check");
    EXPECT_EQ(GetNoticeKindText(5), nullptr);
}

TEST(StatusTextsTest, BatteryTimeAndItsOneMinuteHold)
{
    struct Case {
        int32_t minutes;
        const char* text;
    };
    const Case kCases[] = {{19, "****"}, {20, " 0h20m"}, {900, "15h00m"}, {901, ">15h"}, {-5, "****"}};
    for (const Case& c : kCases) {
        char text[16] = {};
        FormatBatteryTime(c.minutes, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.minutes;
    }
    BatteryTimeText battery;
    EXPECT_TRUE(battery.Update(1000, 900));
    // Counted from the update accepted at 1000, 55 is still inside the hold and 56 is past it, so
    // the refused 19 must leave the old text standing.
    EXPECT_FALSE(battery.Update(1055, 19));
    EXPECT_STREQ(battery.GetText(), "15h00m");
    EXPECT_TRUE(battery.Update(1056, 19));
    EXPECT_STREQ(battery.GetText(), "****");
}

TEST(StatusTextsTest, AveragingProgressByCountAndByTime)
{
    struct Case {
        bool byCount;
        int32_t target;
        int32_t progress;
        const char* text;
    };
    // By count, 1000 gives 2^9 because 512 is the largest power of two not above it, and 1 of 1000
    // shows as 1% rather than 0%.
    const Case kCases[] = {
        {true, 1, 1000, "Average 2^9"},  {true, 250, 125, "Average 50%"},  {true, 250, 0, "Average "},
        {true, 1000, 1, "Average 1%"},   {true, 0, 5, "Average 2^2"},    {true, 0, 0, "Average 2^0"},
        {true, 1, 1, "Average 2^0"},     {false, 30, 45, "Average 00:45"}, {false, 30, 3700, "Average >60:00"},
        {false, 0, 0, "Average 00:00"},  {false, 60, 30, "Average 50%"},
    };
    for (const Case& c : kCases) {
        char text[32] = {};
        FormatAveragingProgress(c.byCount, c.target, c.progress, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.target << " " << c.progress;
    }
    EXPECT_EQ(GetAveragingPercent(100, 30), 30);
    EXPECT_EQ(GetAveragingPercent(0, 30), -1);
}
