/*
 * Tests the file dialog as an object: cursor and page movement, thumbnail mode, row focus, touches
 * and what Exec does on a listing. The first group uses a listing held in memory, without an
 * accessor, so positions can be checked with plain numbers. The second group lists real folders
 * through an accessor, for entering folders, marking, sorting and title lines. A touch often just
 * notes what is wanted, and the Exec event that follows carries it out.
 */
#include "widgets/filedialog/FileDialog.h"

#include "params/GramAreaId.h"
#include "support/fileio/SorFileTestSupport.h"
#include "support/fileio/accessor/AccessorTestSupport.h"
#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileDialogCallbacks.h"
#include "widgets/filedialog/FileDialogPainting.h"
#include "widgets/filedialog/FileTitleCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lumidoc::widgets::test;
using namespace lumidoc::fileaccess::test;

// A descriptor as the first file screen declares it, with its own option bytes.
struct FileDialogTestDescriptor {
    // The option pointers lead to this object's own bytes, so a copy would still read the bytes of
    // the original.
    FileDialogTestDescriptor()
    {
        descriptor.typeCode = kFileDialogTypeCode;
        // The right edge 660 and the top 20 decide the close corner and the outside touch in the
        // touch test.
        descriptor.rect = {0, 20, 660, 570};
        for (size_t index = 0; index < 7; ++index) {
            bytes[index] = 1;
            descriptor.options[index] = &bytes[index];
        }
        descriptor.weights[0] = 10;
        descriptor.weights[1] = 3;
        descriptor.weights[2] = 8;
        descriptor.weights[3] = 1;
        // Both options start at 1 so that a test can see thumbnail mode clear them and put them
        // back.
        descriptor.listOption3 = 1;
        descriptor.listOption2 = 1;
    }
    uint8_t bytes[7]{};
    FileDialogDescriptor descriptor{};
};

// A listing of plain files "F0".."Fn" held in memory (no accessor).
struct FileDialogMemoryListing {
    // The parentheses value-initialise the array, so marks start at 0. It has the full capacity
    // whatever the count, and the listing borrows the pointer while this object owns the memory.
    explicit FileDialogMemoryListing(int32_t count) : entries(new TFileEntry[kFileListingCapacity]())
    {
        listing.entries = entries.get();
        listing.capacity = kFileListingCapacity;
        listing.entryCount = count;
        for (int32_t index = 0; index < count; ++index) {
            std::snprintf(entries[index].name, sizeof entries[index].name, "F%d", index);
            entries[index].kind = kEntryFile;
        }
    }
    std::unique_ptr<TFileEntry[]> entries;
    TFileListing listing{};
};

// Answers 1 to function 33 of the file area, which turns title lines on, and 0 to any other
// request.
int32_t FileDialogTestTitlesOn(GramFunctionRequest& request)
{
    request.SetValue16(request.area == kAreaFile && request.Function16() == 33 ? 1 : 0);
    return 0;
}

class FileDialogTest : public WidgetScreenTest {
protected:
    void TearDown() override { SetGramHandler(nullptr); }
    // The dialog takes a pointer to this descriptor and writes to it in thumbnail mode, so it has
    // to outlive the dialog.
    FileDialogTestDescriptor look;
};

TEST_F(FileDialogTest, EmptyListingKeepsCursorAndTopAtZero)
{
    FileDialogMemoryListing memory(0);
    TFileDialog dialog(&look.descriptor, &memory.listing, nullptr, nullptr, nullptr);
    for (const int32_t thumbnails : {0, 1}) {
        dialog.SetThumbnailMode(thumbnails);
        // With no entries there is no last index to stop at, and a limit of count - 1 would be -1.
        // Both events and steps of up to 15 either way must leave cursor and top at 0, in both
        // modes.
        for (const int16_t value : {-3, -2, -1, 0, 1, 2, 3}) {
            dialog.HandleEvent({1, kUiEventLeftRight, value});
            dialog.HandleEvent({0, kUiEventRotary, value});
            dialog.MoveCursorBy(value * 5);
            EXPECT_EQ(dialog.GetCursor(), 0) << value;
            EXPECT_EQ(dialog.GetTop(), 0) << value;
        }
    }
}

