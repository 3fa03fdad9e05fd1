/*
 * Builds PDF reports from measured traces, as a file for each report or as one integrated file for
 * a whole job. CreateReportFile drives the work: it takes the companion picture and the logo, lets
 * ComposePages fill the pages, and then either saves the document or leaves it open for the next
 * call. The open document, the page records, the page counters and pass_ carry a job from call to
 * call until ResetJob ends it, so the calls of a two-trace page must come in order. The saved
 * path, the unusable logo path and the progress callback each sit behind a mutex.
 */
#include "platform/messages/MessageIds.h"
#include "shell/PdfPageManagerForAppli.h"

#include "params/AreaSetting.h"
#include "params/FileAreaResult.h"
#include "platform/status/ReportJobSignal.h"
#include "params/Gram.h"
#include "params/ReportJobWords.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "grams/file/FileFileGram.h"
#include "report/compose/PdfPageManagerInstance.h"
#include "report/compose/PdfReportText.h"
#include "report/compose/ReportAnalysisQueries.h"
#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gPageFooter.h"
#include "report/layout/Pdf10gText.h"
#include "report/layout/PdfDocument.h"
#include "report/pdf/PdfFontCode.h"
#include "report/pdf/PdfPassFailIcon.h"
#include "report/picture/BmpFile.h"
#include "report/picture/BmpImage.h"
#include "report/picture/JpegFile.h"
#include "shell/InstrumentBridge.h"
#include "shell/Settings.h"
#include "shell/ShellFiles.h"
#include "trace/markers/IEventList.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/IWaveformViewer.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

using namespace lumidoc::message_ids;

namespace {

constexpr uint16_t kAppliEventMapMenu = 13;
// The bit depth a companion picture must have.
constexpr uint32_t kAppliPictureDepth = 24;

void CopyAppliPath(char* destination, size_t size, const char* source)
{
    // A null source gives the empty text and a long one is cut: with 8 bytes of room, 7 characters
    // are kept. The size must be at least 1, because size - 1 is taken unsigned and the terminator
    // needs a place.
    const size_t length = source != nullptr ? strnlen(source, size - 1) : 0;
    if (length > 0) {
        std::memcpy(destination, source, length);
    }
    destination[length] = '\0';
}

// The text from the last "." on, or the empty text.
const char* AppliExtension(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    return dot != nullptr ? dot : "";
}

bool AppliExtensionIsBmpIgnoringCase(const char* path)
{
    const char* extension = AppliExtension(path);
    // The length test comes first, so the three letters after the dot are known to exist before
    // they are read.
    return std::strlen(extension) == 4 && extension[0] == '.' && std::toupper(extension[1]) == 'B' &&
           std::toupper(extension[2]) == 'M' && std::toupper(extension[3]) == 'P';
}

// The bit depth the BMP file itself gives (a loaded picture is already
// turned to 24 bits); 0 when it cannot be read.
uint32_t AppliBmpFileDepth(const char* path)
{
    PdfBmpImagePtr image(CreateBmpImage(nullptr, nullptr, nullptr));
    if (image == nullptr || ReadBmpFile(image.get(), path) != 0) {
        return 0;
    }
    return image->bitsPerPixel;
}

void SetAppliCell(CPdf10gListPanel& panel, int32_t row, int32_t column, const char* text)
{
    // The length passed on includes the terminating zero.
    panel.SetCellText(row, column, text, static_cast<int32_t>(std::strlen(text)) + 1);
}

// A job text of the preset (UTF-8): in the language's code page when that
// holds every character, else as UTF-8 in the embedded Unicode fonts, so
// that nothing entered is lost on the page.
void SetAppliJobCell(CPdf10gListPanel& panel, int32_t row, int32_t column, const char* field, size_t fieldSize)
{
    namespace messages = lumidoc::messages;
    const std::string text = CSettings::JobTextUtf8(field, fieldSize);
    const messages::TextCodeKind kind = messages::GetTextCodePageKind();
    char local[CSettings::kJobTextSize * 3 + 1] = {};
    char back[sizeof local * 3] = {};
    // The text goes to the code page and back, and only an unchanged result counts as whole. A
    // character the code page lacks breaks the match, and so does a text cut to fit one of the
    // buffers.
    messages::ConvertUtf8ToLocalText(kind, text.c_str(), local, sizeof local);
    messages::ConvertLocalTextToUtf8(kind, local, back, sizeof back);
    const bool whole = text == back;
    // The font code is set in both cases, so that it always matches the encoding of the text that
    // follows.
    panel.SetCellFontCode(row, column, whole ? 0 : kPdfFontCodeUnicode);
    SetAppliCell(panel, row, column, whole ? local : text.c_str());
}

} // namespace

