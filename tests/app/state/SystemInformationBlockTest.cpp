#include "app/state/SystemInformationBlock.h"

#include "support/app/state/StateTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace lumidoc::app::test {
namespace {

// A SYSTEM.INI of exactly `size` bytes: a [SYSTEM] section with the model,
// filled up with key lines of at most about 1,000 characters.
std::string SystemIniOfSize(size_t size)
{
    std::string text = "[SYSTEM]\r\nMODEL=BIG\r\n";
    for (int index = 0; text.size() < size; ++index) {
        const std::string key = "PAD" + std::to_string(index) + "=";
        const size_t room = size - text.size();
        const size_t overhead = key.size() + 2;
        size_t fill = room - overhead;
        if (fill > 1000) {
            // Leave room for one more whole line.
            fill = room - overhead - 1000 < 20 ? 980 : 1000;
        }
        text += key + std::string(fill, 'x') + "\r\n";
    }
    return text;
}

class SystemInformationBlockTest : public UserFolderTest {
protected:
    std::string SystemIni() const { return ReadHostFile(home_.Host("SYSTEM.INI")); }
};

TEST_F(SystemInformationBlockTest, FirstStartWithoutFileSavesDefaultsAndCountsWrites)
{
    CSystemInformationBlock block;
    EXPECT_STREQ(block.GetFilePath(), home_.Path("SYSTEM.INI").c_str());
    EXPECT_FALSE(block.Reload());
    EXPECT_FALSE(block.IsSaved());
    EXPECT_STREQ(block.GetModel(), "UNKNOWN_MODEL");
    EXPECT_TRUE(block.HasKey("SYSTEM", "MODEL"));

    EXPECT_EQ(block.SaveCounted(), 0);
    EXPECT_TRUE(block.IsSaved());
    EXPECT_EQ(SystemIni(), "[SYSTEM]\r\nMODEL=UNKNOWN_MODEL\r\n[FLASHROM]\r\nWRITECOUNT0=1\r\n");
    EXPECT_EQ(ModeOf("SYSTEM.INI"), 0600u);

    EXPECT_EQ(block.SaveCounted(), 0);
    EXPECT_EQ(block.GetWriteCount(0), 2);
    EXPECT_NE(SystemIni().find("WRITECOUNT0=2\r\n"), std::string::npos);
    EXPECT_EQ(SystemIni().find("WRITECOUNT1"), std::string::npos);
    EXPECT_EQ(SystemIni().find("WRITECOUNT2"), std::string::npos);
}

TEST_F(SystemInformationBlockTest, KeysAndTheirDefaults)
{
    CSystemInformationBlock block;
    EXPECT_STREQ(block.GetCompany(), "QUENTARA");
    EXPECT_EQ(block.GetSpecial(), 0);
    EXPECT_STREQ(block.GetSerial(), "TEMP01");
    EXPECT_STREQ(block.GetLanguageRegion(), "HJ");
    EXPECT_STREQ(block.GetPowerCode(), "");
    EXPECT_STREQ(block.GetMacAddress(), "XXXXXXXXXXXX");
    EXPECT_FALSE(block.IsMonitorStateOn());

    EXPECT_TRUE(block.SetCompany("MAKER"));
    EXPECT_TRUE(block.SetModel("KM5510"));
    EXPECT_TRUE(block.SetSpecial(2));
    EXPECT_TRUE(block.SetSerial("SN1"));
    EXPECT_TRUE(block.SetLanguageRegion("HE"));
    EXPECT_TRUE(block.SetPowerCode("P9"));
    EXPECT_TRUE(block.SetMacAddress("0011223344AB"));
    EXPECT_TRUE(block.SetMonitorState(1));
    EXPECT_TRUE(block.SetWriteCount(2, 7));
    EXPECT_STREQ(block.GetCompany(), "MAKER");
    EXPECT_STREQ(block.GetModel(), "KM5510");
    EXPECT_EQ(block.GetSpecial(), 2);
    EXPECT_STREQ(block.GetSerial(), "SN1");
    EXPECT_STREQ(block.GetLanguageRegion(), "HE");
    EXPECT_STREQ(block.GetPowerCode(), "P9");
    EXPECT_STREQ(block.GetMacAddress(), "0011223344AB");
    EXPECT_TRUE(block.IsMonitorStateOn());
    EXPECT_EQ(block.GetWriteCount(2), 7);
    // Nothing reaches the disk without a save.
    EXPECT_FALSE(std::filesystem::exists(home_.Host("SYSTEM.INI")));
}

TEST_F(SystemInformationBlockTest, ReloadParsesUpToNulOrFF)
{
    struct Case {
        std::string text;
        const char* model;
        const char* region;
        bool monitorOn;
    };
    const Case cases[] = {
        {"[SYSTEM]\r\nMODEL=KM5510\r\n[MONITOR]\r\nSTATE=1\r\n", "KM5510", "HJ", true},
        {"[SYSTEM]\r\nMODEL=KM5510\r\n\xFF[SPEC]\r\nLANGUAGE=HE\r\n", "KM5510", "HJ", false},
        {std::string("[SYSTEM]\r\nMODEL=A\r\n\0[SPEC]\r\nLANGUAGE=HE\r\n", 35), "A", "HJ", false},
        {"[SYSTEM]\r\nMODEL=B\r\n[SPEC]\r\nLANGUAGE=HK\r\n[MONITOR]\r\nSTATE=2\r\n", "B", "HK", false},
    };
    for (const Case& c : cases) {
        WriteHostFile(home_.Host("SYSTEM.INI"), c.text);
        CSystemInformationBlock block;
        EXPECT_TRUE(block.Reload()) << c.model;
        EXPECT_STREQ(block.GetModel(), c.model);
        EXPECT_STREQ(block.GetLanguageRegion(), c.region);
        EXPECT_EQ(block.IsMonitorStateOn(), c.monitorOn) << c.model;
    }
    WriteHostFile(home_.Host("SYSTEM.INI"), "");
    CSystemInformationBlock empty;
    EXPECT_FALSE(empty.Reload());
}

TEST_F(SystemInformationBlockTest, ReloadTakesAtMost65484Bytes)
{
    const std::string largest = SystemIniOfSize(CSystemInformationBlock::kMaxFileBytes);
    ASSERT_EQ(largest.size(), 65484u);
    WriteHostFile(home_.Host("SYSTEM.INI"), largest);
    CSystemInformationBlock block;
    EXPECT_TRUE(block.Reload());
    EXPECT_STREQ(block.GetModel(), "BIG");

    const std::string tooLarge = SystemIniOfSize(CSystemInformationBlock::kMaxFileBytes + 1);
    ASSERT_EQ(tooLarge.size(), 65485u);
    WriteHostFile(home_.Host("SYSTEM.INI"), tooLarge);
    CSystemInformationBlock refused;
    refused.SetModel("HELD");
    EXPECT_FALSE(refused.Reload());
    EXPECT_STREQ(refused.GetModel(), "HELD");
    EXPECT_FALSE(refused.HasKey("SYSTEM", "PAD0"));
}

TEST_F(SystemInformationBlockTest, FailedSaveOnAFullDiskKeepsTheFileAndReportsIt)
{
    const std::string old = "[SYSTEM]\r\nMODEL=KM5510\r\nSERIAL=SN42\r\n[FLASHROM]\r\nWRITECOUNT0=5\r\n";
    WriteHostFile(home_.Host("SYSTEM.INI"), old);
    CSystemInformationBlock block;
    ASSERT_TRUE(block.Reload());
    block.SetPowerCode(std::string(900, 'p').c_str());
    {
        const FileSizeLimit full(256);
        EXPECT_NE(block.SaveToFile(), 0);
        EXPECT_NE(block.SaveCounted(), 0);
        EXPECT_FALSE(block.WriteRaw(std::string(1000, 'r').data(), 1000));
    }
    EXPECT_FALSE(block.IsSaved());
    EXPECT_EQ(SystemIni(), old);
    // Every area was tried and each count taken back.
    EXPECT_EQ(block.GetWriteCount(0), 5);
    EXPECT_EQ(block.GetWriteCount(1), 0);
    EXPECT_EQ(block.GetWriteCount(2), 0);

    // With room again the next save counts once more and lands.
    EXPECT_EQ(block.SaveCounted(), 0);
    EXPECT_TRUE(block.IsSaved());
    CSystemInformationBlock reread;
    ASSERT_TRUE(reread.Reload());
    EXPECT_STREQ(reread.GetSerial(), "SN42");
    EXPECT_EQ(reread.GetWriteCount(0), 6);
}

TEST_F(SystemInformationBlockTest, RawWriteAndRead)
{
    CSystemInformationBlock block;
    std::vector<char> buffer(64, '.');
    uint32_t length = 99;
    EXPECT_FALSE(block.ReadRaw(buffer.data(), static_cast<uint32_t>(buffer.size()), length));

    const std::string raw = "[SYSTEM]\r\nMODEL=RAW\r\n";
    ASSERT_TRUE(block.WriteRaw(raw.data(), static_cast<uint32_t>(raw.size())));
    EXPECT_EQ(SystemIni(), raw);
    EXPECT_EQ(ModeOf("SYSTEM.INI"), 0600u);

    ASSERT_TRUE(block.ReadRaw(buffer.data(), static_cast<uint32_t>(buffer.size()), length));
    EXPECT_EQ(length, raw.size());
    EXPECT_EQ(std::string(buffer.data(), length), raw);

    // A buffer too small is never written past.
    std::vector<char> small(8, '.');
    EXPECT_FALSE(block.ReadRaw(small.data(), static_cast<uint32_t>(small.size()), length));
    EXPECT_EQ(length, raw.size());
    EXPECT_EQ(std::string(small.begin(), small.end()), "........");
}

} // namespace
} // namespace lumidoc::app::test
