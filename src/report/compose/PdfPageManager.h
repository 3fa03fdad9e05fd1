#pragma once
// The report page composer. It owns the report document with five pages
// built once (three full layouts, then two event-list layouts), each page
// carrying one set of components per trace column of a report (passes 0 and
// 1, and pass 2), and per page slot the key tables that find those components.
// A report is composed by filling the components of these pages from the
// trace model and the settings (the section writers) and drawing the visible
// ones into the PDF document; a job only ever clears and refills them.
//
// Section writers take the gram container, the page, the page's key table for
// the pass and, where they need one, a rectangle (left, bottom, right, top);
// a component the page does not carry is left out. A section is placed all
// or nothing: its placed flag is set only when its components fitted, and
// otherwise it is hidden so that it moves to a later page.

#include "report/compose/PageComponentIndex.h"
#include "report/compose/PdfLayoutKeys.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CGram;
class CPdf10gComponent;
class CPdf10gListPanel;
class CPdf10gMarkerInfomation;
class CPdf10gPage;
class CPdf10gText;
class CPdfPassFailIcon;
class PdfDocument;
struct BmpImage;
struct Pdf10gRect;
struct PdfTraceGraphData;

struct PdfBmpImageRelease {
    void operator()(BmpImage* image) const;
};
using PdfBmpImagePtr = std::unique_ptr<BmpImage, PdfBmpImageRelease>;

// 0 one trace per report, 1 first trace of a two-trace report, 2 its second
// trace, 3 finish the report without composing.
namespace ReportPass {
inline constexpr int32_t kSingle = 0;
inline constexpr int32_t kFirstOfTwo = 1;
inline constexpr int32_t kSecondOfTwo = 2;
inline constexpr int32_t kFinish = 3;
} // namespace ReportPass

class CPdfPageManager {
public:
    static constexpr int32_t kPageSlotCount = 5;
    static constexpr int32_t kPathSize = 257;
    // Texts of the section panels are built in cells of this size.
    static constexpr int32_t kCellTextSize = 256;
    static constexpr int32_t kEventColumnCount = 9;
    static constexpr int32_t kEventListRows = 50;
    // The judgement icon stands at this left edge, its top at kJudgementTop.
    static constexpr float kJudgementLeft = 545.0F;
    static constexpr float kJudgementTop = 800.0F;
    // Section titles stand this far in from the section's sides and below its top.
    static constexpr float kSectionTitleInset = 10.0F;

    // Builds the document and its five pages in both passes, then resets the job.
    CPdfPageManager();
    virtual ~CPdfPageManager();
    CPdfPageManager(const CPdfPageManager&) = delete;
    CPdfPageManager& operator=(const CPdfPageManager&) = delete;

    // The key events of the last composed trace's file that its report could
    // not list (its event table holds 101); read by whoever started the run
    // once the run has ended.
    int32_t GetUnlistedEventCount() const { return unlistedEvents_.load(); }

    // The job-information section (keys 16 and 17) on the rectangle.
    virtual void FillPageHeader(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left,
                                float bottom, float right, float top);

    // The page's child of the key's table entry; null when the table has no
    // such key or the page no such child.
    static CPdf10gComponent* GetComponentByKey(CPdf10gPage* page, const PageComponentIndex& table, int32_t key);

    // ---- Page layouts ----
    // Outside pass 2 a new document page is appended and pageIndex is not
    // read; in pass 2 the components are added to page pageIndex. Returns the
    // page used, or pageIndex unchanged when there is no page (nothing built).
    int32_t BuildPageLayout(int32_t pageIndex, PageComponentIndex& table);
    int32_t BuildEventListPageLayout(int32_t pageIndex, PageComponentIndex& table);
    // Every slot without a page; kinds full, full, full, event list, event list.
    void InitPageSlots();
    // The language's font code, then every slot's layout in pass 1 and in pass 2.
    void BuildPageSlots();
    // Every later document reset rewinds the PDF library's allocations to here.
    void PreparePdfFile();
    // Ends a job: paths, pictures and logo cleared, document and pages reset.
    void ResetJob();

