#include "report/compose/PdfPageManager.h"

#include "report/compose/PdfReportText.h"
#include "report/layout/Pdf10gEventMapping.h"
#include "report/layout/Pdf10gGraph.h"
#include "report/layout/Pdf10gGraphImage.h"
#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gMarkerInfomation.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gPageFooter.h"
#include "report/layout/Pdf10gPageHeader.h"
#include "report/layout/Pdf10gQntrLogo.h"
#include "report/layout/Pdf10gText.h"
#include "report/layout/PdfDocument.h"
#include "report/pdf/PdfFontCode.h"
#include "report/pdf/PdfPassFailIcon.h"
#include "report/picture/BmpImage.h"

#include <malloc.h>

#include <new>

namespace {

// The size of the fibre-surface picture component.
constexpr float kPageManagerGraphWidth = 118.0F;
constexpr float kPageManagerGraphHeight = 90.0F;

// Event table: 9 columns, event-type icons in column 7, two heading rows.
constexpr int32_t kPageManagerIconColumn = 7;
constexpr int32_t kPageManagerHeadingRows = 2;

// The PDF library deflates every stream with a fresh zlib state of about
// 270 KB that it frees at once. Left to the allocator's defaults, each such
// block is mapped and unmapped (or the heap grown and trimmed) per stream,
// which made saving a report several times slower than composing and drawing
// it; blocks below 1 MB come from the heap, which keeps up to 8 MB free.
constexpr int kPageManagerMmapThreshold = 1 << 20;
constexpr int kPageManagerTrimThreshold = 8 << 20;

constexpr int32_t kPageManagerSlotKinds[CPdfPageManager::kPageSlotCount] = {
    PdfLayoutKind::kFull, PdfLayoutKind::kFull, PdfLayoutKind::kFull, PdfLayoutKind::kEventList,
    PdfLayoutKind::kEventList,
};

// Records a built component's key; a component that was not built has none.
void AddLayoutPair(PageComponentIndex& table, int32_t key, int32_t child)
{
    if (child >= 0) {
        table.Add(key, child);
    }
}

template <typename T>
std::unique_ptr<CPdf10gComponent> NewPageComponent()
{
    return std::unique_ptr<CPdf10gComponent>(new (std::nothrow) T());
}

} // namespace

void PdfBmpImageRelease::operator()(BmpImage* image) const
{
    DestroyBmpImage(image);
}

CPdfPageManager::CPdfPageManager() : document_(new (std::nothrow) PdfDocument())
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kPageManagerMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kPageManagerTrimThreshold);
#endif
    if (document_ != nullptr) {
        passFailIcon_.reset(new (std::nothrow) CPdfPassFailIcon(document_->GetFile()));
    }
    InitPageSlots();
    BuildPageSlots();
    pass_ = ReportPass::kSingle;
    PreparePdfFile();
    ResetJob();
}

CPdfPageManager::~CPdfPageManager() = default;

CPdf10gComponent* CPdfPageManager::GetComponentByKey(CPdf10gPage* page, const PageComponentIndex& table,
                                                     int32_t key)
{
    return page != nullptr ? page->GetChild(table.Find(key)) : nullptr;
}

void CPdfPageManager::InitPageSlots()
{
    for (int32_t slot = 0; slot < kPageSlotCount; ++slot) {
        pageSlots_[slot].pageIndex = -1;
        pageSlots_[slot].layoutKind = kPageManagerSlotKinds[slot];
    }
}

void CPdfPageManager::BuildPageSlots()
{
    // The text components built now take the language's font.
    SetPdfFontCode(GetPdfFontCode());
    for (const int32_t pass : {ReportPass::kFirstOfTwo, ReportPass::kSecondOfTwo}) {
        pass_ = pass;
        const int32_t tableIndex = pass == ReportPass::kSecondOfTwo ? 1 : 0;
        for (PageSlot& slot : pageSlots_) {
            PageComponentIndex built;
            int32_t pageIndex = -1;
            if (slot.layoutKind == PdfLayoutKind::kFull) {
                pageIndex = BuildPageLayout(slot.pageIndex, built);
            } else if (slot.layoutKind == PdfLayoutKind::kEventList) {
                pageIndex = BuildEventListPageLayout(slot.pageIndex, built);
            }
            if (pageIndex == -1) {
                continue;
            }
            slot.pageIndex = pageIndex;
            PageComponentIndex& table = slot.index[tableIndex];
            for (int32_t i = 0; i < built.GetCount(); ++i) {
                int32_t key = 0;
                int32_t child = 0;
                built.GetPair(i, key, child);
                table.Add(key, child);
            }
        }
    }
}

