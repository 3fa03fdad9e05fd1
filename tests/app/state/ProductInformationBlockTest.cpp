#include "app/state/ProductInformationBlock.h"

#include "support/app/state/StateTestSupport.h"

#include "platform/util/FileStampWatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lumidoc::app::test {
namespace {

class ProductInformationBlockTest : public UserFolderTest {
protected:
    // A change by hand is seen from the next round on (the next report).
    void WriteProduct(const std::string& text) const
    {
        WriteHostFile(home_.Host("PRODUCT.INI"), text);
        lumidoc::util::FileStampWatch::NextRound();
    }
    std::string Product() const { return ReadHostFile(home_.Host("PRODUCT.INI")); }
};

TEST_F(ProductInformationBlockTest, MakerFlagOfZeroCountsAsPresent)
{
    WriteProduct("[PRODUCT]\r\nPZRFLAG=0\r\nFLOWCONTROL=3\r\n");
    CProductInformationBlock block;
    EXPECT_TRUE(block.Load());
    EXPECT_EQ(block.HasMakerFlag(), 1);
    EXPECT_EQ(block.GetMakerFlag(), 0);
    EXPECT_EQ(block.GetFlowControl(), 3);
}

TEST_F(ProductInformationBlockTest, MakerFlagSetWithoutKeyStaysAbsentUntilTheNextLoad)
{
    WriteProduct("[PRODUCT]\r\nFLOWCONTROL=1\r\n");
    CProductInformationBlock block;
    ASSERT_TRUE(block.Load());
    EXPECT_EQ(block.HasMakerFlag(), 0);

    EXPECT_TRUE(block.SetMakerFlag(1));
    EXPECT_EQ(block.GetMakerFlag(), 1);
    EXPECT_EQ(block.HasMakerFlag(), 0);
    ASSERT_TRUE(block.Save());
    EXPECT_NE(Product().find("PZRFLAG=1\r\n"), std::string::npos);

    ASSERT_TRUE(block.Load());
    EXPECT_EQ(block.HasMakerFlag(), 1);
    EXPECT_EQ(block.GetMakerFlag(), 1);
}

TEST_F(ProductInformationBlockTest, MissingFileLoadsFalseWithDefaultsAndSavesEveryKey)
{
    CProductInformationBlock block;
    block.SetTransientFlag(1);
    EXPECT_FALSE(block.Load());
    EXPECT_EQ(block.HasMakerFlag(), 0);
    EXPECT_EQ(block.GetMakerFlag(), 0);
    EXPECT_EQ(block.GetFlowControl(), 0);
    EXPECT_FALSE(block.HasKey("PRODUCT", "PZRFLAG"));
    EXPECT_FALSE(std::filesystem::exists(home_.Host("PRODUCT.INI")));

    EXPECT_TRUE(block.SetFlowControl(2));
    ASSERT_TRUE(block.Save());
    std::string expected = "[PRODUCT]\r\nFLOWCONTROL=2\r\nMONITOR_STATE=0\r\n[DUMMY]\r\n";
    for (int i = 1; i <= 20; ++i) {
        expected += (i < 10 ? "DUMMY0" : "DUMMY") + std::to_string(i) + "=ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567890\r\n";
    }
    EXPECT_EQ(Product(), expected);
    EXPECT_EQ(ModeOf("PRODUCT.INI"), 0600u);
    // The transient flag never reaches the file and survives loads.
    EXPECT_EQ(block.GetTransientFlag(), 1);
}

// The timer and menu tasks read the flag on every tick: the file is parsed
// again only when it changed.
TEST_F(ProductInformationBlockTest, AReadLoadsTheFileAgainOnlyWhenItChanged)
{
    WriteProduct("[PRODUCT]\r\nPZRFLAG=1\r\n");
    CProductInformationBlock block;
    EXPECT_TRUE(block.LoadWhenChanged());
    EXPECT_EQ(block.GetMakerFlag(), 1);
    block.SetMakerFlag(0); // in memory only: an unchanged file is not read again
    EXPECT_TRUE(block.LoadWhenChanged());
    EXPECT_EQ(block.GetMakerFlag(), 0);
    WriteProduct("[PRODUCT]\r\nPZRFLAG=2\r\nFLOWCONTROL=5\r\n");
    EXPECT_TRUE(block.LoadWhenChanged());
    EXPECT_EQ(block.GetMakerFlag(), 2);
    EXPECT_EQ(block.GetFlowControl(), 5);
}

// The screens read the flag for every widget they draw: within one round the
// reads come from memory, whatever happens to the file meanwhile; the block's
// own save is looked at again at once.
TEST_F(ProductInformationBlockTest, ReadsWithinARoundComeFromMemory)
{
    WriteProduct("[PRODUCT]\r\nPZRFLAG=1\r\n");
    CProductInformationBlock block;
    EXPECT_TRUE(block.LoadWhenChanged());
    WriteHostFile(home_.Host("PRODUCT.INI"), "[PRODUCT]\r\nPZRFLAG=2\r\n");
    EXPECT_TRUE(block.LoadWhenChanged());
    EXPECT_EQ(block.GetMakerFlag(), 1);
    lumidoc::util::FileStampWatch::NextRound();
    EXPECT_TRUE(block.LoadWhenChanged());
    EXPECT_EQ(block.GetMakerFlag(), 2);

    block.SetFlowControl(7);
    ASSERT_TRUE(block.Save());
    WriteHostFile(home_.Host("PRODUCT.INI"), "[PRODUCT]\r\nPZRFLAG=3\r\nFLOWCONTROL=8\r\n");
    EXPECT_TRUE(block.LoadWhenChanged());
    EXPECT_EQ(block.GetMakerFlag(), 3);
    EXPECT_EQ(block.GetFlowControl(), 8);
}

TEST_F(ProductInformationBlockTest, TransientFlagKeepsTheLowByte)
{
    CProductInformationBlock block;
    EXPECT_EQ(block.GetTransientFlag(), 0);
    EXPECT_EQ(block.SetTransientFlag(0x1FF), 1);
    EXPECT_EQ(block.GetTransientFlag(), 0xFF);
    EXPECT_EQ(block.SetTransientFlag(0x100), 1);
    EXPECT_EQ(block.GetTransientFlag(), 0);
}

} // namespace
} // namespace lumidoc::app::test