TEST_F(FileDialogTest, LastVisibleLineThenOnePageFurther)
{
    FileDialogMemoryListing memory(60);
    TFileDialog dialog(&look.descriptor, &memory.listing, nullptr, nullptr, nullptr);
    dialog.MoveCursorTo(0);
    const int32_t lines = dialog.GetVisibleCount();
    ASSERT_GT(lines, 2);
    // No entry has a title line here, so the entries visible equal the lines of a page, and the
    // page sums below can use either.
    ASSERT_EQ(lines, dialog.GetPageLines());
    dialog.HandleEvent({1, kUiEventLeftRight, -1});
    EXPECT_EQ(dialog.GetCursor(), lines - 1);
    EXPECT_EQ(dialog.GetTop(), 0);
    // The cursor already stands on the last visible line, so this turns the page with one line of
    // overlap: with 20 lines the cursor goes from 19 to 38, and the top becomes 19.
    dialog.HandleEvent({1, kUiEventLeftRight, -1});
    EXPECT_EQ(dialog.GetCursor(), 2 * (lines - 1));
    EXPECT_EQ(dialog.GetTop(), lines - 1);
    // 1 goes back to the first visible line, then a page back.
    dialog.HandleEvent({1, kUiEventLeftRight, 1});
    EXPECT_EQ(dialog.GetCursor(), lines - 1);
    dialog.HandleEvent({1, kUiEventLeftRight, 1});
    EXPECT_EQ(dialog.GetCursor(), 0);
    EXPECT_EQ(dialog.GetTop(), 0);
    // The values -2 and 2 jump to the two ends of the listing, without regard to pages.
    dialog.HandleEvent({1, kUiEventLeftRight, -2});
    EXPECT_EQ(dialog.GetCursor(), 59);
    dialog.HandleEvent({1, kUiEventLeftRight, 2});
    EXPECT_EQ(dialog.GetCursor(), 0);
}

TEST_F(FileDialogTest, ThumbnailScrollingByRows)
{
    // A page shows two rows of three. In the first case 5 + 3 = 8 is past the last index 7, so the
    // cursor stops at 7. That entry is in the third row, so the top moves down by one row to 3.
    // The last case shows that a step back from 0 doesn't wrap.
    const struct {
        int32_t count;
        int32_t from;
        int32_t delta;
        int32_t cursor;
        int32_t top;
    } cases[] = {
        {8, 5, 3, 7, 3},  // down from 5: the last entry, top 3
        {2, 0, 6, 1, 0},  // fewer than six entries: top never below 0
        {4, 1, 6, 3, 0},
        {12, 0, -1, 0, 0},
    };
    for (const auto& c : cases) {
        FileDialogMemoryListing memory(c.count);
        TFileDialog dialog(&look.descriptor, &memory.listing, nullptr, nullptr, nullptr);
        dialog.SetThumbnailMode(1);
        dialog.MoveCursorTo(c.from);
        // Makes sure the start is really reached, since a wrong start could still end at the
        // expected cursor.
        ASSERT_EQ(dialog.GetCursor(), c.from);
        dialog.MoveCursorBy(c.delta);
        EXPECT_EQ(dialog.GetCursor(), c.cursor) << c.count << " " << c.from;
        EXPECT_EQ(dialog.GetTop(), c.top) << c.count << " " << c.from;
    }
}

TEST_F(FileDialogTest, ThumbnailModeKeepsAndRestoresListingOptions)
{
    FileDialogMemoryListing memory(3);
    TFileDialog dialog(&look.descriptor, &memory.listing, nullptr, nullptr, nullptr);
    // The mode writes to the descriptor it was given, so the change is visible to whoever else
    // reads it until the mode is switched off.
    dialog.SetThumbnailMode(1);
    EXPECT_EQ(look.descriptor.listOption3, 0);
    EXPECT_EQ(look.descriptor.listOption2, 0);
    dialog.SetThumbnailMode(0);
    EXPECT_EQ(look.descriptor.listOption3, 1);
    EXPECT_EQ(look.descriptor.listOption2, 1);
}

