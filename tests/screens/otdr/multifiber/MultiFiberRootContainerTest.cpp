// The multi-fibre screen: grid numbering and cell states from the project,
// the cell bar, the counters, where a touch goes, and the preview panel's
// levels, power texts, judgement icons and mode touch.

#include "support/screens/tools/LauncherTestSupport.h"

#include "analysis/record/OtdrFactory.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "platform/messages/MessageIds.h"
#include "support/params/FakeGrams.h"
#include "screens/otdr/multifiber/MultiFiberJudgementIcons.h"
#include "screens/otdr/multifiber/MultiFiberListContainer.h"
#include "screens/otdr/multifiber/MultiFiberPreviewContainer.h"
#include "screens/otdr/multifiber/MultiFiberPreviewWaveContainer.h"
#include "screens/otdr/multifiber/MultiFiberRootContainer.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

using namespace lumidoc::screens::test;

struct DrawnText {
    int32_t x;
    int32_t y;
    std::string text;
};

std::vector<uint16_t>& PostedMultiFiberKeys()
{
    static std::vector<uint16_t> keys;
    return keys;
}

std::vector<int32_t>& GroupSwitches()
{
    static std::vector<int32_t> directions;
    return directions;
}

class RecordingMultiFiberRoot : public CMultiFiberRootContainer {
public:
    RecordingMultiFiberRoot() : CMultiFiberRootContainer(40, 0, 0, 800, 600, nullptr, nullptr, nullptr) {}
    int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t, int32_t, uint32_t, uint32_t,
                       int32_t) override
    {
        texts.push_back({x, y, text});
        return 0;
    }
    bool HasGroupForm() const override { return groupForm; }
    bool HasGroupProject(int32_t) const override { return true; }

    std::vector<DrawnText> texts;
    bool groupForm = false;
};

class RecordingCell : public CMultiFiberListCellContainer {
public:
    RecordingCell() : CMultiFiberListCellContainer(1, 0, 0, 60, 30, nullptr) {}
    int32_t FillRectIn(int32_t x, int32_t, int32_t w, int32_t, uint32_t colour, int32_t) override
    {
        bars.push_back({x, w, colour});
        return 0;
    }
    struct Bar {
        int32_t x;
        int32_t width;
        uint32_t colour;
    };
    std::vector<Bar> bars;
};

class RecordingPreview : public CMultiFiberPreviewContainer {
public:
    explicit RecordingPreview(cGTContainer* parent)
        : CMultiFiberPreviewContainer(6, 10, 400, 650, 180, nullptr, nullptr, parent)
    {
    }
    int32_t DrawTextIn(int32_t x, int32_t y, const char* text, int32_t, int32_t, uint32_t, uint32_t,
                       int32_t) override
    {
        texts.push_back({x, y, text});
        return 0;
    }
    int32_t PutImageIn(int32_t x, int32_t y, int32_t, int32_t, const uint8_t* pixels) override
    {
        images.push_back({x, y, pixels});
        return 0;
    }
    struct Image {
        int32_t x;
        int32_t y;
        const uint8_t* pixels;
    };
    std::vector<DrawnText> texts;
    std::vector<Image> images;
};

