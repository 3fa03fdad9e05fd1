// One report run: the pictures and the logo, the page sequence over the
// five page slots, the event-list and fixed summary pages, drawing and
// saving the PDF, and the end of the job.

#include "report/compose/PdfPageManager.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/util/FileUtil.h"
#include "platform/values/MeasurementMath.h"
#include "report/compose/ReportAnalysisQueries.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gPageFooter.h"
#include "report/layout/PdfDocument.h"
#include "report/pdf/PdfPassFailIcon.h"
#include "report/picture/BmpFile.h"
#include "report/picture/BmpImage.h"
#include "report/picture/BmpTransform.h"
#include "report/picture/ImagePool.h"
#include "trace/markers/IEventList.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

using lumidoc::values::CopyStringBounded;

// A logo larger than these limits makes CreateReportFile fail; it is not scaled down.
constexpr int32_t kReportRunLogoMaxWidth = 300;
constexpr int32_t kReportRunLogoMaxHeight = 55;
constexpr uint32_t kReportRunDepth = 24;
// Must agree with kReportRunDepth: 24 bits are three bytes, the step of the colour swap in
// LoadBmpPicture.
constexpr int32_t kReportRunBytesPerPixel = 3;

// The text from the path's last "." on; empty when it has none.
std::string_view ReportRunExtension(const char* path)
{
    const std::string_view text = path != nullptr ? path : "";
    const size_t dot = text.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : text.substr(dot);
}

bool ReportRunIsBmpIgnoringCase(std::string_view extension)
{
    constexpr std::string_view bmp = ".BMP";
    // Only ASCII letters are folded, by hand, so the result does not depend on the C locale. The
    // size test comes first because std::equal reads as many characters from bmp as the extension
    // has.
    return extension.size() == bmp.size() &&
           std::equal(extension.begin(), extension.end(), bmp.begin(),
                      [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b; });
}

bool ReportRunPictureInfo(const PdfBmpImagePtr& image, BmpImageDesc& info)
{
    return image != nullptr && GetBmpImageInfo(image.get(), &info) == 0;
}

} // namespace

// The PDF library would latch an error for a missing file and stop the
// whole report (and wait for ever on a FIFO), so a JPEG is checked, as a
// regular file, before it is placed.
bool CPdfPageManager::IsJpegPictureFile(const char* path)
{
    // A JPEG stream starts with the bytes FF D8. Only these two are checked, so a file damaged
    // further on still passes.
    lumidoc::util::FilePtr file = lumidoc::util::OpenRegularFile(path);
    unsigned char start[2] = {};
    return file != nullptr && std::fread(start, 1, sizeof start, file.get()) == sizeof start && start[0] == 0xFF &&
           start[1] == 0xD8;
}

int32_t CPdfPageManager::CheckDocument() const
{
    return document_ != nullptr && document_->IsValid() == 0 ? 0 : -1;
}

int32_t CPdfPageManager::SaveDocument(const char* path)
{
    return document_ != nullptr ? document_->SaveToFile(path) : -1;
}

// Removes the padding at the end of each row, in place. A logo 50 pixels wide at 24 bits has rows
// of 150 bytes padded to 152, so row 1 moves from offset 152 to 150 and row 2 from 304 to 300.
// Width and height stay the same; only the two byte counts change.
void CPdfPageManager::PackPixelRows(BmpImage* image)
{
    if (image == nullptr || image->pixels == nullptr) {
        return;
    }
    // Widened before the sign is changed, since the lowest int32_t has no positive counterpart in
    // 32 bits.
    const int64_t width = image->width < 0 ? -static_cast<int64_t>(image->width) : image->width;
    const int64_t rows = BmpRowCount(image->height);
    const int64_t rowBytes = width * image->bitsPerPixel / 8;
    const int64_t paddedBytes = BmpRowBytes(width, image->bitsPerPixel);
    // An image whose buffer is smaller than its padded rows is left untouched, or the moves below
    // would read past its end.
    if (rowBytes <= 0 || paddedBytes < rowBytes || paddedBytes * rows > image->pixelBytes) {
        return;
    }
    if (paddedBytes != rowBytes) {
        // Row 0 is already in place. The rows go in rising order so that none is overwritten
        // before it has moved, and memmove is needed because a row's old and new places overlap.
        for (int64_t row = 1; row < rows; ++row) {
            std::memmove(image->pixels + row * rowBytes, image->pixels + row * paddedBytes,
                         static_cast<size_t>(rowBytes));
        }
    }
    image->pixelBytes = static_cast<int32_t>(rowBytes * rows);
    image->imageSize = static_cast<uint32_t>(rowBytes * rows);
}