TEST_F(FileDialogTest, SelectedNameIsTheFirstMarkedElseTheCursor)
{
    FileDialogMemoryListing memory(6);
    TFileDialog dialog(&look.descriptor, &memory.listing, nullptr, nullptr, nullptr);
    dialog.MoveCursorTo(1);
    char name[kFileDialogNameSize];
    ASSERT_TRUE(dialog.GetSelectedEntryName(name, sizeof name));
    EXPECT_STREQ(name, "F1");
    EXPECT_EQ(dialog.GetFirstMarkedIndex(), 1);
    // The later entry is marked first, to show that the lowest index counts and not the order of
    // marking. The cursor's own name is unaffected by marks.
    memory.entries[4].mark = 1;
    memory.entries[3].mark = 1;
    ASSERT_TRUE(dialog.GetSelectedEntryName(name, sizeof name));
    EXPECT_STREQ(name, "F3");
    EXPECT_EQ(dialog.GetFirstMarkedIndex(), 3);
    ASSERT_TRUE(dialog.GetCursorEntryName(name, sizeof name));
    EXPECT_STREQ(name, "F1");
    // Room for one character and the terminator: the name is cut to fit, and the call still
    // succeeds.
    char small[2];
    ASSERT_TRUE(dialog.GetCursorEntryName(small, sizeof small));
    EXPECT_STREQ(small, "F");
}

TEST_F(FileDialogTest, ResetListingPutsTheCursorOnTheFirstFileOrFolder)
{
    FileDialogMemoryListing memory(5);
    memory.entries[0].kind = kEntryMedium;
    memory.entries[1].kind = kEntryPathPart;
    memory.entries[2].kind = kEntryDirectory;
    TFileDialog dialog(&look.descriptor, &memory.listing, nullptr, nullptr, nullptr);
    // The constructor has already placed the cursor. The first entry that is neither medium nor
    // path part is index 2, less one for the option.
    EXPECT_EQ(dialog.GetCursor(), 1); // one less with listing option 3
    // The option is read again at each reset, so changing the descriptor after construction takes
    // effect.
    look.descriptor.listOption3 = 0;
    dialog.ResetListing();
    EXPECT_EQ(dialog.GetCursor(), 2);
}

TEST_F(FileDialogTest, TouchOnTheRowMovesTheFocusAndRedrawsAll)
{
    FileDialogMemoryListing memory(4);
    // These rectangles are just starting values. Drawing places the row's controls, and the test
    // then reads where the second one is.
    RecordingControl first({20, 200, 120, 230});
    RecordingControl second({20, 240, 120, 270});
    TView* controls[] = {&first, &second};
    const uint32_t flags[] = {1, 1};
    FileDialogRow row{2, flags, controls, nullptr};
    TFileDialog dialog(&look.descriptor, &memory.listing, nullptr, &row, nullptr);
    dialog.Draw();
    // Drawing has used up the redraw request, so the one seen after the touch must come from the
    // touch.
    ASSERT_EQ(dialog.IsFullRedrawPending(), 0);
    ASSERT_EQ(dialog.HasListFocus(), 1);
    // The row painter placed the controls: touch the second one's centre.
    const WidgetRect placed = second.rect;
    // With the log emptied, H at position 0 means that passing on the event was the first call the
    // control got afterwards.
    second.log.clear();
    HitResult result{};
    EXPECT_EQ(dialog.HitTest((placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2, &result), &dialog);
    // The touch takes the focus off the list at once, but the row's focus is just noted as
    // pending.
    EXPECT_EQ(dialog.HasListFocus(), 0);
    EXPECT_EQ(dialog.GetPendingRowFocus(), 1);
    EXPECT_EQ(dialog.IsFullRedrawPending(), 1);
    EXPECT_EQ(result.action, kHitItemSelected);
    // EXEC applies the pending focus and hands the event to that control.
    dialog.HandleEvent({0, kUiEventExec, 0});
    EXPECT_EQ(dialog.GetRowFocus(), 1);
    EXPECT_EQ(second.log.find('H'), 0u);
    // Close corner.
    EXPECT_EQ(dialog.HitTest(650, 30, &result), &dialog);
    EXPECT_EQ(result.action, kHitCloseBox);
    EXPECT_EQ(result.closeFlag, 1);
    // Beyond the right edge at 660 the dialog gives no answer, which leaves the touch to others.
    EXPECT_EQ(dialog.HitTest(700, 300, &result), nullptr);
}

TEST_F(FileDialogTest, RowFocusStepsOverDisabledControls)
{
    FileDialogMemoryListing memory(1);
    RecordingControl controls[4];
    controls[1].enabled = 0;
    controls[3].enabled = 0;
    TView* pointers[] = {&controls[0], &controls[1], &controls[2], &controls[3]};
    FileDialogRow row{4, nullptr, pointers, nullptr};
    TFileDialog dialog(&look.descriptor, &memory.listing, nullptr, &row, nullptr);
    // 1 steps forward and 0 back. From 0 the focus passes over the disabled 1 to 2, and the way
    // back from 2 passes over it again to 0.
    dialog.MoveRowFocus(1);
    EXPECT_EQ(dialog.GetRowFocus(), 2);
    dialog.MoveRowFocus(1); // the last one is disabled: stays
    EXPECT_EQ(dialog.GetRowFocus(), 2);
    dialog.MoveRowFocus(0);
    EXPECT_EQ(dialog.GetRowFocus(), 0);
}

// Brings a path to one kind of separator, so a comparison doesn't depend on which kind the dialog
// used to join it.
std::string FileDialogTestBackslashes(std::string path)
{
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

// This fixture comes from the accessor tests and not from the widget screen, so it has to set up
// the kernel and the screen for the dialog itself.
class FileDialogAccessorTest : public AccessorTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(OsInitKernel(), 0);
        PrepareWidgetScreen();
    }
    void TearDown() override { SetGramHandler(nullptr); }

    std::vector<std::string> Names() const { return EntryNames(set.proxy); }

    FileDialogTestDescriptor look;
    TestAccessorSet<> set;
};

