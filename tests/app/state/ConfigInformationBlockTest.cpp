#include "app/state/ConfigInformationBlock.h"

#include "support/app/state/StateTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

namespace lumidoc::app::test {
namespace {

// The file a first start writes, with the PIN lines left out.
constexpr char kNewConfigIni[] =
    "[Header]\r\nCompany=QUENTARA\r\nModel=KM5510\r\nSpecial=2\r\nSerial=SN1\r\nVersion=1.07\r\n"
    "BuildDate=Jan 02 2024 10:00:00\r\n"
    "[Acquisition]\r\nSetting=0\r\nOptPowerAdjust=0\r\n"
    "[Analysis]\r\nDistanceUnit=0\r\nTotalLossMode=0\r\nTotalReturnLossMode=0\r\n"
    "[Display]\r\nScaleMode=0\r\nCursorMovementMode=0\r\nWaveformDrawingType=0\r\nCursorDrawingType=0\r\n"
    "Is2ndCursorDisplayOn=0\r\nIsApproximateLineDisplayOn=0\r\nIsOverViewDisplayOn=0\r\nIsMarkerInfoDisplayOn=0\r\n"
    "IsCursorDecibelOn=0\r\nDigitNumberOfDecibelDisplay=2\r\nDigitNumberOfDistanceDisplay=4\r\nColor=0\r\n"
    "IsEventAutoZoomOn=0\r\nIsScaleDisplayOn=0\r\nWaveformExpand=0\r\n"
    "[Menu]\r\nMarkerMode=0\r\nUserAssignUtilityKey=13\r\nFileListDispType=0\r\nFileSizeVisible=1\r\n"
    "FileDateVisible=0\r\nFileDateFormat=0\r\nFileSortKind=0\r\nFileSortDirection=0\r\nFileTreeView=0\r\n"
    "FileFreeSpaceVisible=1\r\n"
    "[Misc]\r\nLanguage=1\r\nDateTimeMode=0\r\nReturnLossMode=0\r\nLabelInputMode=1\r\nAlarm=1\r\n"
    "ScreenSaveTimeBattery=0\r\nAutoPowerOffTimeBattery=0\r\nBrightnessDc=0\r\nBrightnessBattery=0\r\nUsbFunction=0\r\n"
    "StartupMenu=0\r\nLabelDisplay=0\r\nTouchOperationEnable=1\r\nFileListLabelDisplay=0\r\n"
    "[Network]\r\nHostName=\r\nState=1\r\nUsername=anonymous\r\nPassword=\r\nControlTimeout=900\r\nTcpIpDhcp=0\r\n"
    "TcpIpIpAddr=192.168.0.2\r\nTcpIpNetMask=255.255.255.0\r\nTcpIpGateWay=192.168.0.1\r\nUpnpEnable=0\r\n"
    "RemoteBindAddress=127.0.0.1\r\nRemoteAnonymous=0\r\nRemoteAdmin=0\r\nRemotePlainPassword=0\r\n"
    "ScreenImagePassword=417\r\n"
    "[SECURITY]\r\nLIGHTSOURCELOCK=0\r\nCHANGEMODELOCK=0\r\n";

class ConfigInformationBlockTest : public UserFolderTest {
protected:
    ConfigInformationBlockTest() { block_.SetFilePath(home_.Path("CONFIG.INI").c_str()); }

    // What the system manager sets before a load.
    static void SetIdentity(CConfigInformationBlock& block)
    {
        block.SetHeaderCompany("QUENTARA");
        block.SetHeaderModel("KM5510");
        block.SetHeaderSpecial(2);
        block.SetHeaderSerial("SN1");
        block.SetHeaderVersion("1.07");
        block.SetHeaderBuildDate("Jan 02 2024 10:00:00");
    }
    void WriteConfig(const std::string& text) const { WriteHostFile(home_.Host("CONFIG.INI"), text); }
    std::string Config() const { return ReadHostFile(home_.Host("CONFIG.INI")); }
    bool ConfigExists() const { return std::filesystem::exists(home_.Host("CONFIG.INI")); }
    void RemoveConfig() const { std::filesystem::remove(home_.Host("CONFIG.INI")); }

    // The value of a key line of the file ("" when absent).
    static std::string LineValue(const std::string& text, const std::string& key)
    {
        const size_t at = text.find("\r\n" + key + "=");
        if (at == std::string::npos) {
            return {};
        }
        const size_t start = at + key.size() + 3;
        return text.substr(start, text.find("\r\n", start) - start);
    }