// Loads a picture as packed 24-bit rows in red, green, blue order. A slot that is already filled
// is kept without looking at the path, so it must be reset before another picture can go in. The
// slot is written only at the end, after each step has succeeded.
int32_t CPdfPageManager::LoadBmpPicture(const char* path, PdfBmpImagePtr& imageSlot)
{
    if (imageSlot != nullptr) {
        return 0;
    }
    PdfBmpImagePtr image(CreateBmpImage(nullptr, ImagePoolAlloc, ImagePoolFree));
    BmpImageDesc info = {};
    // The order matters: the depth is converted before the swap, which expects three bytes per
    // pixel, and info is read last so that it describes the converted image.
    if (image == nullptr || ReadBmpFile(image.get(), path) != 0 || FlipBmpImageRows(image.get()) != 0 ||
        ConvertBmpImageDepth(image.get(), kReportRunDepth) != 0 || GetBmpImageInfo(image.get(), &info) != 0 ||
        info.pixels == nullptr) {
        return -1;
    }
    // Blue, green, red to red, green, blue, row by row: the padding at the
    // end of a row is not part of any pixel.
    const int64_t pixelBytes = static_cast<int64_t>(info.width) * kReportRunBytesPerPixel;
    for (int32_t row = 0; row < info.height; ++row) {
        // Rows are found by info.rowBytes, the padded length. The swap must therefore run before
        // PackPixelRows closes the gaps.
        uint8_t* pixel = info.pixels + static_cast<int64_t>(row) * info.rowBytes;
        for (int64_t x = 0; x < pixelBytes; x += kReportRunBytesPerPixel) {
            std::swap(pixel[x], pixel[x + 2]);
        }
    }
    PackPixelRows(image.get());
    imageSlot = std::move(image);
    return 0;
}

