// The measurement-condition screen over a container of Valid grams: the
// trace in use is set by hand as the acquisition and file tasks would leave
// it, and the page reads it through the label set and the display manager.

#include "support/gfx/toolkit/GraphToolkitTestSupport.h"
#include "support/screens/PublicSampleTraceFixture.h"

#include "support/grams/sync/FakeSyncSystemManager.h"
#include "platform/messages/CodePageConverter.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/otdr/status/MeasureConditionRootContainer.h"
#include "screens/panels/MeasureConditionContainer.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

// Each test gets a fresh container and page. Tests change the trace through Viewer() and Record(),
// call UpdateTexts and read the outcome with Item(); without that call the page would still show
// its earlier texts.
class MeasureConditionContainerTest : public lumidoc::screens::test::ValidContainerScreenTest {
protected:
    void SetUp() override
    {
        // The container and the screens come first, because the page reads its trace through
        // labels_ once it is updated.
        BuildContainer();
        ConnectScreens();
        page_ = std::make_unique<CMeasureConditionContainer>(21, 10, 23, 520, 440, &labels_, nullptr, nullptr);
        page_->CreateLabels(10, 23, 520, 440, page_.get());
    }

    // Both helpers dereference what they get, so a current trace must exist before they are
    // called.
    IWaveformViewer& Viewer() { return *gram_->GetCurrentWaveformViewer(); }
    CAcquisitionParameter& Record() { return *Viewer().GetAcquisitionParameter(); }
    // Items of a row are 0 the caption, 1 the separator, 2 the value and 3 the unit.
    std::string Item(int32_t row, int32_t item) const { return page_->GetRow(row)->GetItem(item)->GetText(); }

    std::unique_ptr<CMeasureConditionContainer> page_;
};

TEST_F(MeasureConditionContainerTest, HeadingsAndRowsSitAtTheirTablePlaces)
{
    page_->UpdateTexts();
    struct Heading {
        int32_t x;
        int32_t y;
        const char* text;
    };
    // The four headings form a grid, with columns at x 40 and 280 and lines at y 80 and 260, in
    // the order left to right and then down.
    const Heading headings[] = {{40, 80, "Measure Conditions"},
                                {280, 80, "Analysis Conditions"},
                                {40, 260, "Event Search Conditions"},
                                {280, 260, "Event Search Result"}};
    for (int32_t i = 0; i < 4; ++i) {
        const cGTTitleLabel* heading = page_->GetHeading(i);
        EXPECT_EQ(heading->GetX(), headings[i].x) << i;
        EXPECT_EQ(heading->GetY(), headings[i].y) << i;
        EXPECT_EQ(heading->GetWidth(), 210) << i;
        EXPECT_EQ(heading->GetHeight(), 20) << i;
        EXPECT_STREQ(heading->GetText(), headings[i].text) << i;
    }
    EXPECT_EQ(page_->GetNotice()->GetX(), 374);
    EXPECT_EQ(page_->GetNotice()->GetY(), 50);
    // Unit widths: 8 pixels per unit character of the row's item.
    struct Row {
        int32_t row;
        int32_t x;
        int32_t y;
        int32_t unitWidth;
        const char* caption;
    };
    // The sample covers the file name row, rows of both columns and units of zero, two and three
    // characters. Row 9 has an empty caption because no average type has been set, yet it reserves
    // 24 pixels, enough for "min".
    for (const Row r : {Row{0, 20, 10, 0, "File Name"}, Row{3, 20, 105, 16, "Wavelength"},
                        Row{9, 20, 225, 24, ""}, Row{13, 275, 105, 0, "IOR"}, Row{19, 275, 325, 16, "Total Loss"}}) {
        const cGTLumpLabelSet* set = page_->GetRow(r.row);
        // Row ids start at 5, so row 19 has id 24.
        EXPECT_EQ(set->GetId(), 5 + r.row);
        EXPECT_EQ(set->GetItem(0)->GetX(), r.x) << r.row;
        EXPECT_EQ(set->GetItem(0)->GetY(), r.y) << r.row;
        // The parts of a row keep fixed distances from its caption. For a row at x 20 the
        // separator stands at 156, the value at 172 and the unit at 236.
        EXPECT_EQ(set->GetItem(1)->GetX(), r.x + 136) << r.row;
        EXPECT_STREQ(set->GetItem(1)->GetText(), " : ") << r.row;
        EXPECT_EQ(set->GetItem(2)->GetX(), r.x + 152) << r.row;
        EXPECT_EQ(set->GetItem(3)->GetX(), r.x + 216) << r.row;
        EXPECT_EQ(set->GetItem(3)->GetWidth(), r.unitWidth) << r.row;
        EXPECT_EQ(Item(r.row, 0), r.caption) << r.row;
    }
}

