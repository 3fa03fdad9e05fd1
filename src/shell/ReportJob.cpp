// The shell's report run (CInstrumentBridge::RunReportJob): the file task
// marks the requested files in the first file accessor as the instrument's
// file screen marks them, the preset goes over as report settings and File 66
// starts the file task's report run, whose progress the shell follows through
// the job words.

#include "platform/messages/MessageIds.h"
#include "shell/InstrumentBridge.h"

#include "app/tasks/TaskOfFile.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FileTaskServices.h"
#include "grams/valid/FileMenuPages.h"
#include "params/FileAreaResult.h"
#include "params/GramAreaId.h"
#include "params/ReportJobWords.h"
#include "params/areas/FileFunction.h"
#include "platform/os/SpawnProgram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ReportJobSignal.h"
#include "report/compose/PdfPageManagerInstance.h"
#include "shell/PdfPageManagerForAppli.h"

#include <chrono>
#include <cstring>
#include <string>
#include <strings.h>

using namespace lumidoc::message_ids;

namespace {

constexpr size_t kReportJobPathSize = 512;
constexpr uint16_t kReportJobSorType = 1;
constexpr uint16_t kReportJobFgmType = 21;

bool EndsWithIgnoringCase(const std::string& text, const char* tail)
{
    const size_t length = std::strlen(tail);
    return text.size() >= length && strcasecmp(text.c_str() + text.size() - length, tail) == 0;
}

// On the file task: lists the source folder in the first accessor with only
// the job's kind of trace, marks the named files and lists the destination in
// the second. 0, or the job's refusal; `marked` counts the files found.
int32_t ListAndMarkReportFiles(const char* sourcePath, const char* destinationPath, uint16_t traceType,
                               const std::vector<std::string>& names, uint32_t& marked)
{
    TFileAccessor* accessor = GetFirstFileAccessor();
    if (accessor == nullptr || !accessor->IsDirectory(sourcePath)) {
        return CInstrumentBridge::kReportJobNotStarted;
    }
    // The pattern in the form the File area's type filter uses: a read of the
    // file type compares the two and lists the folder again when they differ,
    // which would drop the marks before the run takes them.
    accessor->SetNameFilter(traceType == kReportJobSorType ? "*.SOR" : "*.FGM");
    accessor->ListDirectory(sourcePath);
    accessor->MarkAllEntries(0);

    // Only the entries actually marked are waited for: a name the folder
    // does not hold would otherwise leave the run waiting for ever.
    const int32_t entryCount = accessor->GetEntryCount();
    marked = 0;
    for (const std::string& name : names) {
        for (int32_t n = 0; n < entryCount; ++n) {
            TFileEntry entry{};
            if (accessor->CopyListEntry(n, entry) && name == entry.name) {
                if (entry.mark == 0) {
                    accessor->SetEntryMark(n, 1);
                    ++marked;
                }
                break;
            }
        }
    }
    if (marked == 0) {
        // File 66 with nothing marked would report the entry under the
        // file dialog's cursor.
        return kMsgUnknownFileOrFolder;
    }
    if (TFileAccessor* second = GetSecondFileAccessor()) {
        second->ListDirectory(destinationPath);
    }
    return 0;
}

// On the file task: the name of the first accessor's entry under the file
// dialog's cursor; "" when there is none.
std::string CursorEntryName()
{
    TFileAccessor* accessor = GetFirstFileAccessor();
    TFileEntry entry{};
    if (accessor == nullptr || !accessor->CopyListEntry(GetFileDialogCursor().GetCursor(), entry)) {
        return {};
    }
    return std::string(entry.name, strnlen(entry.name, sizeof entry.name));
}

} // namespace