    // ---- Component creators: the new component's child index, or -1 ----
    int32_t AddPageHeader(CPdf10gPage* page);
    int32_t AddPageFooter(CPdf10gPage* page);
    int32_t AddText(CPdf10gPage* page);
    int32_t AddListPanel(CPdf10gPage* page, int32_t rows, int32_t columns);
    int32_t AddEventListPanel(CPdf10gPage* page);
    int32_t AddGraph(CPdf10gPage* page);
    int32_t AddGraphImage(CPdf10gPage* page);
    int32_t AddEventMapping(CPdf10gPage* page);
    int32_t AddMarkerInformation(CPdf10gPage* page);

    // ---- Section writers ----
    // The page header with the logo (key 0) on the page cursor.
    void WritePageHeader(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table);
    // "Link Report" (key 2) on the page cursor, and the page's judgement for the icon.
    void WriteLinkReportTitle(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table);
    // Pass/fail (keys 24, 25) and event search (keys 26, 27) conditions; rows
    // 0 keeps the panel's 6 rows, another value sets its row count.
    void WritePassFailConditions(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left,
                                 float bottom, float right, float top, int32_t rows);
    void WriteEventSearchConditions(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left,
                                    float bottom, float right, float top, int32_t rows);
    // Withdraws the measurement conditions, the overview and both condition
    // panels placed on the page, so that they follow the trace section.
    void HideOverflowSections(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table);
    // The link summary (keys 15, 14); rowCount 0 keeps the panel's row count.
    void WriteLinkSummarySection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left,
                                 float bottom, float right, float top, int32_t rowCount);
    // The measurement conditions (keys 13, 12).
    void WriteMeasureConditionSection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left,
                                      float bottom, float right, float top);

    // ---- Trace graph sampling ----
    // The trace viewer laid out for the report graph; levels in thousandths
    // of a dB (-1 none), event columns one-based (0 outside the view, -1
    // after the last event), startColumn the "S" mark's column or -1.
    static constexpr int32_t kTraceColumns = 800;
    static constexpr int32_t kJoinedTraceColumns = 650;
    static constexpr int32_t kEventColumnSlots = 102;
    static constexpr int32_t kBoundaryColumns = 4;
    using ColumnLevels = int32_t[kTraceColumns];
    using EventColumns = int32_t[kEventColumnSlots];
    using BoundaryColumns = int32_t[kBoundaryColumns];
    // One trace in 800 columns; returns the viewer's column count.
    int32_t SampleTraceView(CGram* gram, ColumnLevels& columnLevels, EventColumns& eventColumns,
                            int32_t& startColumn);
    // The traces of the multi-trace view joined in 650 columns; boundary k is
    // the column at which trace k ends (-1 for the entries not used). Returns 650.
    int32_t SampleMultiTraceView(CGram* gram, ColumnLevels& columnLevels, EventColumns& eventColumns,
                                 BoundaryColumns& boundaryColumns, int32_t& startColumn);
    // The marker style and the six marker points of the current viewer.
    void CollectSpecialMarks(CGram* gram, PdfTraceGraphData& record);

    // ---- Trace, overview, event table and event map sections ----
    // The caption (4), graph (19), marker information (30) and scale texts
    // (6, 8, 7, 10), placed all or nothing.
    void WriteTraceSection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left,
                           float bottom, float right, float top);
    // The overview graph (20) with the zoom window highlighted.
    void WriteOverviewSection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left,
                              float bottom, float right, float top);
    // The event table (18) of page 1 to 5 from event index firstRow (-1 the
    // reference entry); rowCount 0 keeps the panel's row count.
    void WriteEventTableSection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table,
                                int32_t pageNumber, int32_t firstRow, float left, float bottom, float right,
                                float top, int32_t rowCount);
    // The two heading rows and the rows of event indexes firstRow to endRow - 1.
    void FillEventTableRows(CGram* gram, CPdf10gListPanel& panel, int32_t firstRow, int32_t endRow);
    // The event map (29) from entry eventMapFirst on; the rest follows on a later page.
    void WriteEventMapSection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left,
                              float bottom, float right, float top);

    // ---- Fibre surface image ----
    // The inspection result file beside the picture (its extension made
    // ".CSV", always written to csvPathOut): 0 with the "Result" value (empty
    // when the file ends without a line feed after the lines checked), 1 when
    // there is no such file, -1 when it cannot be read, is larger than the
    // work buffer or belongs to another picture.
    int32_t FindInspectionResult(const char* picturePath, char* csvPathOut, size_t csvSize, char* resultOut,
                                 size_t resultSize);
    // The picture (22), its title (21), the inspection results (28) and a
    // frame box (23), placed all or nothing; an area at most 110 points wide
    // shows only the overall result.
    void WriteFiberSurfaceImageSection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left,
                                       float bottom, float right, float top);

    // ---- Report run ----
    // One call per trace of a report job (pass: ReportPass). flags is for
    // derived composers. Pass 1 keeps its pages for pass 2; every other call
    // draws and saves the PDF at outputPath (replacing a file only once it is
    // whole) and resets the job. 0, -1, or the PDF library's save result.
    virtual int32_t CreateReportFile(CGram* gram, const char* outputPath, const char* picturePath, int32_t pass,
                                     int32_t flags);
    // Fills the page slots the report needs and numbers their footers; 0 or
    // the first failing page writer's result.
    int32_t ComposePages(CGram* gram);
    // Keeps the current trace's unlisted event count for GetUnlistedEventCount.
    void NoteUnlistedEvents(CGram* gram);
    // A full-layout page: what is not yet placed, then as many event rows as
    // fit. -1 when the document has no such page.
    int32_t WriteFirstPage(CGram* gram, int32_t pageIndex, const PageComponentIndex& table, int32_t remaining);
    // Up to 50 event rows; -1 without the page or when the table counts as written.
    int32_t WriteEventListPage(CGram* gram, int32_t pageIndex, const PageComponentIndex& table, int32_t pageNumber,
                               int32_t pagesNeeded, int32_t remaining);
    // The fixed summary layout of derived composers; -1 without the page.
    int32_t WriteFixedLayoutPage(CGram* gram, int32_t pageIndex, const PageComponentIndex& table);
    // The judgement icon on the first PDF page, then every composed page.
    void DrawAllPages();
    int32_t SaveDocument(const char* path);
    // 0 when the document has an open PDF document, else -1.
    int32_t CheckDocument() const;
    // Loads a BMP file through the picture pool as packed top-down 24-bit RGB
    // rows into an empty slot; 0 at once when the slot holds a picture, -1
    // when the file cannot be read or converted.
    int32_t LoadBmpPicture(const char* path, PdfBmpImagePtr& imageSlot);
    // Moves the rows of a 24-bit picture together, dropping their padding.
    static void PackPixelRows(BmpImage* image);
    // True when the file exists and starts like a JPEG file (FF D8).
    static bool IsJpegPictureFile(const char* path);

    PdfDocument* GetDocument() const { return document_.get(); }
    CPdfPassFailIcon* GetPassFailIcon() const { return passFailIcon_.get(); }
    const PageSlot& GetPageSlot(int32_t slot) const;
    int32_t GetPass() const { return pass_; }
    bool IsSectionPlaced(int32_t key) const;

