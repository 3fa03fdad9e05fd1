// The event table of a hard copy: the row table from the current event list,
// pages of 25 rows, the direct printer's spacers and trailer, monochrome
// pictures.

#include "support/platform/kernel/KernelTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"
#include "support/grams/sync/AreaRequestSupport.h"
#include "support/grams/sync/EventGramWorld.h"
#include "support/grams/print/PrintTestSupport.h"

#include "fileio/accessor/MediaTable.h"
#include "gfx/DisplaySurfaces.h"
#include "gfx/StartUpScreen.h"
#include "grams/print/PrintPrintGram.h"
#include "gfx/toolkit/GTContainer.h"
#include "screens/display/DisplayManager.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"

#include <vector>

namespace printtest {
namespace {

// Runs whole print jobs and reads back the numbered picture files, so the checks see what a
// printer would get. The fixture adds a print gram to the event world's container and sets it up
// for printer maker 4 with the event table on. A test first opens and paints the screen, puts a
// fake lp on the path and places its events. It then sends print request 2 and compares the gram's
// row and picture counts with the sizes and pixels of the files.
void NoTablePause(int32_t) {}

// An information panel that paints itself black.
class BlackInformationPanel : public cGTPanel {
public:
    using cGTPanel::cGTPanel;
    // Fills the panel to its edges, so a pixel read anywhere inside its rectangle must show index
    // 0 and one outside it keeps the page's index.
    void DrawLast() override { FillRectIn(0, 0, GetWidth(), GetHeight(), kGtColourBlack, 0); }
};

class PrintEventTableTest : public lumidoc::test::EventGramWorld {
protected:
    void SetUp() override
    {
        // The world comes first because the lines below use its record_, and PlaceEvents later
        // uses its current_.
        EventGramWorld::SetUp();
        folder_ = std::make_unique<lumidoc::util::test::TempFolder>();
        imageHost_ = UseInternalImageFolder();
        // The pause hook belongs to the class, not to one gram, so it outlives gram_ and TearDown
        // has to put nullptr back.
        CPrintPrintGram::SetPrintDelay(&NoTablePause);
        // The world's container with the print kind's gram in the Print slot.
        RegisterGramKind(kAreaPrint, GramKind::Valid, &MakeGram<CPrintPrintGram>);
        // The slot list must be complete before the container is built from it; the Print entry
        // relies on the kind registered just above.
        areas_.assign(std::begin(lumidoc::test::kValidWorldAreas), std::end(lumidoc::test::kValidWorldAreas));
        areas_.push_back({kAreaPrint, GramKind::Valid});
        gram_ = std::make_unique<lumidoc::test::TestContainer>(areas_);
        gram_->BindApplicationObjects(record_.Get());
        // The class name in front of each setter calls the base version directly and passes by any
        // override in CPrintPrintGram. Maker 4 selects the direct printer, and function 0 set to 1
        // asks for the event table with its spacers.
        Print().CPrintBaseGram::SetPrintEnable(1);
        Print().CPrintBaseGram::SetPrinterMaker(4);
        Print().CPrintBaseGram::SetFunction0(1);
    }
    void TearDown() override
    {
        CPrintPrintGram::SetPrintDelay(nullptr);
        GetInstrumentStatus().SetFileAccessBusy(false);
        EventGramWorld::TearDown();
        folder_.reset();
    }
    // Holds only while the Print slot contains a CPrintPrintGram, as SetUp arranges; for another
    // type the cast gives a null pointer.
    CPrintPrintGram& Print() { return *dynamic_cast<CPrintPrintGram*>(gram_->GetPrintGram()); }
    int32_t RunPrint() { return lumidoc::test::SetOn(*gram_, kAreaPrint, 2, 0); }
    // Places the events at rising positions 25 apart: a count of 3 gives 100, 125 and 150.
    void PlaceEvents(int32_t count)
    {
        std::vector<int32_t> at;
        for (int32_t i = 0; i < count; ++i) {
            at.push_back(100 + 25 * i);
        }
        PlaceEventsWithEnds(*current_, at, 5);
    }
    // Number 7 reads IMAGE007.BMP. A number for which no file was written comes back with width 0,
    // which the tests use to show that a job ended there.
    PrintedPicture Picture(int32_t number) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "IMAGE%03d.BMP", number);
        return ReadPrintedPicture(imageHost_ + "/" + name);
    }
    static bool OnlyBlackAndWhite(const PrintedPicture& picture)
    {
        // Index 0 is black and 215 is the white of the page. An empty picture passes too, since
        // all_of is true for no pixels, so the size has to be checked beside it.
        return std::all_of(picture.pixels.begin(), picture.pixels.end(),
                           [](uint8_t pixel) { return pixel == 0 || pixel == 215; });
    }
    // Returns void because ASSERT_NE leaves the function with a plain return; a failure ends this
    // helper, not the test that called it.
    static void StartScreen()
    {
        OpenDisplay();
        StartUpScreen();
        uint8_t* screen = GetSurfacePixels(kScreenSurfaceId);
        ASSERT_NE(screen, nullptr);
        // Paints after the start-up screen is drawn, so that nothing covers the pattern. All 256
        // palette indices occur (byte 300 holds 44), which gives the black and white conversion
        // every value to deal with.
        for (int32_t i = 0; i < kSurfaceBufferBytes; ++i) {
            screen[i] = static_cast<uint8_t>(i % 256);
        }
    }

