// The multi-fibre project file as a whole: its save (File 52) with the
// loss-test CSV beside it, its open with the judgement of every trace
// recomputed, and the open of a packed project.

#include "grams/file/FileFileGram.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/io/FileInterface.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "fileio/project/FileIoMulticoreFiber.h"
#include "fileio/project/MulticoreProjectRecords.h"
#include "grams/file/FileTextLines.h"
#include "grams/file/ProjectAreaNames.h"
#include "grams/file/ProjectPaths.h"
#include "grams/valid/AnalysisValidGram.h"
#include "params/Gram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/FileUtil.h"
#include "platform/util/PrivateFolder.h"
#include "platform/util/ZipExtractor.h"
#include "platform/values/StorageMedia.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

// Saves, opens and unpacks multi-fibre projects. A save translates the project data into
// projectRecord_, writes that record to the path the project names, and then writes the CSV. A
// load goes the other way: file to record, record to project data, then the place of the file, and
// where asked for a fresh judgement of each trace. Opening a packed project only brings the files
// into the current folder and then relies on the same load. Save and load share projectRecord_ and
// translate_, so both reset the record before filling it.
constexpr int32_t kProjectFolderDeleteKind = 1;
// The dot and three letters, as in ".mpj". The code below cuts this many characters off the end
// without looking at them.
constexpr size_t kProjectExtensionLength = 4;
constexpr size_t kPackedPathLimit = 259;
constexpr int32_t kProjectJudgementNone = 0;
constexpr int32_t kProjectJudgementPass = 1;
constexpr int32_t kProjectJudgementFail = 2;

bool ProjectPathExists(const char* path)
{
    return lumidoc::util::TestPathKind(path, 16) != 0;
}

bool IsProjectSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The text after the last separator of the path.
const char* ProjectBaseName(const char* path)
{
    const char* base = path;
    for (const char* c = path; *c != '\0'; ++c) {
        if (IsProjectSeparator(*c)) {
            base = c + 1;
        }
    }
    return base;
}

// Where a project file lies: the root of its medium and the folder between
// that root and the file, "/" in front. Without a medium, an empty root and
// the file's whole folder.
struct ProjectPlace {
    std::string root;
    std::string folder;
};

// With a two-character root, "D:/DATA/MPJ/A.mpj" gives the folder "/DATA/MPJ". For "D:/A.mpj" the
// lone "/" is stripped and then put back by the last step, so a file in the root has the folder
// "/". Without a medium, "x/y/A.mpj" gives an empty root and "x/y".
ProjectPlace FindProjectPlace(const char* path)
{
    const char* const base = ProjectBaseName(path);
    size_t rootLength = 0;
    const int32_t medium = lumidoc::values::FindProjectMediumOfPath(path, &rootLength);
    const char* const root = medium >= 0 ? lumidoc::values::GetProjectMediumRoot(medium) : "";
    const char* const folder = path + rootLength;
    // The comparison guards the string's range: a root that reaches as far as the file name leaves
    // no folder, and a start beyond the end would be an invalid range.
    ProjectPlace place{root, folder < base ? std::string(folder, base) : std::string()};
    while (!place.folder.empty() && IsProjectSeparator(place.folder.back())) {
        place.folder.pop_back();
    }
    if (medium >= 0 && (place.folder.empty() || !IsProjectSeparator(place.folder.front()))) {
        place.folder.insert(0, "/");
    }
    return place;
}

// The judgement of the trace in slot n after a reload: 0 without a trace or
// events, 2 when the event table fails, else 1.
int32_t JudgeLoadedTrace(CGram& gram, int32_t n)
{
    IWaveformViewer* viewer = gram.GetWaveformViewerAt(n);
    IEventList* events = viewer != nullptr ? viewer->GetEventList() : nullptr;
    // The null tests must stay ahead of the calls they protect. A trace without events counts as
    // not judged rather than as passed, since there is nothing in it that could fail.
    if (viewer == nullptr || viewer->GetWaveform() == nullptr || !viewer->GetWaveform()->HasData() ||
        events == nullptr || events->GetEventCount() == 0) {
        return kProjectJudgementNone;
    }
    // When the analysis gram is absent or of another type, the event table is judged with 0 for
    // both settings.
    auto* analysis = dynamic_cast<CAnalysisValidGram*>(gram.GetAnalysisGram());
    const int32_t splitter = analysis != nullptr ? analysis->GetSplitterValue() : 0;
    const int32_t origin = analysis != nullptr ? analysis->GetTotalLossMode() : 0;
    return events->HasFailure(splitter, origin) ? kProjectJudgementFail : kProjectJudgementPass;
}

} // namespace

