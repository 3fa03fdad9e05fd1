/*
 * Runs a print job in two stages: the pictures are first composed and written as numbered BMP
 * files, then the files are read back and handed to the spooler. The count of pictures written
 * links the stages, as it gives both the next file number and the range to read back. Between them
 * the task is told that printing has started, and an active light source stops the job. The area's
 * grams for the print and file-print kinds are registered here too.
 */
#include "grams/print/PrintPrintGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/print/FilePrintGrams.h"
#include "grams/print/PrintSpooler.h"
#include "params/GramContainers.h"
#include "params/GramKindRegistry.h"
#include "params/areas/NotifyFunction.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "report/picture/Bitmap.h"
#include "report/picture/BmpFile.h"
#include "report/picture/BmpImage.h"
#include "report/picture/BmpTransform.h"
#include "report/picture/ImagePool.h"
#include "gfx/DisplaySurfaces.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kPrintPathBytes = 512;
constexpr int32_t kPrintPaletteEntries = 256;

void PrintOsDelay(int32_t milliseconds) { OsDelay(milliseconds); }

// Atomic, so that the delay can be replaced while a job on another thread reads it.
std::atomic<CPrintPrintGram::PrintDelay> printDelay{&PrintOsDelay};

struct PrintImageDeleter {
    void operator()(BmpImage* image) const { DestroyBmpImage(image); }
};

// "IMAGE%03d.BMP" of the picture number in the IMAGE folder; false without
// an IMAGE folder or when it does not fit.
bool PrintPicturePath(int32_t number, char* path, size_t size)
{
    const char* folder = lumidoc::util::GetImageFolder();
    if (folder[0] == '\0') {
        return false;
    }
    char name[32];
    std::snprintf(name, sizeof name, "IMAGE%03d.BMP", number);
    const char* const parts[] = {folder, name, nullptr};
    return lumidoc::util::JoinPath(parts, path, size) == 1;
}

// Clears the way for a new picture: a regular file or a symbolic link of the
// name is removed (the link itself); false when anything else (a folder)
// holds the name, which then stays.
bool ClearPrintPicturePath(const char* path)
{
    std::string host;
    if (!lumidoc::util::HostPathOf(path, host)) {
        return false;
    }
    lumidoc::os::FileInfo info;
    // A failed status query is taken to mean that the name is free.
    if (lumidoc::os::StatPath(host, info, false) != 0) {
        return true;
    }
    if (!info.isRegular && !info.isSymlink) {
        return false;
    }
    GetSecondFileAccessor()->DeleteFile(path);
    return true;
}

// The display's palette; the built-in entry where the driver gives none.
void FillPrintPalette(BmpPalette& palette)
{
    for (int32_t i = 0; i < kPrintPaletteEntries; ++i) {
        // The entry is stored in the order blue, green, red, reserved, as BMP colour tables have
        // it, hence red goes to index 2.
        uint8_t* entry = palette[i];
        if (LcdGetPaletteEntry(i, &entry[2], &entry[1], &entry[0]) != 0) {
            GetDefaultPaletteEntry(i, &entry[2], &entry[1], &entry[0]);
        }
        entry[3] = 0;
    }
}

} // namespace

CPrintPrintGram::CPrintPrintGram(CGram* owner) : CPrintValidGram(owner), pictureWidth_(kPictureWidth) {}

CPrintPrintGram::~CPrintPrintGram() = default;

void CPrintPrintGram::SetPrintDelay(PrintDelay delay)
{
    printDelay.store(delay != nullptr ? delay : &PrintOsDelay);
}

