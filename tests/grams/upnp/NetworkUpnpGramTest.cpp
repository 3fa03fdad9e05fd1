/*
 * Checks what setting the UPnP switch, Network function 47, does beyond storing the value. A
 * request goes to a UPnP container, and the tests then look at the stored block, the fake
 * manager's network values and the global redraw flag. Switching off touches the block alone;
 * switching on also resets the status word and asks for a redraw.
 */
#include "support/grams/sync/AreaRequestSupport.h"
#include "support/grams/sync/FakeSyncSystemManager.h"

#include "grams/upnp/NetworkUpnpGram.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/NetworkBaseGram.h"
#include "platform/status/DisplayFlags.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class NetworkUpnpGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterUpnpKindGrams();
        SetSyncSystemManager(&manager);
        DisplayRefreshPending.store(0);
        // Built after the registrations, so that the kinds exist when the container gets its
        // grams.
        container = std::make_unique<CGramOfUpnp>();
    }
    void TearDown() override
    {
        SetSyncSystemManager(nullptr);
        DisplayRefreshPending.store(0);
    }
    uint16_t StoredSwitch()
    {
        return static_cast<const NetworkBlock*>(container->GetNetworkGram()->GetDataBlock())->UpnpEnabled;
    }

    lumidoc::test::FakeSyncSystemManager manager;
    std::unique_ptr<CGramOfUpnp> container;
};

TEST_F(NetworkUpnpGramTest, SwitchOffOnlyStores)
{
    ASSERT_NE(dynamic_cast<CNetworkUpnpGram*>(container->GetNetworkGram()), nullptr);
    EXPECT_EQ(lumidoc::test::SetOn(*container, kAreaNetwork, 47, 0), 0);
    EXPECT_EQ(StoredSwitch(), 0);
    // Uses count because operator[] would insert the key.
    EXPECT_EQ(manager.network.count("UpnpStatus"), 0u);
    EXPECT_EQ(DisplayRefreshPending.load(), 0);
}

TEST_F(NetworkUpnpGramTest, SwitchOnResetsTheStatusWordAndRedraws)
{
    // Starts at 3, since a missing key would read as 0 even if nothing had been written.
    manager.network["UpnpStatus"] = 3;
    EXPECT_EQ(lumidoc::test::SetOn(*container, kAreaNetwork, 47, 1), 0);
    EXPECT_EQ(StoredSwitch(), 1);
    EXPECT_EQ(manager.network["UpnpStatus"], 0);
    EXPECT_EQ(DisplayRefreshPending.load(), 1);
}

} // namespace
