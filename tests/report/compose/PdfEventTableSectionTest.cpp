/*
 * Writes the event table into a list panel and checks its cells, headings and colours. Values go
 * in under an event index, with -1 for the reference, and come out as one row per event, with the
 * section column worked out from neighbouring distances. The column map and column count decide
 * where each value lands, and the query answers decide which cells are starred in red while
 * judgement is on. These settings, and the registered texts, have to be in place before Write,
 * since the cells are filled there.
 */
#include "support/report/compose/ComposeTraceSupport.h"

#include "params/areas/FileBaseGram.h"
#include "report/layout/Pdf10gGraphImage.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lumidoc::report::test {
namespace {

using namespace PdfLayoutKey;

// Colour index that the panel gives to failed cells.
constexpr int32_t kEventTableRed = 9;

class EventTableSectionTest : public ComposeTest {
protected:
    void SetUp() override
    {
        ComposeTest::SetUp();
        gram_->GetDisplayGram()->SetDigitDistance(2);
        ShowColumns({0, 1, 2, 3, 4, 5, 6, 7, 8}, 9);
        LoadComposeTrace(viewer_, {8000, 12000, 16000});
        // The reference entry and three events.
        SetEvent(-1, {101, 50000, 0, 0, 0, 0, 0, 146800});
        // The eight values are number, distance, splice loss, return loss, cumulative loss, loss
        // per kilometre, type and refractive index. They follow the column order except that
        // section, column 2, has no stored value.
        SetEvent(0, {1, 150000, 120, 45000, 120, 350, 2, 146800});
        // The number carries an extra bit 0x100, making it 258; the row must still show 2.
        SetEvent(1, {2 | 0x100, 400000, 80, 0, 200, 340, 1, 146800});
        SetEvent(2, {0, 600000, 0, 0, 200, 330, 5, 146800});
        SetReportAnalysisQueries(&queries);
    }

    // The map is indexed by column and holds the display position, or -1 for a column switched
    // off. The count is the number of columns left, so it has to agree with the positions in the
    // map.
    void ShowColumns(std::array<int32_t, 9> map, int32_t count)
    {
        std::copy(map.begin(), map.end(), composer_->columnMap_);
        composer_->columnCount_ = count;
    }
    void SetEvent(int32_t event, ComposeEventValues values) { Analysis().eventValues[event] = values; }
    void WithReference()
    {
        // Position 4000 lies ahead of the first event at 8000, so the reference precedes all the
        // rows.
        ASSERT_TRUE(viewer_.events.SetReferencePoint(4000));
        ASSERT_TRUE(viewer_.events.SetReferenceEventInUse(true));
    }
    CPdf10gListPanel& Panel() { return *composer_->Component<CPdf10gListPanel>(0, kEventTable); }
    // Row -1 is the reference and row 0 the first event; the number of rows includes the reference
    // when it is listed.
    void Write(int32_t pageNumber, int32_t firstRow, int32_t rows)
    {
        const Pdf10gRect c = Cursor(FirstPage());
        composer_->WriteEventTableSection(gram_.get(), &FirstPage(), FirstTable(), pageNumber, firstRow, c.left,
                                          c.bottom, c.right, c.top, rows);
    }
    std::string Heading(int32_t index)
    {
        auto* cell = dynamic_cast<CPdf10gText*>(Panel().GetChildByKey(CPdf10gListPanel::kColumnHeadingKey + index));
        return cell != nullptr ? cell->GetText() : "<none>";
    }
    static std::string Distance(int32_t value)
    {
        char text[64] = {};
        FormatDistanceFixed(value, text, sizeof text);
        return text;
    }

