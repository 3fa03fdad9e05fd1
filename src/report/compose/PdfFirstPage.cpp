// The full-layout page: header, title, job information, pictures and link
// summary, event map, the trace with its neighbours arranged by the report
// switches, then as many event rows as fit. Every cursor reading below lowers
// the cursor's top by 3 points, so the readings happen exactly as written.

#include "report/compose/PdfPageManager.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/FileBaseGram.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/PdfDocument.h"

#include <algorithm>

namespace {

// The report switches of the File area a full-layout page reads.
struct FirstPageSwitches {
    // Reads all nine switches once, so the section writers work from plain bools. A null gram
    // leaves file null, and ReadSetting is handed that null pointer as it is.
    explicit FirstPageSwitches(CGram* gram)
    {
        CFileBaseGram* file = gram != nullptr ? gram->GetFileGram() : nullptr;
        // Takes a pointer to a getter and counts any non-zero setting as on, not just 1.
        const auto on = [file](uint16_t (CFileBaseGram::*get)()) { return ReadSetting(file, get) != 0; };
        job = on(&CFileBaseGram::GetReportMeasureInfo);
        link = on(&CFileBaseGram::GetReportMeasureResult);
        map = on(&CFileBaseGram::GetFunction71);
        trace = on(&CFileBaseGram::GetReportWave);
        conditions = on(&CFileBaseGram::GetReportMeasureCondition);
        overview = on(&CFileBaseGram::GetReportOverview);
        search = on(&CFileBaseGram::GetReportEventCondition);
        passFail = on(&CFileBaseGram::GetReportJudge);
        eventList = on(&CFileBaseGram::GetReportEventList);
    }

    bool job = false;
    bool link = false;
    bool map = false;
    bool trace = false;
    bool conditions = false;
    bool overview = false;
    bool search = false;
    bool passFail = false;
    bool eventList = false;
};

// Rows of the event table that fit between the cursor's top and bottom.
constexpr float kFirstPageTableReserve = 22.0F;
// Example: a cursor from 100 to 400 leaves 300 - 22 = 278 points. 278 / 14.1 is 19.7, cut to 19,
// and the two heading rows bring it down to 17 event rows.
constexpr float kFirstPageRowHeight = 14.1F;
// Taken off after the division has been cut to whole rows, so a low area can give zero or a
// negative count. WriteFirstPage writes no table then.
constexpr int32_t kFirstPageHeadingRows = 2;
constexpr int32_t kFirstPageConditionRows = 6;

} // namespace

// Takes the cursor's rectangle as the page frame, with the top edge 10 points lower and the other
// three edges kept.
void CPdfPageManager::LowerPageTop(CPdf10gPage& page)
{
    Pdf10gRect frame;
    page.GetLayoutCursor(frame, 0);
    page.SetFrame(frame.left, frame.bottom, frame.right, frame.top - 10.0F);
}

// Narrows the page to the left half for the first of two traces and to the right half for the
// second. The first pass records its top for each page and the second reads it back, so the passes
// must run in that order.
void CPdfPageManager::ApplyTraceColumn(CPdf10gPage& page)
{
    // A single-trace report leaves before the cursor is read, so its top is not lowered here.
    if (pass_ != ReportPass::kFirstOfTwo && pass_ != ReportPass::kSecondOfTwo) {
        return;
    }
    Pdf10gRect c;
    page.GetLayoutCursor(c, 1);
    // With left 40 and right 560 the columns meet at 300.
    const float middle = c.left + (c.right - c.left) / 2.0F;
    // A negative page count is taken as 0, since casting it straight to size_t would give a huge
    // index.
    const auto composed = static_cast<size_t>(pagesComposed_ >= 0 ? pagesComposed_ : 0);
    if (pass_ == ReportPass::kFirstOfTwo) {
        // The added 3 points give back what the reading above took from the top.
        page.SetFrame(c.left, c.bottom, middle, c.top + 3.0F);
        // The list grows as needed to hold this page's entry, and entries skipped on the way start
        // at 0.
        if (pageTops_.size() <= composed) {
            pageTops_.resize(composed + 1, 0.0F);
        }
        pageTops_[composed] = c.top + 3.0F;
        return;
    }
    // The second trace starts level with the first on every page the first filled.
    const float top = pagesComposed_ < totalPages_ && composed < pageTops_.size() ? pageTops_[composed] : c.top;
    // Where no top was recorded for this page, the right column starts at the cursor's own top.
    page.SetFrame(middle, c.bottom, c.right, top);
}

