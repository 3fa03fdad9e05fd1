/*
 * Checks the ping test screen: its four counter cells, its title and its address label. The sent
 * and received counts come through callbacks that return two globals, and UpdateCounters turns
 * them into the texts that Cell reads. The callbacks must be installed before the counters are
 * updated. Captions come from the message registry, which one test refills to imitate a change of
 * language.
 */
#include "ToolScreenTextScope.h"

#include "gfx/toolkit/GTLabel.h"
#include "platform/messages/MessageTextRegistry.h"
#include "screens/tools/IPTestContainer.h"
#include "screens/tools/IPTestRootContainer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lumidoc::screens::test::ToolScreenTextScope;

// Globals, so that the counter lambdas can read them without captures.
uint32_t g_ipTestSent = 0;
uint32_t g_ipTestReceived = 0;

class IPTestRootContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IPTestPingCounters counters;
        counters.sent = [] { return g_ipTestSent; };
        counters.received = [] { return g_ipTestReceived; };
        SetIPTestPingCounters(counters);
        root.BuildChildren();
        // The counter texts are reached through a free function, not through the screen, so they
        // are reset for each test.
        root.ResetCounters();
    }
    // Replaces the callbacks with an empty set, so none of this fixture's lambdas stay installed
    // after the test.
    void TearDown() override { SetIPTestPingCounters({}); }

    std::string Cell(int32_t column) const { return GetIPTestCounterTexts().rows[0][column]; }
    std::string AddressShown() const { return root.GetPanel()->GetAddressLabel()->GetText(); }
    void Count(uint32_t sent, uint32_t received)
    {
        g_ipTestSent = sent;
        g_ipTestReceived = received;
        root.UpdateCounters();
    }

    ToolScreenTextScope texts;
    CIPTestRootContainer root{44, 0, 0, 800, 600, nullptr, nullptr, nullptr};
};

TEST_F(IPTestRootContainerTest, BeforeAnyTestTheAddressIsMaskedAndTheCountersZero)
{
    EXPECT_EQ(AddressShown(), "Dest. Address : XXX.XXX.XXX.XXX");
    for (int32_t column = 0; column < IPTestCounterTexts::kColumns; ++column) {
        EXPECT_EQ(Cell(column), "0");
    }
}

TEST_F(IPTestRootContainerTest, CountersShowSentReceivedLostAndTruncatedLoss)
{
    struct Case {
        uint32_t sent;
        uint32_t received;
        const char* cells[4];
    };
    // The cells are sent, received, lost and loss in percent. For 3 sent and 2 received, 1 * 100 /
    // 3 is cut to 33. Nothing sent counts as 100 percent loss.
    const Case cases[] = {
        {10, 7, {"10", "7", "3", "30"}},
        {3, 2, {"3", "2", "1", "33"}},
        {0, 0, {"0", "0", "0", "100"}},
        {4, 4, {"4", "4", "0", "0"}},
        // Read between the two increments of one ping: never negative.
        {5, 6, {"5", "6", "0", "0"}},
    };
    for (const Case& c : cases) {
        Count(c.sent, c.received);
        for (int32_t column = 0; column < 4; ++column) {
            EXPECT_EQ(Cell(column), c.cells[column]) << c.sent << "/" << c.received << " column " << column;
        }
    }
    root.ResetCounters();
    // A reset shows 0 percent, unlike an update with nothing sent, which shows 100.
    EXPECT_EQ(Cell(3), "0");
}

TEST_F(IPTestRootContainerTest, ReceivedCountIsReadBeforeTheSentCount)
{
    // The sent count moves on as soon as the received count has been read.
    IPTestPingCounters counters;
    // Reading the received count moves sent from 8 to 9. Read in this order, 9 - 8 gives 1 lost
    // and 100 / 9 gives 11 percent; the other order would give 0 for both.
    counters.received = [] {
        g_ipTestSent = 9;
        return g_ipTestReceived;
    };
    counters.sent = [] { return g_ipTestSent; };
    SetIPTestPingCounters(counters);
    g_ipTestSent = 8;
    g_ipTestReceived = 8;
    root.UpdateCounters();
    EXPECT_EQ(Cell(2), "1");
    EXPECT_EQ(Cell(3), "11");
}

TEST_F(IPTestRootContainerTest, LanguageChangeRedrawsBothLabelsWithTheSameAddress)
{
    root.SetResultText("192.168.1.20");
    root.Redraw();
    EXPECT_EQ(root.GetPanel()->GetTitleLabel()->GetText(), std::string("PING statistics"));
    EXPECT_EQ(AddressShown(), "Dest. Address : 192.168.1.20");

    static const char* const kOther[] = {"Ziel", "Ping-Statistik"};
    auto& registry = lumidoc::messages::GetMessageTextRegistry();
    // The first set of texts is dropped so that the two captions can be registered again under
    // 3502 and 3510.
    registry.Clear();
    ASSERT_EQ(registry.Register(kOther, 1, 3502), 0);
    ASSERT_EQ(registry.Register(kOther + 1, 1, 3510), 0);

    // A logging tick redraws only the status bar: the labels keep their texts.
    root.OnPowerMeterChanged();
    EXPECT_EQ(AddressShown(), "Dest. Address : 192.168.1.20");

    root.OnLanguageChanged();
    EXPECT_EQ(root.GetPanel()->GetTitleLabel()->GetText(), std::string("Ping-Statistik"));
    EXPECT_EQ(AddressShown(), "Ziel : 192.168.1.20");
}

TEST_F(IPTestRootContainerTest, AddressKeepsAtMostFortyBytes)
{
    const std::string longText(60, '9');
    root.SetResultText(longText.c_str());
    // Of the 60 characters passed in, the first 40 remain and the rest are cut off.
    EXPECT_EQ(std::string(root.GetPanel()->GetAddressText()), longText.substr(0, 40));
}

} // namespace