    ComposeMergedQueries queries;
};

TEST_F(EventTableSectionTest, AReferenceRowShowsRAndTheNextSectionStartsThere)
{
    WithReference();
    // Starting at -1, the reference and three events make four rows.
    Write(1, -1, 4);
    CPdf10gListPanel& panel = Panel();
    EXPECT_EQ(panel.GetRowCount(), 4);
    EXPECT_EQ(CellText(panel, 0, 0), "R");
    EXPECT_EQ(CellText(panel, 0, 2), "");
    EXPECT_EQ(CellText(panel, 0, 1), Distance(50000));
    EXPECT_EQ(CellText(panel, 1, 0), "1");
    EXPECT_EQ(CellText(panel, 1, 2), Distance(100000)) << "measured from the reference";
    EXPECT_EQ(CellText(panel, 2, 0), "2") << "bit 0x100 is cleared";
    // Each section is the distance less that of the row above: 150000 - 50000 = 100000, 400000 -
    // 150000 = 250000 and 600000 - 400000 = 200000.
    EXPECT_EQ(CellText(panel, 2, 2), Distance(250000));
    EXPECT_EQ(CellText(panel, 3, 0), "E");
    EXPECT_EQ(CellText(panel, 3, 2), Distance(200000));
}

TEST_F(EventTableSectionTest, WithoutAReferenceTheFirstRowHasNoSection)
{
    // Without a reference there is no row above event 0 to measure from, so its section is left
    // empty instead of showing its full distance.
    Write(1, 0, 3);
    EXPECT_EQ(CellText(Panel(), 0, 0), "1");
    EXPECT_EQ(CellText(Panel(), 0, 2), "");
    EXPECT_EQ(CellText(Panel(), 1, 2), Distance(250000));
}

TEST_F(EventTableSectionTest, HeadingsSplitAtTheLineFeedAndDistancesCarryTheUnit)
{
    Write(1, 0, 3);
    const std::vector<std::pair<std::string, std::string>> headings = {
        {"Event", "No"},       {"Distance", "(km)"},   {"Section", "(km)"},
        {"Splice", "Loss(dB)"}, {"Return", "Loss(dB)"}, {"Cumulate", "Loss(dB)"},
        {"dB/km", ""},         {"Event", "Type"},      {"Section", "IOR"},
    };
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(Heading(i), headings[static_cast<size_t>(i)].first) << i;
        // With nine columns the second heading row starts at 9. The dB/km heading has no second
        // line, so its cell there is empty.
        EXPECT_EQ(Heading(i + 9), headings[static_cast<size_t>(i)].second) << i;
    }
}

TEST_F(EventTableSectionTest, JudgedFailuresAreStarredInRed)
{
    Analysis().judgement = 1;
    // Each query fails a different event, so each row shows one marked value: splice loss in
    // column 3, return loss in column 4 and loss per kilometre in column 6. The number in column 0
    // is marked along with it.
    queries.failedSplice = {0};
    queries.failedReturn = {1};
    queries.failedAttenuation = {2};
    Write(1, 0, 3);
    CPdf10gListPanel& panel = Panel();
    char text[64] = {};
    FormatSignedFixed(120, text, sizeof text);
    EXPECT_EQ(CellText(panel, 0, 3), std::string("*") + text);
    EXPECT_EQ(CellColor(panel, 0, 3), kEventTableRed);
    EXPECT_EQ(CellText(panel, 0, 0), "*1");
    EXPECT_EQ(CellColor(panel, 0, 0), kEventTableRed);
    // Return loss has a formatter of its own, and a stored 0 is still a value that can be shown
    // and starred.
    FormatLimitFixed(0, text, sizeof text);
    EXPECT_EQ(CellText(panel, 1, 4), std::string("*") + text);
    EXPECT_EQ(CellColor(panel, 1, 4), kEventTableRed);
    EXPECT_EQ(CellColor(panel, 1, 3), CPdf10gComponent::kColorBlack) << "only the failed value";
    EXPECT_EQ(CellText(panel, 1, 0), "*2");
    FormatSignedFixed(330, text, sizeof text);
    EXPECT_EQ(CellText(panel, 2, 6), std::string("*") + text);
    EXPECT_EQ(CellColor(panel, 2, 6), kEventTableRed);
    EXPECT_EQ(CellText(panel, 2, 0), "*E");
    EXPECT_EQ(CellColor(panel, 2, 1), CPdf10gComponent::kColorBlack);
}

TEST_F(EventTableSectionTest, AnEmptyReturnLossIsNeverMarked)
{
    Analysis().judgement = 1;
    queries.failedReturn = {0};
    // This bit pattern stands for a return loss that was not measured. The cell stays empty and
    // black, without a lone star, while the failure still marks the row number.
    SetEvent(0, {1, 150000, 120, static_cast<int32_t>(0xEFFFFFFF), 120, 350, 2, 146800});
    Write(1, 0, 1);
    EXPECT_EQ(CellText(Panel(), 0, 4), "");
    EXPECT_EQ(CellColor(Panel(), 0, 4), CPdf10gComponent::kColorBlack);
    EXPECT_EQ(CellText(Panel(), 0, 0), "*1");
}

TEST_F(EventTableSectionTest, WithJudgementOffFailuresShowPlainInBlack)
{
    Analysis().judgement = 0;
    // The query still reports a failure; with judgement off it must have no effect on text or
    // colour.
    queries.failedSplice = {0};
    Write(1, 0, 1);
    EXPECT_EQ(CellText(Panel(), 0, 0), "1");
    EXPECT_EQ(CellColor(Panel(), 0, 0), CPdf10gComponent::kColorBlack);
    EXPECT_EQ(CellColor(Panel(), 0, 3), CPdf10gComponent::kColorBlack);
}