// Returns -1 when there is no such page and 0 otherwise, even if content is left over. Since
// remaining is passed by value, the caller sees progress only through firstEventRow_ and
// pagesNeeded_.
int32_t CPdfPageManager::WriteFirstPage(CGram* gram, int32_t pageIndex, const PageComponentIndex& table,
                                        int32_t remaining)
{
    CPdf10gPage* page = document_ != nullptr ? document_->GetPage(pageIndex) : nullptr;
    if (page == nullptr) {
        return -1;
    }
    using namespace PdfLayoutKey;
    const FirstPageSwitches on(gram);
    const auto placed = [this](int32_t key) { return IsSectionPlaced(key); };
    // Set before any section is written, so the test further down speaks for this page alone.
    page->SetFitFlag(true);
    WritePageHeader(gram, page, table);
    if (!placed(kReportTitle)) {
        WriteLinkReportTitle(gram, page, table);
    } else {
        LowerPageTop(*page);
    }
    Pdf10gRect c;
    // This reading is needed even when job information is off, because it moves the top. With the
    // section on, the second reading lowers it again and supplies the frame.
    page->GetLayoutCursor(c, 1);
    if (!placed(kJobInformation) && on.job) {
        page->GetLayoutCursor(c, 1);
        FillPageHeader(gram, page, table, c.left, c.bottom, c.right, c.top);
    }
    // Comes after the job information, which therefore gets its frame before the page is cut to a
    // column. In a two-trace pass everything below stands in its half.
    ApplyTraceColumn(*page);

    // Pictures and link summary.
    const bool picture = picturePath_[0] != '\0';
    if ((!placed(kLinkSummary) && on.link) || (!placed(kFiberImage) && picture)) {
        Pdf10gRect r;
        page->GetLayoutCursor(r, 1);
        // The outer test lets through only cases where the link summary or a picture is wanted, so
        // the last branch means both are.
        if (on.link && !picture) {
            WriteLinkSummarySection(gram, page, table, r.left, r.bottom, r.right, r.top, 7);
        } else if (picture && !on.link) {
            WriteFiberSurfaceImageSection(gram, page, table, r.left, r.bottom, r.right, r.top);
        } else {
            // Both offsets suit the width at hand. From 40 to 560 the middle is 300 and a single
            // trace splits at 230; in a column from 40 to 300 the middle is 170 and the split is
            // again 230.
            const float split = r.left + (r.right - r.left) / 2.0F + (pass_ == ReportPass::kSingle ? -70.0F : 60.0F);
            // The picture's frame begins 12 points left of the split while the link summary runs
            // up to it, so the two frames overlap by 12 points.
            WriteFiberSurfaceImageSection(gram, page, table, split - 12.0F, r.bottom, r.right, r.top);
            WriteLinkSummarySection(gram, page, table, r.left, r.bottom, split, r.top, 7);
        }
    }
    // With no event rows left to write, the map is left out as well.
    if (!placed(kEventMap) && on.map && remaining != 0) {
        page->GetLayoutCursor(c, 1);
        WriteEventMapSection(gram, page, table, c.left, c.bottom, c.right, c.top);
    }

    if (pass_ == ReportPass::kSingle && !on.trace) {
        WriteFirstPageWithoutTrace(gram, *page, table, on.conditions, on.search, on.passFail);
    } else if (pass_ == ReportPass::kSingle) {
        WriteFirstPageTrace(gram, *page, table, on.overview, on.conditions, on.search, on.passFail);
    } else {
        WriteColumnSections(gram, *page, table, on.trace, on.overview, on.conditions, on.search, on.passFail);
    }

    // A section that did not fit asks for one more page and ends this one before the event table,
    // so firstEventRow_ stays where it was.
    if (!page->GetFitFlag()) {
        ++pagesNeeded_;
        return 0;
    }
    if (!placed(kEventTable) && on.eventList) {
        page->GetLayoutCursor(c, 1);
        const int32_t rows =
            static_cast<int32_t>((c.top - c.bottom - kFirstPageTableReserve) / kFirstPageRowHeight) -
            kFirstPageHeadingRows;
        if (remaining != 0) {
            // Too little room writes nothing here, but the rows stay in remaining and still call
            // for another page below.
            if (rows > 0) {
                const int32_t n = std::min(remaining, rows);
                // The frame reaches 15 points above the cursor's top, and the row count does not
                // include that strip.
                WriteEventTableSection(gram, page, table, 1, firstEventRow_, c.left, c.bottom, c.right, c.top + 15.0F,
                                       n);
                // With 30 rows remaining and room for 17, 17 are written, 13 stay and a page is
                // added. firstEventRow_ moves on only after the table has used it as its starting
                // row.
                remaining -= n;
                firstEventRow_ += n;
            }
            if (remaining > 0) {
                ++pagesNeeded_;
            }
        }
    }
    return 0;
}