TEST_F(MeasureConditionContainerTest, AverageRowFollowsTheAverageType)
{
    struct Case {
        int32_t type;
        int32_t countCode;
        int32_t timeCode;
        const char* caption;
        const char* value;
        const char* unit;
        int32_t item;
    };
    // Type 1 reads the count code and type 2 the time code. The first two cases keep both codes
    // the same and change only the type, so using the wrong code would show. Code 1 means Auto and
    // has no unit, while time code 8 gives 3 min. Type 0 comes last and has to clear the texts
    // left by the case before it, though it still reports item 9.
    for (const Case c : {Case{1, 1, 8, "Average Times", "Auto", "", 8}, Case{2, 1, 8, "Average Duration", "3", "min", 9},
                         Case{2, 5, 1, "Average Duration", "Auto", "", 9}, Case{0, 5, 8, "", "", "", 9}}) {
        Record().SetAveragingUnit(c.type);
        Record().SetAverageCountCode(c.countCode);
        Record().SetAveragingTimeCode(c.timeCode);
        page_->UpdateTexts();
        EXPECT_EQ(Item(9, 0), c.caption) << c.type << " " << c.timeCode;
        EXPECT_EQ(Item(9, 2), c.value) << c.type << " " << c.timeCode;
        EXPECT_EQ(Item(9, 3), c.unit) << c.type << " " << c.timeCode;
        EXPECT_EQ(page_->GetAverageItem(), c.item) << c.type;
    }
}

TEST_F(MeasureConditionContainerTest, NoticeOnlyForADummyFibreTrace)
{
    Viewer().SetDummyFiberMeasured(1);
    page_->UpdateTexts();
    EXPECT_EQ(page_->GetNotice()->IsVisible(), 1);
    EXPECT_STREQ(page_->GetNotice()->GetText(), "Built-inDummyFiber");
    // The same page is updated again, so the notice must be hidden actively and not just left
    // undrawn at the start.
    Viewer().SetDummyFiberMeasured(0);
    page_->UpdateTexts();
    EXPECT_EQ(page_->GetNotice()->IsVisible(), 0);
}