// Runs one pass of a report. A single pass composes, draws and saves. The first of two only
// composes and keeps the document open; the second composes onto the same pages, then draws and
// saves. The finishing pass composes nothing and saves what is already there.
int32_t CPdfPageManager::CreateReportFile(CGram* gram, const char* outputPath, const char* picturePath,
                                          int32_t pass, int32_t /*flags*/)
{
    // A failure does not return at once: the run goes on to the end, where the job is reset and
    // the paths are cleared, but nothing is composed or saved.
    int32_t result = CheckDocument() != 0 ? -1 : 0;
    pass_ = pass;
    CopyStringBounded(outputPath_, outputPath != nullptr ? outputPath : "", kPathSize);
    CFileBaseGram* file = gram != nullptr ? gram->GetFileGram() : nullptr;

    if (ReadSetting(file, &CFileBaseGram::GetReportFiber) != 0) {
        CopyStringBounded(picturePath_, picturePath != nullptr ? picturePath : "", kPathSize);
        // Each trace has its own slot, so the second trace's picture does not collide with the
        // first one, which LoadBmpPicture would otherwise keep.
        PdfBmpImagePtr& picture = pictures_[pass == ReportPass::kSecondOfTwo ? 1 : 0];
        // The match is exact: a picture named ".bmp" goes to the JPEG branch, unlike the logo
        // below, whose extension is matched in either case. An unreadable picture is dropped and
        // the report goes on without it.
        if (ReportRunExtension(picturePath_) == ".BMP") {
            if (LoadBmpPicture(picturePath_, picture) != 0) {
                picturePath_[0] = '\0';
                picture.reset();
            }
        } else if (picturePath_[0] != '\0' && !IsJpegPictureFile(picturePath_)) {
            picturePath_[0] = '\0'; // no picture the library could read
        }
        BmpImageDesc info = {};
        // A BMP that loads but has another size fails the whole run. Width and height are tested
        // separately, so 320 by 480 passes too. For a JPEG the slot is normally empty and no size
        // is checked.
        if (ReportRunPictureInfo(picture, info) &&
            ((info.width != 320 && info.width != 640) || (info.height != 240 && info.height != 480) ||
             info.bitsPerPixel != kReportRunDepth)) {
            result = -1;
        }
        if (picturePath_[0] != '\0' && result != -1) {
            char letter[kCellTextSize] = {};
            // Zero means that a result was found. Any other answer clears the path, which
            // WriteLinkReportTitle reads as having no inspection to judge.
            if (FindInspectionResult(picturePath_, inspectionCsvPath_, kPathSize, letter, sizeof letter) != 0) {
                inspectionCsvPath_[0] = '\0';
            } else {
                // Only a leading 'F' counts as a failure; any other text, even an empty one, is a
                // pass.
                inspectionPassed_ = letter[0] != 'F' ? 1 : 0;
            }
        }
    }

    logoPath_[0] = '\0';
    if (file != nullptr) {
        file->GetFunction83(logoPath_, kPathSize);
        // Ends the text whatever GetFunction83 wrote, so that the string reads below stop inside
        // the buffer.
        logoPath_[kPathSize - 1] = '\0';
    }
    if (logoPath_[0] != '\0') {
        if (ReportRunIsBmpIgnoringCase(ReportRunExtension(logoPath_))) {
            if (LoadBmpPicture(logoPath_, logoImage_) != 0) {
                logoPath_[0] = '\0';
                logoImage_.reset();
            }
        } else if (!IsJpegPictureFile(logoPath_)) {
            logoPath_[0] = '\0'; // the built-in logo
        }
        BmpImageDesc info = {};
        // An unreadable logo falls back to the built-in one, but a readable one that is too large
        // ends in failure: 300 by 55 passes, 301 by 55 does not.
        if (ReportRunPictureInfo(logoImage_, info) &&
            (info.width > kReportRunLogoMaxWidth || info.height > kReportRunLogoMaxHeight ||
             info.bitsPerPixel != kReportRunDepth)) {
            result = -1;
        }
    }

    if (result != -1 && pass != ReportPass::kFinish) {
        result = ComposePages(gram);
    }
    if (pass == ReportPass::kFirstOfTwo) {
        // The second trace is composed onto the same pages.
        if (result != 0) {
            // After a failed first pass there is nothing for the second to build on, so the job
            // ends here.
            ResetJob();
        } else if (document_ != nullptr) {
            document_->LayoutPages();
        }
    } else {
        if (result != -1) {
            DrawAllPages();
            result = SaveDocument(outputPath_);
        }
        // Reached by all passes but the first of two, after success and failure alike, so the next
        // job starts afresh.
        ResetJob();
    }
    // These fields belong to one pass. Without the clearing, the second trace could show the first
    // one's picture or inspection result.
    picturePath_[0] = '\0';
    inspectionCsvPath_[0] = '\0';
    inspectionPassed_ = 1;
    logoPath_[0] = '\0';
    return result;
}

// Stores how many events the current list left out; without a list the count is 0, so no older
// number remains.
void CPdfPageManager::NoteUnlistedEvents(CGram* gram)
{
    const IEventList* events = gram != nullptr ? gram->GetCurrentEventList() : nullptr;
    unlistedEvents_.store(events != nullptr ? events->GetUnlistedEventCount() : 0);
}