// Splits r between the two panels when both switches are on and gives a lone panel the full width.
// If one of the two is already placed, the other still keeps to its own half.
void CPdfPageManager::WriteConditionPanels(CGram* gram, CPdf10gPage& page, const PageComponentIndex& table,
                                           const Pdf10gRect& r, bool search, bool passFail)
{
    const float middle = r.left + (r.right - r.left) / 2.0F;
    if (search && passFail) {
        if (!IsSectionPlaced(PdfLayoutKey::kEventSearch)) {
            // The left panel ends 7 points past the middle and the right one starts 7 before it,
            // so their frames overlap by 14 points.
            WriteEventSearchConditions(gram, &page, table, r.left, r.bottom, middle + 7.0F, r.top,
                                       kFirstPageConditionRows);
        }
        if (!IsSectionPlaced(PdfLayoutKey::kPassFail)) {
            WritePassFailConditions(gram, &page, table, middle - 7.0F, r.bottom, r.right, r.top,
                                    kFirstPageConditionRows);
        }
    } else if (search && !IsSectionPlaced(PdfLayoutKey::kEventSearch)) {
        WriteEventSearchConditions(gram, &page, table, r.left, r.bottom, r.right, r.top, kFirstPageConditionRows);
    } else if (passFail && !IsSectionPlaced(PdfLayoutKey::kPassFail)) {
        WritePassFailConditions(gram, &page, table, r.left, r.bottom, r.right, r.top, kFirstPageConditionRows);
    }
}

// Fills the space of the missing trace. Without measurement conditions the panels share or take
// the full width; with them, either both panels go below or one stands at the right.
void CPdfPageManager::WriteFirstPageWithoutTrace(CGram* gram, CPdf10gPage& page, const PageComponentIndex& table,
                                                 bool conditions, bool search, bool passFail)
{
    using namespace PdfLayoutKey;
    Pdf10gRect r;
    page.GetLayoutCursor(r, 1);
    const float middle = r.left + (r.right - r.left) / 2.0F;
    const int32_t rows = kFirstPageConditionRows;
    if (!conditions) {
        if (!IsSectionPlaced(kEventSearch) && search && passFail) {
            WriteEventSearchConditions(gram, &page, table, r.left, r.bottom, middle + 7.0F, r.top, rows);
            WritePassFailConditions(gram, &page, table, middle - 7.0F, r.bottom, r.right, r.top, rows);
        }
        if (!IsSectionPlaced(kEventSearch) && search && !passFail) {
            WriteEventSearchConditions(gram, &page, table, r.left, r.bottom, r.right, r.top, rows);
        }
        if (!IsSectionPlaced(kPassFail) && !search && passFail) {
            WritePassFailConditions(gram, &page, table, r.left, r.bottom, r.right, r.top, rows);
        }
        return;
    }
    if (!IsSectionPlaced(kEventSearch) && search && passFail) {
        if (!IsSectionPlaced(kMeasureConditions)) {
            WriteMeasureConditionSection(gram, &page, table, r.left + 4.0F, r.bottom, r.right, r.top);
        }
        // Read after the measurement conditions are written, so the pair is placed from the cursor
        // as that section left it.
        Pdf10gRect r2;
        page.GetLayoutCursor(r2, 1);
        const float middle2 = r2.left + (r2.right - r2.left) / 2.0F;
        WriteEventSearchConditions(gram, &page, table, r2.left, r2.bottom, middle2 + 7.0F, r2.top, rows);
        WritePassFailConditions(gram, &page, table, middle2 - 7.0F, r2.bottom, r2.right, r2.top, rows);
        return;
    }
    // Records whether the right half was used. The panels are written first because this decides
    // how wide the measurement conditions may be.
    bool panelWritten = false;
    if (!IsSectionPlaced(kEventSearch) && search) {
        WriteEventSearchConditions(gram, &page, table, middle - 7.0F, r.bottom, r.right, r.top, rows);
        panelWritten = true;
    }
    if (!IsSectionPlaced(kPassFail) && passFail) {
        WritePassFailConditions(gram, &page, table, middle - 7.0F, r.bottom, r.right, r.top, rows);
        panelWritten = true;
    }
    // Between 40 and 560, the measurement conditions run to 307 beside a panel starting at 293, or
    // to 560 when no panel was written.
    if (!IsSectionPlaced(kMeasureConditions)) {
        WriteMeasureConditionSection(gram, &page, table, r.left + 4.0F, r.bottom, panelWritten ? middle + 7.0F : r.right,
                                     r.top);
    }
}

