// The report-file operations of the composer in their smallest working form,
// until the page sequence and the first-page writer replace them.

#include "report/compose/PdfPageManager.h"

#include "report/layout/PdfDocument.h"
#include "report/picture/BmpFile.h"
#include "report/picture/BmpImage.h"
#include "report/picture/BmpTransform.h"

#include <cstring>

// Each call reports failure and changes nothing, whatever arguments come in.
int32_t CPdfPageManager::CreateReportFile(CGram* /*gram*/, const char* /*outputPath*/, const char* /*picturePath*/,
                                          int32_t /*pass*/, int32_t /*flags*/)
{
    return -1;
}

// IsValid answers 0 for a usable document, so the test is for zero; a missing document gives -1 as
// well.
int32_t CPdfPageManager::CheckDocument() const
{
    return document_ != nullptr && document_->IsValid() == 0 ? 0 : -1;
}

int32_t CPdfPageManager::SaveDocument(const char* path)
{
    return document_ != nullptr ? document_->SaveToFile(path) : -1;
}

// A filled slot counts as success and is kept, whatever the path. Otherwise the picture is built
// in a local image and moved into the slot only after each step has succeeded, so a failure leaves
// the slot empty.
int32_t CPdfPageManager::LoadBmpPicture(const char* path, PdfBmpImagePtr& image)
{
    if (image != nullptr) {
        return 0;
    }
    PdfBmpImagePtr loaded(CreateBmpImage(nullptr, nullptr, nullptr));
    BmpImageDesc desc{};
    if (loaded == nullptr || ReadBmpFile(loaded.get(), path) != 0 || FlipBmpImageRows(loaded.get()) != 0 ||
        GetBmpImageInfo(loaded.get(), &desc) != 0) {
        return -1;
    }
    image = std::move(loaded);
    return 0;
}

// Returning 1 means that no result was found. Both texts are emptied where there is room, so the
// caller can still read them as strings.
int32_t CPdfPageManager::FindInspectionResult(const char* /*picturePath*/, char* csvPath, size_t csvPathSize,
                                              char* result, size_t resultSize)
{
    if (csvPath != nullptr && csvPathSize > 0) {
        csvPath[0] = '\0';
    }
    if (result != nullptr && resultSize > 0) {
        result[0] = '\0';
    }
    return 1;
}

// Only the header is written. The result tells whether the page exists, not whether a header was
// found on it.
int32_t CPdfPageManager::WriteFirstPage(CGram* gram, int32_t pageIndex, const PageComponentIndex& table,
                                        int32_t /*remaining*/)
{
    CPdf10gPage* page = document_ != nullptr ? document_->GetPage(pageIndex) : nullptr;
    if (page == nullptr) {
        return -1;
    }
    WritePageHeader(gram, page, table);
    return 0;
}
