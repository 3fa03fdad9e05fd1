// The System area's readings on the master copy over a system manager of the
// test's own, through the adapter that start-up installs: the SYSTEM.INI and
// PRODUCT.INI defaults of a fresh user folder and the texts the manager
// composes.

#include "support/app/state/StateTestSupport.h"
#include "support/app/state/SystemManagerTestSupport.h"

#include "app/power/PowerManager.h"
#include "app/state/SyncSystemManagerAdapter.h"
#include "support/grams/sync/SyncGramTestSupport.h"
#include "grams/sync/SyncKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "platform/util/FileStampWatch.h"

#include <string>
#include <thread>
#include <vector>

namespace lumidoc::app::test {
namespace {

class AdapterTestPower : public CPowerManager {
public:
    AdapterTestPower() : CPowerManager(nullptr) {}
};

class SyncSystemManagerAdapterTest : public UserFolderTest {
protected:
    SyncSystemManagerAdapterTest() : manager_(objects_.Parts()), adapter_(&manager_)
    {
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterSyncKindGrams();
        master_ = std::make_unique<CGramOfSync>();
        SetSyncSystemManager(&adapter_);
    }
    ~SyncSystemManagerAdapterTest() override { SetSyncSystemManager(nullptr); }

    std::string Text(uint16_t function)
    {
        char buffer[256] = {};
        GramFunctionRequest request = lumidoc::test::SyncTestRequest(kAreaSystem, function, kOperationGet);
        request.SetValuePointer(buffer);
        master_->Dispatch(&request);
        return buffer;
    }
    uint32_t Value(uint16_t function, uint16_t index = 255)
    {
        GramFunctionRequest request = lumidoc::test::SyncTestRequest(kAreaSystem, function, kOperationGet, 0, index);
        master_->Dispatch(&request);
        return request.GetValue32();
    }
    int32_t Set(uint16_t function, uint32_t value, uint16_t index = 255)
    {
        GramFunctionRequest request = lumidoc::test::SyncTestRequest(kAreaSystem, function, kOperationSet, 0, index);
        request.SetValue32(value);
        return master_->Dispatch(&request);
    }
    int32_t SetText(uint16_t function, const char* text)
    {
        GramFunctionRequest request = lumidoc::test::SyncTestRequest(kAreaSystem, function, kOperationSet);
        request.SetValuePointer(text);
        return master_->Dispatch(&request);
    }