// The placed mark tells how the writing went: if the trace is still unplaced after its call, the
// overflow sections are hidden.
void CPdfPageManager::WriteTraceWithOverflow(CGram* gram, CPdf10gPage& page, const PageComponentIndex& table,
                                             const Pdf10gRect& r)
{
    if (IsSectionPlaced(PdfLayoutKey::kTraceGraph)) {
        return;
    }
    WriteTraceSection(gram, &page, table, r.left, r.bottom, r.right, r.top);
    if (!IsSectionPlaced(PdfLayoutKey::kTraceGraph)) {
        HideOverflowSections(gram, &page, table);
    }
}

// Nearly all frames derive from the one reading r, so the neighbours keep their places beside the
// trace however the cursor moves meanwhile. Only the panels below the trace take a new reading.
void CPdfPageManager::WriteFirstPageTrace(CGram* gram, CPdf10gPage& page, const PageComponentIndex& table,
                                          bool overview, bool conditions, bool search, bool passFail)
{
    using namespace PdfLayoutKey;
    Pdf10gRect r;
    page.GetLayoutCursor(r, 1);
    // The box is 133.33 wide and 75 high, a 16:9 shape. With left 40 and top 700 it spans 416 to
    // 549.33 across and 490 to 565 upwards.
    const Pdf10gRect overviewBox{r.left + 376.0F, r.top - 210.0F, r.left + 376.0F + 133.33333F, r.top - 135.0F};
    const Pdf10gRect rightColumn{r.left + 370.0F, r.bottom, r.right, r.top};
    // Top edge for a panel under another one in the right column: 583 when r.top is 700.
    const float lowerTop = r.top - 117.0F;
    const auto writeConditions = [&] {
        if (!IsSectionPlaced(kMeasureConditions)) {
            WriteMeasureConditionSection(gram, &page, table, rightColumn.left, rightColumn.bottom, rightColumn.right,
                                         rightColumn.top);
        }
    };
    // Must run after the trace is written, since it places the panels from the cursor at that
    // moment.
    const auto panelsBelow = [&] {
        Pdf10gRect r2;
        page.GetLayoutCursor(r2, 1);
        WriteConditionPanels(gram, page, table, r2, search, passFail);
    };
    const int32_t rows = kFirstPageConditionRows;

    if (overview) {
        if (conditions) {
            writeConditions();
        }
        if (!IsSectionPlaced(kOverviewGraph)) {
            WriteOverviewSection(gram, &page, table, overviewBox.left, overviewBox.bottom, overviewBox.right,
                                 overviewBox.top);
        }
        WriteTraceWithOverflow(gram, page, table, r);
        if (search || passFail) {
            panelsBelow();
        }
    } else {
        if (!IsSectionPlaced(kTraceGraph)) {
            // With the overview off, the section is still called, but with an all-zero frame, as
            // long as the trace is not placed yet.
            WriteOverviewSection(gram, &page, table, 0.0F, 0.0F, 0.0F, 0.0F);
        }
        const float columnLeft = r.left + 366.0F;
        if (conditions && search && passFail) {
            writeConditions();
            WriteTraceWithOverflow(gram, page, table, r);
            panelsBelow();
        } else if (conditions) {
            // At most one of the two panels is on in this branch, so both can use the same frame
            // under the measurement conditions.
            writeConditions();
            if (!IsSectionPlaced(kEventSearch) && search) {
                WriteEventSearchConditions(gram, &page, table, columnLeft, r.bottom, r.right, lowerTop, rows);
            }
            if (!IsSectionPlaced(kPassFail) && passFail) {
                WritePassFailConditions(gram, &page, table, columnLeft, r.bottom, r.right, lowerTop, rows);
            }
            WriteTraceWithOverflow(gram, page, table, r);
        } else {
            // With the measurement conditions off, the first panel moves up to r.top, and
            // pass/fail takes the lower place only when the event search is on too.
            if (search && passFail) {
                if (!IsSectionPlaced(kEventSearch)) {
                    WriteEventSearchConditions(gram, &page, table, columnLeft, r.bottom, r.right, r.top, rows);
                }
                if (!IsSectionPlaced(kPassFail)) {
                    WritePassFailConditions(gram, &page, table, columnLeft, r.bottom, r.right, lowerTop, rows);
                }
            } else if (search && !IsSectionPlaced(kEventSearch)) {
                WriteEventSearchConditions(gram, &page, table, columnLeft, r.bottom, r.right, r.top, rows);
            } else if (passFail && !IsSectionPlaced(kPassFail)) {
                WritePassFailConditions(gram, &page, table, columnLeft, r.bottom, r.right, r.top, rows);
            }
            WriteTraceWithOverflow(gram, page, table, r);
        }
    }
    Pdf10gRect unused;
    // The rectangle is not used; the reading is made for its effect on the cursor, which the event
    // table is placed from next.
    page.GetLayoutCursor(unused, 1);
}

