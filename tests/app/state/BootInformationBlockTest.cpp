#include "app/state/BootInformationBlock.h"

#include "support/app/state/StateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lumidoc::app::test {
namespace {

class BootInformationBlockTest : public UserFolderTest {
protected:
    BootInformationBlockTest() { block_.SetDefaultPath(); }

    void WriteBoot(const std::string& text) const { WriteHostFile(home_.Host("BACKUP/BOOT.INI"), text); }
    std::string Boot() const { return ReadHostFile(home_.Host("BACKUP/BOOT.INI")); }
    bool Contains(const std::string& text) const { return Boot().find(text) != std::string::npos; }

    CBootInformationBlock block_;
};

TEST_F(BootInformationBlockTest, DefaultsAndPath)
{
    EXPECT_STREQ(block_.GetFilePath(), home_.Path("BACKUP\\BOOT.INI").c_str());
    EXPECT_FALSE(block_.LoadStored());
    EXPECT_EQ(block_.GetMode(), 0);
    EXPECT_EQ(block_.GetNumber(), 0);
    EXPECT_EQ(block_.GetAutorun(), 1);
    EXPECT_EQ(block_.GetTouch(), 1);
    EXPECT_EQ(block_.GetLog(), 0);
    EXPECT_STREQ(block_.GetItemTitle(1), "DZN");
    EXPECT_STREQ(block_.GetItemDrive(1), home_.Path().c_str());
    EXPECT_STREQ(block_.GetItemFolder(1), "system");
    EXPECT_STREQ(block_.GetItemFile(1), "*.MIF");
    EXPECT_EQ(block_.GetItemRun(1), 1);
    char section[CBootInformationBlock::kItemSectionSize];
    block_.ItemSection(1, section, sizeof section);
    EXPECT_STREQ(section, "ITEM01");
    block_.ItemSection(9, section, sizeof section);
    EXPECT_STREQ(section, "ITEM09");
}

TEST_F(BootInformationBlockTest, DriveAndFolderAreStoredWithSlashesAndReturnedWithBackslashes)
{
    WriteBoot("[BOOT]\r\nNUMBER=1\r\n[ITEM01]\r\nDRIVE=a/b\r\nFOLDER=c/d/e\r\n");
    ASSERT_TRUE(block_.LoadStored());
    EXPECT_STREQ(block_.GetItemDrive(1), "a\\b");
    EXPECT_STREQ(block_.GetItemFolder(1), "c\\d\\e");

    EXPECT_TRUE(block_.SetItemDrive(1, "C:\\x/y"));
    EXPECT_TRUE(block_.SetItemFolder(1, "f\\g"));
    ASSERT_TRUE(block_.SaveCreatingFolder());
    EXPECT_TRUE(Contains("DRIVE=C:/x/y\r\n"));
    EXPECT_TRUE(Contains("FOLDER=f/g\r\n"));
    EXPECT_STREQ(block_.GetItemDrive(1), "C:\\x\\y");
    EXPECT_EQ(ModeOf("BACKUP/BOOT.INI"), 0600u);
}

TEST_F(BootInformationBlockTest, RegisterItemUpdatesTheSameTitleAndStopsTitlesOfOtherLengths)
{
    WriteBoot("[BOOT]\r\nNUMBER=3\r\n"
              "[ITEM01]\r\nTITLE=AB\r\nRUN=1\r\n"
              "[ITEM02]\r\nTITLE=ABC\r\nDRIVE=old\r\nRUN=0\r\n"
              "[ITEM03]\r\nTITLE=XYZ\r\nRUN=7\r\n");
    ASSERT_TRUE(block_.LoadStored());
    ASSERT_TRUE(block_.RegisterItem("ABC", "D:/new", "sys", "A.MIF"));
    EXPECT_EQ(block_.GetNumber(), 3);
    EXPECT_EQ(block_.GetItemRun(2), 1);
    EXPECT_STREQ(block_.GetItemDrive(2), "D:\\new");
    EXPECT_STREQ(block_.GetItemFolder(2), "sys");
    EXPECT_STREQ(block_.GetItemFile(2), "A.MIF");
    EXPECT_EQ(block_.GetItemRun(1), 0);     // another length
    EXPECT_EQ(block_.GetItemRun(3), 7);     // same length, other title: untouched
    EXPECT_TRUE(Contains("[ITEM02]\r\nTITLE=ABC\r\nDRIVE=D:/new\r\nRUN=1\r\nFOLDER=sys\r\nFILE=A.MIF\r\n"));

    ASSERT_TRUE(block_.RegisterItem("NEW", "E:", "f", "B.MIF"));
    EXPECT_EQ(block_.GetNumber(), 4);
    EXPECT_STREQ(block_.GetItemTitle(4), "NEW");
    EXPECT_EQ(block_.GetItemRun(4), 1);
    EXPECT_TRUE(Contains("NUMBER=4\r\n"));
}

TEST_F(BootInformationBlockTest, RemoveItemKeepsLaterItemsAndLowersNumber)
{
    ASSERT_TRUE(block_.RegisterItem("FIRST", "C:", "a", "1.MIF"));
    ASSERT_TRUE(block_.RegisterItem("SECOND", "C:", "b", "2.MIF"));
    ASSERT_TRUE(block_.RemoveItem(1));
    EXPECT_EQ(block_.GetNumber(), 1);
    EXPECT_FALSE(Contains("FIRST"));
    EXPECT_TRUE(Contains("[ITEM02]\r\nTITLE=SECOND\r\n"));
    EXPECT_TRUE(Contains("NUMBER=1\r\n"));

    CBootInformationBlock reread;
    reread.SetDefaultPath();
    ASSERT_TRUE(reread.LoadStored());
    EXPECT_STREQ(reread.GetItemTitle(2), "SECOND");
    EXPECT_FALSE(reread.HasKey("ITEM01", "TITLE"));
}

TEST_F(BootInformationBlockTest, ItemNumbersBeyondNineAndLongPathsAreRefused)
{
    EXPECT_FALSE(block_.SetItemTitle(10, "T"));
    EXPECT_FALSE(block_.SetItemDrive(-1, "C:"));
    EXPECT_FALSE(block_.SetItemRun(10, 1));
    EXPECT_STREQ(block_.GetItemDrive(10), "");
    EXPECT_STREQ(block_.GetItemTitle(10), "");
    EXPECT_EQ(block_.GetItemRun(10), 0);
    EXPECT_FALSE(block_.RemoveItem(10));
    EXPECT_FALSE(block_.HasKey("ITEM10", "TITLE"));

    const std::string fits(259, 'd');
    const std::string tooLong(260, 'd');
    EXPECT_TRUE(block_.SetItemDrive(0, fits.c_str()));
    EXPECT_EQ(block_.GetItemDrive(0), fits);
    EXPECT_FALSE(block_.SetItemFolder(0, tooLong.c_str()));
    EXPECT_STREQ(block_.GetItemFolder(0), "system");
    EXPECT_TRUE(block_.SetString("ITEM03", "DRIVE", tooLong.c_str()));
    EXPECT_STREQ(block_.GetItemDrive(3), "");

    // Item 10 would be appended: refused, nothing written.
    block_.SetNumber(9);
    EXPECT_FALSE(block_.RegisterItem("TENTH", "C:", "f", "x"));
    EXPECT_FALSE(block_.RegisterItem("ELEVEN", tooLong.c_str(), "f", "x"));
    EXPECT_FALSE(std::filesystem::exists(home_.Host("BACKUP/BOOT.INI")));
    EXPECT_EQ(block_.GetNumber(), 9);
}

} // namespace
} // namespace lumidoc::app::test
