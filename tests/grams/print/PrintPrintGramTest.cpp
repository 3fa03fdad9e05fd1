// The print job: the pictures in the IMAGE folder, the notice to the notify
// task, and the pages handed to a fake "lp" (never a real printer).

#include "support/params/FakeGrams.h"
#include "support/grams/sync/AreaRequestSupport.h"
#include "support/platform/kernel/KernelTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"
#include "support/grams/print/PrintTestSupport.h"

#include "fileio/accessor/MediaTable.h"
#include "gfx/DisplaySurfaces.h"
#include "gfx/StartUpScreen.h"
#include "grams/print/PrintPrintGram.h"
#include "grams/valid/ValidGrams.h"
#include "params/areas/BaseGrams.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"

#include <png.h>

#include <algorithm>
#include <memory>
#include <set>

namespace printtest {
namespace {

// Follows one print job from the screen to the printer. Request 2 writes the screen as a picture
// into the image folder, posts a notice to the bound task, and hands the file to lp, with a second
// try as PNG when the BMP is refused. The fixture replaces the task with a recorder and each test
// picks how its fake lp behaves. Return codes, folder contents, recorded notices and lp calls then
// show how far the job came. The screen has to be started before a job that prints it.
void NoPrintPause(int32_t) {}

class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<lumidoc::util::test::TempFolder>();
        imageHost_ = UseInternalImageFolder();
        // The folder must exist before TMPDIR names it. Temporary PNG pages then land inside the
        // test's own folder, where a test can check that none are left.
        std::filesystem::create_directories(folder_->Host("tmp"));
        setenv("TMPDIR", folder_->Host("tmp").c_str(), 1);
        // Starts from an empty registry, so that the container built below gets just the kinds
        // registered here.
        lumidoc::test::ClearGramKinds();
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterPrintKindGrams();
        CPrintPrintGram::SetPrintDelay(&NoPrintPause);
        gram_ = std::make_unique<CGramOfPrint>();
        // Without this binding the notices of a job would not reach the recorder whose list the
        // tests read.
        gram_->BindPrintTask(&task_);
        Print().CPrintBaseGram::SetPrintEnable(1);
        // Maker 1 prints the screen alone at its full 800 by 600, without the trailer that maker 4
        // adds.
        Print().CPrintBaseGram::SetPrinterMaker(1);
    }
    void TearDown() override
    {
        // The status object is shared beyond this fixture, and a job leaves its file access bit
        // set, so the bits used here are cleared by hand.
        GetInstrumentStatus().SetOpticalLightSourceOn(false);
        GetInstrumentStatus().SetVisibleLightSourceOn(false);
        GetInstrumentStatus().SetFileAccessBusy(false);
        CPrintPrintGram::SetPrintDelay(nullptr);
        gram_.reset();
        unsetenv("TMPDIR");
        lumidoc::test::ClearGramKinds();
        folder_.reset();
    }

