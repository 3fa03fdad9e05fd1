// The loss-test-set settings file: key names and value forms as saved, the
// maker test of a load, and a save and checked load of every key.

#include "fileio/LtsFile.h"
#include "fileio/sor/SorSupParams.h"

#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::TempFolder;
using lumidoc::util::test::WriteHostFile;

TEST(LtsFileTest, AFileWithoutHeaderFailsTheMakerTest)
{
    TempFolder folder;
    WriteHostFile(folder.Host("A.LTS"), "[PowerMeter]\r\nUnit=1\r\n");
    CLtsFile file;
    EXPECT_FALSE(file.LoadChecked(folder.Path("A.LTS").c_str()));
    EXPECT_STREQ(file.GetHeaderCompany(), "UNKNOWN_COMPANY");
    EXPECT_EQ(file.GetPowerMeterUnit(), 1);
    EXPECT_FALSE(CLtsFile().LoadChecked(folder.Path("MISSING.LTS").c_str()));
}

TEST(LtsFileTest, TheMakerTestComparesTheStartOfCompanyInCapitals)
{
    struct Case {
        const char* company;
        bool own;
    };
    const Case cases[] = {
        {kSorMakerCompanyName, true}, {"QUENTARA", true},   {"QUENTARA-X LTD", true}, {"Quentara Photonic", false},
        {"QUENTAR", false},           {" QUENTARA", false}, {"", false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        WriteHostFile(folder.Host("A.LTS"), std::string("[Header]\r\nCompany=") + c.company + "\r\n");
        CLtsFile file;
        EXPECT_EQ(file.LoadChecked(folder.Path("A.LTS").c_str()), c.own) << c.company;
    }
}

TEST(LtsFileTest, ValuesAreWrittenAsSixteenBitOrUnchanged)
{
    TempFolder folder;
    CLtsFile file;
    EXPECT_TRUE(file.SetPowerMeterUnit(-1));
    EXPECT_TRUE(file.SetPowerMeterLoggingTimes(-1));
    EXPECT_TRUE(file.SetPowerMeterRange(2, 30));
    EXPECT_TRUE(file.SetPowerMeterMemoryCurrentNumber(70000));
    EXPECT_TRUE(file.SetHeaderBuildDate("2024-05-06"));
    EXPECT_TRUE(file.SetLightSourceMode(65536 + 3));
    ASSERT_TRUE(file.SaveTo(folder.Path("A.LTS").c_str()));
    EXPECT_EQ(ReadHostFile(folder.Host("A.LTS")),
              "[PowerMeter]\r\nUnit=65535\r\nLoggingTimes=-1\r\nRange2=30\r\nMemoryCurrnetNumber=70000\r\n"
              "[Header]\r\nbuildDate=2024-05-06\r\n[LightSource]\r\nMode=3\r\n");
    EXPECT_EQ(file.GetPowerMeterUnit(), 65535);
    EXPECT_EQ(file.GetPowerMeterRange(2), 30);
    EXPECT_EQ(file.GetPowerMeterRange(3), 0) << "a missing key reads 0";
    EXPECT_TRUE(file.HasKey("PowerMeter", "Range3")) << "and is created";
}

TEST(LtsFileTest, ASaveAndACheckedLoadGiveBackEveryValue)
{
    using Set = bool (CLtsFile::*)(int32_t);
    using Get = int32_t (CLtsFile::*)();
    struct Plain {
        Set set;
        Get get;
    };
    const Plain plain[] = {
        {&CLtsFile::SetLightSourceWavelength, &CLtsFile::GetLightSourceWavelength},
        {&CLtsFile::SetLightSourceModulation, &CLtsFile::GetLightSourceModulation},
        {&CLtsFile::SetLightSourceMode, &CLtsFile::GetLightSourceMode},
        {&CLtsFile::SetLightSourceAutoModeWavelength1, &CLtsFile::GetLightSourceAutoModeWavelength1},
        {&CLtsFile::SetLightSourceAutoModeWavelength2, &CLtsFile::GetLightSourceAutoModeWavelength2},
        {&CLtsFile::SetLightSourceAutoModeWavelength3, &CLtsFile::GetLightSourceAutoModeWavelength3},
        {&CLtsFile::SetPowerMeterLossTestFunction, &CLtsFile::GetPowerMeterLossTestFunction},
        {&CLtsFile::SetPowerMeterSettingItem, &CLtsFile::GetPowerMeterSettingItem},
        {&CLtsFile::SetPowerMeterStatus, &CLtsFile::GetPowerMeterStatus},
        {&CLtsFile::SetPowerMeterWavelengthMode, &CLtsFile::GetPowerMeterWavelengthMode},
        {&CLtsFile::SetPowerMeterModulation, &CLtsFile::GetPowerMeterModulation},
        {&CLtsFile::SetPowerMeterRangeAutoOn, &CLtsFile::GetPowerMeterRangeAutoOn},
        {&CLtsFile::SetPowerMeterUnit, &CLtsFile::GetPowerMeterUnit},
        {&CLtsFile::SetPowerMeterUnitForAuto, &CLtsFile::GetPowerMeterUnitForAuto},
        {&CLtsFile::SetPowerMeterMaxMinMode, &CLtsFile::GetPowerMeterMaxMinMode},
        {&CLtsFile::SetPowerMeterMaxMinDisplay, &CLtsFile::GetPowerMeterMaxMinDisplay},
        {&CLtsFile::SetPowerMeterAutoMode, &CLtsFile::GetPowerMeterAutoMode},
        {&CLtsFile::SetPowerMeterLsOpmSettingSame, &CLtsFile::GetPowerMeterLsOpmSettingSame},
        {&CLtsFile::SetPowerMeterAutoModeWavelength1, &CLtsFile::GetPowerMeterAutoModeWavelength1},
        {&CLtsFile::SetPowerMeterAutoModeWavelength2, &CLtsFile::GetPowerMeterAutoModeWavelength2},
        {&CLtsFile::SetPowerMeterAutoModeWavelength3, &CLtsFile::GetPowerMeterAutoModeWavelength3},
        {&CLtsFile::SetPowerMeterMemoryMode, &CLtsFile::GetPowerMeterMemoryMode},
        {&CLtsFile::SetPowerMeterMemoryCurrentNumber, &CLtsFile::GetPowerMeterMemoryCurrentNumber},
        {&CLtsFile::SetPowerMeterMeterMemoryStartNo, &CLtsFile::GetPowerMeterMeterMemoryStartNo},
        {&CLtsFile::SetPowerMeterMemoryNumberOfCoreFibers, &CLtsFile::GetPowerMeterMemoryNumberOfCoreFibers},
        {&CLtsFile::SetPowerMeterMemoryTapeNoType, &CLtsFile::GetPowerMeterMemoryTapeNoType},
        {&CLtsFile::SetPowerMeterMemoryCoreNumberOrListType, &CLtsFile::GetPowerMeterMemoryCoreNumberOrListType},
        {&CLtsFile::SetPowerMeterNumberOfElementRow, &CLtsFile::GetPowerMeterNumberOfElementRow},
        {&CLtsFile::SetPowerMeterNumberOfElementColumn, &CLtsFile::GetPowerMeterNumberOfElementColumn},
        {&CLtsFile::SetPowerMeterNumberOfDisplayRow, &CLtsFile::GetPowerMeterNumberOfDisplayRow},
        {&CLtsFile::SetPowerMeterNumberOfDisplayColumn, &CLtsFile::GetPowerMeterNumberOfDisplayColumn},
        {&CLtsFile::SetPowerMeterLoggingInterval, &CLtsFile::GetPowerMeterLoggingInterval},
        {&CLtsFile::SetPowerMeterLoggingTimes, &CLtsFile::GetPowerMeterLoggingTimes},
        {&CLtsFile::SetPowerMeterUpOrDownSidePON, &CLtsFile::GetPowerMeterUpOrDownSidePON},
    };
    using SetIndexed = bool (CLtsFile::*)(uint16_t, int32_t);
    using GetIndexed = int32_t (CLtsFile::*)(uint16_t);
    struct Indexed {
        SetIndexed set;
        GetIndexed get;
    };
    const Indexed indexed[] = {
        {&CLtsFile::SetPowerMeterWavelength, &CLtsFile::GetPowerMeterWavelength},
        {&CLtsFile::SetPowerMeterWavelengthValue, &CLtsFile::GetPowerMeterWavelengthValue},
        {&CLtsFile::SetPowerMeterReference, &CLtsFile::GetPowerMeterReference},
        {&CLtsFile::SetPowerMeterCalibrate, &CLtsFile::GetPowerMeterCalibrate},
        {&CLtsFile::SetPowerMeterThresholdUpper, &CLtsFile::GetPowerMeterThresholdUpper},
        {&CLtsFile::SetPowerMeterThresholdLower, &CLtsFile::GetPowerMeterThresholdLower},
        {&CLtsFile::SetPowerMeterAverageTimes, &CLtsFile::GetPowerMeterAverageTimes},
        {&CLtsFile::SetPowerMeterRange, &CLtsFile::GetPowerMeterRange},
        {&CLtsFile::SetPowerMeterAutoModeReference, &CLtsFile::GetPowerMeterAutoModeReference},
    };

    TempFolder folder;
    CLtsFile saved;
    ASSERT_TRUE(saved.SetHeaderCompany(kSorMakerCompanyName));
    ASSERT_TRUE(saved.SetHeaderModel("KM5510"));
    ASSERT_TRUE(saved.SetHeaderSpecial(-7));
    ASSERT_TRUE(saved.SetHeaderSerialNumber("A1234"));
    ASSERT_TRUE(saved.SetHeaderVersion("1.02"));
    ASSERT_TRUE(saved.SetHeaderBuildDate("2024/05/06"));
    for (size_t i = 0; i < std::size(plain); ++i) {
        ASSERT_TRUE((saved.*plain[i].set)(static_cast<int32_t>(100 + i)));
    }
    for (size_t i = 0; i < std::size(indexed); ++i) {
        for (uint16_t index = 0; index < 4; ++index) {
            ASSERT_TRUE((saved.*indexed[i].set)(index, -static_cast<int32_t>(1000 * i + index)));
        }
    }
    ASSERT_TRUE(saved.SaveTo(folder.Path("SET.LTS").c_str()));

    CLtsFile loaded;
    ASSERT_TRUE(loaded.LoadChecked(folder.Path("SET.LTS").c_str()));
    EXPECT_STREQ(loaded.GetHeaderCompany(), kSorMakerCompanyName);
    EXPECT_STREQ(loaded.GetString("Header", "Model", ""), "KM5510");
    EXPECT_EQ(loaded.GetInt("Header", "Special", 0), -7);
    EXPECT_STREQ(loaded.GetString("Header", "SerialNumber", ""), "A1234");
    EXPECT_STREQ(loaded.GetString("Header", "Version", ""), "1.02");
    EXPECT_STREQ(loaded.GetString("Header", "buildDate", ""), "2024/05/06");
    for (size_t i = 0; i < std::size(plain); ++i) {
        EXPECT_EQ((loaded.*plain[i].get)(), static_cast<int32_t>(100 + i)) << "key " << i;
    }
    for (size_t i = 0; i < std::size(indexed); ++i) {
        for (uint16_t index = 0; index < 4; ++index) {
            EXPECT_EQ((loaded.*indexed[i].get)(index), -static_cast<int32_t>(1000 * i + index)) << "key " << i;
        }
    }
}

} // namespace
