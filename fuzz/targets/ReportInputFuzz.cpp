// The report's outside files: a picture (BMP, as a logo or companion
// picture is loaded) and the fibre-surface inspection CSV beside a picture.

#include "FuzzScratch.h"
#include "FuzzTargets.h"

#include "report/compose/PdfPageManager.h"
#include "report/picture/BmpFile.h"
#include "report/picture/BmpImage.h"
#include "report/picture/BmpTransform.h"

#include <string>

namespace lumidoc::fuzz {
namespace {

CPdfPageManager& ReportFuzzComposer()
{
    static auto* const composer = new CPdfPageManager();
    return *composer;
}

} // namespace

int32_t FuzzBmpFile(const uint8_t* data, size_t size)
{
    const std::string path = FuzzInstrumentPath(WriteFuzzScratchFile("LOGO.BMP", data, size));
    if (path.empty()) {
        return -1;
    }
    // The report's load: read, rows top-down, 24 bits, packed RGB rows.
    PdfBmpImagePtr picture;
    const int32_t loaded = ReportFuzzComposer().LoadBmpPicture(path.c_str(), picture);
    // The other depths the picture codec converts to.
    for (const uint32_t depth : {1u, 4u, 8u, 16u, 32u}) {
        PdfBmpImagePtr image(CreateBmpImage(nullptr, nullptr, nullptr));
        if (image != nullptr && ReadBmpFile(image.get(), path.c_str()) == 0) {
            ConvertBmpImageDepth(image.get(), depth);
        }
    }
    return loaded;
}

int32_t FuzzInspectionCsv(const uint8_t* data, size_t size)
{
    const std::string csv = WriteFuzzScratchFile("A001.CSV", data, size);
    if (csv.empty()) {
        return -1;
    }
    const std::string picture = FuzzInstrumentPath(csv.substr(0, csv.size() - 4) + ".BMP");
    char csvPath[CPdfPageManager::kPathSize] = {};
    char result[CPdfPageManager::kCellTextSize] = {};
    return ReportFuzzComposer().FindInspectionResult(picture.c_str(), csvPath, sizeof csvPath, result,
                                                     sizeof result);
}

} // namespace lumidoc::fuzz
