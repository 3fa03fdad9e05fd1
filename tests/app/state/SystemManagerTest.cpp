#include "support/app/state/StateTestSupport.h"
#include "support/app/state/SystemManagerTestSupport.h"

#include "support/platform/kernel/KernelTestSupport.h"
#include "support/app/power/PowerTestSupport.h"
#include "app/peripheral/NetworkControl.h"
#include "app/peripheral/UsbDriverDelayExecuteTask.h"
#include "app/power/PowerManager.h"
#include "app/state/ProductInformationBlock.h"
#include "app/state/SystemInformationBlock.h"
#include "app/state/SyncSystemManagerAdapter.h"
#include "app/state/SystemManager.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/system/SyncSystemManager.h"
#include "grams/system/SystemSettingsReader.h"
#include "measure/SystemManagerQuery.h"
#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/NetworkBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/os/Os.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"

#include <clocale>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace lumidoc::app::test {
namespace {

// A power manager without a state machine that records what the system
// manager hands it.
class SystemManagerPowerSpy : public CPowerManager {
public:
    SystemManagerPowerSpy() : CPowerManager(nullptr) {}

    void SetBacklightLevelOnAc(int32_t level) override { calls.push_back("ac level " + std::to_string(level)); }
    void SetBacklightLevelOnBattery(int32_t level) override
    {
        calls.push_back("battery level " + std::to_string(level));
    }
    void SetAcBacklightMap(int32_t level, int32_t mapped) override
    {
        calls.push_back("ac map " + std::to_string(level) + "," + std::to_string(mapped));
    }
    void SetBatteryBacklightMap(int32_t level, int32_t mapped) override
    {
        calls.push_back("battery map " + std::to_string(level) + "," + std::to_string(mapped));
    }
    void SetPowerSaveTimeOnBattery(int32_t seconds) override
    {
        calls.push_back("power save " + std::to_string(seconds));
    }
    void SetAutoPowerOffTimeOnBattery(int32_t seconds) override
    {
        calls.push_back("auto off " + std::to_string(seconds));
    }

    std::vector<std::string> calls;
};

// A manager over blocks, power manager, network control and USB object of
// its own, in a fresh user folder.
class SystemManagerTest : public UserFolderTest {
protected:
    SystemManagerTest() : manager_(objects_.Parts()) { savedKind_ = messages::GetTextCodePageKind(); }
    ~SystemManagerTest() override
    {
        // Every network control writes the one interface configuration.
        GetNetworkInterfaceConfig() = savedInterface_;
        messages::SetTextCodePageKind(savedKind_);
        SetSystemCodePage(1252);
        SetSystemLanguageCode(1);
    }