CPdfPageManagerForAppli::CPdfPageManagerForAppli()
{
    // ResetJob is usable this early because it tests document_ before touching it.
    InitPageSlots();
    pass_ = ReportPass::kSingle;
    ResetJob();
}

// Gives -1 only for a loaded picture of the wrong size or depth. A picture that cannot be read is
// dropped and the report goes on without it, with 0 as the result.
int32_t CPdfPageManagerForAppli::TakeCompanionPicture(CGram* gram, const char* picturePath, int32_t position)
{
    CFileBaseGram* file = gram != nullptr ? gram->GetFileGram() : nullptr;
    if (file == nullptr || file->GetReportFiber() == 0) {
        return 0;
    }
    CopyAppliPath(picturePath_, kPathSize, picturePath);
    // Slot 1 belongs to the second trace of a page and slot 0 to every other position, the closing
    // call included, so that call checks the picture the first trace loaded.
    PdfBmpImagePtr& slot = pictures_[position == ReportPass::kSecondOfTwo ? 1 : 0];
    // The file's own depth is checked where the file is named: a picture
    // an earlier call of the page loaded (the closing call of a two-trace
    // page names none) was checked then.
    uint32_t fileDepth = kAppliPictureDepth;
    if (std::strcmp(AppliExtension(picturePath_), ".BMP") == 0) {
        fileDepth = AppliBmpFileDepth(picturePath_);
        // After a failed load the empty slot also skips the size and depth test below, so a
        // fileDepth of 0 does no harm.
        if (LoadBmpPicture(picturePath_, slot) != 0) {
            picturePath_[0] = '\0';
            slot.reset();
        }
    } else if (picturePath_[0] != '\0' && !IsJpegPictureFile(picturePath_)) {
        picturePath_[0] = '\0'; // no picture the PDF library could read
    }
    int32_t result = 0;
    if (slot != nullptr) {
        BmpImageDesc desc{};
        // Width and height are tested apart, so 320 by 480 passes as well. The loaded picture has
        // 24 bits even when the file had 8, which is why fileDepth is tested too.
        if (GetBmpImageInfo(slot.get(), &desc) != 0 || (desc.width != 320 && desc.width != 640) ||
            (desc.height != 240 && desc.height != 480) || desc.bitsPerPixel != kAppliPictureDepth ||
            fileDepth != kAppliPictureDepth) {
            result = -1;
        }
    }
    if (picturePath_[0] != '\0' && result != -1) {
        char letter[8];
        if (FindInspectionResult(picturePath_, inspectionCsvPath_, kPathSize, letter, sizeof letter) == 0) {
            // Any letter but "F" counts as passed. When no result is found, inspectionPassed_
            // keeps the 1 that the end of the previous CreateReportFile left.
            inspectionPassed_ = letter[0] != 'F' ? 1 : 0;
        } else {
            inspectionCsvPath_[0] = '\0';
        }
    }
    return result;
}