class MultiFiberScreenTest : public LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        ConnectTraceModelObjects(*factory_, "");
        container_ = std::make_unique<lumidoc::test::TestContainer>(std::span<const GramSlotFill>{});
        container_->BindApplicationObjects(factory_.get());
        Project().SetWavelengthCount(3);
        // An open project; no project measurement running (MultiFiber 13).
        Project().MarkDataPresent();
        ToolSettings()[{kAreaMultiFiber, 13}] = 0;
        PostedMultiFiberKeys().clear();
        GroupSwitches().clear();
        SetMenuKeyPoster([](uint16_t key) { PostedMultiFiberKeys().push_back(key); });
        SetMultiFiberGroupSwitch([](int32_t direction) { GroupSwitches().push_back(direction); });
    }
    void TearDown() override
    {
        SetMenuKeyPoster(nullptr);
        SetMultiFiberGroupSwitch(nullptr);
        RegisterMenuView(MenuViewRole::MultiFiberOperatePanel, nullptr);
        LauncherTest::TearDown();
    }
    CMulticoreFiberProjectDataBase& Project() { return *container_->GetMulticoreProjectDataBase(); }
    CMulticoreWaveformViewer& Record() { return *container_->GetMulticoreTraceRecord(); }
    // Trace w of the fibre's core 0: measured, with a judgement.
    void Measure(int32_t fiber, int32_t w, int32_t judgement)
    {
        CMulticoreFiber* entry = Project().GetFiberEntry(fiber, 0);
        ASSERT_NE(entry, nullptr);
        entry->GetTrace(w)->SetDataFlag(1);
        entry->GetTrace(w)->SetJudgement(judgement);
        entry->SetMeasured(0);
    }
    // The grid: rows of the given number of columns from the project.
    void Layout(int32_t columns, int32_t cores = 0)
    {
        ToolSettings()[{kAreaMultiFiber, 4}] = 10;
        ToolSettings()[{kAreaMultiFiber, 6}] = 5;
        ToolSettings()[{kAreaMultiFiber, 5}] = columns;
        ToolSettings()[{kAreaMultiFiber, 32}] = cores;
        ToolSettings()[{kAreaMultiFiber, 0}] = Project().GetFirstFiberNumber();
    }
    // The root built over the container, its grid filled.
    std::unique_ptr<RecordingMultiFiberRoot> MakeRoot()
    {
        auto root = std::make_unique<RecordingMultiFiberRoot>();
        root->SetSettings(container_.get());
        root->Build();
        root->GetList()->Redraw();
        return root;
    }
    // A press and release on the screen; releases carry kind 4.
    static void Touch(CMultiFiberRootContainer& root, int32_t x, int32_t y, int32_t kind)
    {
        cGTComponent* receiver = nullptr;
        GtPointerEvent event{x, y, kind, &receiver};
        root.DispatchPointer(event);
    }
    // The screen centre of cell n.
    static void CellCentre(const CMultiFiberRootContainer& root, int32_t n, int32_t& x, int32_t& y)
    {
        const CMultiFiberListCellContainer* cell = root.GetList()->GetCell(n);
        x = root.GetList()->GetAbsoluteX() + cell->GetX() + cell->GetWidth() / 2;
        y = root.GetList()->GetAbsoluteY() + cell->GetY() + cell->GetHeight() / 2;
    }

    std::unique_ptr<COtdrFactory> factory_ = std::make_unique<COtdrFactory>();
    std::unique_ptr<lumidoc::test::TestContainer> container_;
};

TEST_F(MultiFiberScreenTest, GridNumbersWrapAfter9999AndCoresTakeLettersUpToJ)
{
    ASSERT_TRUE(Project().SetFirstFiberNumber(9998));
    Layout(4);
    auto root = MakeRoot();
    const char* const wrapped[] = {"9998", "9999", "1", "2"};
    for (int32_t n = 0; n < 4; ++n) {
        EXPECT_STREQ(root->GetList()->GetCell(n)->GetNumberText(), wrapped[n]) << n;
    }

    // Multicore: a row is one fibre, its columns the cores; ten columns go on
    // past "h" with "i" and "j".
    ASSERT_TRUE(Project().SetFirstFiberNumber(12));
    ASSERT_TRUE(Project().SetMaxCoreIndex(7));
    for (const int32_t columns : {8, 10}) {
        Layout(columns, 7);
        root->GetList()->Redraw();
        std::string row;
        for (int32_t n = 0; n < columns; ++n) {
            row += root->GetList()->GetCell(n)->GetNumberText();
            row += ' ';
        }
        EXPECT_EQ(row, columns == 8 ? "12a 12b 12c 12d 12e 12f 12g 12h " : "12a 12b 12c 12d 12e 12f 12g 12h 12i 12j ");
        EXPECT_STREQ(root->GetList()->GetCell(columns)->GetNumberText(), "13a");
    }
}

