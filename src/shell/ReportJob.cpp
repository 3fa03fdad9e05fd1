// The shell's report run (CInstrumentBridge::RunReportJob): the file task
// marks the requested files in the first file accessor as the instrument's
// file screen marks them, the preset goes over as report settings and File 66
// starts the file task's report run, whose progress the shell follows through
// the job words.

#include "platform/messages/MessageIds.h"
#include "shell/InstrumentBridge.h"

#include "app/tasks/TaskOfFile.h"
#include "grams/file/FileFileGram.h"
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
#include <map>
#include <set>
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

// What listing and marking one run found, by name.
struct ReportRunMarks {
    int32_t refused = 0;
    std::vector<std::string> marked;
    std::vector<std::string> unlisted; // left out of a full listing: a later run's
    std::vector<std::string> missing;  // not in the folder
};

// On the file task: lists the run's names of the source folder in the first
// accessor (only those names, of the job's kind of trace), marks those found
// and points the second accessor at the destination, whose path alone the
// run uses. With more names to follow, a run keeps an even count, so the
// pages of the two-trace format pair the same traces as one long run would.
ReportRunMarks ListAndMarkReportRun(const char* sourcePath, const char* destinationPath, uint16_t traceType,
                                    const std::vector<std::string>& names, bool moreFollow)
{
    ReportRunMarks marks;
    TFileAccessor* accessor = GetFirstFileAccessor();
    if (accessor == nullptr || !accessor->IsDirectory(sourcePath)) {
        marks.refused = CInstrumentBridge::kReportJobNotStarted;
        return marks;
    }
    // The pattern in the form the File area's type filter uses: a read of the
    // file type compares the two and lists the folder again when they differ,
    // which would drop the marks before the run takes them.
    accessor->SetNameFilter(traceType == kReportJobSorType ? "*.SOR" : "*.FGM");
    accessor->ListOnlyNames(names);
    accessor->ListDirectory(sourcePath);
    accessor->MarkAllEntries(0);
    const bool cut = accessor->IsListingCut();
    std::map<std::string, int32_t> listed;
    for (int32_t n = 0, count = accessor->GetEntryCount(); n < count; ++n) {
        TFileEntry entry{};
        if (accessor->CopyListEntry(n, entry) && entry.kind != kEntryMedium && entry.kind != kEntryPathPart) {
            listed.emplace(std::string(entry.name, strnlen(entry.name, sizeof entry.name)), n);
        }
    }
    std::vector<int32_t> markedEntries;
    for (const std::string& name : names) {
        if (const auto found = listed.find(name); found != listed.end()) {
            accessor->SetEntryMark(found->second, 1);
            markedEntries.push_back(found->second);
            marks.marked.push_back(name);
        } else {
            (cut ? marks.unlisted : marks.missing).push_back(name);
        }
    }
    if ((moreFollow || !marks.unlisted.empty()) && marks.marked.size() % 2 == 1 && marks.marked.size() > 1) {
        accessor->SetEntryMark(markedEntries.back(), 0);
        marks.unlisted.insert(marks.unlisted.begin(), std::move(marks.marked.back()));
        marks.marked.pop_back();
    }
    if (TFileAccessor* second = GetSecondFileAccessor()) {
        second->ListOnlyNames({});
        second->ListDirectory(destinationPath);
    }
    return marks;
}