int32_t CPdfPageManagerForAppli::TakeLogo(const CSettings* preset)
{
    // Cleared before the preset is looked at, so that the logo of an earlier report cannot stay on
    // a page that should have none.
    logoImage_.reset();
    logoPath_[0] = '\0';
    if (preset == nullptr || preset->useMakerLogo != 0) {
        return 0;
    }
    CopyAppliPath(logoPath_, kPathSize, preset->logoPath);
    if (logoPath_[0] == '\0') {
        return 0;
    }
    // A BMP logo is loaded, any depth the codec reads turned into 24 bits;
    // the header's logo places any other from its path as a JPEG picture.
    if (AppliExtensionIsBmpIgnoringCase(logoPath_) ? LoadBmpPicture(logoPath_, logoImage_) == 0
                                                  : DescribeUnreadableJpegFile(logoPath_).empty()) {
        return 0;
    }
    logoImage_.reset();
    std::string hostPath;
    lumidoc::os::FileInfo info;
    // Tells a missing logo from one that is there but cannot be read. This needs logoPath_, so the
    // path is emptied only afterwards, and the path kept for the message comes from the preset.
    const bool there = lumidoc::util::HostPathOf(logoPath_, hostPath) && lumidoc::os::StatPath(hostPath, info) == 0 &&
                       info.isRegular;
    logoPath_[0] = '\0';
    if (!there) {
        return 0; // a missing logo is left out
    }
    std::lock_guard lock(savedPathMutex_);
    unusableLogoPath_ = preset->logoPath;
    return -1;
}

void CPdfPageManagerForAppli::SetProgressCallback(ProgressCallback callback)
{
    std::lock_guard lock(progressMutex_);
    progress_ = std::move(callback);
}

void CPdfPageManagerForAppli::TellProgress(uint32_t fileCounter, const std::optional<std::string>& startedTrace) const
{
    ProgressCallback progress;
    {
        std::lock_guard lock(progressMutex_);
        // The callback is copied under the lock and called outside it, so a callback that itself
        // calls SetProgressCallback does not deadlock. A callback replaced in the meantime may
        // therefore still run once more.
        progress = progress_;
    }
    if (progress) {
        progress(fileCounter, startedTrace);
    }
}

int32_t CPdfPageManagerForAppli::CreateReportFile(CGram* gram, const char* pdfPath, const char* picturePath,
                                                  int32_t position, int32_t flags)
{
    const CSettings* preset = Preset();
    const bool integrated = preset != nullptr && preset->integrateReports == 1;
    // The integrated name comes from the preset: a name that is no plain
    // file name would leave the destination folder.
    if (integrated && !CFileFileGram::IsPlainFileName(preset->integratedFileName)) {
        // A refused name drops the pages gathered so far. The result is stored before the signal,
        // so whoever is woken by it reads the new value.
        ResetJob();
        FileAreaResult.store(kMsgInvalidFileName);
        lumidoc::status::SignalReportJobChange();
        return kMsgInvalidFileName;
    }
    if (position != ReportPass::kFinish) {
        const IWaveformViewer* viewer = gram != nullptr ? gram->GetCurrentWaveformViewer() : nullptr;
        const CSystemInformation* information = viewer != nullptr ? viewer->GetSystemInformation() : nullptr;
        // The name of the trace marks a start; the call at the end of this method passes no name
        // and reports the new count instead. Without a viewer or its system information the name
        // is empty.
        TellProgress(fileCounter_.load(), std::string(information != nullptr ? information->GetFileName() : ""));
    }
    // A failure from here on only sets result to -1. The steps after it still run, so that the job
    // is reset, the fields of this call are emptied and the result is published in one place.
    int32_t result = CheckDocument() == 0 ? 0 : -1;
    // Has to be set before ComposePages, which picks the page count, the component table and the
    // columns by it.
    pass_ = position;
    CopyAppliPath(outputPath_, kPathSize, pdfPath);
    if (TakeCompanionPicture(gram, picturePath != nullptr ? picturePath : "", position) == -1) {
        result = -1;
    }
    if (TakeLogo(preset) == -1) {
        result = -1;
    }
    // The closing call brings no trace of its own: it composes nothing and goes on to save what
    // the first trace laid out.
    if (result != -1 && position != ReportPass::kFinish) {
        result = ComposePages(gram, flags);
    }
    // The first trace of a pair never ends a file. Without integration every other call does; with
    // it, the call also needs JobEndFlag at 1 and bit 2 in flags, so flags 2 with JobEndFlag 0
    // leaves the document open.
    const bool endsFile = integrated ? position != ReportPass::kFirstOfTwo && JobEndFlag.load() == 1 && (flags & 2) != 0
                                     : position != ReportPass::kFirstOfTwo;
    if (endsFile) {
        if (result != -1) {
            result = SaveJobDocument(preset, integrated, pdfPath != nullptr ? pdfPath : "");
        }
        ResetJob();
    } else if (result == -1) {
        // A trace that fails in the middle of an integrated job takes the pages of the earlier
        // traces with it.
        ResetJob();
    } else {
        document_->LayoutPages();
    }
    // Only what belongs to this call is emptied. The pictures stay loaded for the second half of a
    // page, and outputPath_ stays for EndCancelledJob; ResetJob clears both.
    picturePath_[0] = '\0';
    inspectionCsvPath_[0] = '\0';
    logoPath_[0] = '\0';
    inspectionPassed_ = 1;
    if (result == 0) {
        // fetch_add gives the old value, so 4 becomes 5 and 5 is reported. Calls with result 0 are
        // counted, including the first of a pair, which writes no file yet.
        const uint32_t counter = fileCounter_.fetch_add(1) + 1;
        ReportCount.fetch_add(1);
        TellProgress(counter, std::nullopt);
    }
    FileAreaResult.store(result);
    lumidoc::status::SignalReportJobChange();
    return result;
}

