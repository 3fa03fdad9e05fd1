/*
 * These tests check a block of words kept as text keys, one ADDRESSn key per word under a section
 * such as EEPROM or SUBSYSTEM. They cover the two process-wide instances, the index limits, the
 * narrowing of values to 16 bits and the round trip through an INI file in a temporary folder.
 * Reading a word that has no key yet creates one, so reads change the block as well as writes. The
 * last test shares one block among several threads.
 */
#include "support/platform/drivers/DriverTestSupport.h"

#include "platform/drivers/EepromInformationBlock.h"

#include <thread>
#include <vector>

namespace {

using lumidoc::util::test::ReadHostFile;
using lumidoc::util::test::TempFolder;
using lumidoc::util::test::WriteHostFile;

TEST(EepromInformationBlockTest, ProcessBlocksExistForTheTwoInstancesOnly)
{
    EXPECT_EQ(GetEepromInformationBlock(2), nullptr);
    EXPECT_EQ(GetEepromInformationBlock(-1), nullptr);
    ASSERT_NE(GetEepromInformationBlock(0), nullptr);
    EXPECT_EQ(GetEepromInformationBlock(0), GetEepromInformationBlock(0));
    EXPECT_EQ(GetEepromInformationBlock(0)->WordCount(), 1000);
    EXPECT_EQ(GetEepromInformationBlock(1)->WordCount(), 36864);
    EXPECT_EQ(GetEepromInformationBlock(1)->Instance(), 1);
}

TEST(EepromInformationBlockTest, WordsOutsideTheCountAreRefusedWithoutKeys)
{
    CEepromInformationBlock eeprom(kEepromInstance);
    EXPECT_EQ(eeprom.ReadWord(1000), 0);
    EXPECT_EQ(eeprom.ReadWord(-1), 0);
    // The refused read must not leave a key behind. A read inside the range does: word 999 answers
    // the default 65535 and its key exists afterwards.
    EXPECT_FALSE(eeprom.HasKey("EEPROM", "ADDRESS1000"));
    EXPECT_EQ(eeprom.WriteWord(7, 1000), -1);
    EXPECT_EQ(eeprom.ReadWord(999), 65535);
    EXPECT_TRUE(eeprom.HasKey("EEPROM", "ADDRESS999"));

    CEepromInformationBlock subsystem(kSubsystemInstance);
    EXPECT_EQ(subsystem.WriteWord(7, 36864), -1);
    // 70000 does not fit 16 bits, so 70000 - 65536 = 4464 is kept. The key itself holds 4464 too;
    // the cut is made on writing, not on reading.
    EXPECT_EQ(subsystem.WriteWord(70000, 36863), 0);
    EXPECT_EQ(subsystem.ReadWord(36863), 70000 & 0xFFFF);
    EXPECT_EQ(subsystem.GetInt("SUBSYSTEM", "ADDRESS36863", 0), 4464);
}

TEST(EepromInformationBlockTest, ReloadAndWriteBackKeepEveryWordIn16Bits)
{
    TempFolder home;
    WriteHostFile(home.Host("EEPROM.INI"), "[EEPROM]\r\nADDRESS2=70000\r\nADDRESS5=-1\r\n");
    CEepromInformationBlock eeprom(kEepromInstance);
    eeprom.SetFilePath(home.Path("EEPROM.INI").c_str());
    ASSERT_TRUE(eeprom.Load());
    // Load keeps the number as the file gives it. Only ReloadAllWords brings it into 16 bits.
    EXPECT_EQ(eeprom.ReadWord(2), 70000);
    EXPECT_TRUE(eeprom.ReloadAllWords());
    EXPECT_EQ(eeprom.ReadWord(2), 4464);
    // -1 becomes 65535 when cut to 16 bits. Word 6 has no key in the file and gets the same value
    // as its default.
    EXPECT_EQ(eeprom.ReadWord(5), 65535);
    EXPECT_EQ(eeprom.ReadWord(6), 65535);
    EXPECT_TRUE(eeprom.WriteBackAllWords());
    ASSERT_TRUE(eeprom.Save());
    const std::string text = ReadHostFile(home.Host("EEPROM.INI"));
    // rfind from position 0 only matches at the start of the text. Keys from the file keep their
    // places, here 2 and 5, and the missing ones follow from index 0 on.
    EXPECT_EQ(text.rfind("[EEPROM]\r\nADDRESS2=4464\r\nADDRESS5=65535\r\nADDRESS0=65535\r\n", 0), 0u)
        << text.substr(0, 80);
    EXPECT_NE(text.find("\r\nADDRESS999=65535\r\n"), std::string::npos);
}

TEST(EepromInformationBlockTest, TasksMayUseOneBlockAtOnce)
{
    CEepromInformationBlock subsystem(kSubsystemInstance);
    constexpr int kThreads = 4;
    constexpr int kWords = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&subsystem, t] {
            for (int i = 0; i < kWords; ++i) {
                // Each thread writes a range of its own, thread 1 words 300 to 599, so the final
                // values do not depend on scheduling.
                const int32_t index = t * kWords + i;
                subsystem.WriteWord(index, index);
                // The read lands in other threads' ranges: index 300 reads word 2100 % 1200 = 900,
                // the first of thread 3. A key created by such a read must not replace a value
                // written meanwhile.
                subsystem.ReadWord((index * 7) % (kThreads * kWords)); // creates keys too
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int32_t index = 0; index < kThreads * kWords; ++index) {
        EXPECT_EQ(subsystem.ReadWord(index), index);
    }
}

} // namespace