std::string CInstrumentBridge::RewriteFolderForAccessor(const std::string& folder)
{
    std::string out;
    out.reserve(folder.size() + 2);
    for (const char c : folder) {
        if (c == '\\') {
            out += '/';
        } else if (c == ':') {
            out += ":\\";
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == '/') {
        out.pop_back();
    }
    return out;
}

std::string CInstrumentBridge::PrintPdfFile(const std::string& path)
{
    const lumidoc::os::ProgramRun run =
        lumidoc::os::RunProgramKeepingErrors({"lp", "--", path}, std::chrono::milliseconds(kPrintSpoolerTimeoutMs));
    if (!run.started) {
        return "the print program lp can not be started (is it installed?)";
    }
    if (run.status == 0) {
        return {};
    }
    std::string text = run.errorText;
    for (char& c : text) {
        c = c == '\n' || c == '\r' ? ' ' : c;
    }
    const size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') + 1 - first);
    if (!text.empty()) {
        return text;
    }
    return run.status < 0 ? "lp did not end in time" : "lp ended with status " + std::to_string(run.status);
}

uint16_t CInstrumentBridge::ReportTraceType(const std::string& name)
{
    if (EndsWithIgnoringCase(name, ".SOR")) {
        return kReportJobSorType;
    }
    if (EndsWithIgnoringCase(name, ".FGM")) {
        return kReportJobFgmType;
    }
    return 0;
}

int32_t CInstrumentBridge::RunReportJob(std::string sourceFolder, std::vector<std::string> names,
                                        std::string destinationFolder)
{
    FileAreaResult.store(0);
    stoppedAt_.clear();
    if (names.empty()) {
        return 0;
    }
    auto* composer = dynamic_cast<CPdfPageManagerForAppli*>(GetPdfPageManager());
    if (composer == nullptr) {
        return kReportJobNotStarted;
    }
    composer->SetFileCounter(0);
    composer->ClearUnusableLogo();
    const std::string source = RewriteFolderForAccessor(sourceFolder);
    const std::string destination = RewriteFolderForAccessor(destinationFolder);
    const uint16_t traceType = ReportTraceType(names.front());
    if (traceType == 0) {
        return kReportJobNotStarted;
    }
    SendTraceType(traceType);
    if (source.size() >= kReportJobPathSize || destination.size() >= kReportJobPathSize) {
        return kReportJobNotStarted;
    }
    char sourcePath[kReportJobPathSize] = {};
    char destinationPath[kReportJobPathSize] = {};
    std::memcpy(sourcePath, source.data(), source.size());
    std::memcpy(destinationPath, destination.data(), destination.size());

    IFileMenuPages& pages = GetFileMenuPages();
    if (!pages.IsPageOpen(FileMenuPage::Report)) {
        pages.CloseToStopMarkAndOpen(FileMenuPage::Report);
    }
    // The file task owns the accessors' listings: it lists and marks them
    // for this job once it has finished whatever it was sent before, so no
    // listing of an earlier run can fall between the marks and the run.
    int32_t listed = kReportJobNotStarted;
    uint32_t marked = 0;
    const bool ran = GetFileTask().RunOnFileTask(
        [&] { listed = ListAndMarkReportFiles(sourcePath, destinationPath, traceType, names, marked); },
        reportRunTimeoutMs_);
    if (!ran) {
        return kRequestTimedOut;
    }
    if (listed != 0) {
        return listed;
    }
    const int32_t missingResult = marked < names.size() ? kMsgUnknownFileOrFolder : 0;

    PushReportSettings();

    const uint32_t servedBefore = lumidoc::status::GetReportRunsServed();
    PostShellRequest(kAreaFile, FileFunction::MakeReports, 0, 0);

    int32_t result = 0;
    bool failedInRun = false;
    const bool ended = lumidoc::status::WaitForReportJob(
        [&] {
            if (composer->GetFileCounter() >= marked) {
                result = missingResult;
                return true;
            }
            const int32_t areaResult = FileAreaResult.load();
            if (areaResult != 0) {
                result = areaResult;
                failedInRun = true;
                return true;
            }
            if (lumidoc::status::GetReportRunsServed() != servedBefore) {
                // The file task ended its run without the count and
                // without a failure: some file gave no report, or the job
                // was cancelled and the run ended early as asked.
                result = composer->GetFileCounter() >= marked ? missingResult
                         : JobCancelFlag.load() != 0         ? 0
                                                             : kMsgUnknownFileOrFolder;
                return true;
            }
            return false;
        },
        std::chrono::milliseconds(reportRunTimeoutMs_));
    if (!ended) {
        return kRequestTimedOut;
    }
    if (failedInRun) {
        // The run leaves the file dialog's cursor on the entry it could not
        // report (a failed run lists nothing again).
        GetFileTask().RunOnFileTask([this] { stoppedAt_ = CursorEntryName(); }, reportRunTimeoutMs_);
    }
    return result;
}