int32_t CPdfPageManagerForAppli::SaveJobDocument(const CSettings* preset, bool integrated, std::string target)
{
    DrawAllPages();
    if (integrated) {
        // Keeps the folder of the target and replaces the file name: "/out/trace1.PDF" with the
        // integrated name "Job7" becomes "/out/Job7.PDF". Without a slash only the new name is
        // left. An integrated save needs a preset that is not null.
        const size_t slash = target.find_last_of('/');
        target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
                 preset->integratedFileName + ".PDF";
    }
    // From here on the name that Claim returns is the one written, confirmed and kept, not the one
    // asked for.
    target = callNames_.Claim(target);
    int32_t result = SaveDocument(target.c_str());
    if (result == 0) {
        callNames_.Written(target);
        std::lock_guard lock(savedPathMutex_);
        lastSavedPath_ = target;
    } else {
        // The library's own error number means nothing to the file road: it
        // gets the file code of why the write failed.
        result = ClassifyReportWriteFailure(target);
    }
    return result;
}

int32_t CPdfPageManagerForAppli::EndCancelledJob()
{
    const CSettings* preset = Preset();
    // Saves the pages of an integrated job that was stopped before its last trace, and gives 0
    // when there is nothing to save. The output path shows whether a job is open: ResetJob empties
    // it but does not set totalPages_ back, so a second call ends here.
    if (preset == nullptr || preset->integrateReports != 1 || outputPath_[0] == '\0' || totalPages_ <= 0 ||
        !CFileFileGram::IsPlainFileName(preset->integratedFileName)) {
        return 0;
    }
    const int32_t result = SaveJobDocument(preset, true, outputPath_);
    ResetJob();
    return result;
}

std::string CPdfPageManagerForAppli::GetLastSavedPath() const
{
    // Returns a copy made under the lock, so the caller's text does not change when a later report
    // is saved.
    std::lock_guard lock(savedPathMutex_);
    return lastSavedPath_;
}

std::string CPdfPageManagerForAppli::GetUnusableLogoPath() const
{
    std::lock_guard lock(savedPathMutex_);
    return unusableLogoPath_;
}

void CPdfPageManagerForAppli::ClearUnusableLogo()
{
    std::lock_guard lock(savedPathMutex_);
    unusableLogoPath_.clear();
}

std::string CPdfPageManagerForAppli::DescribeUnusableLogo() const
{
    // The getter takes the lock and releases it again, so the file is examined without holding it.
    // The file is read anew here; if it has become usable since, the reason is empty and the
    // sentence goes without one.
    const std::string path = GetUnusableLogoPath();
    if (path.empty()) {
        return {};
    }
    std::string why = DescribeLogoFile(path);
    return "The logo file " + path + " cannot be used" + (why.empty() ? std::string() : ": " + why) +
           ". Choose another logo in Setup > Report Settings (Format page).";
}

