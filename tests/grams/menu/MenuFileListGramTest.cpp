// The Menu area's file-list presentation, the system-setup sub-view and the
// advanced-analysis picture in the menu kind.

#include "MenuKindTestSupport.h"

#include "widgets/controls/ControlCluster.h"
#include "widgets/dialogs/BitmapImageDialogView.h"

namespace {

using namespace menu_kind_test;
using R = MenuViewRole;

// Sets go through the container, and the fixture's fake listings record what the grams then told
// the two file dialogs.
class MenuFileListGramTest : public MenuKindTest {
protected:
    int32_t Menu(uint32_t function, uint16_t value)
    {
        return WriteMenuKindValue(container.get(), kAreaMenu, function, value);
    }

    // Both dialogs and accessors were told the same; that state.
    const FakeFileListings::Listing& Both()
    {
        // EXPECT_EQ does not stop the test, so the first listing is returned even when the two
        // differ. The sort counts are not compared.
        const auto& first = listings.listing[0];
        const auto& second = listings.listing[1];
        EXPECT_EQ(first.columns, second.columns);
        EXPECT_EQ(first.sortKey, second.sortKey);
        EXPECT_EQ(first.sortOrder, second.sortOrder);
        EXPECT_EQ(first.option1, second.option1);
        EXPECT_EQ(first.option3, second.option3);
        return first;
    }
};

class RefusingMenuMenuGram : public CMenuMenuGram {
public:
    using CMenuMenuGram::CMenuMenuGram;

protected:
    // A non-zero answer here ends a set before it reaches the listings, and the caller gets the 5
    // unchanged.
    int32_t RunValidPart(uint16_t, uint16_t) override { return 5; }
};

TEST_F(MenuFileListGramTest, PresetsAndTheStoredChoices)
{
    // The user's choices, each applied as it is set.
    Set(kAreaMenu, 49, 0);
    Set(kAreaMenu, 50, 1);
    // Function 52 is inverted on its way to the listing, 1 giving sort key 0; function 53 is not,
    // 0 giving order 0.
    Set(kAreaMenu, 52, 1);
    Set(kAreaMenu, 53, 0);
    Set(kAreaMenu, 54, 1);
    EXPECT_FALSE(Both().columns[1]);
    EXPECT_TRUE(Both().columns[2]);
    EXPECT_EQ(Both().sortKey, 0);
    EXPECT_EQ(Both().sortOrder, 0);
    EXPECT_TRUE(Both().option3);

    struct Case {
        uint16_t preset;
        bool size;
        bool date;
        int32_t key;
        int32_t order;
        bool option3;
    };
    const Case cases[] = {
        {0, true, true, 1, 1, true},   // all columns
        {1, false, false, 1, 1, false}, // names only
        {2, false, true, 0, 0, true},   // the stored choices again
    };
    for (const Case& c : cases) {
        // Wiped to key and order -1 before each preset, so the values checked come from the preset
        // alone. Presets 0 and 1 do not overwrite the stored choices, which is why 2 can bring
        // back size off, date on, key 0 and order 0.
        listings.listing = {};
        EXPECT_EQ(Menu(48, c.preset), 0);
        EXPECT_EQ(Both().columns[1], c.size) << c.preset;
        EXPECT_EQ(Both().columns[2], c.date) << c.preset;
        EXPECT_EQ(Both().sortKey, c.key) << c.preset;
        EXPECT_EQ(Both().sortOrder, c.order) << c.preset;
        EXPECT_EQ(Both().option3, c.option3) << c.preset;
        // Key and order arrive in one sort, not in one for each.
        EXPECT_EQ(Both().sorts, 1) << c.preset;
    }
}

TEST_F(MenuFileListGramTest, SingleChoices)
{
    // Only 1 shows a column or switches option 3 on.
    for (uint16_t value : {uint16_t{1}, uint16_t{2}, uint16_t{0}}) {
        // 2 comes right after 1, so the test fails if 2 is taken as on or is ignored.
        Menu(49, value);
        Menu(50, value);
        Menu(54, value);
        EXPECT_EQ(Both().columns[1], value == 1) << value;
        EXPECT_EQ(Both().columns[2], value == 1) << value;
        EXPECT_EQ(Both().option3, value == 1) << value;
    }
    // Sort key 1 while 52 reads 0, order 1 while 53 is not 0.
    Menu(52, 0);
    Menu(53, 7);
    EXPECT_EQ(Both().sortKey, 1);
    EXPECT_EQ(Both().sortOrder, 1);
    // One sort for each of the two sets; the column and option sets above caused none.
    EXPECT_EQ(Both().sorts, 2);
    // Option 1 follows what function 55 reads, which nothing stores yet.
    listings.listing[0].option1 = listings.listing[1].option1 = true;
    // Both listings start with the option on, so the false below shows that they were told, and
    // that the 1 passed here was not what they got.
    EXPECT_EQ(Menu(55, 1), 0);
    EXPECT_FALSE(Both().option1);
}

TEST_F(MenuFileListGramTest, RefusedChoicesLeaveTheListingsAlone)
{
    RefusingMenuMenuGram gram(container.get());
    // Called on the gram itself, not through the container, so that the refusing override is in
    // use. The checks below would fail if 48, 49, 52 or 54 went on to the listings.
    EXPECT_EQ(gram.SetFunction48(0), 5);
    EXPECT_EQ(gram.SetFunction49(1), 5);
    EXPECT_EQ(gram.SetFunction52(0), 5);
    EXPECT_EQ(gram.SetFunction54(1), 5);
    EXPECT_EQ(gram.SetFunction55(1), 5);
    EXPECT_EQ(Both().sorts, 0);
    EXPECT_FALSE(Both().columns[1]);
    EXPECT_FALSE(Both().option3);
}

TEST_F(MenuFileListGramTest, BackToTheTopMenuShowsTheFirstSetupSubView)
{
    uint8_t subView = 1;
    TView* const subViews[] = {View(R::SetupDialog), View(R::DisplayItemDialog)};
    // The switch holds the address of subView, so the test sees the chosen index without asking
    // the view.
    const SubViewSwitch setupSwitch{&subView, subViews, nullptr, 2};
    TCluster2 setup(nullptr, &setupSwitch);
    // Takes the place of the plain fake that SetUp registered for this role.
    RegisterMenuView(R::SystemSetupMenu, &setup);
    EXPECT_EQ(Menu(9, 0), 0);
    EXPECT_EQ(subView, 0);

    subView = 1;
    RefusingMenuMenuGram refusing(container.get());
    EXPECT_EQ(refusing.RunFunction9(), 5);
    EXPECT_EQ(subView, 1);
}

TEST_F(MenuFileListGramTest, AdvancedAnalysisShowsItsPictureAgain)
{
    DialogDescriptor descriptor{};
    CBitmapImageDialogView picture(&descriptor, nullptr);
    // Hidden first, so the 1 below has to come from function 37.
    picture.SetImageShown(0);
    RegisterMenuView(R::AdvancedAnalysisDialog, &picture);
    EXPECT_EQ(Menu(37, 0), 0);
    EXPECT_EQ(picture.GetImageShown(), 1);
}

} // namespace
