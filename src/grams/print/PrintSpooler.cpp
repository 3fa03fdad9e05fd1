/*
 * Sends picture files to the printer in up to two attempts. SpoolPicturesToPrinter runs "lp" on
 * the files as they are; a positive status leads to SpoolPrintPngPages, which converts them,
 * prints the copies and deletes them. Both attempts go through RunPrintSpooler, and its status
 * alone decides success.
 */
#include "grams/print/PrintSpooler.h"

#include "grams/print/PrintPrintGram.h"
#include "platform/os/Os.h"
#include "platform/os/SpawnProgram.h"
#include "report/picture/Bitmap.h"
#include "report/picture/BmpImage.h"
#include "report/picture/ImagePool.h"
#include "report/picture/PngWriter.h"

#include <chrono>
#include <filesystem>

namespace {

// Applies to each run of "lp", so a refused first run followed by the PNG run may take nearly
// twice this long.
constexpr std::chrono::seconds kPrintSpoolerTimeLimit{30};

int RunPrintSpooler(const std::vector<std::string>& hostPaths)
{
    std::vector<std::string> argv{"lp", "--"};
    argv.insert(argv.end(), hostPaths.begin(), hostPaths.end());
    return lumidoc::os::RunProgram(argv, kPrintSpoolerTimeLimit);
}

// The picture as a PNG file of the same name in the folder; false when it
// cannot be read or written.
bool ConvertPrintPageToPng(const std::string& bmpPath, const std::string& folder, std::string& pngPath)
{
    CBitmap bitmap(ImagePoolAlloc, ImagePoolFree);
    BmpImageDesc desc{};
    if (!bitmap.ReadBmp(bmpPath.c_str()) || !bitmap.FlipRows() || !bitmap.GetInfo(desc)) {
        return false;
    }
    // Only the stem is kept: "IMAGE003.BMP" becomes "IMAGE003.PNG" in the folder, so the stems
    // within one job must differ.
    pngPath = folder + "/" + std::filesystem::path(bmpPath).stem().string() + ".PNG";
    return WritePngFile(&desc, pngPath.c_str(), nullptr) == 0;
}

// Converts every page to PNG in a new private folder and prints those.
int32_t SpoolPrintPngPages(const std::vector<std::string>& hostPaths)
{
    std::error_code error;
    std::string folder = (std::filesystem::temp_directory_path(error) / "lumidoc-print-XXXXXX").string();
    if (error || lumidoc::os::MakeUniqueDirectory(folder) != 0) {
        return kPrintPrinterNotFound;
    }
    std::vector<std::string> pages;
    for (const std::string& path : hostPaths) {
        std::string page;
        if (ConvertPrintPageToPng(path, folder, page)) {
            pages.push_back(page);
        }
    }
    // A page that failed to convert is left out and the rest still print. With no page left "lp"
    // is not started, as without file names it would read standard input.
    const bool printed = !pages.empty() && RunPrintSpooler(pages) == 0;
    for (const std::string& page : pages) {
        lumidoc::os::RemoveFile(page);
    }
    lumidoc::os::RemoveDirectory(folder);
    return printed ? 0 : kPrintPrinterNotFound;
}

} // namespace

int32_t SpoolPicturesToPrinter(const std::vector<std::string>& hostPaths)
{
    const int status = RunPrintSpooler(hostPaths);
    if (status == 0) {
        return 0;
    }
    // A negative status ends the job at once; only an "lp" that ran and reported failure is worth
    // a second try with PNG.
    return status < 0 ? kPrintPrinterNotFound : SpoolPrintPngPages(hostPaths);
}