TEST_F(FileDialogAccessorTest, ExecOnTheCurrentFolderLevelGoesToItsParent)
{
    MakeHostFolder(HostInternal("DATA/SUB"));
    WriteHostFile(HostInternal("DATA/SUB/A.TXT"), "a");
    WriteHostFile(HostInternal("DATA/Z.TXT"), "z");
    ASSERT_EQ(set.proxy.ListDirectory(Internal("DATA\\SUB").c_str()), kAccessorOk);
    TFileDialog dialog(&look.descriptor, &set.listing, &set.proxy, nullptr, nullptr);
    int32_t level = -1;
    for (int32_t index = 0; index < set.listing.entryCount; ++index) {
        // The kind is checked as well as the name, because a folder entry can have the same name
        // as a path level, as the parent's listing shows later.
        if (set.listing.entries[index].kind == kEntryPathPart && std::string(set.listing.entries[index].name) == "SUB") {
            level = index;
        }
    }
    ASSERT_GE(level, 0);
    dialog.MoveCursorTo(level);
    // A handled Exec returns the event's own code. The cursor then rests on the folder just left,
    // so the next Exec leads back into it.
    EXPECT_EQ(dialog.HandleEvent({1, kUiEventExec, 0}), kUiEventExec);
    EXPECT_EQ(std::string(set.listing.currentPath), Internal("DATA"));
    char name[kFileDialogNameSize];
    ASSERT_TRUE(dialog.GetCursorEntryName(name, sizeof name));
    EXPECT_STREQ(name, "SUB");
    EXPECT_EQ(set.listing.entries[dialog.GetCursor()].kind, kEntryDirectory);

    // EXEC on the folder enters it again; on a file marks it.
    dialog.HandleEvent({1, kUiEventExec, 0});
    EXPECT_EQ(FileDialogTestBackslashes(set.listing.currentPath), Internal("DATA\\SUB"));
    // Entering the folder has rebuilt the listing, so the file's index is looked up afresh.
    const int32_t file = EntryIndex(set.proxy, "A.TXT");
    dialog.MoveCursorTo(file);
    dialog.HandleEvent({1, kUiEventExec, 0});
    EXPECT_EQ(set.listing.entries[file].mark, 1);
}

TEST_F(FileDialogAccessorTest, SortingTwiceByOneColumnReverses)
{
    for (const char* name : {"B.TXT", "A.TXT", "C.TXT"}) {
        WriteHostFile(HostInternal(name), "x");
    }
    // Without media and path levels the listing holds the three files alone, and its reverse is
    // simply the names backwards.
    set.settings.showMedia = 0;
    set.settings.showPathParts = 0;
    ASSERT_EQ(set.proxy.ListDirectory(Internal().c_str()), kAccessorOk);
    TFileDialog dialog(&look.descriptor, &set.listing, &set.proxy, nullptr, nullptr);
    FileDialogLook layoutLook;
    // The touch point is taken from the layout function, so it must be given the same parts as the
    // dialog shows. A wrong look would put the point outside the headers, and no sort would be
    // pending.
    layoutLook.pathLine = false;
    const FileDialogLayout layout = GetFileDialogLayout(layoutLook, look.descriptor.rect);
    const int32_t x = layout.headers.left + 20;
    const int32_t y = (layout.headers.top + layout.headers.bottom) / 2;
    // Touching the header just notes the sort, and Exec performs it. An ASSERT here leaves the
    // lambda and not the test.
    const auto sortByName = [&] {
        HitResult result{};
        ASSERT_EQ(dialog.HitTest(x, y, &result), &dialog);
        ASSERT_EQ(dialog.IsSortPending(), 1);
        dialog.HandleEvent({1, kUiEventExec, 0});
        EXPECT_EQ(dialog.IsSortPending(), 0);
    };
    // Sets a known start, key 0 and order 0. The first touch on the same column turns the order to
    // 1, and the second back to 0.
    set.proxy.SortEntries(0, 0);
    const std::vector<std::string> ascending = Names();
    sortByName();
    std::vector<std::string> reversed(ascending.rbegin(), ascending.rend());
    EXPECT_EQ(Names(), reversed);
    EXPECT_EQ(GetRememberedSortKey(), 0);
    EXPECT_EQ(GetRememberedSortOrder(), 1) << "the header's sort is remembered";
    sortByName();
    EXPECT_EQ(Names(), ascending);
    EXPECT_EQ(GetRememberedSortOrder(), 0);
}