std::string CPdfPageManagerForAppli::DescribeLogoFile(const std::string& path)
{
    if (path.empty()) {
        return {};
    }
    std::string hostPath;
    lumidoc::os::FileInfo info;
    // The checks run from the general to the particular, so that the first reason that applies is
    // the one given. An empty answer means that no reason was found.
    if (!lumidoc::util::HostPathOf(path.c_str(), hostPath) || lumidoc::os::StatPath(hostPath, info) != 0) {
        return "the file does not exist";
    }
    if (AppliExtensionIsBmpIgnoringCase(path.c_str())) {
        return DescribeUnreadableBmpFile(path.c_str());
    }
    if (!IsJpegPictureFile(path.c_str())) {
        return "it is neither a BMP picture (.bmp) nor a JPEG picture";
    }
    return DescribeUnreadableJpegFile(path.c_str());
}

int32_t CPdfPageManagerForAppli::CountEventRows(CGram* gram)
{
    IEventList* events = gram != nullptr ? gram->GetCurrentEventList() : nullptr;
    if (events == nullptr || !events->IsAnalysed()) {
        return 0;
    }
    // A table with a reference event lists it first, one row earlier.
    if (events->HasReferenceEvent()) {
        // Relies on ComposePages having set the row to 0 just before. It then takes rows -
        // firstEventRow_, so 12 events with a reference event give 12 - (-1) = 13 rows to place.
        firstEventRow_ = -1;
    }
    CAnalysisBaseGram* analysis = gram->GetAnalysisGram();
    if (analysis == nullptr) {
        return 0;
    }
    if (ReadSetting(gram->GetMenuGram(), &CMenuBaseGram::GetMenuFunction) == kAppliEventMapMenu &&
        ReadSetting(gram->GetAcquisitionGram(), &CAcquisitionBaseGram::GetStepRun) == 1) {
        return GetReportAnalysisQueries().CountMergedEventPositions(*analysis);
    }
    return analysis->GetAutoSearchEventCount();
}

void CPdfPageManagerForAppli::MapEventColumns(CGram* gram)
{
    columnCount_ = kEventColumnCount;
    for (int32_t k = 0; k < kEventColumnCount; ++k) {
        columnMap_[k] = k;
    }
    CFileBaseGram* file = gram != nullptr ? gram->GetFileGram() : nullptr;
    // A single report shows every column in its own place; the choice of columns applies to
    // two-trace pages only.
    if (pass_ == ReportPass::kSingle || file == nullptr) {
        return;
    }
    for (int32_t k = 0; k < kEventColumnCount; ++k) {
        if (file->GetFunction81(static_cast<uint16_t>(k)) != 0) {
            continue;
        }
        // Each hidden column moves the later ones one place to the left and gets -1 itself. With
        // columns 1 and 3 of 0 to 4 hidden, columns 0, 2 and 4 land in places 0, 1 and 2.
        for (int32_t j = k + 1; j < kEventColumnCount; ++j) {
            columnMap_[j] -= 1;
        }
        columnMap_[k] = -1;
        columnCount_ -= 1;
    }
    if (columnCount_ <= 0) {
        // With no column left the event table counts as placed already. ComposePages clears these
        // marks first, so this has to run after that.
        sectionPlaced_[PdfLayoutKey::kEventTable] = 1;
    }
}

CPdfPageManagerForAppli::PageRecord* CPdfPageManagerForAppli::PageRecordAt(int32_t k)
{
    // Makes the missing pages up to k. Both halves of a page are laid out at once: the first build
    // gets -1 and gives the page id, the second adds its components to that same page.
    while (static_cast<int32_t>(pageRecords_.size()) <= k) {
        PageRecord record;
        const int32_t kept = pass_;
        pass_ = ReportPass::kFirstOfTwo;
        record.pageId = BuildPageLayout(-1, record.tables[0]);
        pass_ = ReportPass::kSecondOfTwo;
        BuildPageLayout(record.pageId, record.tables[1]);
        // Put back before the test below, so that a failed layout does not leave the wrong pass
        // behind.
        pass_ = kept;
        if (record.pageId < 0) {
            return nullptr;
        }
        pageRecords_.push_back(record);
    }
    // The pointer goes into a vector and holds only until the next page is added.
    return &pageRecords_[static_cast<size_t>(k)];
}