    OwnSystemManagerObjects<AdapterTestPower> objects_;
    CSystemManager manager_;
    CSyncSystemManagerAdapter adapter_;
    std::unique_ptr<CGramOfSync> master_;
};

TEST_F(SyncSystemManagerAdapterTest, AFreshSystemIniReadsItsDefaults)
{
    const struct {
        uint16_t function;
        const char* text;
    } cases[] = {
        {1, "QUENTARA,UNKNOWN_MODEL,TEMP01,F1.07"}, {2, "UNKNOWN_MODEL"}, {3, "UNKNOWN_MODEL"}, {4, "1.07"},
        {9, "UNKNOWN_MODEL"}, {10, "TEMP01"}, {12, "HJ"}, {13, ""}, {30, "XXXXXXXXXXXX"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.function), c.text) << c.function;
    }
    EXPECT_EQ(Value(6), 2u);
    EXPECT_EQ(Value(11), 0u);
    EXPECT_EQ(Value(34), 1u) << "an unknown model is maker mode";
    EXPECT_EQ(Value(36), 0u);
    EXPECT_FALSE(Text(5).empty()) << "the program's version text";
}

TEST_F(SyncSystemManagerAdapterTest, TheSpecialNumberAndThePowerCodeNameTheModel)
{
    EXPECT_EQ(SetText(9, "KM5510"), 0);
    EXPECT_EQ(Set(11, 3), 0);
    EXPECT_EQ(SetText(13, "PC1"), 0);
    EXPECT_EQ(Text(1), "QUENTARA,KM5510-S3,TEMP01,F1.07");
    EXPECT_EQ(Text(2), "KM5510-S3");
    EXPECT_EQ(Text(3), "KM5510-S3/PC1");
    EXPECT_EQ(Value(34), 0u);
    EXPECT_EQ(Set(11, 0), 0);
    EXPECT_EQ(Text(1), "QUENTARA,KM5510,TEMP01,F1.07");
}

// The acquisition task reads the identity through the adapter for a measured
// trace's file while the command task answers *IDN?, and the menu task reads
// CONFIG words that the synchronisation task sets: each text is whole.
TEST_F(SyncSystemManagerAdapterTest, TasksReadingTextsAndWordsAtOnceGetThemWhole)
{
    EXPECT_EQ(SetText(9, "KM5510"), 0);
    EXPECT_EQ(Set(11, 3), 0);
    const std::string identity = "QUENTARA,KM5510-S3,TEMP01,F1.07";
    int32_t wrong = 0;
    std::thread acquisition([&] {
        for (int32_t n = 0; n < 300; ++n) {
            char text[64] = {};
            adapter_.GetVersionText(SyncVersionText::Identity, text, sizeof text);
            adapter_.SetConfigValue(SyncConfigKey::MarkerMode, n % 2);
            wrong += identity == text ? 0 : 1;
        }
    });
    int32_t wrongHere = 0;
    for (int32_t n = 0; n < 300; ++n) {
        wrongHere += manager_.GetIdentityText() == identity && manager_.GetModelCodeText() == "KM5510-S3" ? 0 : 1;
        const int32_t mode = adapter_.GetConfigValue(SyncConfigKey::MarkerMode);
        wrongHere += mode == 0 || mode == 1 ? 0 : 1;
    }
    acquisition.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(wrongHere, 0);
}

// The synchronisation task rewrites the serial while the remote thread
// answers *IDN?: every answer names one serial or the other, whole.
TEST_F(SyncSystemManagerAdapterTest, IdentityReadBesideASerialWriterIsWhole)
{
    EXPECT_EQ(SetText(9, "KM5510"), 0);
    const std::string first = "QUENTARA,KM5510,TEMP01,F1.07";
    const std::string second = "QUENTARA,KM5510,SN123456789,F1.07";
    std::thread synchronisation([&] {
        for (int32_t n = 0; n < 20000; ++n) {
            adapter_.SetSystemText(SyncSystemText::Serial, n % 2 == 0 ? "SN123456789" : "TEMP01");
        }
    });
    int32_t wrong = 0;
    for (int32_t n = 0; n < 20000; ++n) {
        const std::string identity = manager_.GetIdentityText();
        wrong += identity == first || identity == second ? 0 : 1;
    }
    synchronisation.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(SyncSystemManagerAdapterTest, MakerFlagIsReadFromProductIni)
{
    EXPECT_EQ(SetText(9, "KM5510"), 0);
    WriteHostFile(home_.Host("PRODUCT.INI"), "[PRODUCT]\r\nPZRFLAG=1\r\n");
    lumidoc::util::FileStampWatch::NextRound();
    EXPECT_EQ(Value(34), 1u);
    WriteHostFile(home_.Host("PRODUCT.INI"), "[PRODUCT]\r\nPZRFLAG=0\r\nFLOWCONTROL=4\r\n");
    lumidoc::util::FileStampWatch::NextRound();
    EXPECT_EQ(Value(34), 0u);
    EXPECT_EQ(Value(33), 4u);
}

// The PINs SETup:INITialize restores are the configured SETUPPIN, the
// instrument's four digits when CONFIG.INI has none.
TEST_F(SyncSystemManagerAdapterTest, SetupPinIsASettingWithTheInstrumentsDefault)
{
    CConfigInformationBlock& config = manager_.GetConfigBlock();
    adapter_.RestoreSecurityPins();
    EXPECT_STREQ(config.GetPin(), "7259");
    EXPECT_STREQ(config.GetAdminPin(), "7259");
    WriteHostFile(home_.Host("CONFIG.INI"),
                  "[Header]\r\nModel=KM5510\r\n[SECURITY]\r\nPIN=1111\r\nADMINPIN=2222\r\nSETUPPIN=4321\r\n");
    ASSERT_TRUE(config.LoadFrom(home_.Host("CONFIG.INI").c_str()));
    adapter_.RestoreSecurityPins();
    EXPECT_STREQ(config.GetPin(), "4321");
    EXPECT_STREQ(config.GetAdminPin(), "4321");
}

// Counters exist for the three flash areas only: a request for another index
// neither reads nor creates one.
TEST_F(SyncSystemManagerAdapterTest, WriteCountersOutsideTheFlashAreasAreNotCreated)
{
    EXPECT_EQ(Set(46, 12, 1), 0);
    EXPECT_EQ(Value(46, 1), 12u);
    EXPECT_EQ(Set(46, 12, 9), 1);
    EXPECT_EQ(Value(46, 9), 0u);
    EXPECT_EQ(Value(47), 0u);
    EXPECT_EQ(Set(28, 0), 0);
    EXPECT_EQ(Value(47), 1u) << "SYSTEM.INI written";
    const std::string file = ReadHostFile(home_.Host("SYSTEM.INI"));
    EXPECT_NE(file.find("WRITECOUNT1"), std::string::npos);
    EXPECT_EQ(file.find("WRITECOUNT9"), std::string::npos);
}

} // namespace
} // namespace lumidoc::app::test