int32_t CFileFileGram::RunFunction52()
{
    return ExecuteProjectSave();
}

int32_t CFileFileGram::ExecuteProjectSave()
{
    // The qualified name calls the base step directly. A plain RunFunction52() would come back
    // through the override above and recurse without end.
    const int32_t valid = CFileValidGram::RunFunction52();
    return valid != 0 ? valid : SaveMultiFiberProject();
}

// The project, the length of its path, the medium and the translation are all checked before
// anything is written, so these failures leave the stored file untouched.
int32_t CFileFileGram::SaveMultiFiberProject()
{
    CGram* owner = GetOwner();
    CMulticoreFiberProjectDataBase* project = owner != nullptr ? owner->GetMulticoreProjectDataBase() : nullptr;
    if (project == nullptr) {
        return kFileErrorWrite;
    }
    char path[kProjectPathSize];
    if (!BuildProjectFilePath(project->GetRootPath(), project->GetFolder(), project->GetProjectFileName(), path)) {
        return kMsgPathNameTooLong;
    }
    if (!CheckMedium()) {
        return kMsgMediumNotRecognized;
    }
    // Load and save use the same record; without the reset, entries of an earlier project could
    // remain in it.
    projectRecord_->Reset();
    if (!translate_.StoreMulticoreProject(owner, projectRecord_.get())) {
        return kFileErrorWrite;
    }
    // The writer puts the new file in the old one's place only when whole.
    {
        const CFileAccessBusyScope busy;
        // A new project's folder (DATA\MPJ of a fresh internal memory) is
        // made with its first save; a medium that is not there makes none.
        char folder[kProjectPathSize];
        // An empty file name makes BuildProjectFilePath deliver the folder alone. A project
        // without a root path skips this step.
        if (project->GetRootPath()[0] != '\0' &&
            BuildProjectFilePath(project->GetRootPath(), project->GetFolder(), "", folder) &&
            lumidoc::util::TestPathKind(folder, 4) == 0) {
            lumidoc::util::MakeDirectoryTree(folder);
        }
        std::vector<uint8_t> buffer(CFileIoMulticoreFiber::kWorkBufferSize);
        CFileInterface file;
        CFileIoMulticoreFiber writer;
        // The writer works on a buffer and a file that it is lent, so both are declared before it
        // and outlive it.
        writer.Attach(buffer.data(), static_cast<int32_t>(buffer.size()), &file);
        int32_t result = 0;
        if (!writer.WriteProject(*projectRecord_, path, result)) {
            // A failure that carries no code of its own becomes kFileErrorWrite, so that a failed
            // write cannot return 0, which means success. The load does the same with
            // kFileErrorOpen.
            return result != 0 ? result : kFileErrorWrite;
        }
    }
    GetInstrumentStatus().SetFileAccessFlag(0);
    if (CMultiFiberBaseGram* multiFiber = owner->GetMultiFiberGram()) {
        NameProjectInArea(*multiFiber, *project);
    }
    const size_t length = std::strlen(path);
    // Overwrites the last three characters in place: "A.mpj" becomes "A.csv". The length stays the
    // same, so the path needs no further room. The project is already stored at this point, and
    // the CSV does not change the answer.
    if (length >= 3) {
        std::memcpy(path + length - 3, "csv", 3);
        WriteProjectResultCsv(path);
    }
    return 0;
}

