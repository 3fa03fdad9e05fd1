// The display kind's Network gram over recording roots: starting and
// stopping the IP test.

#include "RecordingDisplayWorld.h"

namespace lumidoc::test {
namespace {

using Log = std::vector<std::string>;

class NetworkDisplayGramTest : public RecordingDisplayTest {
protected:
    // Stores the address under function 106, one octet per index from 0: 192, 168, 0, 100 reads as
    // 192.168.0.100. A failed ASSERT leaves this helper, not the calling test.
    void SetOctets(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        uint32_t index = 0;
        for (const uint32_t octet : {a, b, c, d}) {
            ASSERT_EQ(SetOn(*gram_, kAreaNetwork, 106, octet, index++), 0);
        }
    }
};

TEST_F(NetworkDisplayGramTest, StartShowsTheAddressAndResetsTheCounters)
{
    SetOctets(192, 168, 0, 100);
    EXPECT_EQ(Set(kAreaNetwork, 46, 1), 0);
    EXPECT_EQ(Manager().GetStatusMode(), 13);
    EXPECT_EQ(Events(), (Log{"IPTest.SetResultText(192.168.0.100)", "IPTest.ResetCounters", "IPTest.Redraw"}));
    EXPECT_TRUE(Refreshed());

    // Stop: status mode 0, address and counters kept, the screen redrawn.
    SetOctets(10, 0, 0, 1);
    EXPECT_EQ(Set(kAreaNetwork, 46, 0), 0);
    EXPECT_EQ(Manager().GetStatusMode(), 0);
    EXPECT_EQ(Events(), (Log{"IPTest.Redraw"}));
    EXPECT_TRUE(Refreshed());
}

TEST_F(NetworkDisplayGramTest, OtherNetworkSettingsTouchNoScreen)
{
    // The first element names the pair type, which the plain braces after it take on. Function 106
    // gets octet index 0, the others 255. The result is ignored: accepted or refused, the request
    // must stay silent.
    for (const auto& [function, value] : {std::pair<uint16_t, uint32_t>{106, 7}, {47, 1}, {0, 1}, {45, 30}}) {
        Set(kAreaNetwork, function, value, function == 106 ? 0 : 255);
        EXPECT_TRUE(Events().empty()) << function;
        EXPECT_FALSE(Refreshed()) << function;
    }
}

} // namespace
} // namespace lumidoc::test
