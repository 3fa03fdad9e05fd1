#pragma once
// The report document: one PDF file and the layout pages drawn into it. The
// pages are built once and reused for every report; Reset empties the PDF
// document and every page's components, DrawPage adds the PDF pages.

#include <cstdint>
#include <memory>
#include <vector>

class CPdfFile;
class CPdf10gPage;

class PdfDocument {
public:
    // Every layout page is framed on this rectangle of the A4 page.
    static constexpr float kPageLeft = 15.0F;
    static constexpr float kPageBottom = 15.0F;
    static constexpr float kPageRight = 580.0F;
    static constexpr float kPageTop = 826.0F;

    // Makes the PDF file (none when it cannot be allocated).
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // -1 without a file, else the file's IsValid.
    int32_t IsValid() const;
    CPdfFile* GetFile() const { return file_.get(); }
    // Appends a layout page framed on the page rectangle; its index, or -1.
    int32_t AddPage();
    // Null for an index outside the pages.
    CPdf10gPage* GetPage(int32_t index) const;
    int32_t GetPageCount() const { return static_cast<int32_t>(pages_.size()); }
    // Frames every page from its layout cursor's bottom to the page top, so
    // the band a footer reserved stays reserved.
    void LayoutPages();
    // Frames the pages as LayoutPages does, resets them and starts an empty
    // PDF document with one page.
    void Reset();
    // Draws a layout page onto the next PDF page: the first page drawn after
    // Reset onto the page Reset made, every later one onto a new page.
    void DrawPage(CPdf10gPage* page);
    // -1 without a path or a file, else the file's result (0 when saved).
    int32_t SaveToFile(const char* path);
    // Removes and deletes every layout page.
    void ClearPages();
    void SaveAllocationMark();

private:
    void FrameOnCursor(CPdf10gPage& page);

    std::unique_ptr<CPdfFile> file_;
    int32_t drawnPages_ = 0;
    std::vector<std::unique_ptr<CPdf10gPage>> pages_;
};