// Everything up to the first Initialise leaves the open project alone, so a missing, unreadable or
// too deeply placed file does not cost the user the project that is loaded. Keep new checks above
// that point.
int32_t CFileFileGram::LoadMultiFiberProject(const char* path)
{
    const CFileAccessBusyScope busy;
    CGram* owner = GetOwner();
    CMulticoreFiberProjectDataBase* project = owner != nullptr ? owner->GetMulticoreProjectDataBase() : nullptr;
    if (!CheckMedium()) {
        return kMsgMediumNotRecognized;
    }
    if (path == nullptr || GetFirstFileAccessor()->FileExists(path) != 1) {
        return kMsgUnknownFileOrFolder;
    }
    if (project == nullptr) {
        return kMsgNotReadableByInstrument;
    }
    projectRecord_->Reset();
    {
        std::vector<uint8_t> buffer(CFileIoMulticoreFiber::kWorkBufferSize);
        CFileInterface file;
        CFileIoMulticoreFiber reader;
        reader.Attach(buffer.data(), static_cast<int32_t>(buffer.size()), &file);
        int32_t result = 0;
        if (!reader.ReadProject(*projectRecord_, path, result)) {
            return result != 0 ? result : kFileErrorOpen;
        }
    }
    const size_t pathLength = std::strlen(path);
    // The first test keeps the subtraction in the second from wrapping below zero. The second asks
    // for room for the path without its extension plus the terminator: a path of 20 characters
    // needs 17.
    if (pathLength < kProjectExtensionLength || pathLength - kProjectExtensionLength + 1 > kProjectPathSize) {
        return kMsgPathNameTooLong;
    }
    // The project keeps its whole place, or it would be saved elsewhere.
    const ProjectPlace place = FindProjectPlace(path);
    const char* fileName = ProjectBaseName(path);
    if (place.root.size() >= CMulticoreFiberProjectDataBase::kPathSize ||
        place.folder.size() >= CMulticoreFiberProjectDataBase::kPathSize ||
        std::strlen(fileName) >= CMulticoreFiberProjectDataBase::kFileNameSize) {
        return kMsgPathNameTooLong;
    }
    // The traces of "D:/MPJ/A.mpj" belong to the folder "D:/MPJ/A". It is made here when it is
    // missing.
    const std::string traceFolder(path, pathLength - kProjectExtensionLength);
    if (!ProjectPathExists(traceFolder.c_str())) {
        if (const uint16_t made = GetFirstFileAccessor()->MakeDirectory(traceFolder.c_str()); made != 0) {
            return MapAccessorError(made, kProjectFolderDeleteKind);
        }
    }
    project->Initialise("");
    if (!translate_.LoadMulticoreProject(projectRecord_.get(), owner)) {
        // Clears what a translation that stopped halfway may have left, so the project is empty
        // rather than half filled.
        project->Initialise("");
        return kMsgNotReadableByInstrument;
    }

    // SaveMultiFiberProject builds its path from these three values, so they are set after the
    // translation and describe where the file was really opened.
    project->SetRootPath(place.root.c_str());
    project->SetFolder(place.folder.c_str());
    project->SetProjectFileName(fileName);
    CMultiFiberBaseGram* multiFiber = owner->GetMultiFiberGram();
    if (multiFiber != nullptr) {
        NameProjectInArea(*multiFiber, *project);
    }

    CMulticoreWaveformViewer* record = owner->GetMulticoreTraceRecord();
    const int32_t first = project->GetFirstFiberNumber();
    project->CheckSettingsDiffer();
    const CMulticoreFiber* firstEntry = project->GetFiberEntry(first, 0);
    const CMulticoreFiberTrace* firstItem = firstEntry != nullptr ? firstEntry->GetTrace(0) : nullptr;
    // Traces are loaded and judged again only when the first trace of the first fibre has option
    // flag 1. Otherwise the judgements stay as the translation left them.
    if (record != nullptr && multiFiber != nullptr && firstItem != nullptr &&
        firstItem->GetAnalysisParameter()->GetOptionFlag() == 1) {
        // The clamp keeps n a valid index for GetTrace, whatever wavelength count the file
        // brought.
        const int32_t items = std::clamp(project->GetWavelengthCount(), 0, CMulticoreFiber::kTraceCount);
        // The fibre range excludes its end while the core range includes it: first fibre 5, 3
        // fibres and highest core 1 give fibres 5, 6 and 7 with cores 0 and 1, six loads in all.
        for (int32_t fiber = first; fiber < first + project->GetFiberCount(); ++fiber) {
            for (int32_t core = 0; core <= project->GetMaxCoreIndex(); ++core) {
                // LoadFiberTraces is run without a fibre or core argument, so the selection has to
                // be set before it.
                record->SetSelectedFiber(fiber);
                record->SetSelectedCore(core);
                const bool loaded = multiFiber->RunFunction(MultiFiberFunction::LoadFiberTraces) == 0;
                CMulticoreFiber* entry = project->GetFiberEntry(fiber, core);
                for (int32_t n = 0; entry != nullptr && n < items; ++n) {
                    CMulticoreFiberTrace& item = *entry->GetTrace(n);
                    // The viewers serve every fibre and core in turn. Without this test, a failed
                    // load or an item without data could be judged by a trace left over from the
                    // turn before.
                    const bool judged = loaded && item.GetDataFlag() != 0;
                    item.SetJudgement(judged ? JudgeLoadedTrace(*owner, n) : kProjectJudgementNone);
                }
            }
        }
    }
    if (record != nullptr && firstEntry != nullptr) {
        // The loop leaves the last fibre and core selected; this puts the selection on the first
        // fibre and core 0.
        record->SetSelectedFiber(first);
        record->SetSelectedCore(0);
    }
    return 0;
}