int32_t CPdfPageManagerForAppli::ComposePages(CGram* gram, int32_t flags)
{
    pagesComposed_ = 0;
    const CSettings* preset = Preset();
    const bool integrated = preset != nullptr && preset->integrateReports == 1;
    // Picks the pages this trace fills. A fresh start uses page 0; in an integrated job the next
    // trace begins at the old pagesNeeded_, so 1 becomes page index 1 with 2 needed. The second
    // trace of a pair goes back to the page where the first began.
    if (!integrated || (flags & 1) != 0) {
        pagesNeeded_ = 1;
        firstPageIndex_ = 0;
    } else if (pass_ == ReportPass::kSecondOfTwo) {
        pagesNeeded_ = firstPageIndex_ + 1;
    } else {
        firstPageIndex_ = pagesNeeded_;
        pagesNeeded_ += 1;
    }
    if (pass_ != ReportPass::kSecondOfTwo) {
        totalPages_ = 0;
    }
    for (int32_t& placed : sectionPlaced_) {
        placed = 0;
    }
    // These starting values must be in place before the next calls: CountEventRows may lower
    // firstEventRow_ to -1, and MapEventColumns may mark the event table as placed.
    firstEventRow_ = 0;
    eventMapFirst_ = 0;
    NoteUnlistedEvents(gram);
    const int32_t rows = CountEventRows(gram);
    MapEventColumns(gram);

    // The bound and the first row are members read anew in each round, so a change made while one
    // page is written counts for the next.
    for (int32_t p = firstPageIndex_; p < pagesNeeded_; ++p) {
        const int32_t remaining = rows - firstEventRow_;
        PageRecord* record = PageRecordAt(p);
        if (record == nullptr) {
            return -1;
        }
        document_->LayoutPages();
        const int32_t written = WriteFirstPage(gram, record->pageId,
                                               record->tables[pass_ == ReportPass::kSecondOfTwo ? 1 : 0], remaining);
        pagesComposed_ += 1;
        if (written != 0) {
            return written;
        }
    }
    // The longer trace of a pair sets the total: when the first filled 3 pages and the second 2,
    // it stays 3; with 4 for the second it becomes 4.
    if (!(pass_ == ReportPass::kSecondOfTwo && totalPages_ >= pagesComposed_ + firstPageIndex_)) {
        totalPages_ = pagesComposed_ + firstPageIndex_;
    }
    // Numbers all pages from the first again, because each trace added to an integrated file
    // raises the total on the earlier pages too.
    for (int32_t k = 0; k < totalPages_ && k < static_cast<int32_t>(pageRecords_.size()); ++k) {
        const PageRecord& record = pageRecords_[static_cast<size_t>(k)];
        CPdf10gPage* page = document_->GetPage(record.pageId);
        if (auto* footer = FindComponent<CPdf10gPageFooter>(page, record.tables[0], PdfLayoutKey::kPageFooter)) {
            footer->SetPageNumber(k + 1, totalPages_);
        }
    }
    return 0;
}

void CPdfPageManagerForAppli::DrawAllPages()
{
    if (passFailIcon_ != nullptr) {
        // Drawing waits until the document is saved, as the page totals in the footers can change
        // with every trace before that.
        passFailIcon_->Draw();
    }
    for (int32_t k = 0; k < totalPages_ && k < static_cast<int32_t>(pageRecords_.size()); ++k) {
        if (CPdf10gPage* page = document_->GetPage(pageRecords_[static_cast<size_t>(k)].pageId)) {
            document_->DrawPage(page);
        }
    }
}