protected:
    // Frees the components the layout pages pointed at; only once the pages
    // themselves are gone (PdfDocument::ClearPages).
    void ReleasePageComponents();
    // The document page of a slot; null when it has none.
    CPdf10gPage* GetSlotPage(int32_t slot) const;
    // The component of the key when it is of the kind T, else null.
    template <typename T>
    static T* FindComponent(CPdf10gPage* page, const PageComponentIndex& table, int32_t key)
    {
        return dynamic_cast<T*>(GetComponentByKey(page, table, key));
    }
    void SetPlaced(int32_t key, bool placed);
    // The title of a section panel: size code 2, black on light grey, framed
    // on all sides, left-aligned, in the language's font, with the message's
    // text; framed from leftInset right of left and 10 points in from right,
    // 10 points below top, and fitted on the page. Returns its height.
    static float PlaceSectionTitle(CPdf10gPage& page, CPdf10gText& title, int32_t messageId, float left,
                                   float right, float top, float leftInset = kSectionTitleInset);
    // A section panel framed on all sides, left-aligned body, the language's
    // font, its cells laid out.
    static void PrepareSectionPanel(CPdf10gListPanel& panel);
    // Labels into column 0 and values into column 1 of rows 0 to count - 1.
    static void WriteLabelValueRows(CPdf10gListPanel& panel, const char (*labels)[kCellTextSize],
                                    const char (*values)[kCellTextSize], int32_t count);

    std::unique_ptr<PdfDocument> document_;
    // Draws on the document's file: destroyed before the document.
    std::unique_ptr<CPdfPassFailIcon> passFailIcon_;
    PageSlot pageSlots_[kPageSlotCount];
    char outputPath_[kPathSize] = {};
    char picturePath_[kPathSize] = {};
    char inspectionCsvPath_[kPathSize] = {};
    uint8_t inspectionPassed_ = 1;
    // The companion picture of the single or first trace [0] and of the second [1].
    PdfBmpImagePtr pictures_[2];
    char logoPath_[kPathSize] = {};
    PdfBmpImagePtr logoImage_;
    // Per composed page, the top at which the first trace's column began;
    // grows with the pages of derived composers.
    std::vector<float> pageTops_ = std::vector<float>(kPageSlotCount, 0.0F);
    int32_t columnCount_ = 0;
    int32_t columnMap_[kEventColumnCount] = {};
    int32_t pagesComposed_ = 0;
    int32_t pagesNeeded_ = 1;
    int32_t totalPages_ = 0;
    int32_t sectionPlaced_[PdfLayoutKey::kCount] = {};
    int32_t firstEventRow_ = 0;
    int32_t eventMapFirst_ = 0;
    std::atomic<int32_t> unlistedEvents_{0};
    int32_t pass_ = ReportPass::kSingle;
    // The first trace's fibre ID, shown again beside the second trace's.
    char firstFiberId_[kCellTextSize] = {};

