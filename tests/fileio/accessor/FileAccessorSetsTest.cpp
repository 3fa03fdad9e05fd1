// The two accessor sets of the run and the file question they answer for
// the settings areas.

#include "support/fileio/accessor/AccessorTestSupport.h"

#include "fileio/accessor/FileAccessorSets.h"
#include "params/ApplicationObjects.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using lumidoc::fileaccess::test::AccessorTest;
using lumidoc::fileaccess::test::WriteHostFile;

using FileAccessorSetsTest = AccessorTest;

TEST_F(FileAccessorSetsTest, TwoSetsLiveForTheRun)
{
    TFileAccessor* first = GetFirstFileAccessor();
    TFileAccessor* second = GetSecondFileAccessor();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first, GetFirstFileAccessor());
    EXPECT_NE(first->GetListing(), second->GetListing());
    EXPECT_NE(first->GetSettings(), second->GetSettings());
    EXPECT_EQ(first->GetListing()->capacity, kFileListingCapacity);
    EXPECT_EQ(first->GetSettings()->showMedia, 1);

    // The first lists the source, the second the destination of a copy.
    WriteHostFile(HostInternal("A.SOR"), "a");
    first->ListDirectory(Internal().c_str());
    second->ListDirectory(Sd().c_str());
    EXPECT_EQ(first->CopyEntry("A.SOR", second, 0), kAccessorOk);
    EXPECT_TRUE(std::filesystem::exists(HostSd("A.SOR")));
}

TEST_F(FileAccessorSetsTest, StartUpInstallsCallbacksAndTheFileQuestion)
{
    WriteHostFile(HostInternal("A.MPJ"), "x");
    InitFileAccessors([](uint16_t, int32_t) { return 0; }, nullptr, nullptr, nullptr);

    EXPECT_FALSE(GetFirstFileAccessor()->CheckAction(3));
    EXPECT_TRUE(GetSecondFileAccessor()->CheckAction(3));
    EXPECT_EQ(AskFileExists(Internal("A.MPJ").c_str()), 1);
    EXPECT_EQ(AskFileExists(Internal().c_str()), 0);
    EXPECT_EQ(AskFileExists(Internal("B.MPJ").c_str()), 0);
    // Found without regard to case, as every file lookup.
    EXPECT_EQ(AskFileExists(Internal("a.mpj").c_str()), 1);
    SetFileExistsQuery(nullptr);
}

} // namespace