CPdf10gPage* CPdfPageManager::LayoutPage(int32_t& pageIndex)
{
    if (document_ == nullptr) {
        return nullptr;
    }
    if (pass_ != ReportPass::kSecondOfTwo) {
        const int32_t added = document_->AddPage();
        if (added < 0) {
            return nullptr;
        }
        pageIndex = added;
    }
    return document_->GetPage(pageIndex);
}

int32_t CPdfPageManager::BuildPageLayout(int32_t pageIndex, PageComponentIndex& table)
{
    CPdf10gPage* page = LayoutPage(pageIndex);
    if (page == nullptr) {
        return pageIndex;
    }
    using namespace PdfLayoutKey;
    const auto add = [&table](int32_t key, int32_t child) { AddLayoutPair(table, key, child); };
    add(kPageHeader, AddPageHeader(page));
    add(kPageFooter, AddPageFooter(page));
    add(kReportTitle, AddText(page));
    add(kJobInformationTitle, AddText(page));
    add(kJobInformation, AddListPanel(page, 8, 4));
    add(kPassFailTitle, AddText(page));
    add(kPassFail, AddListPanel(page, 6, 2));
    add(kEventSearchTitle, AddText(page));
    add(kEventSearch, AddListPanel(page, 6, 2));
    add(kTraceCaption, AddText(page));
    add(kTraceGraph, AddGraphImage(page));
    add(kOverviewGraph, AddGraphImage(page));
    add(kFiberImageTitle, AddText(page));
    add(kInspectionResults, AddListPanel(page, 7, 2));
    add(kFiberImageFrame, AddText(page));
    add(kLevelScale, AddText(page));
    add(kLeftDistance, AddText(page));
    add(kDistancePerDivision, AddText(page));
    add(kRightDistance, AddText(page));
    add(kMeasureConditionsTitle, AddText(page));
    add(kMeasureConditions, AddListPanel(page, 7, 2));
    add(kLinkSummaryTitle, AddText(page));
    add(kLinkSummary, AddListPanel(page, 7, 2));
    add(kFiberImage, AddGraph(page));
    add(kEventTable, AddEventListPanel(page));
    add(kEventMap, AddEventMapping(page));
    add(kMarkerInformation, AddMarkerInformation(page));
    return pageIndex;
}

int32_t CPdfPageManager::BuildEventListPageLayout(int32_t pageIndex, PageComponentIndex& table)
{
    CPdf10gPage* page = LayoutPage(pageIndex);
    if (page == nullptr) {
        return pageIndex;
    }
    AddLayoutPair(table, PdfLayoutKey::kPageHeader, AddPageHeader(page));
    AddLayoutPair(table, PdfLayoutKey::kEventTable, AddEventListPanel(page));
    if (pass_ != ReportPass::kSecondOfTwo) {
        AddLayoutPair(table, PdfLayoutKey::kPageFooter, AddPageFooter(page));
    }
    return pageIndex;
}

void CPdfPageManager::PreparePdfFile()
{
    if (document_ != nullptr) {
        document_->SaveAllocationMark();
    }
}

void CPdfPageManager::ResetJob()
{
    pagesNeeded_ = 1;
    outputPath_[0] = '\0';
    picturePath_[0] = '\0';
    for (PdfBmpImagePtr& picture : pictures_) {
        picture.reset();
    }
    logoImage_.reset();
    logoPath_[0] = '\0';
    if (document_ != nullptr) {
        document_->Reset();
    }
}

void CPdfPageManager::ReleasePageComponents()
{
    components_.clear();
}

int32_t CPdfPageManager::AppendComponent(CPdf10gPage* page, std::unique_ptr<CPdf10gComponent> component)
{
    if (page == nullptr || component == nullptr) {
        return -1;
    }
    const int32_t index = page->AddChild(component.get());
    if (index >= 0) {
        components_.push_back(std::move(component));
    }
    return index;
}

int32_t CPdfPageManager::AddPageHeader(CPdf10gPage* page)
{
    std::unique_ptr<CPdf10gComponent> header = NewPageComponent<CPdf10gPageHeader>();
    if (header == nullptr) {
        return -1;
    }
    // A logo that cannot be made is left out; the header stays.
    std::unique_ptr<CPdf10gComponent> logo = NewPageComponent<CPdf10gQntrLogo>();
    if (logo != nullptr && header->AddChild(logo.get()) >= 0) {
        components_.push_back(std::move(logo));
    }
    return AppendComponent(page, std::move(header));
}