    OwnSystemManagerObjects<SystemManagerPowerSpy> objects_;
    CSystemInformationBlock& system_ = objects_.system;
    CProductInformationBlock& product_ = objects_.product;
    SystemManagerPowerSpy& power_ = objects_.power;
    NetworkControl& network_ = objects_.network;
    CTaskOfUsbDriverDelayExecuteTask& usb_ = objects_.usb;
    CSystemManager manager_;
    messages::TextCodeKind savedKind_ = 0;
    const NetworkInterfaceConfig savedInterface_ = GetNetworkInterfaceConfig();
};

struct SystemLanguageCase {
    const char* region;
    uint32_t code;
    int32_t stored;
    int32_t codePage; // 0: not checked
    int32_t kind;     // -1: not checked
};

TEST_F(SystemManagerTest, LanguageFollowsTheRegionsRules)
{
    const SystemLanguageCase cases[] = {
        {"HJ", 5, 0, 932, 4},      {"HJ", 1, 1, 932, 4},      {"HE", 7, 1, 1252, 0},
        {"HE", 22, 22, 1256, 8},   {"HE", 11, 11, 1252, 7},   {"HE", 15, 15, 1251, 2},
        {"HE", 20, 20, 1254, 3},   {"HE", 16, 16, 1250, 1},   {"HE", 23, 23, 1250, 1},
        {"HALL", 24, 24, 1252, 0}, {"HALL", 25, 1, 1252, 0},  {"HALL", 6, 1, 1252, 0},
        {"HX", 24, 1, 1252, 0},    {"HX", 23, 23, 1252, 0},   {"HX", 19, 1, 1252, 0},
        {"HM", 0, 8, 949, 6},      {"HM", 1, 8, 949, 6},      {"HM", 8, 8, 949, 6},
        {"HB", 21, 21, 1252, 0},   {"HB", 5, 4, 1252, 0},     {"HC", 1, 1, 949, 6},
        {"HC", 3, 8, 949, 6},      {"HK", 2, 7, 936, 5},      {"HR", 0, 10, 1251, 2},
        {"HS", 1, 1, 1252, 0},     {"HS", 2, 4, 1252, 0},
    };
    for (const SystemLanguageCase& c : cases) {
        ASSERT_TRUE(system_.SetLanguageRegion(c.region));
        EXPECT_EQ(manager_.SetLanguage(c.code), 0);
        const std::string label = std::string(c.region) + " " + std::to_string(c.code);
        EXPECT_EQ(manager_.GetLanguage(), c.stored) << label;
        EXPECT_EQ(GetSystemLanguageCode(), c.stored) << label;
        EXPECT_EQ(GetSystemCodePage(), c.codePage) << label;
        EXPECT_EQ(messages::GetTextCodePageKind(), c.kind) << label;
    }
}

TEST_F(SystemManagerTest, CodePageOfTheRegion)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"HJ", 932},   {"HC", 949},   {"HK", 936}, {"HR", 1251}, {"HE", 1252}, {"HS", 1252},
        {"HB", 1252},  {"HM", 949},   {"HALL", 1252}, {"hj", 1252}, {"", 1252},
    };
    for (const auto& [region, codePage] : cases) {
        system_.SetLanguageRegion(region);
        EXPECT_EQ(manager_.GetCodePage(), codePage) << region;
    }
}

TEST_F(SystemManagerTest, FontsOfTheStoredLanguageLoadThroughTheHook)
{
    static std::vector<int32_t> loaded;
    loaded.clear();
    SetLanguageFontLoader([](int32_t code) { loaded.push_back(code); });
    system_.SetLanguageRegion("HK");
    manager_.SetLanguage(3);
    SetLanguageFontLoader(nullptr);
    manager_.SetLanguage(1);
    EXPECT_EQ(loaded, std::vector<int32_t>{7});
}

TEST_F(SystemManagerTest, UserNameWithABlankIsRefusedAndAnEmptyOneIsAnonymous)
{
    ASSERT_EQ(manager_.SetUserName("alice"), 0);
    EXPECT_EQ(manager_.SetUserName("a b"), -1);
    char name[30] = {};
    manager_.GetUserName(name, sizeof name);
    EXPECT_STREQ(name, "alice");
    EXPECT_EQ(manager_.SetUserName(""), 0);
    manager_.GetUserName(name, sizeof name);
    EXPECT_STREQ(name, "anonymous");

    // A short buffer gets what fits, terminated.
    char shortName[5] = {'x', 'x', 'x', 'x', 'x'};
    manager_.GetUserName(shortName, sizeof shortName);
    EXPECT_STREQ(shortName, "anon");
}

TEST_F(SystemManagerTest, BacklightLevelsAreMappedForPowerManagementAndStoredAsGiven)
{
    EXPECT_EQ(manager_.SetBrightnessDc(7), 0);
    EXPECT_EQ(manager_.GetBrightnessDc(), 7);
    manager_.SetBrightnessDc(3);
    manager_.SetBrightnessBattery(2);
    manager_.SetBrightnessBattery(3);
    manager_.SetBrightnessBattery(0);
    manager_.SetBrightnessBattery(-4);
    EXPECT_EQ(manager_.GetBrightnessBattery(), -4);
    const std::vector<std::string> expected = {
        "ac level 1",        "ac map 3,2",      "ac level 3",        "battery level 2",
        "battery map 3,2",   "battery level 3", "battery level 0",   "battery level 1",
    };
    EXPECT_EQ(power_.calls, expected);
}

TEST_F(SystemManagerTest, BatteryPeriodsGoToPowerManagementThenToConfig)
{
    manager_.SetScreenSaveTimeBattery(60);
    manager_.SetAutoPowerOffTimeBattery(600);
    EXPECT_EQ(manager_.GetScreenSaveTimeBattery(), 60);
    EXPECT_EQ(manager_.GetAutoPowerOffTimeBattery(), 600);
    EXPECT_EQ(power_.calls, (std::vector<std::string>{"power save 60", "auto off 600"}));
}