int32_t CFileFileGram::ExtractArchiveHere(const char* archivePath)
{
    const CFileAccessBusyScope busy;
    char current[kPathBufferSize];
    GetFirstFileAccessor()->CopyCurrentPath(current, sizeof current);
    return lumidoc::util::ZipExtractArchive(archivePath, current, {});
}

int32_t CFileFileGram::OpenPackedMultiFiberProject(const char* archivePath)
{
    if (archivePath == nullptr) {
        return kMsgUnknownFileOrFolder;
    }
    // Reads at most one character past the limit, which is enough to tell a path that is too long.
    // A path of four characters or fewer has no room for a name before the extension.
    const size_t length = strnlen(archivePath, kPackedPathLimit + 1);
    if (length > kPackedPathLimit || length <= kProjectExtensionLength) {
        return kMsgPathNameTooLong;
    }
    const char* base = ProjectBaseName(archivePath);
    const char* extension = archivePath + length - kProjectExtensionLength;
    // True when nothing stands between the last separator and the extension: in "D:/a/.mpz" both
    // pointers meet at the dot and the stem would be empty.
    if (base >= extension) {
        return kMsgUnknownFileOrFolder;
    }
    const std::string stem(base, static_cast<size_t>(extension - base));
    char current[kPathBufferSize];
    GetFirstFileAccessor()->CopyCurrentPath(current, sizeof current);
    const std::string target = std::string(current) + "/" + stem;
    // Tested before unpacking, so a clash costs no work. Both spellings are asked for because a
    // file system may tell "A.mpj" from "A.MPJ".
    if (ProjectPathExists(target.c_str()) || ProjectPathExists((target + ".mpj").c_str()) ||
        ProjectPathExists((target + ".MPJ").c_str())) {
        return kMsgDuplicateFileName;
    }

    // The archive is outside input: it is unpacked into a private folder,
    // and only the project's own members leave it.
    std::string projectFile;
    {
        const CFileAccessBusyScope busy;
        // The private folder lies inside the current one, so its members can be moved out by a
        // rename, which works only within one file system.
        lumidoc::util::PrivateFolder unpacked(current, ".mpz");
        std::string hostUnpacked;
        std::string hostCurrent;
        if (!unpacked.IsMade() || !lumidoc::util::HostPathOf(unpacked.Path(), hostUnpacked) ||
            !lumidoc::util::HostPathOf(current, hostCurrent)) {
            return kFileErrorWrite;
        }
        lumidoc::util::ZipExtractArchive(archivePath, unpacked.Path(), {});
        std::vector<lumidoc::os::DirEntry> members;
        lumidoc::os::ListDirectory(hostUnpacked, members);
        const std::string projectName = stem + ".MPJ";
        const std::string csvName = stem + ".csv";
        for (const lumidoc::os::DirEntry& member : members) {
            // The project file may differ in letter case, while the CSV and the trace folder must
            // match exactly. For the stem "A" these are A.MPJ in any case, "A.csv" and the folder
            // "A". A symbolic link is accepted as none of them.
            const bool isProject = !member.isDirectory && !member.isSymlink &&
                                   strcasecmp(member.name.c_str(), projectName.c_str()) == 0;
            const bool isCsv = !member.isDirectory && !member.isSymlink && member.name == csvName;
            const bool isFolder = member.isDirectory && !member.isSymlink && member.name == stem;
            if (!isProject && !isCsv && !isFolder) {
                continue;
            }
            // The move refuses to replace an existing entry, so a name that appeared since the
            // check above is not overwritten.
            if (lumidoc::os::RenamePathNoReplace(hostUnpacked + "/" + member.name, hostCurrent + "/" + member.name) !=
                0) {
                return kMsgDuplicateFileName;
            }
            if (isProject) {
                // Keeps the member's own spelling, which the load needs where letter case matters.
                projectFile = std::string(current) + "/" + member.name;
            }
        }
    }
    // If the archive held no project file, the load is given the ".mpj" name that was found absent
    // above and answers with its own error. The temporary string lives until the call has
    // returned.
    return LoadMultiFiberProject(projectFile.empty() ? (target + ".mpj").c_str() : projectFile.c_str());
}