int32_t CPdfPageManager::AddPageFooter(CPdf10gPage* page)
{
    if (page == nullptr) {
        return -1;
    }
    std::unique_ptr<CPdf10gPageFooter> footer(new (std::nothrow) CPdf10gPageFooter());
    if (footer == nullptr) {
        return -1;
    }
    Pdf10gRect cursor;
    page->GetLayoutCursor(cursor, 1);
    footer->SetFrame(cursor.left, cursor.bottom, cursor.right, cursor.top);
    footer->SetFontCode(GetPdfFontCode());
    footer->LayoutFooter();
    CPdf10gPageFooter* placed = footer.get();
    const int32_t index = AppendComponent(page, std::move(footer));
    if (index >= 0) {
        page->FitChild(placed);
    }
    return index;
}

int32_t CPdfPageManager::AddText(CPdf10gPage* page)
{
    return AppendComponent(page, NewPageComponent<CPdf10gText>());
}

int32_t CPdfPageManager::AddListPanel(CPdf10gPage* page, int32_t rows, int32_t columns)
{
    std::unique_ptr<CPdf10gListPanel> panel(new (std::nothrow) CPdf10gListPanel());
    if (panel == nullptr) {
        return -1;
    }
    panel->SetRowCount(rows);
    panel->SetColumnCount(columns, -1);
    panel->BuildCells();
    return AppendComponent(page, std::move(panel));
}

int32_t CPdfPageManager::AddEventListPanel(CPdf10gPage* page)
{
    std::unique_ptr<CPdf10gListPanel> panel(new (std::nothrow) CPdf10gListPanel());
    if (panel == nullptr) {
        return -1;
    }
    panel->SetRowCount(kEventListRows);
    panel->SetColumnCount(kEventColumnCount, kPageManagerIconColumn);
    panel->SetColumnHeadings(kEventColumnCount, kPageManagerHeadingRows);
    panel->BuildCells();
    return AppendComponent(page, std::move(panel));
}

int32_t CPdfPageManager::AddGraph(CPdf10gPage* page)
{
    if (page == nullptr) {
        return -1;
    }
    std::unique_ptr<CPdf10gComponent> graph = NewPageComponent<CPdf10gGraph>();
    if (graph == nullptr) {
        return -1;
    }
    Pdf10gRect cursor;
    page->GetLayoutCursor(cursor, 1);
    graph->SetFrame(cursor.left, cursor.top - kPageManagerGraphHeight, cursor.left + kPageManagerGraphWidth,
                    cursor.top);
    return AppendComponent(page, std::move(graph));
}

int32_t CPdfPageManager::AddGraphImage(CPdf10gPage* page)
{
    return AppendComponent(page, NewPageComponent<CPdf10gGraphImage>());
}

int32_t CPdfPageManager::AddEventMapping(CPdf10gPage* page)
{
    std::unique_ptr<CPdf10gEventMapping> mapping(new (std::nothrow) CPdf10gEventMapping());
    if (mapping == nullptr) {
        return -1;
    }
    mapping->BuildCells();
    return AppendComponent(page, std::move(mapping));
}

int32_t CPdfPageManager::AddMarkerInformation(CPdf10gPage* page)
{
    std::unique_ptr<CPdf10gMarkerInfomation> information(new (std::nothrow) CPdf10gMarkerInfomation());
    if (information == nullptr) {
        return -1;
    }
    information->BuildCells();
    return AppendComponent(page, std::move(information));
}

const PageSlot& CPdfPageManager::GetPageSlot(int32_t slot) const
{
    return pageSlots_[slot >= 0 && slot < kPageSlotCount ? slot : 0];
}

CPdf10gPage* CPdfPageManager::GetSlotPage(int32_t slot) const
{
    if (document_ == nullptr || slot < 0 || slot >= kPageSlotCount) {
        return nullptr;
    }
    return document_->GetPage(pageSlots_[slot].pageIndex);
}

bool CPdfPageManager::IsSectionPlaced(int32_t key) const
{
    return key >= 0 && key < PdfLayoutKey::kCount && sectionPlaced_[key] != 0;
}

void CPdfPageManager::SetPlaced(int32_t key, bool placed)
{
    if (key >= 0 && key < PdfLayoutKey::kCount) {
        sectionPlaced_[key] = placed ? 1 : 0;
    }
}