    std::unique_ptr<lumidoc::util::test::TempFolder> folder_;
    std::string imageHost_;
    std::vector<GramSlotFill> areas_;
};

TEST_F(PrintEventTableTest, TwentySixRowsMakeTwoPagesBetweenSpacersAndTrailer)
{
    // The extra parentheses around the lambda keep the commas in its body from being read as
    // separators of macro arguments.
    EXPECT_IN_FRESH_PROCESS(([&] {
        StartScreen();
        FakeLpOnPath lp(folder_->Host("lp"), FakeLp::Accepts);
        // 26 is the smallest count that needs a second page, since a page takes 25 rows.
        PlaceEvents(26);
        ASSERT_EQ(RunPrint(), 0);
        EXPECT_EQ(Print().GetRowCount(), 26);
        // Row heights explain the sizes: the first page is 34 for the headings plus 25 rows of 16,
        // so 434, and the second has one row and no headings, so 16.
        struct Expected {
            int32_t width;
            int32_t height;
        };
        // Screen, spacer, spacer (no information panel on this screen), the
        // page with headings and 25 rows, the page of one row, the trailer.
        const Expected expected[] = {{800, 600}, {576, 50}, {576, 50}, {576, 34 + 25 * 16}, {576, 16}, {576, 130}};
        ASSERT_EQ(Print().GetPictureCount(), 6);
        for (int32_t n = 0; n < 6; ++n) {
            const PrintedPicture picture = Picture(n);
            EXPECT_EQ(picture.width, expected[n].width) << n;
            EXPECT_EQ(picture.height, expected[n].height) << n;
            EXPECT_TRUE(OnlyBlackAndWhite(picture)) << n;
        }
        // Pictures count from 0, so number 6 would be a seventh one.
        EXPECT_EQ(Picture(6).width, 0);
        const auto calls = lp.Calls();
        ASSERT_EQ(calls.size(), 1u);
        // All pages go out in one call: the "--" argument and six picture paths make seven.
        EXPECT_EQ(calls[0].size(), 7u);
    })());
}

TEST_F(PrintEventTableTest, TheRowTableHoldsAtMostTheStartItemAndEveryEventWithComments)
{
    EXPECT_IN_FRESH_PROCESS(([&] {
        StartScreen();
        FakeLpOnPath lp(folder_->Host("lp"), FakeLp::Accepts);
        PlaceEvents(3);
        // Gives event 1 a second row, so three events make four rows, with the comment right after
        // its event.
        Current().GetEvent(1)->SetComment("splice tray 4");
        ASSERT_EQ(RunPrint(), 0);
        ASSERT_EQ(Print().GetRowCount(), 4);
        const CPrintPrintGram::PrintRow rows[] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}};
        for (int32_t n = 0; n < 4; ++n) {
            EXPECT_EQ(Print().GetRow(n).event, rows[n].event) << n;
            EXPECT_EQ(Print().GetRow(n).kind, rows[n].kind) << n;
        }

        // Empties the list for the second job, which fills the table to its limit.
        current_->events.Reset(true);
        // The start item lies at 50, before the first event at 100, and shows up in the row table
        // as event -1.
        ASSERT_TRUE(Current().SetReferencePoint(50));
        ASSERT_TRUE(Current().SetReferenceEventInUse(true));
        PlaceEvents(IEventList::kMaxEvents);
        ASSERT_EQ(Current().GetEventCount(), IEventList::kMaxEvents);
        Current().GetReferenceItem()->SetComment("origin");
        for (int32_t i = 0; i < IEventList::kMaxEvents; ++i) {
            Current().GetEvent(i)->SetComment("comment");
        }
        Current().SetAnalysed(true);
        ASSERT_EQ(RunPrint(), 0);
        EXPECT_EQ(Print().GetRowCount(), CPrintPrintGram::kRowTableCapacity);
        EXPECT_EQ(Print().GetRow(0).event, -1);
        EXPECT_EQ(Print().GetRow(1).kind, CPrintPrintGram::kCommentRow);
        // Screen, two spacers, nine pages, the trailer.
        EXPECT_EQ(Print().GetPictureCount(), 13);
        // Pages take pictures 3 to 11. Eight full pages and four rows make 204 rows, which is 102
        // items with a comment row each.
        EXPECT_EQ(Picture(11).height, 4 * 16) << "the ninth page holds the last four rows";
    })());
}

