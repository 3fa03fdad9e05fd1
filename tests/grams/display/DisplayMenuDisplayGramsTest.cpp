// The display kind's Display and Menu grams over recording roots: the screen
// switch of the menu function, the menu settings that leave the screens
// alone, the status tick and the busy indicator.

#include "RecordingDisplayWorld.h"

#include "params/areas/AcquisitionBaseGram.h"
#include "screens/otdr/trace/RouteIconLabel.h"

#include <algorithm>

#include <cstring>

namespace lumidoc::test {
namespace {

using Log = std::vector<std::string>;

// Busy-indicator menus as a test sets them; records the dialog openings.
class FakeBusyMenus : public IBusyIndicatorMenus {
public:
    bool IsProgressDialogOpen() override { return progressOpen; }
    bool IsBusyIndicatorBlocked() override { return blocked; }
    void ReopenProgressDialog(bool closeFirst, int32_t titleId) override
    {
        reopened.push_back({closeFirst, titleId});
    }

    bool progressOpen = false;
    bool blocked = false;
    std::vector<std::pair<bool, int32_t>> reopened;
};

class DisplayMenuDisplayGramsTest : public RecordingDisplayTest {
protected:
    void SetUp() override
    {
        RecordingDisplayTest::SetUp();
        SetBusyIndicatorMenus(&menus_);
    }
    void TearDown() override
    {
        SetBusyIndicatorMenus(nullptr);
        MenuRedrawPending.store(0);
        RecordingDisplayTest::TearDown();
    }
    uint16_t RouteIcon() { return Manager().GetFaultLocatorRoot()->GetRouteIcon()->GetRouteIndex(); }

    FakeBusyMenus menus_;
};

TEST_F(DisplayMenuDisplayGramsTest, MenuFunctionSwitchesTheScreen)
{
    struct Row {
        uint16_t value;
        int32_t mode;
        const char* repainted; // the root the repaint ends with
        bool routeIcon;
    };
    const Row rows[] = {
        {4, 1, "Otdr.Redraw", true},        {10, 0, "Otdr.Redraw", false},    {8, 11, "FiberScope.Redraw", false},
        {9, 8, "FaultLocator.Redraw", true}, {11, 9, nullptr, false},          {12, 10, nullptr, false},
        {13, 12, nullptr, true},             {14, 13, "Schedule.Redraw", false}, {1, 1, "Otdr.Redraw", true},
    };
    uint16_t icon = 2;
    for (const Row& row : rows) {
        gram_->GetAcquisitionGram()->CAcquisitionBaseGram::SetFunction77(++icon);
        Manager().GetFaultLocatorRoot()->SetRouteIcon(0);
        EXPECT_EQ(Set(kAreaMenu, 21, row.value), 0) << row.value;
        EXPECT_EQ(Manager().GetDisplayMode(), row.mode) << row.value;
        EXPECT_EQ(RouteIcon(), row.routeIcon ? icon : 0) << row.value;
        EXPECT_TRUE(Refreshed()) << row.value;
        if (row.repainted != nullptr) {
            ASSERT_FALSE(Events().empty()) << row.value;
            EXPECT_EQ(Events().back(), row.repainted) << row.value;
        }
    }
    // Leaving for the top menu folds the launcher of the screen being left
    // (a recording root); the top screen is repainted last.
    const std::string folded = "Otdr.ForwardLauncherCommand(0)";
    Manager().SetDisplayMode(6);
    EXPECT_EQ(Set(kAreaMenu, 21, 0), 0);
    EXPECT_EQ(Manager().GetDisplayMode(), 0);
    Log events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), folded), 0);
    EXPECT_EQ(events.back(), "Top.Redraw");
    Manager().SetDisplayMode(1);
    EXPECT_EQ(Set(kAreaMenu, 21, 0), 0);
    events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), folded), 1);
    EXPECT_EQ(events.back(), "Top.Redraw");
}

