// MISC and NETWork through the exchange and the real tree, without the
// administrator right (the login settings with it: the started application's
// test over the real port).

#include "FakeInstrumentServices.h"
#include "TreeCommandRig.h"

#include "params/GramAreaId.h"
#include "platform/status/InstrumentStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using remote_tree_test::FakeInstrumentServices;
using remote_tree_test::TreeCommandRig;

class MiscNetworkCommandsTest : public ::testing::Test {
protected:
    MiscNetworkCommandsTest()
    {
        rig.Value(kAreaMenu, 21) = 1;
        rig.Value(kAreaNetwork, 0) = 1;
        rig.Value(kAreaNetwork, 47) = 0;
        // The UPnP-enabled word is read from the synchronisation settings.
        services.settings[{kAreaNetwork, 47}] = 0;
    }
    ~MiscNetworkCommandsTest() override
    {
        GetInstrumentStatus().ClearBit(12);
        GetInstrumentStatus().ClearBit(54);
    }

    FakeInstrumentServices services;
    TreeCommandRig rig;
};

TEST_F(MiscNetworkCommandsTest, NumbersAreLimitedAndKeywordsChecked)
{
    EXPECT_EQ(rig.Exchange("MISC:DATE:MONT 13;MONT?"), ":MISC:DATE:MONT 12\n");
    EXPECT_EQ(rig.Exchange("MISC:DATE:YEAR 1999;YEAR?"), ":MISC:DATE:YEAR 2006\n");
    EXPECT_EQ(rig.Exchange("MISC:DATE:DAY 0;DAY?"), ":MISC:DATE:DAY 1\n");
    EXPECT_EQ(rig.Exchange("MISC:DATE:HOUR 24;HOUR?"), ":MISC:DATE:HOUR 23\n");
    EXPECT_EQ(rig.Exchange("MISC:POW:BATT A1MIN;BATT?"), ":MISC:POW:BATT A1MIN\n");
    EXPECT_EQ(rig.Value(kAreaMisc, 23), 1u);
    EXPECT_EQ(rig.Exchange("MISC:BRIG:BATT DARK;BATT?"), ":MISC:BRIG:BATT DARK\n");
    EXPECT_EQ(rig.Exchange("MISC:BRIG:AC OFF;AC?"), ":MISC:BRIG:AC OFF\n");
    EXPECT_EQ(rig.Value(kAreaMisc, 26), 3u);

    const std::vector<std::pair<const char*, int32_t>> refused = {
        {"MISC:BRIG:AC", 109}, {"MISC:BRIG:AC DARK,OFF", 108}, {"MISC:BRIG:AC 1", 104},
        {"MISC:LANG KLINGON", 141}, {"MISC:LANG", 109}, {"MISC:LANG ENGLISH,KOREAN", 108},
        {"MISC:DATE:SET 1", 108}, {"MISC:DATE:GET 1", 113},
    };
    for (const auto& [message, error] : refused) {
        EXPECT_EQ(rig.ErrorOf(message), error) << message;
    }
}

TEST_F(MiscNetworkCommandsTest, LanguageFollowsTheRegionRule)
{
    // (region, language, error)
    const std::vector<std::tuple<const char*, const char*, int32_t>> cases = {
        {"HK", "KOREAN", 0},    {"HK", "ENGLISH", 0},   {"HK", "JAPANESE", 221}, {"HM", "CHINESE", 0},
        {"HM", "ENGLISH", 221}, {"HJ", "JAPANESE", 0},  {"HE", "TCHINESE", 0},   {"HE", "KOREAN", 221},
        {"HE", "ROMANIAN", 0},  {"HB", "BRAZILIAN", 0}, {"HB", "ENGLISH", 221},  {"HX", "ENGLISH", 221},
        {"hk", "ENGLISH", 221}, {"HK ", "ENGLISH", 221}, {"", "ENGLISH", 221},
    };
    for (const auto& [region, language, error] : cases) {
        rig.Text(kAreaSystem, 12) = region;
        rig.Value(kAreaMisc, 19) = 99;
        EXPECT_EQ(rig.ErrorOf(std::string("MISC:LANG ") + language), error) << region << " " << language;
        if (error != 0) {
            EXPECT_EQ(rig.Value(kAreaMisc, 19), 99u) << region << " " << language;
        }
    }
    rig.Text(kAreaSystem, 12) = "HE";
    EXPECT_EQ(rig.Exchange("MISC:LANG TCHINESE;LANG?"), ":MISC:LANG TCHINESE\n");
    EXPECT_EQ(rig.Value(kAreaMisc, 19), 11u);

    // A failed region read sets nothing.
    rig.gate.requests.clear();
    rig.gate.result = 923;
    EXPECT_EQ(rig.ErrorOf("MISC:LANG ENGLISH"), 923);
    EXPECT_TRUE(rig.Sets().empty());
}

TEST_F(MiscNetworkCommandsTest, ReturnLossModeNttIsSetOnlyWhereTheLanguageOffersIt)
{
    // (language, command, error, mode stored)
    const std::vector<std::tuple<uint32_t, const char*, int32_t, uint32_t>> cases = {
        {0, "MISC:RLOS NTT", 0, 1},      {0, "MISC:RLOS NORMAL", 0, 0}, {1, "MISC:RLOS NTT", 221, 7},
        {1, "MISC:RLOS NORMAL", 0, 0},   {4, "MISC:RLOS NTT", 221, 7},  {1, "MISC:RLOS", 109, 7},
        {1, "MISC:RLOS NTT,NTT", 108, 7}, {0, "MISC:RLOS FAST", 141, 7},
    };
    for (const auto& [language, command, error, stored] : cases) {
        rig.Value(kAreaMisc, 19) = language;
        rig.Value(kAreaMisc, 28) = 7;
        EXPECT_EQ(rig.ErrorOf(command), error) << language << " " << command;
        EXPECT_EQ(rig.Value(kAreaMisc, 28), stored) << language << " " << command;
    }
}

