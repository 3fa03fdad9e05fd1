/*
 * Owns the PDF file and the layout pages and takes them from layout to the saved file. AddPage
 * gives an index for GetPage, LayoutPages reframes the filled pages, DrawPage draws one page at a
 * time and SaveToFile stores the result. Making the file can fail, so the methods that use it
 * check for null first.
 */
#include "report/layout/PdfDocument.h"

#include "report/layout/Pdf10gPage.h"
#include "report/pdf/PdfFile.h"

#include <new>

PdfDocument::PdfDocument() : file_(new (std::nothrow) CPdfFile()) {}

PdfDocument::~PdfDocument() = default;

int32_t PdfDocument::IsValid() const
{
    return file_ == nullptr ? -1 : file_->IsValid();
}

int32_t PdfDocument::AddPage()
{
    if (file_ == nullptr) {
        return -1;
    }
    std::unique_ptr<CPdf10gPage> page(new (std::nothrow) CPdf10gPage());
    if (page == nullptr) {
        return -1;
    }
    page->SetFrame(kPageLeft, kPageBottom, kPageRight, kPageTop);
    pages_.push_back(std::move(page));
    return GetPageCount() - 1;
}

// The document keeps ownership; the pointer stays good while pages are added, but not after
// ClearPages.
CPdf10gPage* PdfDocument::GetPage(int32_t index) const
{
    if (index < 0 || index >= GetPageCount()) {
        return nullptr;
    }
    return pages_[static_cast<size_t>(index)].get();
}

void PdfDocument::FrameOnCursor(CPdf10gPage& page)
{
    Pdf10gRect cursor;
    page.GetLayoutCursor(cursor, 0);
    // Only the bottom follows the cursor; the other three sides are the fixed page edges.
    page.SetFrame(kPageLeft, cursor.bottom, kPageRight, kPageTop);
}

void PdfDocument::LayoutPages()
{
    for (const std::unique_ptr<CPdf10gPage>& page : pages_) {
        FrameOnCursor(*page);
    }
}

void PdfDocument::Reset()
{
    drawnPages_ = 0;
    for (const std::unique_ptr<CPdf10gPage>& page : pages_) {
        FrameOnCursor(*page);
        page->Reset();
    }
    if (file_ != nullptr) {
        file_->Reset();
    }
}

void PdfDocument::DrawPage(CPdf10gPage* page)
{
    if (page == nullptr || file_ == nullptr) {
        return;
    }
    // The first page is drawn without AddPage, so three drawn pages make two calls. Reset
    // therefore clears the count together with the file.
    if (drawnPages_ > 0) {
        file_->AddPage();
    }
    page->Draw(file_.get());
    ++drawnPages_;
}

int32_t PdfDocument::SaveToFile(const char* path)
{
    if (path == nullptr || file_ == nullptr) {
        return -1;
    }
    return static_cast<int32_t>(file_->SaveToFile(path));
}

void PdfDocument::ClearPages()
{
    pages_.clear();
}

void PdfDocument::SaveAllocationMark()
{
    if (file_ != nullptr) {
        file_->SaveAllocationMark();
    }
}
