#pragma once
// The PC program's report composer: the instrument's composer with the job
// information, logo and file rules of the preset in use, reports of a job
// collected into one integrated PDF when the preset asks for it, and a
// count of the finished report files that the shell's job watches.

#include "report/compose/PdfPageManager.h"
#include "shell/ReportCallNames.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CInstrumentBridge;
class CSettings;

class CPdfPageManagerForAppli : public CPdfPageManager {
public:
    // The preset in use, read at every report; null leaves every preset rule out.
    using PresetSource = std::function<const CSettings*()>;
    // The progress dialog's feed: as each report starts, the file counter so
    // far and the name of the trace file being composed; after each finished
    // report, the new counter and no name.
    using ProgressCallback = std::function<void(uint32_t fileCounter, const std::optional<std::string>& startedTrace)>;

    CPdfPageManagerForAppli();

    void FillPageHeader(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table, float left, float bottom,
                        float right, float top) override;
    // position: ReportPass; flags: bit 0 first file of the job, bit 1 last.
    // 0, -1, 608 for a refused integrated name, or the file code of a failed
    // save (620, 629, 704, ClassifyReportWriteFailure); the
    // result is also stored in FileAreaResult.
    int32_t CreateReportFile(CGram* gram, const char* pdfPath, const char* picturePath, int32_t position,
                             int32_t flags) override;
    int32_t ComposePages(CGram* gram, int32_t flags);
    void DrawAllPages();
    // Ends a job; the logo is kept for the next report to replace.
    void ResetJob();

    // After a cancelled run: writes the integrated document of the reports
    // made so far, which no last report has ended. 0 when there is none to
    // write, or the save's result.
    int32_t EndCancelledJob();

    uint32_t GetFileCounter() const { return fileCounter_.load(); }
    void SetFileCounter(uint32_t value) { fileCounter_.store(value); }
    void SetPresetSource(PresetSource source) { presetSource_ = std::move(source); }
    // The file task calls the callback while a job's worker may replace it.
    void SetProgressCallback(ProgressCallback callback);
    // The instrument path of the last PDF written ("" before the first).
    std::string GetLastSavedPath() const;
    // The preset's logo path when the last report failed because the logo
    // file is there but is no picture the composer can use; "" otherwise.
    // A job clears it at its start.
    std::string GetUnusableLogoPath() const;
    void ClearUnusableLogo();
    // The text that names the unusable logo with why and what to do, ""
    // when there is none.
    std::string DescribeUnusableLogo() const;
    // Why a logo file (host or instrument path) can not go into a report:
    // missing, neither a .BMP name nor a JPEG picture, or what the BMP
    // reader or the PDF library's JPEG placing refuses; "" for a usable one
    // and for no path.
    static std::string DescribeLogoFile(const std::string& path);
    // The names of the reports made in one call of the shell (a batch run,
    // one window command): none replaces another.
    CReportCallNames& CallNames() { return callNames_; }
    const CReportCallNames& CallNames() const { return callNames_; }
    int32_t GetPageRecordCount() const { return static_cast<int32_t>(pageRecords_.size()); }

private:
    struct PageRecord {
        int32_t pageId = -1;
        int32_t kind = 0;
        // The page laid out for position 1 (and 0) and for position 2.
        PageComponentIndex tables[2];
    };

    const CSettings* Preset() const { return presetSource_ ? presetSource_() : nullptr; }
    // The companion picture and its inspection result; -1 for a picture
    // that is no 24-bit BMP of 320 or 640 by 240 or 480.
    int32_t TakeCompanionPicture(CGram* gram, const char* picturePath, int32_t position);
    // The preset's logo: a .BMP file turned into 24 bits whatever depth it
    // has, or any other a JPEG picture the header places from its path. A
    // missing logo file (or one that is no regular file) is left out; -1
    // (the path kept as the unusable logo) for a logo file that is there but
    // is no such picture.
    int32_t TakeLogo(const CSettings* preset);
    // Draws the pages and saves them at target (the integrated name in its
    // folder when integrated): 0 or the file code of the failed save.
    int32_t SaveJobDocument(const CSettings* preset, bool integrated, std::string target);
    // The event rows of the trace and eventRowOffset.
    int32_t CountEventRows(CGram* gram);
    void MapEventColumns(CGram* gram);
    // The page of record k, built in both positions when it is new.
    PageRecord* PageRecordAt(int32_t k);
    // Calls a copy of the progress callback taken under progressMutex_, so
    // the worker can replace it meanwhile.
    void TellProgress(uint32_t fileCounter, const std::optional<std::string>& startedTrace) const;

    std::atomic<uint32_t> fileCounter_{0};
    int32_t firstPageIndex_ = 0;
    std::vector<PageRecord> pageRecords_;
    PresetSource presetSource_;
    mutable std::mutex progressMutex_;
    ProgressCallback progress_;
    // Guards the two paths the shell's threads read.
    mutable std::mutex savedPathMutex_;
    std::string lastSavedPath_;
    std::string unusableLogoPath_;
    CReportCallNames callNames_;
};

std::unique_ptr<CPdfPageManager> MakePdfPageManagerForAppli();
// Installs the PC composer as the process's composer, reading the preset in
// use from the bridge. Called by the shell core before the firmware starts.
CPdfPageManagerForAppli* InstallPdfPageManagerForAppli(CInstrumentBridge& bridge);