void CPdfPageManagerForAppli::ResetJob()
{
    pagesNeeded_ = 1;
    outputPath_[0] = '\0';
    picturePath_[0] = '\0';
    for (PdfBmpImagePtr& picture : pictures_) {
        picture.reset();
    }
    // The records hold page ids and component tables of the document, so they go together with its
    // pages. The document object itself is kept for the next job.
    pageRecords_.clear();
    if (document_ != nullptr) {
        document_->Reset();
        document_->ClearPages();
    }
    // The next report lays out pages of its own: the components the removed
    // pages pointed at go with them, so a long run keeps no report's pages.
    ReleasePageComponents();
}

void CPdfPageManagerForAppli::FillPageHeader(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table,
                                             float left, float bottom, float right, float top)
{
    // The base class fills the header first; the preset's job texts then replace the job
    // information, unless the preset asks for the data of the file.
    CPdfPageManager::FillPageHeader(gram, page, table, left, bottom, right, top);
    const CSettings* preset = Preset();
    if (preset == nullptr || preset->useFileData != 0 ||
        preset->sections[CSettings::kSectionJobInformation] != 1) {
        return;
    }
    auto* title = FindComponent<CPdf10gText>(page, table, PdfLayoutKey::kJobInformationTitle);
    auto* panel = FindComponent<CPdf10gListPanel>(page, table, PdfLayoutKey::kJobInformation);
    if (panel == nullptr) {
        return;
    }
    char fiberType[kCellTextSize];
    char currentData[kCellTextSize];
    GetFiberTypeName(preset->fiberType, fiberType, sizeof fiberType);
    GetCurrentDataFlagName(preset->currentDataFlag, currentData, sizeof currentData);
    // The size travels with the pointer, because sizeof gives the length of the array only on the
    // preset's own field.
    struct JobField {
        const char* field;
        size_t size;
    };
    const JobField firstColumn[] = {{preset->label, sizeof preset->label},
                                    {preset->companyName, sizeof preset->companyName},
                                    {preset->name, sizeof preset->name},
                                    {preset->fiberId, sizeof preset->fiberId},
                                    {nullptr, 0},
                                    {preset->cableId, sizeof preset->cableId},
                                    {preset->cableCode, sizeof preset->cableCode},
                                    {preset->reportingDate, sizeof preset->reportingDate}};
    for (int32_t row = 0; row < 8; ++row) {
        // The row without a field is the fiber type, which the preset holds as a code and
        // GetFiberTypeName has turned into text.
        if (firstColumn[row].field == nullptr) {
            SetAppliCell(*panel, row, 1, fiberType);
        } else {
            SetAppliJobCell(*panel, row, 1, firstColumn[row].field, firstColumn[row].size);
        }
    }
    SetAppliJobCell(*panel, 0, 3, preset->originatingLocation, sizeof preset->originatingLocation);
    SetAppliJobCell(*panel, 1, 3, preset->terminatingLocation, sizeof preset->terminatingLocation);
    SetAppliCell(*panel, 2, 3, currentData);
    page->FitChild(panel);
    // Whether the panel is still visible after fitting tells if it found its place. If not, its
    // title is hidden too, so that no heading stands alone.
    if (panel->IsVisible()) {
        SetPlaced(PdfLayoutKey::kJobInformation, true);
    } else if (title != nullptr) {
        title->SetVisible(false);
    }
}

std::unique_ptr<CPdfPageManager> MakePdfPageManagerForAppli()
{
    return std::make_unique<CPdfPageManagerForAppli>();
}

CPdfPageManagerForAppli* InstallPdfPageManagerForAppli(CInstrumentBridge& bridge)
{
    // The factory has to be set before the manager is asked for. When the manager is of another
    // class the cast gives null, no preset source is set and the caller gets null.
    SetPdfPageManagerFactory(&MakePdfPageManagerForAppli);
    auto* composer = dynamic_cast<CPdfPageManagerForAppli*>(GetPdfPageManager());
    if (composer != nullptr) {
        // The bridge is captured by reference and must outlive the use of this source. Its
        // presetInUse is read on each call, so a preset chosen later is picked up.
        composer->SetPresetSource([&bridge]() -> const CSettings* { return bridge.presetInUse; });
    }
    return composer;
}