    CConfigInformationBlock block_;
};

TEST_F(ConfigInformationBlockTest, InitialValues)
{
    EXPECT_EQ(block_.GetDigitNumberOfDecibelDisplay(), 2);
    EXPECT_EQ(block_.GetDigitNumberOfDistanceDisplay(), 4);
    EXPECT_EQ(block_.GetUserAssignUtilityKey(), 13);
    EXPECT_EQ(block_.GetFileFreeSpaceVisible(), 1);
    EXPECT_EQ(block_.GetFileSizeVisible(), 0);
    EXPECT_EQ(block_.GetLanguage(), 1);
    EXPECT_EQ(block_.GetLabelInputMode(), 1);
    EXPECT_EQ(block_.GetTouchOperationEnable(), 1);
    EXPECT_FALSE(block_.GetNetworkState());
    EXPECT_FALSE(block_.GetNetworkFunction22Flag());
    EXPECT_STREQ(block_.GetTcpIpIpAddr(), "");
    EXPECT_STREQ(block_.GetPin(), "");
}

TEST_F(ConfigInformationBlockTest, MissingFileLoadsFalseAndTheNextSaveWritesACompleteFile)
{
    SetIdentity(block_);
    // The system manager's defaults, held before the load.
    block_.SetFileSizeVisible(1);
    block_.SetAlarm(1);
    block_.SetNetworkState(true);
    block_.SetUsername("anonymous");
    block_.SetControlTimeout(900);
    block_.SetTcpIpIpAddr("192.168.0.2");
    block_.SetTcpIpNetMask("255.255.255.0");
    block_.SetTcpIpGateWay("192.168.0.1");

    EXPECT_FALSE(block_.Load());
    EXPECT_FALSE(ConfigExists());
    EXPECT_TRUE(block_.SaveIfModified());
    ASSERT_TRUE(ConfigExists());
    EXPECT_EQ(ModeOf("CONFIG.INI"), 0600u);

    std::string text = Config();
    const std::string pin = LineValue(text, "PIN");
    ASSERT_EQ(pin.size(), 4u) << text;
    for (const char c : pin) {
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << pin;
    }
    EXPECT_EQ(LineValue(text, "ADMINPIN"), pin);
    EXPECT_STREQ(block_.GetPin(), pin.c_str());
    EXPECT_STREQ(block_.GetAdminPin(), pin.c_str());
    const std::string pinLines = "PIN=" + pin + "\r\nADMINPIN=" + pin + "\r\n";
    const size_t at = text.find(pinLines);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, pinLines.size());
    EXPECT_EQ(text, kNewConfigIni);