TEST_F(PrintEventTableTest, TheTitleLineComesFirstOnlyOnTheTraceScreen)
{
    EXPECT_IN_FRESH_PROCESS(([&] {
        StartScreen();
        FakeLpOnPath lp(folder_->Host("lp"), FakeLp::Accepts);
        // With function 0 off there are no spacers and no table pages, so the title line can be
        // seen on its own.
        Print().CPrintBaseGram::SetFunction0(0);
        Print().CPrintBaseGram::SetFunction10(1);
        Menu().CMenuBaseGram::SetMenuFunction(1);
        ASSERT_EQ(RunPrint(), 0);
        // Title, screen, trailer.
        ASSERT_EQ(Print().GetPictureCount(), 3);
        EXPECT_EQ(Picture(0).width, 576);
        EXPECT_EQ(Picture(0).height, 16);
        EXPECT_EQ(Picture(1).height, 600);
        EXPECT_EQ(Picture(2).height, 130);

        // The same settings under menu function 0 give one picture less, so the screen moves from
        // number 1 to number 0.
        Menu().CMenuBaseGram::SetMenuFunction(0);
        ASSERT_EQ(RunPrint(), 0);
        ASSERT_EQ(Print().GetPictureCount(), 2);
        EXPECT_EQ(Picture(0).height, 600);
        // A new job numbers from 0 again and overwrites only the files it needs, so the number of
        // files in the folder does not tell the length of the last job.
        EXPECT_EQ(Picture(2).height, 130) << "the longer job's last picture stays";
    })());
}

TEST_F(PrintEventTableTest, TheInformationPanelIsDrawnOnThePrintPlaneBetweenSpacers)
{
    EXPECT_IN_FRESH_PROCESS(([&] {
        StartScreen();
        FakeLpOnPath lp(folder_->Host("lp"), FakeLp::Accepts);
        PlaceEvents(1);
        CDisplayManager& manager = GetDisplayManager();
        manager.BuildRoots();
        CEventListRootContainer* root = manager.GetEventListRoot();
        ASSERT_NE(root, nullptr);
        // A black panel of known place takes the search panel's id.
        ASSERT_EQ(root->RemoveChild(25), 0);
        // Top 20 and height 40 make the picture 60 high: row 10 lies above the panel and row 40
        // inside it.
        BlackInformationPanel panel(25, 0, 20, 576, 40, root);
        ASSERT_EQ(root->FindChildById(25), &panel);
        ASSERT_EQ(RunPrint(), 0);
        // Screen, spacer, panel, spacer, one page, trailer.
        ASSERT_EQ(Print().GetPictureCount(), 6);
        const PrintedPicture picture = Picture(2);
        ASSERT_EQ(picture.width, 576);
        ASSERT_EQ(picture.height, 60);
        EXPECT_EQ(picture.pixels[10 * 576 + 100], 215) << "the page above the panel";
        EXPECT_EQ(picture.pixels[40 * 576 + 100], 0) << "the panel";
        EXPECT_EQ(Picture(1).height, 50);
        EXPECT_EQ(Picture(3).height, 50);
        // The job draws the root on the print plane for a while; afterwards the root must be back
        // on the plane it shares with the OTDR root.
        EXPECT_EQ(root->GetPlaneId(), manager.GetOtdrRoot()->GetPlaneId());
        EXPECT_NE(root->GetPlaneId(), GetPrintPlaneId());
    })());
}

} // namespace
} // namespace printtest