TEST_F(MultiFiberScreenTest, CellStatesFollowTheMeasuredWavelengthsAndJudgements)
{
    Layout(10);
    ToolSettings()[{kAreaAnalysis, 40}] = 1;
    Measure(1, 0, 1);
    Measure(1, 1, 1);
    Measure(2, 0, 1);
    Measure(2, 2, 2);
    Measure(3, 0, 0);
    Measure(5, 0, 1);
    Measure(5, 1, 1);
    Measure(5, 2, 1);
    Project().GetFiberEntry(6, 0)->GetInspecProbe()->SetDataFlag(1);
    Project().GetFiberEntry(6, 0)->GetInspecProbe()->SetJudgement(2);
    CMulticoreFiber* readings = Project().GetFiberEntry(7, 0);
    for (int32_t n = 0; n < 3; ++n) {
        readings->GetPowerMeterData(n)->SetDataFlag(n != 1 ? 1 : 0);
        readings->GetPowerMeterData(n)->SetJudgement(n == 0 ? 1 : 2);
    }
    // The Skip mark on fibre 4, which has no data.
    Project().GetFiberEntry(4, 0)->SetMeasured(1);
    auto root = MakeRoot();
    struct Case {
        int32_t cell;
        uint8_t state;
        int32_t percent;
        uint8_t notMeasured;
    };
    // A fibre measured without a pass over all wavelengths or a fail counts
    // as "other". Not measured means no data stored, whatever the Skip mark.
    const Case cases[] = {{0, 4, 66, 0}, {1, 3, 66, 0}, {2, 4, 33, 0}, {3, 0, 0, 1}, {4, 2, 100, 0}, {5, 0, 0, 1}};
    for (const Case& c : cases) {
        const CMultiFiberListCellContainer* cell = root->GetList()->GetCell(c.cell);
        EXPECT_EQ(cell->GetJudgementState(), c.state) << c.cell;
        EXPECT_EQ(cell->GetMeasuredPercent(), c.percent) << c.cell;
        EXPECT_EQ(cell->GetNotMeasured(), c.notMeasured) << c.cell;
    }
    EXPECT_EQ(root->GetList()->GetCell(5)->GetFirstMark(), CMultiFiberListCellContainer::kStateFail);
    // The first reading present that did not pass decides the second mark.
    EXPECT_EQ(root->GetList()->GetCell(6)->GetSecondMark(), CMultiFiberListCellContainer::kStateFail);

    ToolSettings()[{kAreaAnalysis, 40}] = 0;
    root->GetList()->Redraw();
    EXPECT_EQ(root->GetList()->GetCell(1)->GetJudgementState(), CMultiFiberListCellContainer::kStateNoJudgement);
}

TEST_F(MultiFiberScreenTest, BarIsAsLongAsTheMeasuredShareInTheJudgementColour)
{
    struct Case {
        uint8_t state;
        uint32_t colour;
    };
    const Case cases[] = {{1, 143}, {2, 141}, {3, 203}, {4, 207}};
    for (const Case& c : cases) {
        RecordingCell cell;
        cell.SetJudgementState(c.state);
        cell.SetMeasuredPercent(2 * 100 / 3);
        cell.Redraw();
        ASSERT_EQ(cell.bars.size(), 1u);
        EXPECT_EQ(cell.bars[0].x, 0);
        EXPECT_EQ(cell.bars[0].width, 39); // two thirds of 60, x 0 to 38
        EXPECT_EQ(cell.bars[0].colour, c.colour);
    }
    RecordingCell empty;
    empty.SetJudgementState(CMultiFiberListCellContainer::kStateNone);
    empty.SetMeasuredPercent(0);
    empty.Redraw();
    EXPECT_TRUE(empty.bars.empty());
}

TEST_F(MultiFiberScreenTest, CountersDrawnOnlyWithJudgementOn)
{
    Layout(10);
    Measure(1, 0, 1);
    Measure(1, 1, 1);
    Measure(1, 2, 1);
    Measure(2, 0, 2);
    Measure(2, 1, 1);
    Measure(2, 2, 1);
    auto root = MakeRoot();
    const auto counters = [&root] {
        std::vector<std::string> found;
        for (const DrawnText& t : root->texts) {
            if (t.x == 795) {
                found.push_back(std::to_string(t.y) + t.text);
            }
        }
        return found;
    };
    root->Redraw();
    EXPECT_TRUE(counters().empty());
    ToolSettings()[{kAreaAnalysis, 40}] = 1;
    root->texts.clear();
    root->Redraw();
    EXPECT_EQ(counters(), (std::vector<std::string>{"501:  1", "521:  1", "541:  0"}));
}