TEST_F(MiscNetworkCommandsTest, MiscRunsInTheOtdrFunction)
{
    rig.Value(kAreaMenu, 21) = 5;
    EXPECT_EQ(rig.Exchange("MISC:ALAR ON;ALAR?"), ":MISC:ALAR 1\n");
    EXPECT_EQ(rig.Value(kAreaMenu, 21), 1u);
    rig.Value(kAreaMenu, 21) = 5;
    GetInstrumentStatus().SetBit(54);
    EXPECT_EQ(rig.ErrorOf("MISC:ALAR?"), 221);
    EXPECT_EQ(rig.Value(kAreaMenu, 21), 1u);
}

TEST_F(MiscNetworkCommandsTest, AddressesAndLoginNeedTheNetworkOn)
{
    rig.Text(kAreaNetwork, 37) = "192.168.0.2";
    EXPECT_EQ(rig.Exchange("NETW:IPAD?"), ":NETW:IPAD \"192.168.0.2\"\n");
    EXPECT_EQ(rig.Exchange("NETW:STAT OFF;:NETW:IPAD?"), "");
    EXPECT_EQ(rig.rig.PopError().first, 221);
    for (const char* header : {"NETW:IPAD \"10.0.0.1\"", "NETW:NETM?", "NETW:GAT?", "NETW:DHCP ON", "NETW:CONT:USER?",
                               "NETW:CONT:PASS?", "NETW:CONT:TIM?"}) {
        EXPECT_EQ(rig.ErrorOf(header), 221) << header;
    }
    EXPECT_EQ(rig.Exchange("NETW:STAT?"), ":NETW:STAT 0\n");
    EXPECT_EQ(rig.Exchange("NETW:STAT ON;:NETW:NETM \"255.0.0.0\";NETM?"), ":NETW:NETM \"255.0.0.0\"\n");
    EXPECT_EQ(rig.Value(kAreaNetwork, 0), 1u);

    rig.gate.result = 923;
    EXPECT_EQ(rig.ErrorOf("NETW:IPAD?"), 399);
}

TEST_F(MiscNetworkCommandsTest, LoginSettingsAreProtectedAndThePasswordNeverRead)
{
    rig.Text(kAreaNetwork, 6) = "stored";
    rig.Text(kAreaNetwork, 5) = "ops";
    EXPECT_EQ(rig.Exchange("NETW:CONT:PASS?"), ":NETW:CONT:PASS \"\"\n");
    EXPECT_EQ(rig.Exchange("NETW:CONT:USER?"), ":NETW:CONT:USER \"ops\"\n");
    for (const char* header : {"NETW:CONT:PASS \"s3cr3t\"", "NETW:CONT:USER \"x\"", "NETW:CONT:TIM 10"}) {
        EXPECT_EQ(rig.ErrorOf(header), 203) << header;
    }
    EXPECT_TRUE(rig.Sets().empty());
    for (const remote_core_test::RecordedRequest& recorded : rig.gate.requests) {
        EXPECT_FALSE(recorded.request.area == kAreaNetwork && recorded.request.function == 6);
    }
    // The branch query still answers, the password empty.
    rig.Value(kAreaNetwork, 7) = 900;
    rig.Value(kAreaNetwork, 2) = 0;
    const std::string branch = rig.Exchange("NETW:CONT?");
    EXPECT_EQ(branch, ":NETW:CONT:USER \"ops\";PASS \"\";TIM 900\n");
}

TEST_F(MiscNetworkCommandsTest, UpnpStateAndUrl)
{
    services.upnpStatus = 3;
    EXPECT_EQ(rig.Exchange("NETW:UPNP:STAT?"), ":NETW:UPNP:STAT INV\n");
    services.settings[{kAreaNetwork, 47}] = 1;
    // (state code, status reply)
    const std::vector<std::pair<int32_t, const char*>> states = {
        {0, "NORM"}, {1, "CONF"}, {2, "ERR"}, {3, "NOTF"}, {4, "INV"}, {-1, "INV"}};
    for (const auto& [state, reply] : states) {
        services.upnpStatus = state;
        EXPECT_EQ(rig.Exchange("NETW:UPNP:STAT?"), std::string(":NETW:UPNP:STAT ") + reply + "\n") << state;
    }

    const uint8_t address[4] = {192, 168, 0, 5};
    std::copy(std::begin(address), std::end(address), services.upnpAddress);
    services.upnpStatus = 0;
    EXPECT_EQ(rig.Exchange("NETW:UPNP:URL?"), ":NETW:UPNP:URL \"http://192.168.0.5:8080/\"\n");
    services.upnpStatus = 1;
    EXPECT_EQ(rig.Exchange("NETW:UPNP:URL?"), ":NETW:UPNP:URL \"\"\n");
    services.upnpStatus = 0;
    services.settings[{kAreaNetwork, 47}] = 0;
    EXPECT_EQ(rig.Exchange("NETW:UPNP:URL?"), ":NETW:UPNP:URL \"\"\n");

    EXPECT_EQ(rig.ErrorOf("NETW:UPNP:STAT INV"), 113);
    EXPECT_EQ(rig.ErrorOf("NETW:UPNP:URL \"x\""), 113);
    EXPECT_EQ(rig.Exchange("NETW:UPNP:ENAB ON;ENAB?"), ":NETW:UPNP:ENAB 1\n");
}

} // namespace