TEST_F(SystemManagerTest, MakerModeWithoutProductIniFollowsTheModel)
{
    EXPECT_FALSE(product_.Load());
    EXPECT_TRUE(manager_.IsMakerMode());
    system_.SetModel("UNKNOWN_MODELX");
    EXPECT_FALSE(manager_.IsMakerMode());
    system_.SetModel("KM5510");
    EXPECT_FALSE(manager_.IsMakerMode());
}

TEST_F(SystemManagerTest, MakerModeWithTheFlagInProductIniFollowsTheFlag)
{
    WriteHostFile(home_.Host("PRODUCT.INI"), "[PRODUCT]\r\nPZRFLAG=0\r\n");
    ASSERT_TRUE(product_.Load());
    EXPECT_FALSE(manager_.IsMakerMode()); // model UNKNOWN_MODEL, flag 0
    EXPECT_EQ(manager_.SetMakerFlag(1), 1);
    EXPECT_TRUE(manager_.IsMakerMode());
    EXPECT_NE(ReadHostFile(home_.Host("PRODUCT.INI")).find("PZRFLAG=1"), std::string::npos);

    EXPECT_FALSE(manager_.IsProductTransientFlagSet());
    manager_.SetProductTransientFlag(1);
    EXPECT_TRUE(manager_.IsProductTransientFlagSet());
}

TEST_F(SystemManagerTest, FlowControlIsSavedAndReadBackFromTheFile)
{
    manager_.SetFlowControl(3);
    WriteHostFile(home_.Host("PRODUCT.INI"), "[PRODUCT]\r\nFLOWCONTROL=5\r\n");
    EXPECT_EQ(manager_.GetFlowControl(), 5);
}

TEST_F(SystemManagerTest, IdentityText)
{
    EXPECT_EQ(manager_.GetIdentityText(), "QUENTARA,UNKNOWN_MODEL,TEMP01,F1.07");
    manager_.SetModel("KM5510");
    manager_.SetSpecial(2);
    EXPECT_EQ(manager_.GetIdentityText(), "QUENTARA,KM5510-S2,TEMP01,F1.07");
    manager_.SetSpecial(0);
    EXPECT_EQ(manager_.GetIdentityText(), "QUENTARA,KM5510,TEMP01,F1.07");
}

TEST_F(SystemManagerTest, LongSerialIsCutToTheIdentityBuffer)
{
    const std::string serial(300, '7');
    manager_.SetSerial(serial.c_str());
    const std::string identity = manager_.GetIdentityText();
    EXPECT_EQ(identity.size(), CSystemManager::kIdentityTextSize - 1);
    EXPECT_EQ(identity.rfind("QUENTARA,UNKNOWN_MODEL,7777", 0), 0u);
}

TEST_F(SystemManagerTest, BuildDateIsTheProgramsModificationTimeInTheCLocale)
{
    struct stat st {};
    ASSERT_EQ(stat("/proc/self/exe", &st), 0);
    std::tm local{};
    const time_t modified = st.st_mtime;
    localtime_r(&modified, &local);
    char expected[40] = {};
    const std::string savedLocale = std::setlocale(LC_TIME, nullptr);
    std::setlocale(LC_TIME, "C");
    std::strftime(expected, sizeof expected, "%b %d %Y %H:%M:%S", &local);
    std::setlocale(LC_TIME, savedLocale.c_str());
    EXPECT_STREQ(manager_.GetBuildDate(), expected);
}