    // The PIN drawn once stays with the file.
    CConfigInformationBlock again;
    SetIdentity(again);
    again.SetFilePath(home_.Path("CONFIG.INI").c_str());
    EXPECT_TRUE(again.Load());
    EXPECT_STREQ(again.GetPin(), pin.c_str());
    EXPECT_STREQ(again.GetTcpIpIpAddr(), "192.168.0.2");
    EXPECT_TRUE(again.GetNetworkState());
}

TEST_F(ConfigInformationBlockTest, HeaderDecidesWhetherTheFileIsRead)
{
    struct Case {
        const char* header;
        bool accepted;
    };
    const Case cases[] = {
        {"Company=QUENTARA\r\nModel=KM5510\r\n", true},
        {"Company=QUENTARA\r\nModel=KM5510X\r\n", true},
        {"Company=QUENTARA\r\nModel=UNKNOWN_MODEL\r\n", true},
        {"Company=QUENTARA\r\nModel=KM5500\r\n", false},
        {"Company=QUENTARA\r\n", false}, // the model's default is no model of this instrument
        {"Company=OTHER\r\nModel=KM5510\r\n", false},
        {"Company=QUENTARAX\r\nModel=KM5510\r\n", false},
        {"Model=KM5510\r\n", true}, // the company's default is the maker
    };
    for (const Case& c : cases) {
        WriteConfig(std::string("[Header]\r\n") + c.header +
                    "[Analysis]\r\nTotalLossMode=3\r\n[Network]\r\nState=5\r\n");
        CConfigInformationBlock block;
        block.SetTotalLossMode(1);
        EXPECT_EQ(block.LoadFrom(home_.Path("CONFIG.INI").c_str()), c.accepted) << c.header;
        EXPECT_EQ(block.GetTotalLossMode(), c.accepted ? 3 : 1) << c.header;
        EXPECT_EQ(block.GetNetworkState(), c.accepted) << c.header;
        EXPECT_EQ(block.HasKey("Header", "Serial"), c.accepted) << c.header;
    }
    // Another maker's file: not even the model is read.
    WriteConfig("[Header]\r\nCompany=OTHER\r\n");
    CConfigInformationBlock other;
    EXPECT_FALSE(other.LoadFrom(home_.Path("CONFIG.INI").c_str()));
    EXPECT_FALSE(other.HasKey("Header", "Model"));
}

TEST_F(ConfigInformationBlockTest, OnlyARealChangeMarksTheBlock)
{
    SetIdentity(block_);
    block_.Load();
    ASSERT_TRUE(block_.SaveIfModified());
    ASSERT_TRUE(block_.Load()); // the mark is cleared
    RemoveConfig();

    // The held values again: nothing to save.
    block_.SetTotalReturnLossMode(0);
    block_.SetDigitNumberOfDecibelDisplay(2);
    block_.SetFileListLabelDisplay(0);
    block_.SetTcpIpIpAddr("");
    block_.SetNetworkState(false);
    block_.SetHeaderModel("KM5510");
    block_.SetHeaderSpecial(2);
    EXPECT_TRUE(block_.SaveIfModified());
    EXPECT_FALSE(ConfigExists());

    const std::function<void(CConfigInformationBlock&)> changes[] = {
        [](CConfigInformationBlock& b) { b.SetTotalReturnLossMode(1); },
        [](CConfigInformationBlock& b) { b.SetDigitNumberOfDecibelDisplay(3); },
        [](CConfigInformationBlock& b) { b.SetFileListLabelDisplay(1); },
        [](CConfigInformationBlock& b) { b.SetTcpIpIpAddr("10.0.0.1"); },
        [](CConfigInformationBlock& b) { b.SetNetworkFunction22Flag(true); },
        [](CConfigInformationBlock& b) { b.SetHeaderSerial("SN2"); },
        [](CConfigInformationBlock& b) { b.SetChangeModeLock(1); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        CConfigInformationBlock block;
        SetIdentity(block);
        block.SetFilePath(home_.Path("CONFIG.INI").c_str());
        WriteConfig(std::string("[Header]\r\nCompany=QUENTARA\r\nModel=KM5510\r\n"));
        ASSERT_TRUE(block.Load());
        RemoveConfig();
        changes[i](block);
        EXPECT_TRUE(block.SaveIfModified());
        EXPECT_TRUE(ConfigExists()) << i;
    }
}

TEST_F(ConfigInformationBlockTest, MarkStaysAfterASaveUntilTheNextLoad)
{
    SetIdentity(block_);
    WriteConfig("[Header]\r\nCompany=QUENTARA\r\nModel=KM5510\r\n[Analysis]\r\nTotalReturnLossMode=0\r\n");
    ASSERT_TRUE(block_.Load());
    block_.SetTotalReturnLossMode(2);
    ASSERT_TRUE(block_.SaveIfModified());
    EXPECT_EQ(LineValue(Config(), "TotalReturnLossMode"), "2");
    RemoveConfig();
    EXPECT_TRUE(block_.SaveIfModified());
    EXPECT_TRUE(ConfigExists());

    ASSERT_TRUE(block_.Load());
    RemoveConfig();
    EXPECT_TRUE(block_.SaveIfModified());
    EXPECT_FALSE(ConfigExists());
}

TEST_F(ConfigInformationBlockTest, TextsTooLongForTheirFieldAreNotTaken)
{
    block_.SetHostName("held");
    block_.SetPassword("secret");
    const std::string fits(29, 'h');
    const std::string tooLong(30, 'h');
    WriteConfig("[Header]\r\nModel=KM5510\r\n[Network]\r\nHostName=" + tooLong + "\r\nPassword=" + fits + "\r\n");
    EXPECT_TRUE(block_.LoadFrom(home_.Path("CONFIG.INI").c_str()));
    char host[64];
    ASSERT_TRUE(block_.GetHostName(host, sizeof host));
    EXPECT_STREQ(host, "held");
    EXPECT_EQ(block_.GetPassword(), fits);

    // The setters follow the same rule.
    block_.SetUsername(tooLong.c_str());
    EXPECT_STREQ(block_.GetUsername(), "");
    block_.SetHostName("twelve-chars");
    char small[12];
    EXPECT_FALSE(block_.GetHostName(small, sizeof small));
    char exact[13];
    EXPECT_TRUE(block_.GetHostName(exact, sizeof exact));
    EXPECT_STREQ(exact, "twelve-chars");
}

// A text the program cannot take stays in the file as the user wrote it
// until a setter replaces it, and is reported once (by key, never by value).
TEST_F(ConfigInformationBlockTest, UnusableTextsAreWrittenBackAsTheUserWroteThem)
{
    SetIdentity(block_);
    const std::string longPassword(40, 'p');
    const std::string longHost(33, 'h');
    WriteConfig("[Header]\r\nCompany=QUENTARA\r\nModel=KM5510\r\n[Network]\r\nUsername=ops\r\nPassword=" +
                longPassword + "\r\nHostName=" + longHost + "\r\n");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(block_.Load());
    ASSERT_TRUE(block_.Load());
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_STREQ(block_.GetPassword(), "");
    EXPECT_EQ(reported, "lumidoc: CONFIG.INI [Network] HostName is longer than 29 characters: not used, kept in the "
                        "file\n"
                        "lumidoc: CONFIG.INI [Network] Password is longer than 29 characters: not used, kept in the "
                        "file\n");
    EXPECT_EQ(reported.find(longPassword), std::string::npos);

    // Another change saves the file: both texts stay as written.
    block_.SetControlTimeout(30);
    ASSERT_TRUE(block_.SaveIfModified());
    EXPECT_EQ(LineValue(Config(), "Password"), longPassword);
    EXPECT_EQ(LineValue(Config(), "HostName"), longHost);
    EXPECT_EQ(LineValue(Config(), "Username"), "ops");
    EXPECT_EQ(LineValue(Config(), "ControlTimeout"), "30");

    // A setter that stores a usable value replaces the kept one; a refused
    // one leaves it.
    block_.SetPassword("n3w-pa55");
    block_.SetHostName(longHost.c_str());
    ASSERT_TRUE(block_.SaveIfModified());
    EXPECT_EQ(LineValue(Config(), "Password"), "n3w-pa55");
    EXPECT_EQ(LineValue(Config(), "HostName"), longHost);
}

TEST_F(ConfigInformationBlockTest, SecuritySettersStoreTheirKeysAtOnce)
{
    const std::string longPin(60, '7');
    EXPECT_EQ(block_.SetPin(longPin.c_str()), 1);
    EXPECT_EQ(std::string(block_.GetPin()), longPin.substr(0, 49));
    EXPECT_EQ(std::string(block_.GetString("SECURITY", "PIN", "")), longPin.substr(0, 49));
    EXPECT_EQ(block_.SetAdminPin("2468"), 1);
    EXPECT_STREQ(block_.GetString("SECURITY", "ADMINPIN", ""), "2468");
    EXPECT_EQ(block_.SetLightSourceLock(1), 1);
    EXPECT_EQ(block_.GetLightSourceLock(), 1);
    EXPECT_EQ(block_.GetInt("SECURITY", "LIGHTSOURCELOCK", 0), 1);
    EXPECT_EQ(block_.SetChangeModeLock(3), 1);
    EXPECT_EQ(block_.GetInt("SECURITY", "CHANGEMODELOCK", 0), 3);
    // The other setters change only their field.
    EXPECT_EQ(block_.SetPassword("pw"), 0);
    EXPECT_FALSE(block_.HasKey("Network", "Password"));

    // A PIN in the file is read back as it stands.
    WriteConfig("[Header]\r\nModel=KM5510\r\n[SECURITY]\r\nPIN=0042\r\nADMINPIN=9999\r\nLIGHTSOURCELOCK=1\r\n");
    CConfigInformationBlock block;
    EXPECT_TRUE(block.LoadFrom(home_.Path("CONFIG.INI").c_str()));
    EXPECT_STREQ(block.GetPin(), "0042");
    EXPECT_STREQ(block.GetAdminPin(), "9999");
    EXPECT_EQ(block.GetLightSourceLock(), 1);
    EXPECT_EQ(block.GetChangeModeLock(), 0);
}

// A settings file (CFG) can be read and written by a remote client: it never
// carries the account, the PINs or keys it does not know, and loading one
// changes none of them.
TEST_F(ConfigInformationBlockTest, SettingsFilesNeverCarryNorChangeTheAccount)
{
    SetIdentity(block_);
    WriteConfig("[Header]\r\nModel=KM5510\r\n[Network]\r\nUsername=ops\r\nPassword=secret-1\r\n"
                "RemoteAdmin=0\r\nScreenImagePassword=k3y\r\n[SECURITY]\r\nPIN=1234\r\nADMINPIN=5678\r\n"
                "[Other]\r\nKept=1\r\n");
    ASSERT_TRUE(block_.Load());
    block_.SetColor(2);
    const std::string cfg = home_.Path("SAVED.CFG");
    ASSERT_TRUE(block_.SaveSettingsTo(cfg.c_str()));
    const std::string saved = ReadHostFile(home_.Host("SAVED.CFG"));
    for (const char* key : {"Username", "Password", "RemoteBindAddress", "RemoteAnonymous", "RemoteAdmin",
                            "RemotePlainPassword", "ScreenImagePassword", "PIN", "ADMINPIN", "Kept"}) {
        EXPECT_EQ(saved.find("\n" + std::string(key) + "="), std::string::npos) << key << "\n" << saved;
    }
    EXPECT_EQ(saved.find("secret-1"), std::string::npos);
    EXPECT_EQ(saved.find("[SECURITY]"), std::string::npos);
    EXPECT_EQ(LineValue(saved, "Color"), "2");
    EXPECT_NE(saved.find("\r\nTcpIpIpAddr="), std::string::npos) << "the network settings stay";
    EXPECT_EQ(LineValue(saved, "Model"), "KM5510");
    EXPECT_EQ(ModeOf("SAVED.CFG"), 0600u);

    // An edited file that names another account takes only the settings.
    WriteHostFile(home_.Host("EVIL.CFG"),
                  "[Header]\r\nModel=KM5510\r\n[Display]\r\nColor=3\r\n[Network]\r\nUsername=evil\r\n"
                  "Password=evil-pw\r\nRemoteBindAddress=0.0.0.0\r\nRemoteAnonymous=1\r\nRemoteAdmin=1\r\n"
                  "RemotePlainPassword=1\r\nScreenImagePassword=0\r\nControlTimeout=60\r\n"
                  "[SECURITY]\r\nPIN=0000\r\nADMINPIN=0000\r\n[Other]\r\nEvil=1\r\n");
    ASSERT_TRUE(block_.LoadSettingsFrom(home_.Path("EVIL.CFG").c_str()));
    EXPECT_EQ(block_.GetColor(), 3);
    EXPECT_EQ(block_.GetControlTimeout(), 60);
    EXPECT_STREQ(block_.GetUsername(), "ops");
    EXPECT_STREQ(block_.GetPassword(), "secret-1");
    EXPECT_STREQ(block_.GetRemoteBindAddress(), "127.0.0.1");
    EXPECT_FALSE(block_.GetRemoteAnonymous());
    EXPECT_FALSE(block_.GetRemoteAdmin());
    EXPECT_FALSE(block_.GetRemotePlainPassword());
    EXPECT_STREQ(block_.GetScreenImagePassword(), "k3y");
    EXPECT_STREQ(block_.GetPin(), "1234");
    EXPECT_STREQ(block_.GetAdminPin(), "5678");
    ASSERT_TRUE(block_.SaveIfModified());
    const std::string config = Config();
    EXPECT_EQ(LineValue(config, "Color"), "3");
    EXPECT_EQ(LineValue(config, "Username"), "ops");
    EXPECT_EQ(LineValue(config, "Password"), "secret-1");
    EXPECT_EQ(LineValue(config, "PIN"), "1234");
    EXPECT_EQ(config.find("Evil"), std::string::npos);
    EXPECT_EQ(LineValue(config, "Kept"), "1");

    // A file another model wrote is refused whole.
    WriteHostFile(home_.Host("OTHER.CFG"), "[Header]\r\nModel=XY9\r\n[Display]\r\nColor=1\r\n");
    EXPECT_FALSE(block_.LoadSettingsFrom(home_.Path("OTHER.CFG").c_str()));
    EXPECT_EQ(block_.GetColor(), 3);
}

TEST_F(ConfigInformationBlockTest, FailedSaveOnAFullDiskKeepsTheFile)
{
    SetIdentity(block_);
    block_.Load();
    ASSERT_TRUE(block_.SaveIfModified());
    const std::string old = Config();
    block_.SetPassword(std::string(29, 'p').c_str());
    {
        const FileSizeLimit full(256);
        EXPECT_FALSE(block_.SaveIfModified());
    }
    EXPECT_EQ(Config(), old);
    EXPECT_EQ(ModeOf("CONFIG.INI"), 0600u);
}

} // namespace
} // namespace lumidoc::app::test
