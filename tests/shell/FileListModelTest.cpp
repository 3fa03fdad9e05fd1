#include "shell/FileListModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> FileListNames(const CFileListModel& model)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < model.RowCount(); ++i) {
        names.push_back(model.Row(i).name);
    }
    return names;
}

TEST(FileListModelTest, SizeTextGroupsDigitsByThree)
{
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0"},           {999, "999"},           {1000, "1,000"},
        {1000000, "1,000,000"}, {1234567, "1,234,567"}, {1001, "1,001"},
        {4294967296ULL, "4,294,967,296"}};
    for (const auto& [size, text] : cases) {
        EXPECT_EQ(CFileListModel::FormatSize(size), text) << size;
    }
}

TEST(FileListModelTest, DateIsLocalTime)
{
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    EXPECT_EQ(CFileListModel::FormatDate(std::mktime(&local)), "2024/03/05 07:08:09");
}

TEST(FileListModelTest, StartsByNameAToZAndSizeSortsAsNumbers)
{
    CFileListModel model;
    model.AddFile("b.SOR", 1000, 0, "", "");
    model.AddFile("a.SOR", 999, 0, "", "");
    model.AddFile("c.SOR", 1000000, 0, "", "");
    model.AddFile("d.SOR", 0, 0, "", "");
    EXPECT_EQ(FileListNames(model), (std::vector<std::string>{"a.SOR", "b.SOR", "c.SOR", "d.SOR"}));
    EXPECT_EQ(model.SortMark(CFileListModel::kNameColumn), 1);
    ASSERT_TRUE(model.OnHeaderClick(CFileListModel::kSizeColumn)); // size, descending
    EXPECT_EQ(FileListNames(model), (std::vector<std::string>{"c.SOR", "b.SOR", "a.SOR", "d.SOR"}));
    ASSERT_TRUE(model.OnHeaderClick(CFileListModel::kSizeColumn)); // ascending: 999 before 1,000
    EXPECT_EQ(FileListNames(model), (std::vector<std::string>{"d.SOR", "a.SOR", "b.SOR", "c.SOR"}));
    EXPECT_EQ(model.SortMark(CFileListModel::kSizeColumn), 1);
    EXPECT_EQ(model.SortMark(CFileListModel::kNameColumn), 0);
}

TEST(FileListModelTest, LargeSizesCompareAsSixtyFourBitsAndEqualSizesByName)
{
    CFileListModel model;
    ASSERT_TRUE(model.OnHeaderClick(CFileListModel::kSizeColumn));
    ASSERT_TRUE(model.OnHeaderClick(CFileListModel::kSizeColumn)); // ascending
    model.AddFile("big.SOR", 4294967296ULL + 5, 0, "", "");  // reads as 5 in 32 bits
    model.AddFile("two.SOR", 2147483648ULL, 0, "", "");      // negative in 32 bits
    model.AddFile("y.SOR", 100, 0, "", "");
    model.AddFile("x.SOR", 100, 0, "", "");
    EXPECT_EQ(FileListNames(model), (std::vector<std::string>{"x.SOR", "y.SOR", "two.SOR", "big.SOR"}));
    const FileListRow& x = model.Row(0);
    EXPECT_EQ(model.Compare(x, x), 0);
    EXPECT_LT(model.Compare(model.Row(0), model.Row(1)), 0);
    EXPECT_GT(model.Compare(model.Row(1), model.Row(0)), 0);
}

TEST(FileListModelTest, HeaderClicksFollowTheListRules)
{
    CFileListModel model;
    model.AddFile("B.SOR", 1, 100, "", "");
    model.AddFile("a.SOR", 1, 300, "", "");
    model.AddFile("C.FGM", 1, 200, "", "");
    EXPECT_EQ(FileListNames(model), (std::vector<std::string>{"a.SOR", "B.SOR", "C.FGM"})); // A to Z, any case
    ASSERT_TRUE(model.OnHeaderClick(CFileListModel::kNameColumn)); // the name again: Z to A
    EXPECT_EQ(FileListNames(model), (std::vector<std::string>{"C.FGM", "B.SOR", "a.SOR"}));
    ASSERT_TRUE(model.OnHeaderClick(CFileListModel::kNameColumn));
    EXPECT_EQ(FileListNames(model), (std::vector<std::string>{"a.SOR", "B.SOR", "C.FGM"}));
    ASSERT_TRUE(model.OnHeaderClick(CFileListModel::kDateColumn)); // newest first
    EXPECT_EQ(FileListNames(model), (std::vector<std::string>{"a.SOR", "C.FGM", "B.SOR"}));
    EXPECT_EQ(model.SortMark(CFileListModel::kDateColumn), -1);
    EXPECT_FALSE(model.OnHeaderClick(CFileListModel::kPictureColumn));
    EXPECT_FALSE(model.OnHeaderClick(CFileListModel::kAnalysisColumn));
    EXPECT_EQ(model.SortColumn(), CFileListModel::kDateColumn);
    ASSERT_TRUE(model.OnHeaderClick(CFileListModel::kCheckColumn)); // every row even: order kept
    EXPECT_EQ(FileListNames(model), (std::vector<std::string>{"a.SOR", "C.FGM", "B.SOR"}));
    EXPECT_EQ(model.SortMark(CFileListModel::kCheckColumn), 0);
}

TEST(FileListModelTest, CheckedNamesInListOrder)
{
    CFileListModel model; // A to Z
    for (const char* name : {"0.SOR", "1.SOR", "2.SOR", "3.SOR", "4.SOR", "5.SOR"}) {
        model.AddFile(name, 1, 0, "", "");
    }
    EXPECT_EQ(model.GetCheckedCount(), 0);
    EXPECT_EQ(model.GetCheckedFileName(0), "");
    model.SetChecked(2, true);
    model.SetChecked(5, true);
    EXPECT_EQ(model.GetCheckedCount(), 2);
    EXPECT_EQ(model.GetCheckedFileName(0), "2.SOR");
    EXPECT_EQ(model.GetCheckedFileName(1), "5.SOR");
    EXPECT_EQ(model.GetCheckedFileName(2), "");
    model.SetAllChecked(true);
    for (int32_t n = 0; n < 6; ++n) {
        EXPECT_EQ(model.GetCheckedFileName(n), model.Row(static_cast<size_t>(n)).name);
    }
    model.DeleteAllFiles();
    EXPECT_EQ(model.GetCheckedCount(), 0);
}

} // namespace