TEST_F(SystemManagerTest, StoredAddressesWithoutDhcp)
{
    manager_.SetDhcp(false);
    EXPECT_EQ(manager_.SetIpAddress(10, 1, 2, 3), 0);
    manager_.SetNetMask(255, 255, 0, 0);
    manager_.SetGateway(10, 1, 0, 254);
    EXPECT_STREQ(manager_.GetConfigBlock().GetTcpIpIpAddr(), "10.1.2.3");
    EXPECT_STREQ(manager_.GetConfigBlock().GetTcpIpGateWay(), "10.1.0.254");
    uint8_t a = 9, b = 9, c = 9, d = 9;
    manager_.GetNetMask(a, b, c, d);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{255, 255, 0, 0}));
    uint8_t live[4] = {};
    network_.GetNetworkGateway(live);
    EXPECT_EQ((std::vector<int>{live[0], live[1], live[2], live[3]}), (std::vector<int>{10, 1, 0, 254}));

    // A stored text that is no dotted address reads as 0.0.0.0.
    manager_.GetConfigBlock().SetTcpIpIpAddr("10.1.2");
    manager_.GetIpAddress(a, b, c, d);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SystemManagerTest, PasswordAndControlTimeoutReachTheNetworkControl)
{
    manager_.SetPassword("s3cret");
    manager_.SetControlTimeout(120);
    char password[30] = {};
    manager_.GetPassword(password, sizeof password);
    EXPECT_STREQ(password, "s3cret");
    EXPECT_EQ(manager_.GetControlTimeout(), 120);
}

TEST_F(SystemManagerTest, NetworkResetKeepsTheRemoteAccountAndItsSettings)
{
    CConfigInformationBlock& config = manager_.GetConfigBlock();
    manager_.SetUserName("ops");
    manager_.SetPassword("s3cret");
    manager_.SetControlTimeout(120);
    config.SetTcpIpIpAddr("10.0.0.9");
    config.SetRemoteBindAddress("0.0.0.0");
    config.SetRemoteAnonymous(true);
    config.SetRemoteAdmin(true);
    config.SetRemotePlainPassword(true);
    manager_.ResetNetworkSettings();
    EXPECT_STREQ(config.GetUsername(), "ops");
    EXPECT_STREQ(config.GetPassword(), "s3cret");
    EXPECT_STREQ(config.GetRemoteBindAddress(), "0.0.0.0");
    EXPECT_TRUE(config.GetRemoteAnonymous());
    EXPECT_TRUE(config.GetRemoteAdmin());
    EXPECT_TRUE(config.GetRemotePlainPassword());
    // The rest returns to the factory values.
    EXPECT_STREQ(config.GetTcpIpIpAddr(), "192.168.0.2");
    EXPECT_EQ(manager_.GetControlTimeout(), 900);
}

// What the command server was handed, in order.
std::vector<std::string>& ServerLinkCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

TEST_F(SystemManagerTest, RemoteSettingsReachTheCommandServerBeforeItStarts)
{
    CConfigInformationBlock& config = manager_.GetConfigBlock();
    config.SetUsername("ops");
    config.SetPassword("pa55");
    config.SetControlTimeout(60);
    config.SetRemoteBindAddress("0.0.0.0");
    config.SetRemoteAnonymous(true);
    config.SetRemoteAdmin(true);
    config.SetRemotePlainPassword(true);
    config.SetNetworkState(true);
    ServerLinkCalls().clear();
    CommandServerLink link;
    link.start = [] { ServerLinkCalls().push_back("start"); };
    link.setUserName = [](const char* text) { ServerLinkCalls().push_back(std::string("user ") + text); };
    link.setPassword = [](const char* text) { ServerLinkCalls().push_back(std::string("password ") + text); };
    link.setValue = [](int32_t value) { ServerLinkCalls().push_back("timeout " + std::to_string(value)); };
    link.setBindAddress = [](const char* text) { ServerLinkCalls().push_back(std::string("bind ") + text); };
    link.setAnonymous = [](bool on) { ServerLinkCalls().push_back(on ? "anonymous on" : "anonymous off"); };
    link.setAdmin = [](bool on) { ServerLinkCalls().push_back(on ? "admin on" : "admin off"); };
    link.setPlainPassword = [](bool on) { ServerLinkCalls().push_back(on ? "plain on" : "plain off"); };
    SetCommandServerLink(link);
    manager_.ApplyNetworkSettings();
    SetCommandServerLink({});
    EXPECT_EQ(ServerLinkCalls(), (std::vector<std::string>{"user ops", "password pa55", "timeout 60", "bind 0.0.0.0",
                                                           "anonymous on", "admin on", "plain on", "start"}));

    // The factory values: loopback only, no anonymous login, no
    // administrator, no password in the clear.
    manager_.SetNetworkDefaults();
    EXPECT_STREQ(config.GetRemoteBindAddress(), "127.0.0.1");
    EXPECT_FALSE(config.GetRemoteAnonymous());
    EXPECT_FALSE(config.GetRemoteAdmin());
    EXPECT_FALSE(config.GetRemotePlainPassword());
}

