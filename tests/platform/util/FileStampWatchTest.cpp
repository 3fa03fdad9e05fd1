#include "platform/util/FileStampWatch.h"

#include "support/platform/util/UtilTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace lumidoc::util {
namespace {

using test::TempFolder;
using test::WriteHostFile;
namespace fs = std::filesystem;

// One change in the folder and the size the next look must give (-1: none).
struct StampStep {
    const char* what;
    void (*change)(const TempFolder&);
    int64_t size;
};

const StampStep kStampSteps[] = {
    {"nothing there", [](const TempFolder&) {}, -1},
    {"another case appears", [](const TempFolder& f) { WriteHostFile(f.Host("product.ini"), "abc"); }, 3},
    {"it is rewritten in place", [](const TempFolder& f) { WriteHostFile(f.Host("product.ini"), "abcdef"); }, 6},
    {"it is renamed away", [](const TempFolder& f) { fs::rename(f.Host("product.ini"), f.Host("other.ini")); }, -1},
    {"the exact case appears", [](const TempFolder& f) { WriteHostFile(f.Host("PRODUCT.INI"), "x"); }, 1},
    {"it goes", [](const TempFolder& f) { fs::remove(f.Host("PRODUCT.INI")); }, -1},
    {"another case again", [](const TempFolder& f) { WriteHostFile(f.Host("Product.Ini"), "ab"); }, 2},
};

// Each look answers for the folder as it is now, whether the folder has just
// changed (searched at each look) or its last change is long past (the kept
// search result serves while the folder's stamp stays).
TEST(FileStampWatchTest, EachLookSeesTheFileAsItIsNow)
{
    for (const bool aged : {false, true}) {
        TempFolder folder;
        const std::string path = folder.Path("PRODUCT.INI");
        const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
        FileStampWatch watch;
        int step = 0;
        for (const StampStep& s : kStampSteps) {
            s.change(folder);
            FileStampWatch::NextRound();
            if (aged && fs::last_write_time(folder.Host()) > longAgo + std::chrono::minutes(30)) {
                // The change the step made to the folder's stamp, long settled.
                fs::last_write_time(folder.Host(), longAgo + std::chrono::seconds(++step));
            }
            EXPECT_EQ(watch.Look(path.c_str()).size, s.size) << s.what << (aged ? " (aged folder)" : "");
            // A second look at the unchanged folder gives the same.
            EXPECT_EQ(watch.Look(path.c_str()).size, s.size) << s.what << (aged ? " (aged folder)" : "");
        }
        // Another path through the same watch: "other.ini" from the table.
        EXPECT_EQ(watch.Look(folder.Path("OTHER.INI").c_str()).size, 6);
        EXPECT_EQ(watch.Look(folder.Path("NONE.INI").c_str()).size, -1);
        EXPECT_EQ(watch.Look(path.c_str()).size, 2);
    }
}

// A round's first look goes to the file system; the others at the same path
// answer from memory until the next round or LookAgain.
TEST(FileStampWatchTest, ALookWithinARoundAnswersFromMemory)
{
    TempFolder folder;
    const std::string path = folder.Path("PRODUCT.INI");
    FileStampWatch::NextRound();
    FileStampWatch watch;
    EXPECT_EQ(watch.Look(path.c_str()).size, -1);
    WriteHostFile(folder.Host("PRODUCT.INI"), "abc");
    EXPECT_EQ(watch.Look(path.c_str()).size, -1);
    FileStampWatch::NextRound();
    EXPECT_EQ(watch.Look(path.c_str()).size, 3);
    WriteHostFile(folder.Host("PRODUCT.INI"), "abcdef");
    EXPECT_EQ(watch.Look(path.c_str()).size, 3);
    watch.LookAgain();
    EXPECT_EQ(watch.Look(path.c_str()).size, 6);
    // Another path is looked at at once.
    WriteHostFile(folder.Host("OTHER.INI"), "ab");
    EXPECT_EQ(watch.Look(folder.Path("OTHER.INI").c_str()).size, 2);
}

TEST(FileStampWatchTest, AnInPlaceRewriteOfTheSameSizeChangesTheStamp)
{
    TempFolder folder;
    const std::string path = folder.Path("PRODUCT.INI");
    WriteHostFile(folder.Host("product.ini"), "abc");
    FileStampWatch watch;
    const FileStamp first = watch.Look(path.c_str());
    ASSERT_EQ(first.size, 3);
    fs::last_write_time(folder.Host("product.ini"), fs::last_write_time(folder.Host("product.ini")) +
                                                        std::chrono::seconds(5));
    FileStampWatch::NextRound();
    EXPECT_NE(watch.Look(path.c_str()), first);
    EXPECT_EQ(watch.Look(nullptr).size, -1);
    EXPECT_EQ(watch.Look("").size, -1);
}

} // namespace
} // namespace lumidoc::util