TEST_F(DisplayMenuDisplayGramsTest, MenuRequestsWithoutScreenOrBlockChange)
{
    CAbstractFunctionGram& menu = *gram_->GetAreaGram(kAreaMenu);
    const std::vector<uint8_t> before(static_cast<const uint8_t*>(menu.GetDataBlock()),
                                      static_cast<const uint8_t*>(menu.GetDataBlock()) + menu.GetDataSize());
    for (const uint16_t function : {15, 24, 35, 36, 37, 39}) {
        EXPECT_EQ(Set(kAreaMenu, function, 1), 0) << function;
        EXPECT_TRUE(Events().empty()) << function;
        EXPECT_FALSE(Refreshed()) << function;
    }
    EXPECT_EQ(std::memcmp(before.data(), menu.GetDataBlock(), before.size()), 0);

    // Remote mode: leaving it redraws, entering it does not.
    EXPECT_EQ(Set(kAreaMenu, 1, 1), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Refreshed());
    EXPECT_EQ(Set(kAreaMenu, 1, 0), 0);
    EXPECT_EQ(Events(), (Log{"Otdr.Redraw"}));
    EXPECT_TRUE(Refreshed());

    // A message outside the fibre-scope screen.
    ShowMenu(1);
    Manager().SetStatusMode(7);
    EXPECT_EQ(Set(kAreaMenu, 2, 1031), 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Refreshed());
    EXPECT_EQ(Manager().GetStatusMode(), 7);

    // The measurement conditions: status bit 32, then the condition screen.
    EXPECT_EQ(Set(kAreaMenu, 23, 0), 0);
    EXPECT_TRUE(GetInstrumentStatus().IsBit32Set());
    EXPECT_EQ(Manager().GetOtdrView(), 2);
    EXPECT_EQ(Events(), (Log{"MeasureCondition.Redraw"}));
}

TEST_F(DisplayMenuDisplayGramsTest, StatusTickTakesTheFirstCaseThatApplies)
{
    struct Row {
        std::vector<uint32_t> bits;
        Log events;
    };
    const Row rows[] = {
        // Warm-up shows its own root; the light source still wins.
        {{39, 14}, {"WarmUp.OnPeriodicUpdate"}},
        {{14, 43}, {"WarmUp.OnToolStateChanged"}},
        {{40}, {"Otdr.OnPeriodicUpdate"}},
        {{13, 43}, {"Otdr.OnPeriodicUpdate"}},
        {{43, 45}, {"Otdr.OnPowerMeterChanged"}},
        {{45}, {"Otdr.OnToolStateChanged"}},
        {{}, {}},
    };
    for (const Row& row : rows) {
        ClearStatus();
        for (const uint32_t bit : row.bits) {
            GetInstrumentStatus().SetBit(bit);
        }
        EXPECT_EQ(Set(kAreaDisplay, 35, 0), 0);
        EXPECT_EQ(Events(), row.events);
        EXPECT_EQ(Refreshed(), !row.events.empty());
    }
}

TEST_F(DisplayMenuDisplayGramsTest, BusyIndicatorNeverRequestsARefresh)
{
    GetInstrumentStatus().SetBit(54);
    EXPECT_EQ(Set(kAreaDisplay, 43, 1), 0);
    EXPECT_FALSE(Refreshed());
    EXPECT_TRUE(menus_.reopened.empty());

    // The progress dialog open: it is opened again with its title, the
    // value 0 closing it first, and the menus are redrawn.
    menus_.progressOpen = true;
    EXPECT_EQ(Set(kAreaDisplay, 43, 0), 0);
    EXPECT_EQ(menus_.reopened, (std::vector<std::pair<bool, int32_t>>{{true, 3736}}));
    EXPECT_EQ(MenuRedrawPending.load(), 1);
    EXPECT_FALSE(Refreshed());

    // The error dialog active: nothing.
    MenuRedrawPending.store(0);
    menus_.blocked = true;
    EXPECT_EQ(Set(kAreaDisplay, 43, 1), 0);
    EXPECT_EQ(menus_.reopened.size(), 1u);
    EXPECT_EQ(MenuRedrawPending.load(), 0);
}

TEST(BusyPictureTest, FillsItsSquareAndFitsTheStatusBar)
{
    const auto& picture = CDisplayDisplayGram::BusyPicture();
    EXPECT_EQ(picture.size(), 56u * 56u);
    EXPECT_NE(std::count(picture.begin(), picture.end(), uint8_t{255}), 0);
    EXPECT_NE(std::count_if(picture.begin(), picture.end(), [](uint8_t p) { return p != 255; }), 0);
    EXPECT_LE(CDisplayDisplayGram::kBusyIconX + CDisplayDisplayGram::kBusyIconSize, 800);
}

} // namespace
} // namespace lumidoc::test