TEST_F(SystemManagerTest, UpnpEnableIsPushedToTheUpnpContainersNetworkGram)
{
    RegisterNetworkBaseGram();
    {
        CGramOfUpnp upnp;
        ASSERT_NE(upnp.GetNetworkGram(), nullptr);
        manager_.SetUpnpContainer(&upnp);
        manager_.SetUpnpEnable(true, false);
        EXPECT_EQ(upnp.GetNetworkGram()->GetUpnpEnabled(), 0);
        manager_.SetUpnpEnable(true, true);
        EXPECT_TRUE(manager_.GetUpnpEnable());
        EXPECT_EQ(upnp.GetNetworkGram()->GetUpnpEnabled(), 1);
        manager_.SetUpnpContainer(nullptr);
    }
}

TEST_F(SystemManagerTest, UsbFunctionGivesTheModeAndBothStorageRootsToTheUsbTask)
{
    ASSERT_EQ(OsInitKernel(), 0);
    util::SetInternalStorageRoot("C:\\internal");
    util::SetSdCardRoot("C:\\sdcard");
    EXPECT_EQ(manager_.SetUsbFunction(2), 0);
    EXPECT_EQ(manager_.GetUsbFunction(), 2);
    EXPECT_EQ(usb_.GetUsbFunctionMode(), 2);
    EXPECT_STREQ(usb_.GetUsbRootPath(0), "C:\\internal");
    EXPECT_STREQ(usb_.GetUsbRootPath(1), "C:\\sdcard");
    manager_.SetUsbStorageSource(1);
    manager_.SetUsbFunction(1);
    EXPECT_STREQ(usb_.GetUsbRootPath(0), util::GetUserFolder());
    util::SetInternalStorageRoot(nullptr);
    util::SetSdCardRoot(nullptr);
}

TEST_F(SystemManagerTest, SettingTheDateIsRefusedAndLeavesTheHostClockAlone)
{
    EXPECT_EQ(manager_.SetDateTime(2001, 2, 3, 4, 5, 6), -1);
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    ASSERT_EQ(manager_.GetDateTime(year, month, day, hour, minute, second), 0);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    EXPECT_EQ(year, utc.tm_year + 1900);
    EXPECT_EQ(month, utc.tm_mon + 1);
}

// ---- Start-up loads in a fresh process (network control starts its task) ----

void CheckFirstStartGivesTheDefaults(const char* region, int32_t language)
{
    if (region != nullptr) {
        const std::string text = std::string("[SPEC]\r\nLANGUAGE=") + region + "\r\n";
        ASSERT_TRUE(util::WriteWholeFile((std::string(util::GetUserFolder()) + "\\SYSTEM.INI").c_str(), text.data(),
                                         text.size()));
    }
    CSystemManager& manager = GetSystemManager();
    EXPECT_EQ(manager.LoadSystemFiles(false), 0);
    EXPECT_FALSE(manager.LoadConfig());
    EXPECT_EQ(manager.GetLanguage(), language);

    EXPECT_EQ(manager.GetDateTimeMode(), 0);
    EXPECT_EQ(manager.GetAlarm(), 1);
    EXPECT_EQ(manager.GetBrightnessDc(), 0);
    EXPECT_EQ(manager.GetBrightnessBattery(), 1);
    EXPECT_EQ(manager.GetUserAssignUtilityKey(), 13);
    EXPECT_EQ(manager.GetFileSizeVisible(), 1);
    EXPECT_EQ(manager.GetFileDateVisible(), 1);
    EXPECT_EQ(manager.GetFileDateFormat(), 1);
    EXPECT_EQ(manager.GetFileSortDirection(), 1);
    EXPECT_EQ(manager.GetFileTreeView(), 1);
    EXPECT_EQ(manager.GetFileFreeSpaceVisible(), 1);
    EXPECT_EQ(manager.GetTouchOperationEnable(), 1);
    EXPECT_EQ(manager.GetWaveformExpand(), 0);
    EXPECT_EQ(manager.GetDigitNumberOfDecibelDisplay(), 2);   // constructor value, untouched
    EXPECT_EQ(manager.GetDigitNumberOfDistanceDisplay(), 4);
    EXPECT_EQ(manager.GetLabelInputMode(), 1);
    EXPECT_EQ(manager.GetUsbFunction(), 0);
    EXPECT_FALSE(manager.GetDhcp());
    uint8_t a = 0, b = 0, c = 0, d = 0;
    manager.GetIpAddress(a, b, c, d);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{192, 168, 0, 2}));
    manager.GetGateway(a, b, c, d);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{192, 168, 0, 1}));
    char text[30] = {};
    manager.GetUserName(text, sizeof text);
    EXPECT_STREQ(text, "anonymous");
    manager.GetPassword(text, sizeof text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(manager.GetControlTimeout(), 900);
    EXPECT_TRUE(manager.GetNetworkFunction22Flag());
    EXPECT_TRUE(manager.GetNetworkState());
    EXPECT_EQ(manager.GetNetworkLinkState(), 1);

    std::string config;
    ASSERT_TRUE(util::HostPathOf((std::string(util::GetUserFolder()) + "\\BACKUP\\CONFIG.INI").c_str(), config));
    EXPECT_FALSE(os::PathExists(config));
    EXPECT_TRUE(manager.SaveConfigIfModified());
    struct stat st {};
    ASSERT_EQ(stat(config.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777u, 0600u);
}

TEST_F(UserFolderTest, FirstStartWithoutConfigIniTakesEveryDefault)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(CheckFirstStartGivesTheDefaults(nullptr, 0));
}