TEST_F(FileDialogAccessorTest, RefusedPermissionLeavesTheEventUnhandled)
{
    WriteHostFile(HostInternal("A.TXT"), "a");
    // Refuses code 11 and permits the rest. Listing the folder therefore still works, while
    // marking the file doesn't.
    set.settings.actionCallback = [](uint16_t, int32_t code) -> int32_t { return code == 11 ? 0 : 1; };
    ASSERT_EQ(set.proxy.ListDirectory(Internal().c_str()), kAccessorOk);
    TFileDialog dialog(&look.descriptor, &set.listing, &set.proxy, nullptr, nullptr);
    dialog.MoveCursorTo(EntryIndex(set.proxy, "A.TXT"));
    // Compared with the handled case, the return is 0 rather than the event's code, and the file
    // stays without a mark.
    EXPECT_EQ(dialog.HandleEvent({1, kUiEventExec, 0}), 0u);
    EXPECT_EQ(set.listing.entries[dialog.GetCursor()].mark, 0);
}

TEST_F(FileDialogAccessorTest, SorFilesTakeTwoLinesWithTitles)
{
    const std::vector<std::string> samples = sortest::SampleNames();
    // The samples come from a folder that may be empty, in which case the test is skipped, not
    // failed.
    if (samples.empty()) {
        GTEST_SKIP() << "no sample SOR files";
    }
    const std::filesystem::path sample = sortest::SampleFolder() / samples.front();
    // The names cover both spellings of the extension and one that begins with a dot. The file
    // written after them has the right extension but no trace inside.
    for (const char* name : {"A.SOR", "b.sor", ".SOR"}) {
        std::filesystem::copy_file(sample, HostInternal(name));
    }
    WriteHostFile(HostInternal("C.SOR"), "not a trace");
    set.settings.showMedia = 0;
    set.settings.showPathParts = 0;
    ASSERT_EQ(set.proxy.ListDirectory(Internal().c_str()), kAccessorOk);
    SetGramHandler(FileDialogTestTitlesOn);
    TFileDialog dialog(&look.descriptor, &set.listing, &set.proxy, nullptr, nullptr);
    dialog.MoveCursorTo(0);
    // Two of the files have a title and take one extra line each, so a page of 20 lines would hold
    // 18 entries.
    EXPECT_EQ(dialog.GetVisibleCount(), dialog.GetPageLines() - 2);
    const FileTitleCache& cache = GetFileTitleCache();
    // The cache is indexed like the listing. The extension matches in either case, but the content
    // decides: C.SOR gets no title.
    EXPECT_EQ(cache.titles[EntryIndex(set.proxy, "A.SOR")].flag, 1);
    EXPECT_EQ(cache.titles[EntryIndex(set.proxy, "b.sor")].flag, 1);
    EXPECT_EQ(EntryIndex(set.proxy, ".SOR"), -1) << "a hidden file is never listed";
    EXPECT_EQ(cache.titles[EntryIndex(set.proxy, "C.SOR")].flag, 0);
    // Without function 33 no title lines are read.
    SetGramHandler(nullptr);
    // Titles already read would go on taking lines, so the cache is emptied after the function is
    // switched off, and the count returns to the full page.
    dialog.ClearTitleCache();
    EXPECT_EQ(dialog.GetVisibleCount(), dialog.GetPageLines());
}

} // namespace