// Stacks the sections of one trace in its half of the page. The first section after the overview
// shares its height; later ones are placed from new cursor readings.
void CPdfPageManager::WriteColumnSections(CGram* gram, CPdf10gPage& page, const PageComponentIndex& table,
                                          bool trace, bool overview, bool conditions, bool search, bool passFail)
{
    using namespace PdfLayoutKey;
    const int32_t rows = kFirstPageConditionRows;
    if (!IsSectionPlaced(kTraceGraph) && trace) {
        Pdf10gRect c;
        page.GetLayoutCursor(c, 1);
        WriteTraceSection(gram, &page, table, c.left, c.bottom, c.right, c.top);
    }
    Pdf10gRect r;
    page.GetLayoutCursor(r, 1);
    // A panel right after the overview stands beside it, on r.
    bool besideOverview = false;
    if (!IsSectionPlaced(kOverviewGraph) && overview && trace) {
        Pdf10gRect c;
        page.GetLayoutCursor(c, 1);
        // In a column 260 wide the box is 260 / 3 - 9 = 77.67 wide and 43.69 high. With the right
        // edge at 300 it starts at 213.33.
        const float width = (c.right - c.left) / 3.0F - 9.0F;
        const float height = width / 16.0F * 9.0F;
        const float boxLeft = c.right - 9.0F - width;
        WriteOverviewSection(gram, &page, table, boxLeft, c.top + 7.0F - height, c.right - 9.0F, c.top + 7.0F);
        LowerPageTop(page);
        // Ends the neighbour's frame where the overview box begins.
        r.right = boxLeft;
        besideOverview = true;
    }
    if (!IsSectionPlaced(kMeasureConditions) && conditions) {
        r.left += 4.0F;
        WriteMeasureConditionSection(gram, &page, table, r.left, r.bottom, r.right, r.top);
        // The place beside the overview is now taken, so the panels that follow must read the
        // cursor.
        besideOverview = false;
    }
    // Hands out r once, to the first panel after the overview, and a new cursor reading after
    // that. If the event search is off, pass/fail gets the place beside the overview.
    const auto panelArea = [&page, &r, &besideOverview] {
        Pdf10gRect area = r;
        if (!besideOverview) {
            page.GetLayoutCursor(area, 1);
        }
        besideOverview = false;
        return area;
    };
    if (!IsSectionPlaced(kEventSearch) && search) {
        const Pdf10gRect area = panelArea();
        WriteEventSearchConditions(gram, &page, table, area.left, area.bottom, area.right, area.top, rows);
    }
    if (!IsSectionPlaced(kPassFail) && passFail) {
        const Pdf10gRect area = panelArea();
        WritePassFailConditions(gram, &page, table, area.left, area.bottom, area.right, area.top, rows);
    }
}
