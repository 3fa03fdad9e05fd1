/*
 * Checks the plain records that accompany a trace: label texts and numbers, system information and
 * acquisition settings. A test builds one record, drives it through its setters and reads it back
 * through the getters. Texts that are too long are cut to their field, while a label number
 * outside its range is refused with false and the earlier value stays. The reset methods are
 * tested from changed values, to show what they overwrite and what they leave.
 */
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/MiscInformation.h"
#include "trace/model/SystemInformation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MiscInformationTest, TextsAreCutToTheirFieldAndAlwaysTerminated)
{
    CMiscInformation misc;
    const std::string forty(40, 'o');
    EXPECT_TRUE(misc.SetOperator(forty.c_str()));
    EXPECT_EQ(std::string(misc.GetOperator()), forty.substr(0, 36));
    // Exactly 36 characters must survive whole, so the field holds 36 besides the terminator.
    const std::string thirtySix(36, 'c');
    EXPECT_TRUE(misc.SetComment(thirtySix.c_str()));
    EXPECT_EQ(std::string(misc.GetComment()), thirtySix);
    // A null text changes nothing.
    EXPECT_TRUE(misc.SetComment(nullptr));
    EXPECT_EQ(std::string(misc.GetComment()), thirtySix);
}

TEST(MiscInformationTest, LabelValuesKeepTheirRanges)
{
    CMiscInformation misc;
    misc.Clear();
    EXPECT_EQ(misc.GetMakerCode(), 2);
    EXPECT_EQ(misc.GetCurrentDataCode(), 1);

    EXPECT_FALSE(misc.SetMakerCode(10));
    EXPECT_EQ(misc.GetMakerCode(), 2);
    EXPECT_TRUE(misc.SetMakerCode(9));
    // 65545 is 65536 + 9, so the range check has to work on the cut value, not on the full one.
    EXPECT_TRUE(misc.SetMakerCode(65545)); // low 16 bits: 9
    EXPECT_EQ(misc.GetMakerCode(), 9);

    EXPECT_TRUE(misc.SetMakerNumber(9999));
    EXPECT_FALSE(misc.SetMakerNumber(10000));
    EXPECT_FALSE(misc.SetMakerNumber(-1));
    EXPECT_EQ(misc.GetMakerNumber(), 9999);

    EXPECT_TRUE(misc.SetItemCount(7));
    EXPECT_TRUE(misc.SetItemIndex(3));
    // An accepted count sets the index back to 0, even though 3 would still fit into 5. Set the
    // count before the index.
    EXPECT_TRUE(misc.SetItemCount(5));
    EXPECT_EQ(misc.GetItemIndex(), 0);
    // The index may equal the count: with 5 items, 5 is accepted and 6 is refused.
    EXPECT_FALSE(misc.SetItemIndex(6));
    EXPECT_FALSE(misc.SetItemIndex(-1));
    EXPECT_TRUE(misc.SetItemIndex(5));
    // A refused count must not reset the index either, which is why both are read afterwards.
    EXPECT_FALSE(misc.SetItemCount(8));
    EXPECT_EQ(misc.GetItemCount(), 5);
    EXPECT_EQ(misc.GetItemIndex(), 5);
}

TEST(MiscInformationTest, CopyCarriesEveryField)
{
    CMiscInformation misc;
    misc.Clear();
    misc.SetCableId("CABLE-7");
    misc.SetMakerText2("LBL");
    // Count before index, because the other order would leave the index at 0.
    misc.SetItemCount(3);
    misc.SetItemIndex(2);
    const CMiscInformation copy(misc);
    EXPECT_STREQ(copy.GetCableId(), "CABLE-7");
    EXPECT_STREQ(copy.GetMakerText2(), "LBL");
    EXPECT_EQ(copy.GetItemIndex(), 2);
    // This value was not set above; it comes from Clear and must be copied like the others.
    EXPECT_EQ(copy.GetMakerCode(), 2);
}

TEST(SystemInformationTest, ClearEmptiesTheTextsAndSetsTheStandardSystemCode)
{
    CSystemInformation system;
    system.SetFileName("C:\\DATA\\A.SOR");
    system.SetSystemCode(2);
    system.SetSystemFlag(0x101); // low 8 bits: 1
    EXPECT_EQ(system.GetSystemFlag(), 1);
    // The fields hold other values by now, so the expectations below can only be met if Initialise
    // overwrites them.
    system.Initialise();
    EXPECT_STREQ(system.GetFileName(), "");
    EXPECT_EQ(system.GetSystemCode(), 1);
    EXPECT_EQ(system.GetSystemFlag(), 0);

    const std::string longSerial(20, '9');
    system.SetOpticalModuleSerialNumber(longSerial.c_str());
    EXPECT_EQ(std::string(system.GetOpticalModuleSerialNumber()), longSerial.substr(0, 10));
    system.SetLanguageCode("ENG");
    EXPECT_STREQ(system.GetLanguageCode(), "EN");
}

TEST(AcquisitionParameterTest, InitialiseKeepsSettingCodeAndMeasurementMode)
{
    CAcquisitionParameter parameters;
    // These two must outlive Initialise, while the flag and the averaging unit set below must not.
    parameters.SetSettingCode(2);
    parameters.SetMeasurementMode(1);
    parameters.SetFlagA(0x1FF); // low 8 bits: 255
    EXPECT_EQ(parameters.GetFlagA(), 255);
    parameters.SetAveragingUnit(2);
    parameters.Initialise();
    EXPECT_EQ(parameters.GetSettingCode(), 2);
    EXPECT_EQ(parameters.GetMeasurementMode(), 1);
    EXPECT_EQ(parameters.GetFlagA(), 0);
    EXPECT_EQ(parameters.GetSearchValue(), -1);
    EXPECT_EQ(parameters.GetAveragingUnit(), 0);
    EXPECT_EQ(parameters.GetAverageCountCode(), 1);
    EXPECT_EQ(parameters.GetAveragingTimeCode(), 1);
    EXPECT_EQ(parameters.GetFlagG(), 1);
}

} // namespace