TEST_F(UserFolderTest, RegionHKGivesLanguageSeven)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(CheckFirstStartGivesTheDefaults("HK", 7));
}

void CheckDiscardingConfigDeletesTheFileFirst()
{
    CSystemManager& manager = GetSystemManager();
    manager.LoadSystemFiles(false);
    manager.SetAcquisitionSetting(5);
    ASSERT_TRUE(manager.SaveConfigIfModified());

    EXPECT_EQ(manager.LoadSystemFiles(false), 0);
    EXPECT_TRUE(manager.LoadConfig());
    EXPECT_EQ(manager.GetAcquisitionSetting(), 5);

    EXPECT_EQ(manager.LoadSystemFiles(true), 0);
    EXPECT_EQ(manager.GetAcquisitionSetting(), 0);
    std::string config;
    ASSERT_TRUE(util::HostPathOf((std::string(util::GetUserFolder()) + "\\BACKUP\\CONFIG.INI").c_str(), config));
    EXPECT_FALSE(os::PathExists(config));
}

TEST_F(UserFolderTest, FactoryStartDeletesConfigIniFirst)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(CheckDiscardingConfigDeletesTheFileFirst());
}

void CheckUnparsableAddressKeepsTheOctets()
{
    CSystemManager& manager = GetSystemManager();
    manager.LoadSystemFiles(false);
    CConfigInformationBlock& config = manager.GetConfigBlock();
    config.SetTcpIpIpAddr("10.1.2.3");
    config.SetTcpIpNetMask("bad mask");
    config.SetTcpIpGateWay("10.1.2.254");
    manager.ApplyNetworkSettings();
    EXPECT_STREQ(config.GetTcpIpNetMask(), "10.1.2.3");
    uint8_t octets[4] = {};
    GetNetworkControl().GetNetworkMask(octets);
    EXPECT_EQ((std::vector<int>{octets[0], octets[1], octets[2], octets[3]}), (std::vector<int>{10, 1, 2, 3}));
    EXPECT_STREQ(config.GetTcpIpGateWay(), "10.1.2.254");
}

TEST_F(UserFolderTest, StoredAddressThatDoesNotParseLeavesTheOctets)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(CheckUnparsableAddressKeepsTheOctets());
}