// Fills the page slots in order for one trace. The run starts by needing one page, and the page
// writers raise pagesNeeded_ when rows are left over, so the loop's end moves while it runs.
int32_t CPdfPageManager::ComposePages(CGram* gram)
{
    using namespace PdfLayoutKey;
    pagesComposed_ = 0;
    pagesNeeded_ = 1;
    // The second trace keeps the first one's page count, which is compared with its own further
    // down.
    if (pass_ != ReportPass::kSecondOfTwo) {
        totalPages_ = 0;
    }
    // The marks are per trace: the second one has to place its own sections even where the first
    // has already done so.
    std::fill(std::begin(sectionPlaced_), std::end(sectionPlaced_), 0);
    firstEventRow_ = 0;
    eventMapFirst_ = 0;

    int32_t eventCount = 0;
    IEventList* events = gram != nullptr ? gram->GetCurrentEventList() : nullptr;
    CAnalysisBaseGram* analysis = gram != nullptr ? gram->GetAnalysisGram() : nullptr;
    if (events != nullptr && events->IsAnalysed()) {
        if (analysis != nullptr) {
            // Function 77 reads -1 without an event table: no events then.
            eventCount = IsReportMultiTraceView(gram)
                             ? GetReportAnalysisQueries().CountMergedEventPositions(*analysis)
                             : std::max(analysis->GetAutoSearchEventCount(), 0);
        }
        if (events->HasReferenceEvent()) {
            // A reference event takes one extra row ahead of event 0. With 10 events, remaining
            // becomes 10 - (-1) = 11.
            firstEventRow_ = -1;
        }
    }
    NoteUnlistedEvents(gram);

    columnCount_ = kEventColumnCount;
    // columnMap_ gives each event column its position in the table, or -1 when it is switched off.
    // With four columns and column 1 off, the map goes from 0, 1, 2, 3 to 0, -1, 1, 2. A single
    // pass keeps all columns.
    for (int32_t i = 0; i < kEventColumnCount; ++i) {
        columnMap_[i] = i;
    }
    if (pass_ != ReportPass::kSingle) {
        CFileBaseGram* file = gram != nullptr ? gram->GetFileGram() : nullptr;
        for (int32_t i = 0; i < kEventColumnCount; ++i) {
            if (file != nullptr && file->GetFunction81(static_cast<uint16_t>(i)) != 0) {
                continue;
            }
            for (int32_t later = i + 1; later < kEventColumnCount; ++later) {
                --columnMap_[later];
            }
            columnMap_[i] = -1;
            --columnCount_;
        }
    }
    // With no column left there is no table to draw. Marking it as placed makes IsSectionPlaced
    // treat it as done.
    if (columnCount_ <= 0) {
        SetPlaced(kEventTable, true);
    }

    // Each slot holds two component indexes, one per trace, so both traces can use the same page
    // without sharing components.
    const int32_t tableIndex = pass_ == ReportPass::kSecondOfTwo ? 1 : 0;
    for (int32_t pos = 0; pos < pagesNeeded_ && pos < kPageSlotCount; ++pos) {
        const PageSlot& slot = pageSlots_[pos];
        const PageComponentIndex& table = slot.index[tableIndex];
        const int32_t remaining = eventCount - firstEventRow_;
        int32_t result = 0;
        if (slot.layoutKind == PdfLayoutKind::kFull) {
            result = WriteFirstPage(gram, slot.pageIndex, table, remaining);
        } else if (slot.layoutKind == PdfLayoutKind::kEventList) {
            result = WriteEventListPage(gram, slot.pageIndex, table, pos + 1, pagesNeeded_, remaining);
        } else {
            result = WriteFixedLayoutPage(gram, slot.pageIndex, table);
        }
        // Counted before the result is checked, so a page that failed is included in
        // pagesComposed_.
        ++pagesComposed_;
        if (result != 0) {
            return result;
        }
    }
    if (pagesNeeded_ > kPageSlotCount) {
        // Written as far as the page slots go; what did not fit is left out.
        OsTracePrintf("report: more than %d pages needed, %d event rows left out\n", kPageSlotCount,
                      std::max(eventCount - firstEventRow_, 0));
    }

    // The longer trace decides: if the first filled three pages and the second two, the total
    // stays three and the third page is still drawn.
    if (pass_ != ReportPass::kSecondOfTwo || totalPages_ < pagesComposed_) {
        totalPages_ = pagesComposed_;
    }
    // Footers are numbered last because the total is not known earlier. They are looked up in the
    // first index on both passes, so the second trace corrects the same footers instead of adding
    // its own.
    for (int32_t k = 0; k < totalPages_ && k < kPageSlotCount; ++k) {
        CPdf10gPage* page = document_ != nullptr ? document_->GetPage(pageSlots_[k].pageIndex) : nullptr;
        auto* footer = FindComponent<CPdf10gPageFooter>(page, pageSlots_[k].index[0], kPageFooter);
        if (footer != nullptr) {
            footer->SetPageNumber(k + 1, totalPages_);
        }
    }
    return 0;
}

// Writes one page of event rows from firstEventRow_ on. It fails when the table is already marked
// as placed, since there would be nothing to continue.
int32_t CPdfPageManager::WriteEventListPage(CGram* gram, int32_t pageIndex, const PageComponentIndex& table,
                                            int32_t pageNumber, int32_t /*pagesNeeded*/, int32_t remaining)
{
    CPdf10gPage* page = document_ != nullptr ? document_->GetPage(pageIndex) : nullptr;
    if (IsSectionPlaced(PdfLayoutKey::kEventTable) || page == nullptr) {
        return -1;
    }
    page->SetFitFlag(true);
    WritePageHeader(gram, page, table);
    ApplyTraceColumn(*page);
    Pdf10gRect c;
    page->GetLayoutCursor(c, 1);
    // With 11 rows remaining and room for them all, n is 11 and firstEventRow_ moves from -1 to
    // 10, the event count. With less room the rest stays for the next page.
    const int32_t n = std::min(remaining, kEventListRows);
    WriteEventTableSection(gram, page, table, pageNumber, firstEventRow_, c.left, c.bottom, c.right, c.top, n);
    firstEventRow_ += n;
    if (remaining - n > 0) {
        // Extends the loop in ComposePages by one page, which carries on at the new
        // firstEventRow_.
        ++pagesNeeded_;
    }
    return 0;
}

