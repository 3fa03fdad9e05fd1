// The Network Valid gram: rounded and clamped numbers, the address texts, the
// values in force read from the system manager, and the password handed out
// to local readers only.

#include "support/params/FakeGrams.h"
#include "support/grams/sync/AreaRequestSupport.h"
#include "support/grams/sync/FakeSyncSystemManager.h"

#include "grams/valid/NetworkValidGram.h"
#include "grams/valid/ValidGrams.h"
#include "params/areas/BaseGrams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace lumidoc::test {
namespace {

// Drives the Network gram through set and get requests and checks what it stored or answered.
// Writes go through Set and SetText. The getters called with a CNetworkBaseGram qualifier then
// read the plain store past the Valid overrides, while Get and GetText show what a requester
// receives. The registered kinds and the system manager pointer are global state, so SetUp fills
// them before the container exists and TearDown empties them after it is gone.
constexpr GramSlotFill kNetworkTestAreas[] = {{kAreaNetwork, GramKind::Valid}};

class NetworkValidGramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        SetSyncSystemManager(&manager_);
        gram_ = std::make_unique<TestContainer>(kNetworkTestAreas);
    }
    void TearDown() override
    {
        // The gram goes first, while the manager it reads is still set. The global pointer must
        // then be cleared, because manager_ dies with the fixture and the pointer would dangle
        // into the next test.
        gram_.reset();
        SetSyncSystemManager(nullptr);
        ClearGramKinds();
    }

    CNetworkValidGram& Network() { return *static_cast<CNetworkValidGram*>(gram_->GetNetworkGram()); }
    int32_t Set(uint16_t function, int32_t value, uint32_t index = 255)
    {
        // A negative value travels as its unsigned bit pattern, so -1 arrives as 0xFFFFFFFF and
        // the gram has to read it as signed to clamp it to 0.
        return SetOn(*gram_, kAreaNetwork, function, static_cast<uint32_t>(value), index);
    }
    int32_t SetText(uint16_t function, const char* text) { return TextOn(*gram_, kAreaNetwork, function, kOperationSet, text); }
    uint32_t Get(uint16_t function, uint32_t index = 255) { return GetOn(*gram_, kAreaNetwork, function, index); }
    std::string GetText(uint16_t function, uint32_t origin)
    {
        char buffer[32];
        // The filling makes a get that writes nothing visible: it would come back as 32 characters
        // of x, so an empty result proves that a terminator was written.
        std::memset(buffer, 'x', sizeof buffer);
        TextOn(*gram_, kAreaNetwork, function, kOperationGet, buffer, origin);
        return std::string(buffer, strnlen(buffer, sizeof buffer));
    }

    FakeSyncSystemManager manager_;
    std::unique_ptr<TestContainer> gram_;
};

TEST_F(NetworkValidGramTest, NumbersAreRoundedAndClamped)
{
    EXPECT_EQ(Set(7, 9000), 0);
    EXPECT_EQ(Network().CNetworkBaseGram::GetControlTimeout(), 7200);
    Set(7, -1);
    EXPECT_EQ(Network().CNetworkBaseGram::GetControlTimeout(), 0);

    struct Case {
        int32_t value;
        uint16_t stored;
    };
    // An octet holds 0 to 255: 300 is cut to 255, -5 is raised to 0 and 17 is kept. The request
    // still answers 0, as clamping is not a refusal.
    for (const Case c : {Case{300, 255}, Case{-5, 0}, Case{17, 17}}) {
        EXPECT_EQ(Set(100, c.value, 2), 0);
        EXPECT_EQ(Network().CNetworkBaseGram::GetIpAddressOctet(2), c.stored) << c.value;
        EXPECT_EQ(Set(103, c.value, 5), 0);
        EXPECT_EQ(Network().CNetworkBaseGram::GetFunction103(5), c.stored) << c.value;
    }
    EXPECT_EQ(Set(101, 10, 4), kNetworkRefused); // the plain store refuses the index
}

TEST_F(NetworkValidGramTest, TimeZoneHourAndMinuteLimitEachOther)
{
    Set(26, 30);
    // The part set second gives way. Hour 13 becomes 12 while 30 minutes are stored, and is kept
    // once the minutes are 0.
    Set(25, 13);
    EXPECT_EQ(Network().GetTimeZoneHour(), 12);
    Set(26, 0);
    Set(25, 13);
    EXPECT_EQ(Network().GetTimeZoneHour(), 13);
    Set(25, -12);
    Set(26, 45);
    EXPECT_EQ(Network().GetTimeZoneMinute(), 0);
    Set(25, 5);
    Set(26, 75);
    EXPECT_EQ(Network().GetTimeZoneMinute(), 59);
}

TEST_F(NetworkValidGramTest, AddressTextsMustBeDottedAddresses)
{
    EXPECT_EQ(SetText(37, "192.168.1.2"), 0); // 11 characters
    EXPECT_EQ(Network().CNetworkBaseGram::GetIpAddressOctet(3), 2);
    EXPECT_EQ(SetText(38, "255.255.255.0"), 0);
    // An empty last part, a four-digit part, a fifth part, letters and an empty text.
    for (const char* text : {"1.2.3.", "192.168.100.2000", "1.2.3.4.5", "a.b.c.d", ""}) {
        EXPECT_EQ(SetText(38, text), CNetworkValidGram::kInvalidAddress) << text;
        EXPECT_EQ(SetText(39, text), CNetworkValidGram::kInvalidAddress) << text;
    }
    EXPECT_EQ(Network().CNetworkBaseGram::GetNetMaskOctet(0), 255); // nothing stored
    EXPECT_EQ(Network().CNetworkBaseGram::GetNetMaskOctet(3), 0);
}

TEST_F(NetworkValidGramTest, GettersShowTheManagersValues)
{
    manager_.network["State"] = 0x101;
    manager_.network["LinkState"] = 1;
    manager_.network["ControlTimeout"] = 900;
    manager_.network["UpnpEnable"] = 1;
    manager_.addresses[SyncNetworkAddress::Gateway] = {10, 0, 0, 254};
    // The store is given 0, so the 1 read next must come from the manager's 0x101.
    Set(0, 0);
    EXPECT_EQ(Get(0), 1u); // low byte
    EXPECT_EQ(Get(1), 1u);
    EXPECT_EQ(Get(7), 900u);
    EXPECT_EQ(Get(47), 1u);
    EXPECT_EQ(Get(102, 3), 254u);
    EXPECT_EQ(GetText(39, kOriginLocal), "10.0.0.254");

    // A stored 2 of function 3 reads 1 while DHCP is off.
    Set(3, 2);
    EXPECT_EQ(Get(3), 1u);
    // The stored 2 was hidden, not overwritten: it shows again without another set.
    manager_.network["TcpIpDhcp"] = 1;
    EXPECT_EQ(Get(2), 1u);
    EXPECT_EQ(Get(3), 2u);
}

TEST_F(NetworkValidGramTest, PasswordIsHandedToLocalReadersOnly)
{
    manager_.userName = "operator";
    manager_.password = "secret";
    EXPECT_EQ(GetText(5, kOriginRemote), "operator");
    EXPECT_EQ(GetText(6, kOriginRemote), "");
    EXPECT_EQ(GetText(6, kOriginLocal), "secret");
    // Without a manager even a local reader gets an empty text, and numbers read 0.
    SetSyncSystemManager(nullptr);
    EXPECT_EQ(GetText(6, kOriginLocal), "");
    EXPECT_EQ(Get(0), 0u);
}

} // namespace
} // namespace lumidoc::test
