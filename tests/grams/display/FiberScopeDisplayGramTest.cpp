// The display kind's FiberScope gram over recording roots: the view sizes
// with the probe's picture rectangle, the file names and the picture file
// type's name filter.

#include "RecordingDisplayWorld.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"

#include <cstring>

namespace lumidoc::test {
namespace {

using Log = std::vector<std::string>;

// Local copy of the probe manager's rectangle. The defaulted operator== compares the four fields,
// so an expected rectangle can be checked in one EXPECT_EQ.
struct ProbeRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    bool operator==(const ProbeRect&) const = default;
};

class FiberScopeDisplayGramTest : public RecordingDisplayTest {
protected:
    void SetUp() override
    {
        RecordingDisplayTest::SetUp();
        // 1, 2, 3, 4 matches no rectangle expected below, so a request that left the probe alone
        // would show up as a mismatch.
        GetFiberScopeManager().SetDisplayRect(1, 2, 3, 4);
        FileListRefreshFlag.store(0);
    }
    void TearDown() override
    {
        // Root() goes through the base fixture's Manager(), so the view is put back before the
        // base TearDown runs.
        Root().SetEnlargedView(0);
        FileListRefreshFlag.store(0);
        RecordingDisplayTest::TearDown();
    }
    // The cast is unchecked: it relies on the manager's fiber scope root being a
    // CFiberScopeRootContainer.
    CFiberScopeRootContainer& Root() { return *static_cast<CFiberScopeRootContainer*>(Manager().GetFiberScopeRoot()); }
    static ProbeRect Probe()
    {
        const CFiberScopeManager::DisplayRect rect = GetFiberScopeManager().GetDisplayRect();
        return {rect.x, rect.y, rect.width, rect.height};
    }
};

TEST_F(FiberScopeDisplayGramTest, ViewSizeSetsTheEnlargedViewAndTheProbeRectangle)
{
    struct Case {
        uint16_t menu;
        uint32_t size;
        uint8_t enlarged;
        ProbeRect rect;
    };
    // With size 0 the picture is 320x240 and the menu function picks its corner: (64, 280) on 3,
    // (180, 110) on 7 and 8. Sizes 1 and 2 enlarge it to 640x480 and 800x600 on menu function 8.
    const Case cases[] = {
        {8, 1, 1, {20, 50, 640, 480}},  {8, 2, 1, {0, 0, 800, 600}},    {3, 0, 0, {64, 280, 320, 240}},
        {7, 0, 0, {180, 110, 320, 240}}, {8, 0, 0, {180, 110, 320, 240}},
    };
    for (const Case& c : cases) {
        ShowMenu(c.menu);
        // Starts from the opposite view, so the expected value must come from the request.
        Root().SetEnlargedView(c.enlarged == 0 ? 1 : 0);
        EXPECT_EQ(Set(kAreaFiberScope, 0, c.size), 0) << c.menu << "/" << c.size;
        EXPECT_EQ(Root().GetEnlargedView(), c.enlarged) << c.menu << "/" << c.size;
        EXPECT_EQ(Probe(), c.rect) << c.menu << "/" << c.size;
        EXPECT_EQ(Events(), (Log{"FiberScope.Redraw"})) << c.menu << "/" << c.size;
        EXPECT_TRUE(Refreshed());
    }

    // Another size is refused but the screen still redraws.
    const ProbeRect before = Probe();
    EXPECT_EQ(Set(kAreaFiberScope, 0, 5), 1);
    EXPECT_EQ(Probe(), before);
    EXPECT_EQ(Events(), (Log{"FiberScope.Redraw"}));
    EXPECT_TRUE(Refreshed());
}

TEST_F(FiberScopeDisplayGramTest, FunctionElevenTwoGivesTheEnlargedView)
{
    ShowMenu(8);
    // Value 2 ends in the same state as size 1: enlarged, picture 640x480 at (20, 50), and
    // function 0 reads back 1. Value 3 undoes it and function 0 reads 0.
    EXPECT_EQ(Set(kAreaFiberScope, 11, 2), 0);
    EXPECT_EQ(Root().GetEnlargedView(), 1);
    EXPECT_EQ(Probe(), (ProbeRect{20, 50, 640, 480}));
    EXPECT_EQ(GetOn(*gram_, kAreaFiberScope, 0), 1u);
    EXPECT_EQ(Events(), (Log{"FiberScope.Redraw", "Otdr.Redraw"}));

    EXPECT_EQ(Set(kAreaFiberScope, 11, 3), 0);
    EXPECT_EQ(Root().GetEnlargedView(), 0);
    EXPECT_EQ(GetOn(*gram_, kAreaFiberScope, 0), 0u);
}

TEST_F(FiberScopeDisplayGramTest, SaveAndFileNumberOnlyOnTheFiberScopeScreen)
{
    ShowMenu(3);
    const std::string saved = Root().GetSavedFileName();
    // Away from menu function 8 the save still answers 0 and redraws the root on show, but the
    // saved name stays.
    EXPECT_EQ(Set(kAreaFiberScope, 4, 0), 0);
    EXPECT_EQ(Events(), (Log{"Otdr.Redraw"}));
    EXPECT_EQ(Root().GetSavedFileName(), saved);
    EXPECT_TRUE(Refreshed());

    EXPECT_EQ(Set(kAreaFiberScope, 8, 12), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Refreshed());

    ShowMenu(8);
    ASSERT_EQ(Set(kAreaFiberScope, 7, 0), 0);
    EXPECT_EQ(Set(kAreaFiberScope, 8, 37), 0);
    EXPECT_EQ(Events(), (Log{"FiberScope.Redraw"}));
    EXPECT_TRUE(Refreshed());
    // Read before the save, which must store exactly this name. File number 37 appears in it
    // padded to four digits.
    const std::string next = Root().GetNextFileName();
    EXPECT_NE(next.find("0037"), std::string::npos) << next;

    EXPECT_EQ(Set(kAreaFiberScope, 4, 0), 0);
    EXPECT_EQ(Events(), (Log{"FiberScope.SelectBackground(1)", "FiberScope.Redraw"}));
    EXPECT_EQ(Root().GetSavedFileName(), next);
}

TEST_F(FiberScopeDisplayGramTest, FileTypeWithoutTextClearsTheNameFilter)
{
    TFileAccessor* accessor = GetFirstFileAccessor();
    ASSERT_NE(accessor, nullptr);
    // A filter that is empty from the start would let the later check pass without the request
    // doing anything, hence the ASSERT_STRNE below.
    accessor->SetNameFilter("*.SOR");
    char filter[64];
    accessor->CopyNameFilter(filter, sizeof filter);
    ASSERT_STRNE(filter, "");

    ShowMenu(8);
    EXPECT_EQ(Set(kAreaFiberScope, 5, 7), 0);
    accessor->CopyNameFilter(filter, sizeof filter);
    EXPECT_STREQ(filter, "");
    EXPECT_EQ(FileListRefreshFlag.load(), 1);
    EXPECT_EQ(Events(), (Log{"FiberScope.Redraw"}));
    EXPECT_TRUE(Refreshed());
}

} // namespace
} // namespace lumidoc::test