// Writes the summary page from top to bottom: header, title, measurement information, conditions,
// picture and trace, then measuring conditions and link summary. The cursor is read again before
// each band, so each one starts from the space then free.
int32_t CPdfPageManager::WriteFixedLayoutPage(CGram* gram, int32_t pageIndex, const PageComponentIndex& table)
{
    CPdf10gPage* page = document_ != nullptr ? document_->GetPage(pageIndex) : nullptr;
    if (page == nullptr) {
        return -1;
    }
    CFileBaseGram* file = gram != nullptr ? gram->GetFileGram() : nullptr;
    // Must come before the sections: WriteConditionSection writes nothing while the flag is off.
    page->SetFitFlag(true);
    WritePageHeader(gram, page, table);
    WriteLinkReportTitle(gram, page, table);
    Pdf10gRect c;
    page->GetLayoutCursor(c, 1);
    if (ReadSetting(file, &CFileBaseGram::GetReportMeasureInfo) != 0) {
        page->GetLayoutCursor(c, 1);
        FillPageHeader(gram, page, table, c.left, c.bottom, c.right, c.top);
    }

    page->GetLayoutCursor(c, 1);
    // Splits the band into two halves inside margins of 20. For a cursor from 0 to 600, l is 20, r
    // is 580 and m is 300. Each half keeps its place even if the other is switched off.
    float l = c.left + 20.0F;
    float r = c.right - 20.0F;
    float m = l + (r - l) / 2.0F;
    if (ReadSetting(file, &CFileBaseGram::GetReportEventCondition) != 0) {
        WriteEventSearchConditions(gram, page, table, l, c.bottom, m, c.top, 0);
    }
    if (ReadSetting(file, &CFileBaseGram::GetReportJudge) != 0) {
        WritePassFailConditions(gram, page, table, m, c.bottom, r, c.top, 0);
    }

    page->GetLayoutCursor(c, 1);
    l = c.left + 20.0F;
    r = c.right - 20.0F;
    const float t = c.top - 30.0F;
    // The trace is 250 high and spans the full width unless there is a picture.
    Pdf10gRect traceArea{l + 10.0F, t - 250.0F, r - 10.0F, t};
    // The picture takes the left side and the trace gives way. With l at 20 the picture runs from
    // 20 to 158 and the trace starts at 168; its bottom rises by 70, which leaves it 180 high.
    if (picturePath_[0] != '\0') {
        constexpr float kFixedPictureWidth = 138.0F;
        WriteFiberSurfaceImageSection(gram, page, table, l, c.bottom, l + kFixedPictureWidth, t - 90.0F);
        traceArea.left = l + kFixedPictureWidth + 10.0F;
        traceArea.bottom += 70.0F;
    }
    WriteTraceSection(gram, page, table, traceArea.left, traceArea.bottom, traceArea.right, traceArea.top);

    page->GetLayoutCursor(c, 1);
    l = c.left + 20.0F;
    r = c.right - 20.0F;
    m = l + (r - l) / 2.0F;
    WriteMeasureConditionSection(gram, page, table, l, c.bottom, m, c.top - 10.0F);
    WriteLinkSummarySection(gram, page, table, m, c.bottom, r, c.top - 10.0F, 0);
    return 0;
}

// Draws the judgement collected while composing, then each page up to totalPages_, which after two
// passes covers the longer trace. A slot whose page is missing is skipped.
void CPdfPageManager::DrawAllPages()
{
    if (document_ == nullptr) {
        return;
    }
    if (passFailIcon_ != nullptr) {
        passFailIcon_->DrawJudgement();
    }
    for (int32_t k = 0; k < totalPages_ && k < kPageSlotCount; ++k) {
        CPdf10gPage* page = document_->GetPage(pageSlots_[k].pageIndex);
        if (page != nullptr) {
            document_->DrawPage(page);
        }
    }
}