private:
    // Appends a component the composer keeps; its child index, or -1.
    int32_t AppendComponent(CPdf10gPage* page, std::unique_ptr<CPdf10gComponent> component);
    // The page a layout is built on in the current pass, or null.
    CPdf10gPage* LayoutPage(int32_t& pageIndex);
    // One of the two condition sections: six labelled values under a title.
    static constexpr int32_t kConditionRows = 6;
    struct ConditionSection {
        int32_t titleKey;
        int32_t panelKey;
        int32_t titleMessage;
        const int32_t* labelMessages; // kConditionRows ids
        char values[kConditionRows][kCellTextSize];
    };
    // Rows 0 to 7 of the marker readings with their units.
    static void WriteMarkerInformationCells(CGram* gram, CPdf10gMarkerInfomation& marker, int32_t unit);
    void WriteConditionSection(CPdf10gPage* page, const PageComponentIndex& table, float left, float bottom,
                               float right, float top, int32_t rows, const ConditionSection& section);

    // The inspection result file is read whole, at most this many bytes.
    static constexpr uint64_t kInspectionFileLimit = 1376256;
    // 1 without the file, -1 when it cannot be read whole or is too large;
    // 0 with the bytes and a terminator after them.
    static int32_t ReadInspectionFile(const char* path, std::unique_ptr<char[]>& text, size_t& length);
    // Rows 1 to 6 of the result panel from inspectionCsvPath_, with the rows
    // to show in red.
    void FillInspectionResults(char (*values)[kCellTextSize], bool* red) const;
    // Pass 1 gives the page the left half of the cursor, pass 2 the right
    // half, starting level with the first trace's column.
    void ApplyTraceColumn(CPdf10gPage& page);
    // Moves the page's top edge 10 points down.
    static void LowerPageTop(CPdf10gPage& page);
    // The arrangements of the full-layout page's main sections: one trace
    // without and with the trace graph, and a trace column of a two-trace report.
    void WriteFirstPageWithoutTrace(CGram* gram, CPdf10gPage& page, const PageComponentIndex& table,
                                    bool conditions, bool search, bool passFail);
    void WriteFirstPageTrace(CGram* gram, CPdf10gPage& page, const PageComponentIndex& table, bool overview,
                             bool conditions, bool search, bool passFail);
    void WriteColumnSections(CGram* gram, CPdf10gPage& page, const PageComponentIndex& table, bool trace,
                             bool overview, bool conditions, bool search, bool passFail);
    // The trace section when not yet placed; what stands beside it is
    // withdrawn when it does not fit.
    void WriteTraceWithOverflow(CGram* gram, CPdf10gPage& page, const PageComponentIndex& table,
                                const Pdf10gRect& r);
    // The condition panels that are on and not yet placed: side by side,
    // overlapping by 14 points, or the one alone on the whole rectangle.
    void WriteConditionPanels(CGram* gram, CPdf10gPage& page, const PageComponentIndex& table,
                              const Pdf10gRect& r, bool search, bool passFail);

    // Every component of every page; the pages only point at them.
    std::vector<std::unique_ptr<CPdf10gComponent>> components_;
};