// The date is the local time of the acquisition, in the format of Misc
// function 8 as it reads at each update.
TEST_F(MeasureConditionContainerTest, MeasuredDateIsLocalInTheChosenFormat)
{
    const char* saved = std::getenv("TZ");
    // The value is copied because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string savedZone = saved != nullptr ? saved : "";
    // In this notation the sign is reversed: -9 means nine hours ahead of UTC. The tzset call
    // makes the C library take up the change.
    setenv("TZ", "JST-9", 1);
    tzset();
    IWaveform& trace = *gram_->GetCurrentWaveform();
    // A time of 0 counts as no date: the caption stays and the value is empty, instead of a day in
    // 1970.
    trace.SetDateTime(0);
    page_->UpdateTexts();
    EXPECT_EQ(Item(2, 0), "Measured Date");
    EXPECT_EQ(Item(2, 2), "");
    // 2024-01-02 15:30 UTC is 2024-01-03 00:30 nine hours east.
    trace.SetDateTime(1704209400);
    struct Case {
        uint16_t format;
        const char* date;
    };
    // Misc function 8 reads the system manager's date mode.
    lumidoc::test::FakeSyncSystemManager system;
    ISyncSystemManager* savedSystem = GetSyncSystemManager();
    // The system manager is a global pointer and the fake lives on this test's stack, so the old
    // pointer has to be put back before the function ends. The checks in between are EXPECTs,
    // which do not return early and skip that.
    SetSyncSystemManager(&system);
    for (const Case c : {Case{0, "2024/01/03 00:30"}, Case{1, "03/01/2024 00:30"}, Case{2, "2024.JAN.03 00:30"}}) {
        system.config[SyncConfigKey::DateTimeMode] = c.format;
        page_->UpdateTexts();
        EXPECT_EQ(Item(2, 2), c.date) << c.format;
    }
    SetSyncSystemManager(savedSystem);
    if (saved != nullptr) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        // An unset TZ is not the same as an empty one, so a variable that was missing is removed
        // again rather than set to an empty string.
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(MeasureConditionContainerTest, FileNameInTheLocalCodeIsShownAsUtf8)
{
    // The code page kind is shared by the whole program; it is saved here and put back at the end
    // so that later tests read their texts as before.
    const auto savedKind = lumidoc::messages::GetTextCodePageKind();
    lumidoc::messages::SetTextCodePageKind(lumidoc::messages::kTextCodeShiftJis);
    // Three characters of two bytes each become three of three bytes in UTF-8. Their second bytes
    // lie in the ASCII range, so a conversion that went byte by byte would get them wrong. The dot
    // also ends the last hex escape, which would otherwise take in any hex digit that followed.
    Viewer().SetLabelText("\x83\x65\x83\x58\x83\x67.SOR");
    page_->UpdateTexts();
    EXPECT_EQ(Item(0, 2), "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.SOR");
    EXPECT_EQ(Item(0, 3), "");
    lumidoc::messages::SetTextCodePageKind(savedKind);
}

// The root: status bar and page, no pointer listener, and every screen
// event redraws the whole page.
TEST_F(MeasureConditionContainerTest, RootRedrawsItsPageOnEveryEvent)
{
    CMeasureConditionRootContainer root(20, 0, 0, 800, 600, &labels_, nullptr, nullptr);
    root.BuildChildren();
    // A missing status bar ends the test here, before the next line dereferences it.
    ASSERT_NE(root.GetStatusBar(), nullptr);
    EXPECT_EQ(root.GetStatusBar()->GetId(), 2);
    CMeasureConditionContainer* page = root.GetPage();
    EXPECT_EQ(page->GetId(), 21);
    EXPECT_EQ(page->GetX(), 10);
    EXPECT_EQ(page->GetY(), 23);
    EXPECT_EQ(page->GetWidth(), 520);
    EXPECT_EQ(page->GetHeight(), 440);
    // The point lies inside the page, which spans x 10 to 529 and y 23 to 462, and still nothing
    // takes the event.
    EXPECT_EQ(root.NotifyMouseListener(100, 300, 4), 0);

    // Before each event the record or viewer is changed in a different way, and a different part
    // of the page is read afterwards. An event that failed to refresh the page would leave the old
    // text or a hidden notice.
    Record().SetAveragingUnit(2);
    Record().SetAveragingTimeCode(8);
    root.OnLabelChanged();
    EXPECT_STREQ(page->GetRow(9)->GetItem(2)->GetText(), "3");
    Record().SetAveragingUnit(1);
    Record().SetAverageCountCode(1);
    root.OnTraceLoaded();
    EXPECT_STREQ(page->GetRow(9)->GetItem(0)->GetText(), "Average Times");
    Viewer().SetDummyFiberMeasured(1);
    root.OnAcquisitionConditionChanged();
    EXPECT_EQ(page->GetNotice()->IsVisible(), 1);
}

// Unlike the other root screens it draws no key pictures: the places of
// the two pictures keep the root's fill.
TEST(MeasureConditionRootContainerTest, DrawsNoKeyPictures)
{
    EXPECT_IN_TOOLKIT_SCENE([](lumidoc::gfx::test::ToolkitScene& scene) {
        CDisplayManager& manager = lumidoc::screens::test::MakeScreenTestManager();
        ColourScheme scheme;
        scheme.Load(0);
        lumidoc::gfx::test::ToolkitScene::Root sceneRoot;
        CMeasureConditionRootContainer root(20, 0, 0, 800, 600, &manager.GetLabelSet(), &scheme, &sceneRoot);
        root.BuildChildren();
        root.InitialiseRoot();
        // Clearing after the initialisation means that the pixels read below come from Redraw and
        // not from an earlier drawing.
        scene.Clear();
        root.Redraw();
        const auto fill = static_cast<uint8_t>(cGTComponent::ResolveColour(scheme.GetWord(SchemeEntry::RootFill)));
        // The probes lie right of the page, which ends at x 530, and below its last row. Two
        // columns are read for each picture place, and each must have the fill colour resolved
        // from the scheme.
        for (const int32_t x : {700, 720, 770, 790}) {
            EXPECT_EQ(lumidoc::gfx::test::ToolkitScene::At(x, 480), fill) << x;
        }
    });
}

class PublicTraceConditionsTest : public lumidoc::screens::test::PublicSampleTraceTest {
protected:
    // The base class is given the name of the sample trace, so the tests below work on a recorded
    // file instead of values set by hand.
    PublicTraceConditionsTest() : PublicSampleTraceTest("trace-a.SOR") {}
};

// The manifest's 1310 nm, 1000 ns and group index 1.471100.
TEST_F(PublicTraceConditionsTest, PageShowsTheTracesConditions)
{
    // The page is built here because this fixture, unlike the one above, has none of its own.
    CMeasureConditionContainer page(21, 10, 23, 520, 440, &labels_, nullptr, nullptr);
    page.CreateLabels(10, 23, 520, 440, &page);
    page.UpdateTexts();
    const auto item = [&](int32_t row, int32_t part) { return std::string(page.GetRow(row)->GetItem(part)->GetText()); };
    // The wavelength value carries the fibre type in front, while its unit is a separate item.
    EXPECT_EQ(item(3, 2), "SM 1310");
    EXPECT_EQ(item(3, 3), "nm");
    // 1000 ns is shown in the larger unit, as 1 and us.
    EXPECT_EQ(item(5, 2), "1");
    EXPECT_EQ(item(5, 3), "us");
    // The group index is shown with five decimals, so 1.471100 loses its last zero.
    EXPECT_EQ(item(13, 2), "1.47110");
}

} // namespace