// On the file task: both accessors list no entry until a run names its files.
void ListNoJobFiles()
{
    for (TFileAccessor* accessor : {GetFirstFileAccessor(), GetSecondFileAccessor()}) {
        if (accessor != nullptr) {
            accessor->ListOnlyNames({});
        }
    }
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
    composer->ClearUnusableLogo();
    const std::string source = RewriteFolderForAccessor(sourceFolder);
    const std::string destination = RewriteFolderForAccessor(destinationFolder);
    const uint16_t traceType = ReportTraceType(names.front());
    if (traceType == 0) {
        return kReportJobNotStarted;
    }
    if (source.size() >= kReportJobPathSize || destination.size() >= kReportJobPathSize) {
        return kReportJobNotStarted;
    }
    // From now on the accessors list only the job's files (and keep listing
    // the last job's until the next job: the notice of a run's end lists both
    // folders again after the job has returned). The type change lists the
    // folder of the job before this one: none of its files.
    if (!GetFileTask().RunOnFileTask(ListNoJobFiles, reportRunTimeoutMs_)) {
        return kRequestTimedOut;
    }
    SendTraceType(traceType);
    char sourcePath[kReportJobPathSize] = {};
    char destinationPath[kReportJobPathSize] = {};
    std::memcpy(sourcePath, source.data(), source.size());
    std::memcpy(destinationPath, destination.data(), destination.size());

    IFileMenuPages& pages = GetFileMenuPages();
    if (!pages.IsPageOpen(FileMenuPage::Report)) {
        pages.CloseToStopMarkAndOpen(FileMenuPage::Report);
    }
    // The file task's listing holds a run's files (at most a report list's
    // worth): a longer job is several runs tied into one job by the job
    // flags, each listing only its own names.
    const uint8_t jobStart = JobStartFlag.load();
    const uint8_t jobEnd = JobEndFlag.load();
    int32_t result = 0;
    bool missing = false;
    bool ranOne = false;
    size_t next = 0;
    std::vector<std::string> carried;
    while (result == 0 && (next < names.size() || !carried.empty())) {
        if (ranOne && JobCancelFlag.load() != 0) {
            break;
        }
        std::vector<std::string> run = std::move(carried);
        carried.clear();
        std::set<std::string> taken(run.begin(), run.end());
        // A name named twice is reported twice: the second time in a later run.
        while (next < names.size() && run.size() < static_cast<size_t>(CFileFileGram::kMaxReportEntries) &&
               taken.insert(names[next]).second) {
            run.push_back(names[next++]);
        }
        // The file task owns the accessors' listings: it lists and marks them
        // for this run once it has finished whatever it was sent before, so
        // no listing of an earlier run can fall between the marks and the run.
        ReportRunMarks marks;
        const bool moreFollow = next < names.size();
        if (!GetFileTask().RunOnFileTask(
                [&] { marks = ListAndMarkReportRun(sourcePath, destinationPath, traceType, run, moreFollow); },
                reportRunTimeoutMs_)) {
            result = kRequestTimedOut;
            break;
        }
        if (marks.refused != 0) {
            result = marks.refused;
            break;
        }
        missing = missing || !marks.missing.empty();
        carried = std::move(marks.unlisted);
        if (marks.marked.empty()) {
            // File 66 with nothing marked would report the entry under the
            // file dialog's cursor.
            result = carried.empty() ? 0 : kReportJobNotStarted;
            continue;
        }
        const bool lastRun = next >= names.size() && carried.empty();
        JobStartFlag.store(ranOne ? 0 : jobStart);
        JobEndFlag.store(lastRun ? jobEnd : 0);
        if (!ranOne) {
            PushReportSettings();
        }
        ranOne = true;
        result = RunMarkedReports(*composer, static_cast<uint32_t>(marks.marked.size()));
        // The next run starts once this one's file operation has ended.
        if (result == 0 && !lastRun &&
            !lumidoc::status::WaitForReportJob([] { return !GetInstrumentStatus().IsFileOperationPending(); },
                                               std::chrono::milliseconds(reportRunTimeoutMs_))) {
            result = kRequestTimedOut;
            break;
        }
    }
    JobStartFlag.store(jobStart);
    JobEndFlag.store(jobEnd);
    if (result == 0 && (missing || !ranOne) && JobCancelFlag.load() == 0) {
        // Fewer files found than named; the found ones are reported.
        result = kMsgUnknownFileOrFolder;
    }
    return result;
}

int32_t CInstrumentBridge::RunMarkedReports(CPdfPageManagerForAppli& composer, uint32_t marked)
{
    composer.SetFileCounter(0);
    const uint32_t servedBefore = lumidoc::status::GetReportRunsServed();
    PostShellRequest(kAreaFile, FileFunction::MakeReports, 0, 0);

    int32_t result = 0;
    bool failedInRun = false;
    // The run ends when the file task has served it: in the two-trace format
    // a page's first trace is counted before the call that writes the page,
    // so the count alone does not tell that the file was written.
    const bool ended = lumidoc::status::WaitForReportJob(
        [&] {
            const int32_t areaResult = FileAreaResult.load();
            if (areaResult != 0) {
                result = areaResult;
                failedInRun = true;
                return true;
            }
            if (lumidoc::status::GetReportRunsServed() != servedBefore) {
                // Without a failure: every file gave its report, or some
                // file gave none (fewer counted), or the job was cancelled
                // and the run ended early as asked.
                result = composer.GetFileCounter() >= marked || JobCancelFlag.load() != 0
                             ? 0
                             : static_cast<int32_t>(kMsgUnknownFileOrFolder);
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