std::string ReadConfigIniBytes()
{
    std::string host;
    EXPECT_TRUE(util::HostPathOf((std::string(util::GetUserFolder()) + "\\BACKUP\\CONFIG.INI").c_str(), host));
    std::ifstream file(host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Display 32 through the synchronisation kind: a colour scheme the Valid
// gram refuses (a remote's or a bad preset's 7) leaves CONFIG.INI byte for
// byte; an accepted one is written.
void CheckRefusedColourLeavesConfigIni()
{
    CSystemManager& manager = GetSystemManager();
    manager.LoadSystemFiles(false);
    manager.SetColor(1);
    ASSERT_TRUE(manager.SaveConfigIfModified());
    const std::string before = ReadConfigIniBytes();
    ASSERT_NE(before.find("Color=1"), std::string::npos) << before;

    RegisterBaseGrams();
    RegisterSyncKindGrams();
    SetSyncSystemManager(&GetSyncSystemManagerAdapter());
    CGramOfSync sync;
    const auto setColour = [&sync](uint16_t value) {
        GramFunctionRequest request{};
        request.origin = kOriginLocal;
        request.valueType = kValueType16;
        request.operation = kOperationSet;
        request.area = kAreaDisplay;
        request.function = 32;
        request.index = 255;
        request.SetValue16(value);
        return sync.Dispatch(&request);
    };
    EXPECT_EQ(setColour(7), 0);
    EXPECT_EQ(manager.GetColor(), 1);
    manager.SaveConfigIfModified();
    EXPECT_EQ(ReadConfigIniBytes(), before);

    EXPECT_EQ(setColour(2), 0);
    EXPECT_EQ(manager.GetColor(), 2);
    EXPECT_TRUE(manager.SaveConfigIfModified());
    EXPECT_NE(ReadConfigIniBytes().find("Color=2"), std::string::npos);
    SetSyncSystemManager(nullptr);
}

TEST_F(UserFolderTest, RefusedColourSchemeLeavesConfigIniAsItWas)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(CheckRefusedColourLeavesConfigIni());
}

void CheckInstalledQueriesAnswerFromTheManager()
{
    InstallSystemManagerQueries();
    EXPECT_TRUE(QueryFactoryOrProductMode());
    char region[8] = {};
    QuerySystemLanguageCode(region, sizeof region);
    EXPECT_STREQ(region, "HJ");
    GetSystemManager().SetModel("KM5510");
    EXPECT_FALSE(QueryFactoryOrProductMode());
    GetSystemManager().SetProductTransientFlag(1);
    EXPECT_TRUE(QueryFactoryOrProductMode());

    // The CONFIG values the Valid grams read, each set to a value of its own.
    CSystemManager& manager = GetSystemManager();
    using Setter = int32_t (CSystemManager::*)(uint16_t);
    const std::pair<uint16_t, Setter> display[] = {
        {4, &CSystemManager::SetScaleMode},
        {6, &CSystemManager::SetCursorMovementMode},
        {20, &CSystemManager::SetDigitNumberOfDistanceDisplay},
        {21, &CSystemManager::SetDigitNumberOfDecibelDisplay},
        {24, &CSystemManager::SetIsApproximateLineDisplayOn},
        {25, &CSystemManager::SetIs2ndCursorDisplayOn},
        {28, &CSystemManager::SetIsMarkerInfoDisplayOn},
        {32, &CSystemManager::SetColor},
        {34, &CSystemManager::SetIsCursorDecibelOn},
        {37, &CSystemManager::SetIsEventAutoZoomOn},
        {42, &CSystemManager::SetIsScaleDisplayOn},
        {44, &CSystemManager::SetWaveformExpand},
    };
    for (const auto& [function, setter] : display) {
        (manager.*setter)(static_cast<uint16_t>(100 + function));
    }
    manager.SetAcquisitionSetting(3);
    manager.SetOptPowerAdjust(4);
    manager.SetDistanceUnit(2);
    manager.SetTotalLossMode(5);
    manager.SetTotalReturnLossMode(6);
    const ISystemSettingsReader& reader = GetSystemSettingsReader();
    for (const auto& [function, setter] : display) {
        EXPECT_EQ(reader.GetDisplaySetting(function), 100 + function) << function;
    }
    EXPECT_EQ(reader.GetDisplaySetting(5), 0);
    EXPECT_EQ(reader.GetAcquisitionSetting(), 3);
    EXPECT_EQ(reader.GetOptPowerAdjust(), 4);
    EXPECT_EQ(reader.GetDistanceUnit(), 2);
    EXPECT_EQ(reader.GetAnalysisValue(163), 5);
    EXPECT_EQ(reader.GetAnalysisValue(164), 6);
}

TEST_F(UserFolderTest, InstalledQueriesAnswerFromTheManager)
{
    EXPECT_IN_FRESH_PROCESS(CheckInstalledQueriesAnswerFromTheManager());
}

} // namespace
} // namespace lumidoc::app::test