TEST_F(EventTableSectionTest, ColumnsSwitchedOffCloseUpAroundTheIconColumn)
{
    // Section and cumulative loss are off, so later columns move left: splice loss from 3 to 2,
    // dB/km from 6 to 4, the type icon from 7 to 5 and the refractive index from 8 to 6.
    ShowColumns({0, 1, -1, 2, 3, -1, 4, 5, 6}, 7);
    Write(1, 0, 3);
    CPdf10gListPanel& panel = Panel();
    EXPECT_EQ(panel.GetColumnCount(), 7);
    EXPECT_EQ(panel.GetIconColumn(), 5);
    EXPECT_EQ(Heading(5), "Event");
    // The second heading row begins at the number of shown columns, 7, and no longer at 9.
    EXPECT_EQ(Heading(5 + 7), "Type");
    EXPECT_EQ(Heading(6), "Section");
    EXPECT_EQ(Heading(6 + 7), "IOR");
    EXPECT_EQ(Heading(4), "dB/km");
    char text[64] = {};
    FormatSignedFixed(80, text, sizeof text);
    EXPECT_EQ(CellText(panel, 1, 2), text) << "splice loss at display position 2";
}

TEST_F(EventTableSectionTest, AHeadingWithoutALineFeedFillsRowOneOnly)
{
    // The pointer table is copied so that one heading can be replaced without touching the shared
    // English texts. The registry is given the vector's own array, so the vector has to live
    // through Write.
    std::vector<const char*> texts(ComposeEnglishTexts(), ComposeEnglishTexts() + kComposeTextCount);
    texts[2946 - kComposeFirstTextId] = "Nummer";
    messages::GetMessageTextRegistry().SetRange(0, kComposeFirstTextId, kComposeTextCount, texts.data());
    Write(1, 0, 1);
    EXPECT_EQ(Heading(0), "Nummer");
    EXPECT_EQ(Heading(9), "");
}

TEST_F(EventTableSectionTest, PageNumbersOutsideOneToFiveWriteNothing)
{
    // These are the values just outside both ends of the accepted range; the panel exists all the
    // same, with empty cells.
    for (const int32_t pageNumber : {0, 6}) {
        Write(pageNumber, 0, 3);
        EXPECT_EQ(CellText(Panel(), 0, 0), "") << pageNumber;
        EXPECT_EQ(Heading(0), "") << pageNumber;
    }
}

TEST_F(EventTableSectionTest, MergedRowsReadEachTraceAndEndWithE)
{
    Menu().SetMenuFunction(13);
    Acquisition().stepRun = 1;
    queries.positions.count = 3;
    // The two arrays run in parallel: row 0 is event 0 of trace 0, row 1 event 0 of trace 1 and
    // row 2 event 2 of trace 1.
    const int32_t traces[] = {0, 1, 1};
    const int32_t events[] = {0, 0, 2};
    std::copy(std::begin(traces), std::end(traces), queries.positions.traces);
    std::copy(std::begin(events), std::end(events), queries.positions.events);
    // The stored numbers 7, 8 and 9 differ from the expected labels on purpose: merged rows are
    // numbered by their place in the list, and the last one shows E.
    Analysis().eventValues[ComposeEventKey(0, 0)] = {7, 100000, 10, 0, 0, 0, 1, 0};
    Analysis().eventValues[ComposeEventKey(1, 0)] = {8, 300000, 20, 0, 0, 0, 2, 0};
    Analysis().eventValues[ComposeEventKey(1, 2)] = {9, 700000, 30, 0, 0, 0, 3, 0};
    Write(1, 0, 3);
    CPdf10gListPanel& panel = Panel();
    EXPECT_EQ(CellText(panel, 0, 0), "1");
    EXPECT_EQ(CellText(panel, 0, 2), "");
    EXPECT_EQ(CellText(panel, 1, 0), "2");
    EXPECT_EQ(CellText(panel, 1, 1), Distance(300000));
    // Sections run across traces: 300000 - 100000 = 200000 here, then 700000 - 300000 = 400000 for
    // the last row.
    EXPECT_EQ(CellText(panel, 1, 2), Distance(200000));
    EXPECT_EQ(CellText(panel, 2, 0), "E");
    EXPECT_EQ(CellText(panel, 2, 2), Distance(400000));
    char text[64] = {};
    FormatSignedFixed(30, text, sizeof text);
    EXPECT_EQ(CellText(panel, 2, 3), text);
    // The override used to read the other trace has to be withdrawn once the rows are written.
    EXPECT_EQ(TraceOverride, kNoTraceOverride);
}

} // namespace
} // namespace lumidoc::report::test