TEST_F(MultiFiberScreenTest, TouchKeysCellsAndGroupSwipes)
{
    Layout(10);
    Measure(1, 0, 1);
    // The Skip mark on fibre 4: it has no data, so it opens the panel too.
    Project().GetFiberEntry(4, 0)->SetMeasured(1);
    ToolRecordingView panel;
    RegisterMenuView(MenuViewRole::MultiFiberOperatePanel, &panel);
    auto root = MakeRoot();

    Touch(*root, 770, 470, kRootPointerRelease);
    GetInstrumentStatus().SetAveragingRunning(true);
    Touch(*root, 700, 470, kRootPointerRelease);
    GetInstrumentStatus().SetAveragingRunning(false);
    Touch(*root, 700, 470, kRootPointerRelease);
    EXPECT_EQ(PostedMultiFiberKeys(), (std::vector<uint16_t>{1, 20}));
    EXPECT_EQ(ToolRefusals(), std::vector<int32_t>{kMsgKeyNotValid});

    // A fibre with data becomes current; one without (skipped or not)
    // opens the panel there.
    int32_t x = 0;
    int32_t y = 0;
    CellCentre(*root, 0, x, y);
    Touch(*root, x, y, kRootPointerRelease);
    EXPECT_EQ(Record().GetSelectedFiber(), 1);
    EXPECT_EQ(panel.opened, 0);
    CellCentre(*root, 3, x, y);
    Touch(*root, x, y, kRootPointerRelease);
    EXPECT_EQ(Record().GetSelectedFiber(), 4);
    ASSERT_EQ(panel.opened, 1);
    EXPECT_EQ(panel.topLeft, PackPoint(x - 120, y - 60));
    EXPECT_EQ(panel.bottomRight, PackPoint(x + 120, y + 60));

    // Fibre-group form: a release left of the press on another cell opens
    // the next group, right of it the previous one.
    root->groupForm = true;
    int32_t leftX = 0;
    CellCentre(*root, 1, leftX, y);
    CellCentre(*root, 2, x, y);
    Touch(*root, x, y, kRootPointerPress);
    Touch(*root, leftX, y, kRootPointerRelease);
    Touch(*root, leftX, y, kRootPointerPress);
    Touch(*root, x, y, kRootPointerRelease);
    EXPECT_EQ(GroupSwitches(), (std::vector<int32_t>{1, -1}));

    // Nothing while no project is open.
    Project().SetDataPresent(0);
    Touch(*root, 770, 470, kRootPointerRelease);
    EXPECT_EQ(PostedMultiFiberKeys().size(), 2u);
}

// The select key on the project menu: a held group arrow switches to that
// group once; otherwise the operate panel opens on the current cell.
TEST_F(MultiFiberScreenTest, SelectKeyTakesTheHeldArrowOrOpensThePanel)
{
    Layout(10);
    ToolRecordingView panel;
    RegisterMenuView(MenuViewRole::MultiFiberOperatePanel, &panel);
    auto root = MakeRoot();
    root->groupForm = true;

    for (const int32_t side : {-1, 1}) {
        SCOPED_TRACE(side);
        GroupSwitches().clear();
        const int32_t arrowX = side < 0 ? 10 : 650;
        Touch(*root, arrowX, 100, kRootPointerPress);
        root->SelectByKey();
        EXPECT_EQ(GroupSwitches(), std::vector<int32_t>{side});
        // The press was used up: its release switches nothing more.
        Touch(*root, arrowX, 100, kRootPointerRelease);
        EXPECT_EQ(GroupSwitches(), std::vector<int32_t>{side});
    }
    EXPECT_EQ(panel.opened, 0);

    root->SetCurrentCell(3);
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(root->GetCurrentCellPosition(x, y));
    root->SelectByKey();
    ASSERT_EQ(panel.opened, 1);
    EXPECT_EQ(panel.topLeft, PackPoint(x - 120, y - 60));
    EXPECT_EQ(panel.bottomRight, PackPoint(x + 120, y + 60));

    // Nothing while the group switch runs.
    SetMultiFiberGroupSwitchRunning(true);
    root->SelectByKey();
    SetMultiFiberGroupSwitchRunning(false);
    EXPECT_EQ(panel.opened, 1);
}

TEST(MultiFiberPreviewTest, LevelsBecomeRowsAndPowersTheirUnitTexts)
{
    struct Case {
        int32_t level;
        double row;
    };
    const Case cases[] = {{-100, 140.0}, {70000, 0.0}, {35000, 70.0}, {80000, 0.0}, {34999, 70.0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CMultiFiberPreviewWaveContainer::LevelToRow(c.level), c.row) << c.level;
    }
    EXPECT_EQ(CMultiFiberPreviewWaveContainer::LevelToRow(-1), kGtNoValue);

    char text[32];
    CMultiFiberPreviewContainer::FormatPowerText(12340, 4, text, sizeof text);
    EXPECT_STREQ(text, "12.34uW");
    CMultiFiberPreviewContainer::FormatPowerText(-1500, 1, text, sizeof text);
    EXPECT_STREQ(text, "-1.50dBm");
    CMultiFiberPreviewContainer::FormatPowerText(1000, 8, text, sizeof text);
    EXPECT_STREQ(text, "");
}