    // Relies on the print kinds registered in SetUp; a gram of another type in the slot would give
    // a null pointer.
    CPrintPrintGram& Print() { return *dynamic_cast<CPrintPrintGram*>(gram_->GetPrintGram()); }
    int32_t Run(uint16_t function) { return lumidoc::test::SetOn(*gram_, kAreaPrint, function, 0); }
    std::string Image(const std::string& name) const { return imageHost_ + "/" + name; }
    // A set makes the comparison independent of the order in which the folder is read. The
    // iterator throws when the folder is missing, so a job must have created it first.
    std::set<std::string> ImageNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(imageHost_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // The screen shows every palette index in turn.
    static void PaintScreen()
    {
        uint8_t* screen = GetSurfacePixels(kScreenSurfaceId);
        ASSERT_NE(screen, nullptr);
        for (int32_t i = 0; i < kSurfaceBufferBytes; ++i) {
            // Each index covers seven pixels and the pattern starts again after 7 * 256 = 1792,
            // which does not divide evenly into rows of 800, so neighbouring rows differ.
            screen[i] = static_cast<uint8_t>((i / 7) % 256);
        }
    }
    static void StartScreen()
    {
        OpenDisplay();
        StartUpScreen();
        PaintScreen();
    }

    std::unique_ptr<lumidoc::util::test::TempFolder> folder_;
    std::string imageHost_;
    // Declared before gram_, so it is destroyed after the gram that was bound to it.
    RecordingPrintTask task_;
    std::unique_ptr<CGramOfPrint> gram_;
};

TEST_F(PrintJobTest, PrintFourAndFiveDoNothing)
{
    EXPECT_EQ(Run(4), 0);
    EXPECT_EQ(Run(5), 0);
    EXPECT_TRUE(task_.posted.empty());
    // The fixture only works out where the folder is; a job that draws creates it, and these two
    // requests do not get that far.
    EXPECT_FALSE(std::filesystem::exists(imageHost_));
    EXPECT_EQ(Print().GetPictureWidth(), 576);
}

TEST_F(PrintJobTest, TheScreenPictureReachesThePrinter)
{
    EXPECT_IN_FRESH_PROCESS(([&] {
        StartScreen();
        FakeLpOnPath lp(folder_->Host("lp"), FakeLp::Accepts);
        ASSERT_EQ(Run(2), 0);
        EXPECT_EQ(ImageNames(), std::set<std::string>{"IMAGE000.BMP"});
        const PrintedPicture picture = ReadPrintedPicture(Image("IMAGE000.BMP"));
        // The size is asserted first because the comparison below reads as many screen bytes as
        // the picture has pixels.
        ASSERT_EQ(picture.width, 800);
        ASSERT_EQ(picture.height, 600);
        const uint8_t* screen = GetSurfacePixels(kScreenSurfaceId);
        // The picture keeps the palette indices as they are on the screen, with no conversion to
        // black and white for this maker.
        EXPECT_TRUE(std::equal(picture.pixels.begin(), picture.pixels.end(), screen));
        // The bit is still set when the job returns, so clearing it is not part of the job itself.
        EXPECT_TRUE(GetInstrumentStatus().IsFileAccessOrOperationPending()); // bit 2

        ASSERT_EQ(task_.posted.size(), 1u);
        const GramFunctionRequest& notice = task_.posted[0];
        EXPECT_EQ(notice.origin, 0u);
        EXPECT_EQ(notice.requester, 77u);
        EXPECT_EQ(notice.operation, kOperationSet);
        EXPECT_EQ(notice.area, kAreaNotify);
        EXPECT_EQ(notice.Function16(), 43);
        EXPECT_EQ(notice.GetValue16(), 0);

        const auto calls = lp.Calls();
        ASSERT_EQ(calls.size(), 1u);
        // By the usual command line convention "--" ends the options, so a path is taken as a file
        // whatever it begins with.
        EXPECT_EQ(calls[0], (std::vector<std::string>{"--", Image("IMAGE000.BMP")}));
    })());
}

TEST_F(PrintJobTest, RefusedBmpPagesGoAsPngWithTheSamePixels)
{
    EXPECT_IN_FRESH_PROCESS(([&] {
        StartScreen();
        FakeLpOnPath lp(folder_->Host("lp"), FakeLp::RefusesBmp);
        ASSERT_EQ(Run(2), 0);
        const auto calls = lp.Calls();
        // The first call is the refused BMP and the second its PNG copy.
        ASSERT_EQ(calls.size(), 2u);
        ASSERT_EQ(calls[1].size(), 2u);
        EXPECT_EQ(calls[1][0], "--");
        EXPECT_EQ(std::filesystem::path(calls[1][1]).filename(), "IMAGE000.PNG");
        EXPECT_FALSE(std::filesystem::exists(calls[1][1])) << "the PNG folder is removed";
        EXPECT_TRUE(std::filesystem::is_empty(folder_->Host("tmp")));

        const PrintedPicture bmp = ReadPrintedPicture(Image("IMAGE000.BMP"));
        ASSERT_EQ(bmp.width, 800);
        png_image image{};
        // libpng wants the version filled in before the read begins. The format is chosen between
        // the two read calls, and the buffer size follows from it, so these steps cannot change
        // places.
        image.version = PNG_IMAGE_VERSION;
        // Reads the copy kept by the fake, since the job has already removed its own PNG.
        ASSERT_NE(png_image_begin_read_from_file(&image, lp.Received("IMAGE000.PNG").c_str()), 0);
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
        ASSERT_EQ(image.width, 800u);
        ASSERT_EQ(image.height, 600u);
        // A step of 997 takes 482 samples from the 480000 pixels and moves 197 columns on each
        // time, so they spread over the whole width.
        for (size_t i = 0; i < bmp.pixels.size(); i += 997) {
            // A palette entry has four bytes in the order blue, green, red and one more. Index 10
            // starts at 40, with red at 42, which is why the offsets run backwards against the RGB
            // pixels.
            const size_t entry = static_cast<size_t>(bmp.pixels[i]) * 4;
            EXPECT_EQ(rgb[i * 3], bmp.palette[entry + 2]) << i;
            EXPECT_EQ(rgb[i * 3 + 1], bmp.palette[entry + 1]) << i;
            EXPECT_EQ(rgb[i * 3 + 2], bmp.palette[entry]) << i;
        }
    })());
}

TEST_F(PrintJobTest, WithoutAPrinterThePicturesStay)
{
    EXPECT_IN_FRESH_PROCESS(([&] {
        StartScreen();
        {
            // The last argument leaves lp out altogether. The block ends this fake's life before
            // the refusing one takes its place on the path.
            FakeLpOnPath none(folder_->Host("none"), FakeLp::Accepts, false);
            EXPECT_EQ(Run(2), kPrintPrinterNotFound);
        }
        FakeLpOnPath refusing(folder_->Host("lp"), FakeLp::Refuses);
        // A printer that refuses both formats gives the same answer as no printer at all.
        EXPECT_EQ(Run(2), kPrintPrinterNotFound);
        EXPECT_EQ(refusing.Calls().size(), 2u) << "once with the BMP pages, once with PNG pages";
        EXPECT_TRUE(std::filesystem::is_empty(folder_->Host("tmp")));
        EXPECT_EQ(ImageNames(), std::set<std::string>{"IMAGE000.BMP"});
    })());
}

TEST_F(PrintJobTest, ALightSourceOnStopsBeforeThePrinter)
{
    EXPECT_IN_FRESH_PROCESS(([&] {
        StartScreen();
        FakeLpOnPath lp(folder_->Host("lp"), FakeLp::Accepts);
        for (const int bit : {39, 40}) {
            // Notices and pictures of the previous turn are cleared, so the counts below belong to
            // one light source.
            task_.posted.clear();
            std::filesystem::remove_all(imageHost_);
            GetInstrumentStatus().SetOpticalLightSourceOn(bit == 39);
            GetInstrumentStatus().SetVisibleLightSourceOn(bit == 40);
            // The check comes late in the job: the picture is written and the notice posted, and
            // just the handover to lp is left out.
            EXPECT_EQ(Run(2), kPrintLightEmitting) << bit;
            EXPECT_EQ(ImageNames(), std::set<std::string>{"IMAGE000.BMP"}) << bit;
            EXPECT_EQ(task_.posted.size(), 1u) << bit;
        }
        EXPECT_TRUE(lp.Calls().empty());
    })());
}

TEST_F(PrintJobTest, OnlyFilesAndLinksGiveWayToAPicture)
{
    EXPECT_IN_FRESH_PROCESS(([&] {
        StartScreen();
        FakeLpOnPath lp(folder_->Host("lp"), FakeLp::Accepts);
        // A folder sits where the first picture belongs. The job leaves it there, still answers 0
        // and has nothing to print.
        std::filesystem::create_directories(Image("IMAGE000.BMP"));
        // Number 5 lies beyond this one-picture job, so the file must come through both runs
        // unchanged.
        lumidoc::util::test::WriteHostFile(Image("IMAGE005.BMP"), "an earlier, longer job");
        EXPECT_EQ(Run(2), 0);
        EXPECT_TRUE(std::filesystem::is_directory(Image("IMAGE000.BMP")));
        EXPECT_TRUE(lp.Calls().empty()) << "the folder is no picture to print";

        std::filesystem::remove(Image("IMAGE000.BMP"));
        const std::string target = folder_->Host("kept.txt");
        lumidoc::util::test::WriteHostFile(target, "not a picture");
        // The job has to replace the link itself; writing through it would overwrite kept.txt,
        // which the check on the target would show.
        std::filesystem::create_symlink(target, Image("IMAGE000.BMP"));
        EXPECT_EQ(Run(2), 0);
        EXPECT_FALSE(std::filesystem::is_symlink(Image("IMAGE000.BMP")));
        EXPECT_EQ(ReadPrintedPicture(Image("IMAGE000.BMP")).width, 800);
        EXPECT_EQ(lumidoc::util::test::ReadHostFile(target), "not a picture");
        EXPECT_EQ(lumidoc::util::test::ReadHostFile(Image("IMAGE005.BMP")), "an earlier, longer job");
    })());
}

} // namespace
} // namespace printtest