int32_t CPrintPrintGram::ExecutePrint()
{
    if (const int32_t valid = CPrintValidGram::ExecutePrint(); valid != 0) {
        return valid;
    }
    GetInstrumentStatus().SetFileAccessBusy(true);
    const char* folder = lumidoc::util::GetImageFolder();
    TFileAccessor* accessor = GetSecondFileAccessor();
    if (!accessor->IsDirectory(folder)) {
        accessor->MakeDirectory(folder);
    }

    // Goes through the replaceable delay, so a function set by SetPrintDelay takes the place of
    // the real 200 ms wait.
    printDelay.load()(200);
    ComposePictures();

    // In a container of another type the cast gives null; the notice is then left out and the job
    // goes on.
    CGramOfPrint* container = dynamic_cast<CGramOfPrint*>(GetOwner());
    if (IPrintTask* task = container != nullptr ? container->GetPrintTask() : nullptr) {
        GramFunctionRequest notice{};
        notice.origin = 0;
        notice.requester = task->GetRequesterId();
        notice.operation = kOperationSet;
        notice.area = kAreaNotify;
        notice.function = NotifyFunction::PrintStarted;
        notice.SetValue16(0);
        task->PostToNotify(notice);
    }

    const CInstrumentStatus& status = GetInstrumentStatus();
    // Tested only after composing, so the picture files exist even when this result keeps them
    // from the printer.
    if (status.IsOpticalLightSourceOn() || status.IsVisibleLightSourceOn()) {
        return kPrintLightEmitting;
    }
    return PrintPictures();
}

void CPrintPrintGram::WritePicture(const uint8_t* pixels, int32_t width, int32_t height)
{
    BmpImageDesc desc{};
    desc.pixels = const_cast<uint8_t*>(pixels);
    desc.width = width;
    // One byte per pixel and no padding, so callers must pass rows packed at exactly the given
    // width.
    desc.rowBytes = width;
    desc.height = height;
    desc.bitsPerPixel = 8;
    desc.paletteColours = kPrintPaletteEntries;
    desc.imageBytes = width * height;
    FillPrintPalette(desc.palette);

    std::unique_ptr<BmpImage, PrintImageDeleter> image(CreateBmpImage(nullptr, ImagePoolAlloc, ImagePoolFree));
    // The rows are flipped because BMP files normally store the bottom row first. A picture that
    // fails here uses up no number.
    if (image == nullptr || width <= 0 || height <= 0 || SetBmpImagePixels(image.get(), &desc) != 0 ||
        FlipBmpImageRows(image.get()) != 0) {
        return;
    }
    char path[kPrintPathBytes];
    const bool named = PrintPicturePath(pictureCount_, path, sizeof path);
    // The number is used up even if the file cannot be written, so later pictures keep their
    // places.
    ++pictureCount_;
    if (named && ClearPrintPicturePath(path)) {
        WriteBmpFile(image.get(), path);
    }
}

int32_t CPrintPrintGram::PrintPictures()
{
    if (GetPrintEnable() != 1) {
        return 0;
    }
    std::vector<std::string> pages;
    for (int32_t number = 0; number < pictureCount_; ++number) {
        char path[kPrintPathBytes];
        std::string host;
        if (!PrintPicturePath(number, path, sizeof path) || !lumidoc::util::HostPathOf(path, host)) {
            continue;
        }
        CBitmap bitmap(ImagePoolAlloc, ImagePoolFree);
        // Reading the file back proves it is a usable picture; one that fails is left out and the
        // others are still printed.
        if (bitmap.ReadBmp(path)) {
            pages.push_back(host);
        }
    }
    return pages.empty() ? 0 : SpoolPicturesToPrinter(pages);
}

void RegisterPrintKindGrams()
{
    RegisterGramKind(kAreaPrint, GramKind::Print, &MakeGram<CPrintPrintGram>);
    // The file-print kind needs both grams: the print one chooses the first file, the notify one
    // each file after it.
    RegisterGramKind(kAreaPrint, GramKind::FilePrint, &MakeGram<CPrintFilePrintGram>);
    RegisterGramKind(kAreaNotify, GramKind::FilePrint, &MakeGram<CNotifyFilePrintGram>);
}