// The title shows the fibre's label or its first trace's file name as the
// label mode (function 60, which the mode icon toggles) says; the project's
// start number (function 58, at least 1) has no say.
TEST_F(MultiFiberScreenTest, PreviewTitleFollowsTheLabelMode)
{
    Measure(1, 0, 1);
    ASSERT_TRUE(Record().SetSelectedFiber(1));
    CMulticoreFiber* entry = Project().GetFiberEntry(1, 0);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->GetTrace(0)->SetFileName("F0001.SOR"));
    ASSERT_TRUE(entry->GetLabelData()->SetText("CABLE-A"));
    ToolSettings()[{kAreaMultiFiber, 0}] = 1;
    ToolSettings()[{kAreaMultiFiber, 58}] = 1;
    cGTContainer screen(40, 0, 0, 800, 600, nullptr);
    RecordingPreview preview(&screen);
    preview.SetSettings(container_.get());
    preview.Build();
    struct Case {
        int32_t labelMode;
        const char* title;
    };
    for (const Case& c : {Case{0, "F0001.SOR"}, Case{1, "CABLE-A"}}) {
        ToolSettings()[{kAreaMultiFiber, 60}] = c.labelMode;
        preview.texts.clear();
        preview.Redraw();
        const auto title = std::find_if(preview.texts.begin(), preview.texts.end(),
                                        [](const DrawnText& t) { return t.x == 138 && t.y == 16; });
        ASSERT_NE(title, preview.texts.end()) << c.labelMode;
        EXPECT_EQ(title->text, c.title) << c.labelMode;
    }
}

TEST_F(MultiFiberScreenTest, PreviewIconsBoxesAndModeTouch)
{
    Measure(1, 0, 1);
    Measure(1, 1, 2);
    ASSERT_TRUE(Record().SetSelectedFiber(1));
    ToolSettings()[{kAreaMultiFiber, 0}] = 1;
    cGTContainer screen(40, 0, 0, 800, 600, nullptr);
    RecordingPreview preview(&screen);
    preview.SetSettings(container_.get());
    preview.Build();
    const auto iconsAndBoxes = [&preview](std::vector<const uint8_t*>& icons, int32_t& boxes) {
        icons.clear();
        boxes = 0;
        for (const auto& image : preview.images) {
            if (image.x == 130) {
                icons.push_back(image.pixels);
            }
        }
        for (const DrawnText& t : preview.texts) {
            boxes += t.text == "Pass" || t.text == "Fail" ? 1 : 0;
        }
    };
    std::vector<const uint8_t*> icons;
    int32_t boxes = 0;
    preview.Redraw();
    iconsAndBoxes(icons, boxes);
    const uint8_t* neutral = GetMultiFiberIcon(MultiFiberIcon::Neutral);
    EXPECT_EQ(icons, (std::vector<const uint8_t*>{neutral, neutral}));
    EXPECT_EQ(boxes, 0);

    ToolSettings()[{kAreaAnalysis, 40}] = 1;
    preview.images.clear();
    preview.texts.clear();
    preview.Redraw();
    iconsAndBoxes(icons, boxes);
    EXPECT_EQ(icons, (std::vector<const uint8_t*>{GetMultiFiberIcon(MultiFiberIcon::Pass),
                                                  GetMultiFiberIcon(MultiFiberIcon::Fail)}));
    EXPECT_EQ(boxes, 1); // the fibre failed; no end-face result

    // The wave preview shows the project's three wavelengths.
    for (int32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(preview.GetWave()->GetTraceGraph(n)->IsVisible(), n < 3 ? 1 : 0) << n;
    }

    ClearRequests();
    cGTComponent* receiver = nullptr;
    GtPointerEvent release{preview.GetAbsoluteX() + 470, preview.GetAbsoluteY() + 20, 4, &receiver};
    preview.DispatchPointer(release);
    EXPECT_TRUE(Requests().empty());
    GtPointerEvent press{preview.GetAbsoluteX() + 470, preview.GetAbsoluteY() + 20, 3, &receiver};
    preview.DispatchPointer(press);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0], std::make_tuple(static_cast<int32_t>(kAreaMultiFiber), 61, 0));
}

} // namespace
